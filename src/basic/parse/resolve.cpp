#include <algorithm>

#include "compile/array_bound.h"
#include "compile/fast_double.h"
#include "parse/parser.h"
#include "runtime/builtins.h"
#include "runtime/builtins_impl.h"

namespace zuv::basic {

const Symbol* Parser::Lookup(std::string_view lower) const {
  auto it = locals_.find(lower);
  if (it != locals_.end()) return &it->second;
  auto g = globals_.find(lower);
  if (g != globals_.end()) return &g->second;
  return nullptr;
}

ExprP Parser::SymbolNode(const Symbol& s, const Token&) {
  switch (s.kind) {
    case SymKind::Local:
      return std::make_unique<LocalNode>(s.index, s.type);
    case SymKind::Global:
      return std::make_unique<GlobalNode>(s.index, s.type);
    case SymKind::RefParam:
      if (s.type == VarType{Type::Double}) return std::make_unique<RefDoubleNode>(s.index);
      return std::make_unique<RefValueNode>(s.index, s.type);
    case SymKind::Const:
      return std::make_unique<ConstNode>(s.value);
    case SymKind::Object:
      return std::make_unique<ConstNode>(s.value);
  }
  return nullptr;
}

ExprP Parser::ImplicitLocal(const Token& name) {
  if (!proc_) Error(name, "Constant expression required");
  if (explicit_) Error(name, "Variable not defined");
  Symbol s;
  s.kind = SymKind::Local;
  s.type = DefaultType(name);
  s.index = NewLocalSlot(s.type);
  locals_.emplace(name.lower, s);
  return SymbolNode(s, name);
}

std::vector<Parser::Arg> Parser::ParseArgs(bool) {
  std::vector<Arg> args;
  if (PeekOp(")") || AtEndOfStatement()) return args;
  for (;;) {
    Arg a;
    a.at = Peek();
    if (PeekOp(",") || PeekOp(")")) {
      // left out
    } else if (IsName(Peek()) && PeekOp(":=", 1)) {
      a.name = Next().lower;
      Next();
      a.expr = ParseExpr();
    } else {
      if (AcceptWord(TokenKind::ByVal)) {
      }
      a.expr = ParseExpr();
    }
    args.push_back(std::move(a));
    if (!AcceptOp(",")) break;
  }
  return args;
}

MemberArgs Parser::ObjectArgs(std::vector<Arg>& args) {
  MemberArgs out;
  bool named = false;
  for (Arg& a : args) {
    if (!a.name.empty()) named = true;
    if (named && a.name.empty()) Error(a.at, "Expected: named parameter");
  }
  for (Arg& a : args) {
    out.exprs.push_back(std::move(a.expr));
    if (named) out.names.push_back(a.name);
  }
  return out;
}

std::vector<ExprP> Parser::PlainArgs(std::vector<Arg>& args, const Token&) {
  std::vector<ExprP> out;
  for (Arg& a : args) {
    if (!a.name.empty()) Error(a.at, "Named argument not found");
    out.push_back(std::move(a.expr));
  }
  return out;
}

// The arguments, some of them named, in the built-in's parameter order: positional ones
// first, then named ones where their names say, the rest left out.
std::vector<ExprP> Parser::BuiltinArgs(std::vector<Arg>& args, const BuiltinInfo& b,
                                       const Token& at) {
  auto first_named =
      std::find_if(args.begin(), args.end(), [](const Arg& a) { return !a.name.empty(); });
  const std::vector<BuiltinParam> params = BuiltinParams(b);
  std::vector<ExprP> out;
  std::vector<bool> given;
  for (auto a = args.begin(); a != first_named; ++a) {
    given.push_back(a->expr != nullptr);
    out.push_back(std::move(a->expr));
  }
  for (auto a = first_named; a != args.end(); ++a) {
    if (a->name.empty()) Error(a->at, "Expected: named parameter");
    auto p = std::find_if(params.begin(), params.end(),
                          [&](const BuiltinParam& q) { return q.name == a->name; });
    if (p == params.end()) Error(a->at, "Named argument not found");
    const size_t k = static_cast<size_t>(p - params.begin());
    if (k < given.size() && given[k]) Error(a->at, "Named argument already specified");
    if (k >= out.size()) {
      out.resize(k + 1);
      given.resize(k + 1);
    }
    given[k] = true;
    out[k] = std::move(a->expr);
  }
  for (size_t k = 0; k < params.size(); ++k)
    if (!params[k].optional && (k >= given.size() || !given[k])) Error(at, "Argument not optional");
  return out;
}

ExprP Parser::MakeElement(ExprP array, std::vector<Arg> args, const Token& at) {
  if (array->type == VarType{Type::Object})
    return std::make_unique<MemberNode>(std::move(array), -1, "", ObjectArgs(args));
  if (!array->type.array && array->type.type != Type::Variant) Error(at, "Expected array");
  std::vector<ExprP> index;
  for (Arg& a : args) {
    if (!a.expr || !a.name.empty()) Error(a.at, "Expected: expression");
    index.push_back(std::move(a.expr));
  }
  if (index.empty()) return array;
  VarType elem = array->type;
  elem.array = false;
  if (!array->type.array) elem = VarType{};
  return std::make_unique<ElementNode>(std::move(array), std::move(index), elem);
}

ExprP Parser::ParseNameChain(bool as_target, bool statement_start) {
  const bool call_statement = statement_call_;
  statement_call_ = false;
  ExprP base;
  const Token first = Peek();
  bool last = false;
  if (PeekOp(".")) {
    if (with_slots_.empty()) Error(first, "Invalid or unqualified reference");
    base = std::make_unique<LocalNode>(with_slots_.back(), with_types_.back());
  } else {
    // Enum.Member names the member, a module constant of its own.
    if (IsName(Peek()) && PeekOp(".", 1) && IsName(Peek(2)) && !Lookup(Peek().lower) &&
        Lookup("\x01" + std::string(Peek().lower))) {
      Next();
      Next();
    }
    const Token& name = Next();
    if (!IsName(name)) Error(name, "Expected: identifier");
    Token n = name;
    std::vector<Arg> args;
    bool parens = false;
    if (PeekOp("(")) {
      Next();
      args = ParseArgs(true);
      ExpectOp(")");
      parens = true;
      // "Foo (x)" as a statement: the parentheses belong to the argument, passed by value.
      if (call_statement && statement_start && args.size() == 1 && args[0].expr &&
          (AtEndOfStatement() || PeekOp(",")))
        args[0].expr = ValueOnly(std::move(args[0].expr));
    }
    last = !PeekOp(".") && !PeekOp("!");
    if (statement_start && last && !parens && !PeekOp("=") && !AtEndOfStatement()) {
      args = ParseArgs(false);
      parens = true;
    }
    if (statement_start && last && parens && !PeekOp("=") && !AtEndOfStatement() && PeekOp(",")) {
      // "Foo (a), b": the parenthesised first argument was only grouping
      Next();
      std::vector<Arg> more = ParseArgs(false);
      for (Arg& m : more) args.push_back(std::move(m));
    }
    base = ResolveName(n, &args, parens, as_target && last, !(call_statement && last));
    if (parens) base = ParseIndexes(std::move(base));
  }
  while (PeekOp(".") || PeekOp("!")) {
    const bool bang = Next().text == "!";
    const Token& member = Next();
    if (!IsName(member)) Error(member, "Expected: identifier");
    Token m = member;
    if (bang) {
      // obj!name is obj("name"): the default member with the name as its text.
      if (base->type.type != Type::Object && base->type.type != Type::Variant)
        Error(m, "Invalid qualifier");
      MemberArgs key;
      key.exprs.push_back(std::make_unique<ConstNode>(Value(std::string(m.text))));
      base = std::make_unique<MemberNode>(std::move(base), -1, "", std::move(key));
      base = ParseIndexes(std::move(base));
      continue;
    }
    std::vector<Arg> args;
    bool parens = false;
    if (PeekOp("(") && pos_ != chain_stop_) {
      Next();
      args = ParseArgs(true);
      ExpectOp(")");
      parens = true;
    }
    last = !PeekOp(".") && !PeekOp("!");
    if (statement_start && last && !parens && !PeekOp("=") && !AtEndOfStatement()) {
      args = ParseArgs(false);
    }
    if (base->Kind() == ExprKind::ErrNode) {
      static const char* const kProps[] = {"number", "description", "source", "erl"};
      int what = -1;
      for (int i = 0; i < 4; ++i)
        if (m.lower == kProps[i]) what = i;
      if (what < 0) Error(m, "Method or data member not found");
      base = std::make_unique<ErrNode>(what);
      continue;
    }
    if (base->type.type == Type::Record && !base->type.array) {
      const RecordDef& def = mod_.records[static_cast<size_t>(base->type.record)];
      int32_t index = -1;
      for (size_t i = 0; i < def.fields.size(); ++i)
        if (def.fields[i] == m.lower) index = static_cast<int32_t>(i);
      if (index < 0) Error(m, "Method or data member not found");
      VarType ft = def.types[static_cast<size_t>(index)];
      base = std::make_unique<FieldNode>(std::move(base), index, ft);
      if (!args.empty()) base = MakeElement(std::move(base), std::move(args), m);
      continue;
    }
    if (base->type.type != Type::Object && base->type.type != Type::Variant)
      Error(m, "Invalid qualifier");
    base = std::make_unique<MemberNode>(std::move(base), -1, std::string(m.text), ObjectArgs(args));
  }
  return base;
}

// f(1)(2): an element of what the call returned, or its default member.
ExprP Parser::ParseIndexes(ExprP base) {
  while (PeekOp("(")) {
    Token at = Next();
    std::vector<Arg> index = ParseArgs(true);
    ExpectOp(")");
    base = MakeElement(std::move(base), std::move(index), at);
  }
  return base;
}

ExprP Parser::ResolveName(const Token& name, std::vector<Arg>* args, bool has_parens,
                          bool as_target, bool want_value) {
  const std::string_view lower = name.lower;
  auto with_args = [&](ExprP node) {
    if (!has_parens) return node;
    return MakeElement(std::move(node), std::move(*args), name);
  };
  // An As New variable is created when used, not when Set assigns it.
  auto variable = [&](const Symbol& s) {
    ExprP node = SymbolNode(s, name);
    if (s.auto_new && !(as_target && !has_parens))
      node = std::make_unique<AutoNewNode>(std::move(node), s.auto_new);
    return with_args(std::move(node));
  };
  if (auto it = locals_.find(lower); it != locals_.end()) {
    const Symbol& s = it->second;
    if (s.kind == SymKind::Const && as_target) Error(name, "Assignment to constant not permitted");
    return variable(s);
  }
  if (proc_ && lower == proc_->lower && proc_->result_slot >= 0 && !has_parens)
    return std::make_unique<LocalNode>(proc_->result_slot, proc_->Result());
  if (auto g = globals_.find(lower); g != globals_.end()) {
    const Symbol& s = g->second;
    if (s.kind == SymKind::Const && as_target) Error(name, "Assignment to constant not permitted");
    return variable(s);
  }
  if (auto p = procs_.find(lower); p != procs_.end()) {
    ProcGroup& group = p->second;
    if (as_target && (group.let || group.set)) {
      auto ref = std::make_unique<PropertyRef>();
      ref->group = group;
      ref->args = PlainArgs(*args, name);
      ref->at = name;
      return ref;
    }
    if (!group.plain) Error(name, "Invalid use of property");
    return MakeCall(group.plain, std::move(*args), name, want_value && !as_target);
  }
  if (lower == "err" && !has_parens) return std::make_unique<ErrNode>(0);
  if (FindBuiltin(lower)) return MakeBuiltin(name, std::move(*args));
  Value constant;
  if (!has_parens && FindConstant(lower, constant)) return std::make_unique<ConstNode>(constant);
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].lower == "+" && objects_[i].object && objects_[i].object->HasMember(name.text))
      return std::make_unique<MemberNode>(nullptr, static_cast<int32_t>(i), std::string(name.text),
                                          ObjectArgs(*args));
  }
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].lower == lower) {
      auto node = std::make_unique<ConstNode>(Value(objects_[i].object));
      node->type = VarType{Type::Object};
      return node;
    }
  }
  if (has_parens) Error(name, "Sub or Function not defined");
  if (explicit_ || !proc_)
    Error(name, proc_ ? "Variable not defined" : "Constant expression required");
  return ImplicitLocal(name);
}

