/*
 * Reads a Basic module in two passes. The prepass walks the lines outside procedures, enters
 * variables, constants, enums and record types in lookup tables shared by the parser, and lays out
 * module storage in mod_; the procedure bodies are parsed after it. Because of that order a body
 * can use a module-level name declared further down, while declarations in the prepass see only
 * what stands above them. A syntax error unwinds as Abort to the nearest loop over lines, which
 * skips the line and goes on, so one run can report several errors.
 */
#include <algorithm>

#include "parse/parser.h"

namespace zuv::basic {
namespace {

bool IsProcWord(const Token& t) {
  return t.kind == TokenKind::Sub || t.kind == TokenKind::Function || t.kind == TokenKind::Property;
}

bool IsModifier(const Token& t) {
  return t.kind == TokenKind::Public || t.kind == TokenKind::Private ||
         t.kind == TokenKind::Friend || t.kind == TokenKind::Static || t.kind == TokenKind::Global;
}

}  // namespace

void Parser::Run() {
  Prepass();
  // Bodies follow in the order of the text, so the tokens before one are done with.
  for (auto& [proc, start] : bodies_) {
    toks_.ReleaseBefore(start);
    // The prepass has left pos_ at the end of the module, so it must be set back before the body
    // is read.
    pos_ = start;
    ParseProcBody(proc);
  }
  mod_.procs.shrink_to_fit();
}

void Parser::Prepass() {
  pos_ = 0;
  for (;;) {
    SkipNewlines();
    if (Peek().kind == TokenKind::Eof) break;
    // Kept to detect a round that consumed nothing, neither in the parse nor in SkipLine; one
    // token is then dropped below so that the loop still reaches Eof.
    size_t before = pos_;
    try {
      ParseModuleLine(true);
    } catch (const Abort&) {
      SkipLine();
    } catch (const RuntimeError& e) {
      // No token is at hand for this kind of failure, so the report relies on the statement
      // position that ParseModuleLine stores before it does anything else.
      ReportAtStatement(e);
      SkipLine();
    }
    if (pos_ == before) Next();
  }
}

// Collects the modifiers, then picks a parser by the word after them. Each branch either returns
// or raises an error, so reaching the last line means that nothing matched.
void Parser::ParseModuleLine(bool) {
  const Token& first = Peek();
  stmt_line_ = first.line;
  stmt_column_ = first.column;
  stmt_part_ = first.part;
  // Line numbers and labels such as "10" or "Start:" belong to procedures and are refused here,
  // before a label could be taken for a declaration.
  if (first.line_start && (first.kind == TokenKind::Integer || (IsName(first) && Peek(1).colon))) {
    Error(first, "Invalid outside procedure");
  }
  bool is_private = false, any_modifier = false, is_static = false;
  // Modifiers may come in any number and order. Public, Friend and Global set no flag of their
  // own: they only rule out Option and the Def words and let a bare name start a variable list.
  while (IsModifier(Peek())) {
    const Token& m = Next();
    any_modifier = true;
    if (m.kind == TokenKind::Private) is_private = true;
    if (m.kind == TokenKind::Static) is_static = true;
  }
  const Token& t = Peek();
  if (IsWord(t, TokenKind::Option) && !any_modifier) return ParseOption();
  if (!any_modifier && DefTypeOf(t) != nullptr) return ParseDefType();
  if (IsProcWord(t)) {
    // The header parser may return null, in which case there is no procedure to mark as static.
    Proc* proc = ParseProcHeader(true, is_private);
    if (proc && is_static) proc->all_static = true;
    return;
  }
  // From here on Static has no meaning, since module variables keep their values anyway; only a
  // procedure could have used it.
  if (is_static) Error(t, "Invalid outside procedure");
  // The second argument makes a module-level Dim private, even when a modifier such as Public
  // precedes it.
  if (AcceptWord(TokenKind::Dim)) return ParseVariables(true, true, false);
  if (AcceptWord(TokenKind::Const)) return ParseConst(true, is_private);
  if (AcceptWord(TokenKind::Enum)) return ParseEnum(is_private);
  if (AcceptWord(TokenKind::Type)) return ParseType(true);
  if (IsWord(t, TokenKind::Declare)) Error(t, "Declare statements are not allowed in macros");
  // "Public Total As Long" has no Dim, so a name right after a modifier begins the list. Reserved
  // words are kept out and fall through to the errors below.
  if (any_modifier && IsName(t) && !IsReserved(t)) return ParseVariables(true, is_private, false);
  if (any_modifier && IsWord(t, TokenKind::WithEvents)) Error(t, "Invalid outside procedure");
  // For a Bad token the text itself serves as the error message.
  if (t.kind == TokenKind::Bad) Error(t, t.text);
  Error(first, "Invalid outside procedure");
}

// DefInt I-N and its kin: the type of names without a suffix or an As clause, by first letter.
const Type* Parser::DefTypeOf(const Token& t) {
  static const std::pair<TokenKind, Type> kWords[] = {
      {TokenKind::DefBool, Type::Boolean},    {TokenKind::DefByte, Type::Byte},
      {TokenKind::DefInt, Type::Integer},     {TokenKind::DefLng, Type::Long},
      {TokenKind::DefLngLng, Type::LongLong}, {TokenKind::DefLngPtr, Type::LongLong},
      {TokenKind::DefCur, Type::Currency},    {TokenKind::DefSng, Type::Single},
      {TokenKind::DefDbl, Type::Double},      {TokenKind::DefDate, Type::Date},
      {TokenKind::DefStr, Type::String},      {TokenKind::DefObj, Type::Object},
      {TokenKind::DefVar, Type::Variant}};
  // "DefInt%" is an ordinary name, not the keyword. The null result doubles as the test in
  // ParseModuleLine for whether a line is a Def statement.
  if (t.suffix) return nullptr;
  for (const auto& [word, type] : kWords)
    if (t.kind == word) return &type;
  return nullptr;
}

void Parser::ParseDefType() {
  // The caller has checked that this token is a Def word, so the pointer is not null.
  const Type type = *DefTypeOf(Next());
  const auto letter = [&]() {
    const Token& l = Next();
    if (!IsName(l) || l.lower.size() != 1 || l.lower[0] < 'a' || l.lower[0] > 'z')
      Error(l, "Expected: letter");
    return l.lower[0];
  };
  do {
    const char from = letter();
    const char to = AcceptOp("-") ? letter() : from;
    if (to < from) Error(Peek(), "Expected: letter");
    // "DefInt I-K, X" fills entries 8, 9, 10 and 23. A later statement overwrites the letters it
    // shares with an earlier one.
    for (char c = from; c <= to; ++c) def_types_[static_cast<size_t>(c - 'a')] = type;
  } while (AcceptOp(","));
  ExpectEndOfStatement();
}

// A suffix wins over the Def table, which is consulted by the first letter only.
VarType Parser::DefaultType(const Token& name) const {
  if (name.suffix) return VarType{TypeOfSuffix(name.suffix)};
  const char c = name.lower.empty() ? 0 : name.lower[0];
  // Guards the index into the table of letters. An empty name has given 0 and also ends here, as
  // does a name starting outside a to z.
  if (c < 'a' || c > 'z') return VarType{};
  return VarType{def_types_[static_cast<size_t>(c - 'a')]};
}

void Parser::ParseOption() {
  Next();
  if (AcceptWord(TokenKind::Explicit)) {
    explicit_ = true;
  } else if (AcceptWord(TokenKind::Base)) {
    const Token& n = Peek();
    if (n.kind != TokenKind::Integer || (n.integer != 0 && n.integer != 1))
      Error(n, "Expected: 0 or 1");
    // Takes effect for the bounds parsed after this line, because ParseConstBounds reads the value
    // as it goes.
    option_base_ = static_cast<int>(Next().integer);
  } else if (AcceptWord(TokenKind::Compare)) {
    if (AcceptWord(TokenKind::Text))
      mod_.text_compare = true;
    else if (AcceptWord(TokenKind::Binary) || AcceptWord(TokenKind::Database))
      mod_.text_compare = false;
    else
      Error(Peek(), "Expected: Binary or Text or Database");
  } else if (AcceptWord(TokenKind::Private)) {
    // Accepted for its syntax only; nothing is stored.
    ExpectWord(TokenKind::Module);
  } else {
    Error(Peek(), "Expected: Base or Compare or Explicit or Private");
  }
  ExpectEndOfStatement();
}

VarType Parser::TypeFromName(const Token& t) {
  static const std::pair<const char*, Type> kNames[] = {
      {"byte", Type::Byte},         {"integer", Type::Integer},   {"long", Type::Long},
      {"longlong", Type::LongLong}, {"longptr", Type::LongLong},  {"single", Type::Single},
      {"double", Type::Double},     {"currency", Type::Currency}, {"date", Type::Date},
      {"string", Type::String},     {"boolean", Type::Boolean},   {"variant", Type::Variant},
      {"object", Type::Object}};
  if (IsName(t)) {
    // Built-in names are tried first, so a record, enum or class of the same name cannot be
    // reached through an As clause.
    for (const auto& [name, type] : kNames)
      if (t.lower == name) return VarType{type};
    auto r = records_.find(t.lower);
    if (r != records_.end()) return VarType{Type::Record, false, r->second};
    // The prefix must match the one ParseEnum puts before the name. Variables of an enum type are
    // plain Longs.
    auto e = globals_.find("\x01" + std::string(t.lower));  // enum names
    if (e != globals_.end()) return VarType{Type::Long};
    if (FindClass(t.lower)) return VarType{Type::Object};
  }
  Error(t, "User-defined type not defined");
}

// new_class := "New" class_name
ClassFactory Parser::ParseNewClass() {
  ExpectWord(TokenKind::New);
  const Token& name = Peek();
  if (!IsName(name)) Error(name, "Expected: identifier");
  if (ClassFactory make = FindClass(name.lower)) {
    Next();
    return make;
  }
  // If this returns, the name is a known type that is no class, as in "New Long", and the error
  // below applies instead.
  TypeFromName(name);  // an unknown name is reported as such
  Error(name, "Invalid use of New keyword");
}

// The type comes from a suffix or an As clause, never both; with neither, the fallback is
// returned. A null auto_new means the caller does not allow "As New".
VarType Parser::ParseAsClause(char suffix, ClassFactory* auto_new, VarType fallback) {
  VarType t{TypeOfSuffix(suffix)};
  if (!AcceptWord(TokenKind::As)) return suffix ? t : fallback;
  if (suffix) Error(Peek(), "Expected: end of statement");
  if (PeekWord(TokenKind::New)) {
    if (!auto_new) Error(Peek(), "Invalid use of New keyword");
    *auto_new = ParseNewClass();
    return VarType{Type::Object};
  }
  const Token& name = Peek();
  if (!IsName(name)) Error(name, "Expected: identifier");
  Next();
  return TypeFromName(name);
}

// The As clause of a variable, field or ReDim, where "As String * n" is allowed too.
VarType Parser::ParseVariableType(char suffix, VarType fallback, ClassFactory* auto_new) {
  // Must be read before ParseAsClause consumes the word. It limits the length to "As String * n",
  // so a name with a string suffix cannot take one.
  const bool has_as = PeekWord(TokenKind::As);
  VarType t = ParseAsClause(suffix, auto_new, fallback);
  if (has_as && t.type == Type::String && AcceptOp("*")) t.length = ParseStringLength();
  return t;
}

// The n of String * n: a literal or the name of a constant.
int32_t Parser::ParseStringLength() {
  constexpr int64_t kMaxLength = 65535;
  const Token& at = Next();
  int64_t n = 0;
  // Only a single token is read, so "String * 8" or "String * N" works but an expression such as 2
  // * 4 does not.
  const Symbol* s = IsName(at) ? Lookup(at.lower) : nullptr;
  if (at.kind == TokenKind::Integer)
    n = at.integer;
  else if (s && s->kind == SymKind::Const && s->value.IsNumeric())
    n = ConstLong(s->value, at);
  else
    Error(at, "Constant expression required");
  // The range check comes before the cast, so the result fits in 32 bits.
  if (n < 1 || n > kMaxLength) Error(at, "Invalid length for fixed-length string");
  return static_cast<int32_t>(n);
}

// Expects the opening parenthesis to be consumed already, and consumes the closing one.
std::vector<ValueArray::Bound> Parser::ParseConstBounds() {
  std::vector<ValueArray::Bound> bounds;
  do {
    const Token& at = Peek();
    ExprP lo = ParseExpr();
    ExprP hi;
    const Token* hi_at = nullptr;
    if (AcceptWord(TokenKind::To)) {
      hi_at = &Peek();
      hi = ParseExpr();
    }
    Value l = ConstValue(lo, at);
    // A single expression is the upper bound, with Option Base below it: under base 1, "(5)" gives
    // 1 to 5, while "(2 To 4)" gives 2 to 4. Equal bounds are allowed and mean one element.
    int64_t a = hi ? ConstLong(l, at) : option_base_;
    int64_t b = hi ? ConstLong(ConstValue(hi, *hi_at), *hi_at) : ConstLong(l, at);
    if (b < a) Error(at, "Range has no values");
    bounds.push_back({static_cast<int32_t>(a), static_cast<int32_t>(b)});
  } while (AcceptOp(","));
  ExpectOp(")");
  return bounds;
}

int64_t Parser::HeldBytes(const std::vector<ValueArray::Bound>& bounds, const VarType& elem,
                          const Token& at) {
  // A record field arrives here with its array flag set. It is cleared so that the size of one
  // element is multiplied, not that of an array.
  VarType one = elem;
  one.array = false;
  try {
    if (bounds.empty()) return ElementBytes(mod_, elem);
    return static_cast<int64_t>(sizeof(ValueArray)) +
           CheckArrayBounds(bounds, ElementBytes(mod_, one));
  } catch (const RuntimeError& failed) {
    Error(at, failed.Description());
  }
}

void Parser::HoldModuleBytes(int64_t bytes, const Token& at) {
  // What the module sets up when it loads: the same ceiling as for one array.
  try {
    // The total runs over the whole module. It is then checked as if it were the element size of
    // an array with the single index 0, which applies the array limit to the sum.
    module_bytes_ += bytes;
    (void)CheckArrayBounds({{0, 0}}, module_bytes_);
  } catch (const RuntimeError& failed) {
    Error(at, failed.Description());
  }
}

void Parser::DeclareGlobal(const Token& name, Symbol sym) {
  // Variables, constants and procedures share one set of names, compared in lower case. Record
  // types are kept in records_ and do not clash with them.
  if (globals_.count(name.lower) || procs_.count(name.lower))
    Error(name, "Duplicate declaration in current scope");
  sym.part = name.part;
  globals_.emplace(name.lower, std::move(sym));
}

void Parser::DeclareLocal(const Token& name, Symbol sym) {
  // Globals are not looked at, so a local may hide one. The procedure's own name is refused.
  if (locals_.count(name.lower) || (proc_ && name.lower == proc_->lower))
    Error(name, "Duplicate declaration in current scope");
  locals_.emplace(name.lower, std::move(sym));
}

// The slot number is the position in slot_types, so entries must not be removed or reordered
// later. Needs a current procedure in proc_.
int32_t Parser::NewLocalSlot(VarType t) {
  proc_->slot_types.push_back(t);
  return static_cast<int32_t>(proc_->slot_types.size() - 1);
}

Value Parser::ConstValue(ExprP& e, const Token& at) {
  // The folded tree replaces the caller's expression. The cast below is valid only after the
  // IsConstant check.
  e = Fold(std::move(e));
  if (!e->IsConstant()) Error(at, "Constant expression required");
  return static_cast<ConstNode&>(*e).v;
}

int64_t Parser::ConstLong(const Value& v, const Token& at) {
  try {
    return ToLong(v);
  } catch (const RuntimeError& failed) {
    Error(at, failed.Description());
  }
}

// Serves module variables, Static locals and Dim locals. The first two get a module-wide slot, the
// last a slot in the procedure.
void Parser::ParseVariables(bool module_level, bool is_private, bool is_static) {
  do {
    const Token& name = ExpectIdent();
    Token name_tok = name;
    bool array = false;
    std::vector<ValueArray::Bound> fixed;
    std::vector<std::pair<ExprP, ExprP>> dims;
    if (AcceptOp("(")) {
      array = true;
      if (!AcceptOp(")")) {
        // Storage that lasts beyond a call is sized in advance and needs constant bounds. A Dim
        // local keeps its bounds as expressions, with a null lower one when only the upper is
        // given: "(3, 2 To 5)" becomes {null, 3} and {2, 5}.
        if (module_level || is_static) {
          fixed = ParseConstBounds();
        } else {
          do {
            ExprP lo = ParseExpr();
            ExprP hi;
            if (AcceptWord(TokenKind::To)) hi = ParseExpr();
            if (!hi)
              dims.emplace_back(nullptr, std::move(lo));
            else
              dims.emplace_back(std::move(lo), std::move(hi));
          } while (AcceptOp(","));
          ExpectOp(")");
        }
      }
    }
    ClassFactory auto_new = nullptr;
    VarType t = ParseVariableType(name_tok.suffix, DefaultType(name_tok), &auto_new);
    if (auto_new && array) Error(name_tok, "Arrays of As New objects are not supported");
    // The element type without the array flag is needed later for the byte count and for setting
    // up the array, while t becomes the type of the variable.
    VarType elem = t;
    t.array = array;
    Symbol sym;
    sym.type = t;
    sym.auto_new = auto_new;
    sym.is_private = is_private;
    if (module_level || is_static) {
      // An array declared with "()" has no elements at load time and is not counted.
      if (!array || !fixed.empty()) HoldModuleBytes(HeldBytes(fixed, elem, name_tok), name_tok);
      sym.kind = SymKind::Global;
      // Taken before the push below, so it is the position of the new entry. A Static local gets
      // its slot here too, but its name goes into locals_, which keeps it visible to its procedure
      // alone.
      sym.index = static_cast<int32_t>(mod_.global_types.size());
      sym.is_static_local = is_static;
      mod_.global_types.push_back(t);
      if (!fixed.empty()) {
        mod_.global_inits.push_back(GlobalInit{sym.index, elem, fixed});
        fixed_globals_.insert(sym.index);
      }
      if (module_level)
        DeclareGlobal(name_tok, sym);
      else
        DeclareLocal(name_tok, sym);
    } else {
      sym.kind = SymKind::Local;
      sym.index = NewLocalSlot(t);
      DeclareLocal(name_tok, sym);
      if (!dims.empty()) {
        fixed_locals_.insert(sym.index);
        auto target = std::make_unique<LocalNode>(sym.index, t);
        // The array is created when execution reaches the Dim. The flag tells this instruction
        // from a ReDim statement, and option_base_ fills in for null lower bounds.
        Emit<ReDimInstr>(std::move(target), std::move(dims), elem, false, option_base_)->declares =
            true;
      }
    }
  } while (AcceptOp(","));
  ExpectEndOfStatement();
}

void Parser::ParseConst(bool module_level, bool is_private) {
  do {
    const Token& name = ExpectIdent();
    Token name_tok = name;
    VarType t = ParseAsClause(name_tok.suffix);
    ExpectOp("=");
    const Token& at = Peek();
    ExprP e = ParseExpr();
    // The value is computed before the name is declared, so a constant cannot refer to itself.
    Value v = ConstValue(e, at);
    Symbol sym;
    sym.kind = SymKind::Const;
    try {
      // With a declared type the value is converted now, so a value that does not fit is an error
      // at the expression and not when the macro runs.
      sym.value = t.type == Type::Variant ? v : Coerce(v, t);
    } catch (const RuntimeError& failed) {
      Error(at, failed.Description());
    }
    // Derived from the stored value, which gives a constant without a declared type the type of
    // its value.
    sym.type = VarType{TypeOfKind(sym.value.Kind())};
    sym.is_private = is_private;
    if (module_level)
      DeclareGlobal(name_tok, sym);
    else
      DeclareLocal(name_tok, sym);
  } while (AcceptOp(","));
  ExpectEndOfStatement();
}

void Parser::ParseEnum(bool is_private) {
  const Token& name = ExpectIdent();
  Symbol marker;
  marker.kind = SymKind::Const;
  // The prefix keeps the enum's name apart from variables and procedures in globals_, so both may
  // use it. A second enum of that name still collides, and marker_name carries the position for
  // that error.
  const std::string key = "\x01" + std::string(name.lower);
  Token marker_name;
  marker_name.kind = name.kind;
  marker_name.part = name.part;
  marker_name.line = name.line;
  marker_name.column = name.column;
  marker_name.text = name.text;
  marker_name.lower = key;
  DeclareGlobal(marker_name, marker);
  ExpectEndOfStatement();
  // "A, B = 5, C" gives 0, 5 and 6. The counter is 64 bits wide so that it can pass the largest
  // Long without wrapping; a member without a value that follows 2147483647 then reports an
  // overflow.
  int64_t next = 0;
  for (;;) {
    SkipNewlines();
    if (Peek().kind == TokenKind::Eof) Error(Peek(), "Expected: End Enum");
    if (PeekWord(TokenKind::End)) {
      Next();
      ExpectWord(TokenKind::Enum);
      ExpectEndOfStatement();
      return;
    }
    // Catching here loses only the bad member's line. Errors at End or Eof lie outside the try and
    // leave the whole enum.
    try {
      const Token& member = ExpectIdent();
      Token m = member;
      if (AcceptOp("=")) {
        const Token& at = Peek();
        ExprP e = ParseExpr();
        next = ConstLong(ConstValue(e, at), at);
      } else if (next > INT32_MAX) {
        Error(m, "Overflow");
      }
      Symbol sym;
      sym.kind = SymKind::Const;
      sym.value = Value(static_cast<int32_t>(next));
      sym.type = VarType{Type::Long};
      sym.is_private = is_private;
      // Members are entered under their bare names, so they can be used without the enum's name
      // and clash with other globals.
      DeclareGlobal(m, sym);
      ++next;
      ExpectEndOfStatement();
    } catch (const Abort&) {
      SkipLine();
    }
  }
}

void Parser::ParseType(bool) {
  const Token& name = ExpectIdent();
  if (records_.count(name.lower)) Error(name, "Duplicate declaration in current scope");
  RecordDef def;
  def.name = name.text;
  int32_t index = static_cast<int32_t>(mod_.records.size());
  // The name and an empty placeholder are registered before the fields are read, so that a field
  // can refer to its own record. The index stays valid because the finished definition later
  // replaces the placeholder in the same position.
  records_[std::string(name.lower)] = index;
  mod_.records.emplace_back();
  ExpectEndOfStatement();
  for (;;) {
    SkipNewlines();
    if (Peek().kind == TokenKind::Eof) Error(Peek(), "Expected: End Type");
    if (PeekWord(TokenKind::End)) {
      Next();
      ExpectWord(TokenKind::Type);
      ExpectEndOfStatement();
      break;
    }
    try {
      const Token& field = ExpectIdent();
      Token f = field;
      bool array = false;
      std::vector<ValueArray::Bound> bounds;
      if (AcceptOp("(")) {
        array = true;
        if (!AcceptOp(")")) bounds = ParseConstBounds();
      }
      // No default type is passed, so Def statements do not apply to fields as they do to
      // variables.
      VarType t = ParseVariableType(f.suffix);
      // Only an empty dynamic array of the record itself keeps the record finite.
      if (t.type == Type::Record && t.record == index && (!array || !bounds.empty()))
        Error(f, "Forward reference to user-defined type");
      t.array = array;
      if (std::find(def.fields.begin(), def.fields.end(), f.lower) != def.fields.end())
        Error(f, "Duplicate declaration in current scope");
      // Every field is one value of the record, and most hold more.
      def.bytes += int64_t{sizeof(Value)} + (array && bounds.empty() ? 0 : HeldBytes(bounds, t, f));
      // Checked after each field with the same one-element bounds as in HoldModuleBytes, so the
      // error points at the field that went over the limit.
      try {
        (void)CheckArrayBounds({{0, 0}}, def.bytes);
      } catch (const RuntimeError& failed) {
        Error(f, failed.Description());
      }
      // The three lists run in parallel, one entry per field, so they are extended together and
      // only after the checks above have passed.
      def.fields.emplace_back(f.lower);
      def.types.push_back(t);
      def.bounds.push_back(std::move(bounds));
      ExpectEndOfStatement();
    } catch (const Abort&) {
      SkipLine();
    }
  }
  mod_.records[static_cast<size_t>(index)] = std::move(def);
}

}  // namespace zuv::basic