namespace {
// A variable of the module or the procedure, or a ByRef parameter.
bool IsVariable(const Expr& e) {
  switch (e.Kind()) {
    case ExprKind::LocalNode:
    case ExprKind::GlobalNode:
    case ExprKind::RefValueNode:
    case ExprKind::RefDoubleNode:
      return true;
    default:
      return false;
  }
}

// A place a ByRef Double parameter can share.
bool SharesDouble(const Expr& e) {
  switch (e.Kind()) {
    case ExprKind::LocalNode:
    case ExprKind::GlobalNode:
    case ExprKind::RefDoubleNode:
    case ExprKind::ElementNode:
    case ExprKind::FieldNode:
      return true;
    default:
      return false;
  }
}

// A place whose address reads only slots: a variable, or an element or field of one with
// indexes that read only slots.
bool SlotPlace(const Expr& e) {
  if (IsVariable(e)) return true;
  if (auto* el = As<ElementNode>(&e)) {
    for (const ExprP& i : el->index)
      if (!i->Pure()) return false;
    return SlotPlace(*el->array);
  }
  if (auto* field = As<FieldNode>(&e)) return SlotPlace(*field->record);
  return false;
}

// A typed variable that a ByRef Variant parameter must not retype: it is passed through a
// Variant and written back converted.
bool TypedPlace(const Expr& e) {
  const Type t = e.type.type;
  if (e.type.array || t == Type::Variant || t == Type::Record || t == Type::Object) return false;
  return SlotPlace(e);
}

// A variable a ByRef parameter of this type reaches through a copy in the caller's frame,
// written back after the call with the variable's own rules: a typed one to a Variant, or a
// String * n to a String, which is cut or padded on the way back.
bool SharedThroughCopy(const VarType& param, const Expr& e) {
  if (param == VarType{}) return TypedPlace(e);
  return param == VarType{Type::String} && e.type.type == Type::String && !e.type.array &&
         e.type.length > 0 && SlotPlace(e);
}
}  // namespace

ExprP Parser::MakeCall(Proc* proc, std::vector<Arg> args, const Token& at, bool want_value) {
  if (want_value && proc->kind == ProcKind::Sub) Error(at, "Expected Function or variable");
  if (proc->trivial_global >= 0 && args.empty() && proc->kind != ProcKind::Sub &&
      proc->kind != ProcKind::PropertyLet)
    return std::make_unique<GlobalNode>(proc->trivial_global, VarType{Type::Double});
  std::vector<ArgBind> binds(proc->params.size());
  for (ArgBind& b : binds) b.mode = ArgMode::Missing;
  size_t position = 0;
  bool param_array = !proc->params.empty() && proc->params.back().param_array;
  std::vector<ArgBind> rest;
  std::vector<WriteBackCall::Back> backs;
  for (Arg& a : args) {
    size_t k = position++;
    if (!a.name.empty()) {
      k = proc->params.size();
      for (size_t i = 0; i < proc->params.size(); ++i)
        if (proc->params[i].name == a.name) k = i;
      if (k == proc->params.size()) Error(a.at, "Named argument not found");
    }
    if (param_array && k >= proc->params.size() - 1) {
      rest.push_back(ArgBind{std::move(a.expr), ArgMode::Value});
      continue;
    }
    if (k >= proc->params.size())
      Error(a.at, "Wrong number of arguments or invalid property assignment");
    if (!a.expr) {
      if (!proc->params[k].optional) Error(a.at, "Argument not optional");
      continue;
    }
    const Param& p = proc->params[k];
    ArgBind& b = binds[k];
    VarType at_type = a.expr->type;
    if (p.type.array) {
      if (!at_type.array && at_type.type != Type::Variant)
        Error(a.at, "Type mismatch: array or user-defined type expected");
      if (at_type.array && p.type.type != Type::Variant &&
          (at_type.type != p.type.type || at_type.length != p.type.length))
        Error(a.at, "Type mismatch: array or user-defined type expected");
      b.mode = ArgMode::RefValue;
    } else if (p.by_ref && SharedThroughCopy(p.type, *a.expr)) {
      const int32_t temp = NewLocalSlot(p.type);
      backs.push_back(WriteBackCall::Back{std::move(a.expr), temp});
      b.mode = ArgMode::RefValue;
      b.expr = std::make_unique<LocalNode>(temp, p.type);
      continue;
    } else if (p.by_ref && p.type.type != Type::Variant && at_type != p.type &&
               SlotPlace(*a.expr)) {
      // A variable shared with a typed parameter must have that very type.
      Error(a.at, "ByRef argument type mismatch");
    } else if (p.by_ref && p.type == VarType{Type::Double}) {
      // Only a variable or element can be shared; anything else is a copy anyway.
      bool lvalue = SharesDouble(*a.expr);
      b.mode = at_type == VarType{Type::Double} && lvalue ? ArgMode::RefDouble : ArgMode::Value;
    } else if (p.by_ref && (at_type == p.type || p.type.type == Type::Variant) &&
               !(at_type == VarType{Type::Double} && p.type.type == Type::Variant)) {
      b.mode = ArgMode::RefValue;
    } else {
      if (p.type.type == Type::Record) Error(a.at, "Type mismatch");
      b.mode = ArgMode::Value;
    }
    b.expr = std::move(a.expr);
  }
  for (size_t i = 0; i < proc->params.size(); ++i) {
    const Param& p = proc->params[i];
    if (binds[i].mode == ArgMode::Missing && !p.optional && !p.param_array)
      Error(at, "Argument not optional");
  }
  if (param_array) {
    binds.pop_back();
    for (ArgBind& r : rest) binds.push_back(std::move(r));
  }
  ExprP call = std::make_unique<CallNode>(proc, std::move(binds), proc->Result());
  if (backs.empty()) return call;
  return std::make_unique<WriteBackCall>(std::move(call), std::move(backs));
}

namespace {
// Len of a variable with a numeric, Boolean or Date type is the bytes it is stored in, not
// the length of its text; 0 for anything else.
int32_t StorageSize(const Expr& e) {
  if (!IsVariable(e) || e.type.array) return 0;
  switch (e.type.type) {
    case Type::Byte:
      return 1;
    case Type::Integer:
    case Type::Boolean:
      return 2;
    case Type::Long:
    case Type::Single:
      return 4;
    case Type::LongLong:
    case Type::Double:
    case Type::Currency:
    case Type::Date:
      return 8;
    default:
      return 0;
  }
}
}  // namespace

ExprP Parser::MakeBuiltin(const Token& name, std::vector<Arg> args) {
  const BuiltinInfo* b = FindBuiltin(name.lower);
  const bool named =
      std::any_of(args.begin(), args.end(), [](const Arg& a) { return !a.name.empty(); });
  std::vector<ExprP> plain = named ? BuiltinArgs(args, *b, name) : PlainArgs(args, name);
  int n = static_cast<int>(plain.size());
  // A declared array is an array even before ReDim gives it elements.
  if (name.lower == "isarray" && n == 1 && plain[0] && plain[0]->type.array)
    return std::make_unique<ConstNode>(Value(true));
  if (n < b->min_args) Error(name, "Argument not optional");
  if (n > b->max_args) Error(name, "Wrong number of arguments or invalid property assignment");
  // Named arguments were checked against the parameters when bound.
  for (int i = 0; i < n && !named; ++i)
    if (!plain[static_cast<size_t>(i)] && i < b->min_args) Error(name, "Argument not optional");
  if ((b->fn == builtin::Len || b->fn == builtin::LenB) && n == 1 && plain[0]) {
    if (int32_t size = StorageSize(*plain[0]); size > 0)
      return std::make_unique<ConstNode>(Value(size));
  }
  VarType result{b->result};
  if (name.suffix == '$') result = VarType{Type::String};
  if (b->math && n == 1 && plain[0]) {
    ExprP arg = std::move(plain[0]);
    if (arg->type.type == Type::Variant || arg->type.type == Type::String || arg->type.array) {
      // Variants keep Basic's Null and type rules in the general path.
      std::vector<ExprP> one;
      one.push_back(std::move(arg));
      return std::make_unique<BuiltinNode>(b->fn, std::move(one), VarType{});
    }
    return SpecializeUnary(Fold(std::make_unique<MathNode>(std::move(arg), b->math)));
  }
  // Abs of a Double is a Double: no boxing.
  if (b->fn == builtin::Abs && n == 1 && plain[0] && plain[0]->type == VarType{Type::Double})
    return SpecializeUnary(Fold(std::make_unique<MathNode>(std::move(plain[0]), builtin::MathAbs)));
  // Array() takes its lower bound from Option Base.
  if (b->fn == builtin::ArrayOf && option_base_ == 1)
    return std::make_unique<BuiltinNode>(builtin::ArrayOfBase1, std::move(plain), result);
  if ((b->fn == builtin::UBound || b->fn == builtin::LBound) && result == VarType{Type::Long})
    if (ExprP bound = ArrayBoundNode::Of(b->fn == builtin::UBound, plain)) return bound;
  return std::make_unique<BuiltinNode>(b->fn, std::move(plain), result);
}

}  // namespace zuv::basic
