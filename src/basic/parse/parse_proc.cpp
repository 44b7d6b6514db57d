/*
 * Compiles procedures in two steps. A header becomes a Proc with numbered slots, registered under
 * its name, and its body is passed over, with the body's token position kept in bodies_ for later.
 * Before that skip, a look at the first tokens spots one-line accessors of a Double global, which
 * an assignment can then bypass. Compiling a body refills the tables for the current procedure,
 * runs the statement parser up to the closing End line and then patches the jumps whose targets
 * were unknown when they were emitted.
 */
#include "compile/peephole.h"
#include "parse/parser.h"

namespace zuv::basic {
namespace {

TokenKind EndWord(ProcKind k) {
  switch (k) {
    case ProcKind::Sub:
      return TokenKind::Sub;
    case ProcKind::Function:
      return TokenKind::Function;
    default:
      return TokenKind::Property;
  }
}

const char* EndText(ProcKind k) {
  switch (k) {
    case ProcKind::Sub:
      return "Expected: End Sub";
    case ProcKind::Function:
      return "Expected: End Function";
    default:
      return "Expected: End Property";
  }
}

}  // namespace

Proc* Parser::ParseProcHeader(bool, bool) {
  // Modifiers such as Public must already be consumed, because this token decides the kind:
  // anything but Sub or Function is taken as Property and needs Get, Let or Set next.
  const Token& kw = Next();
  auto proc = std::make_unique<Proc>();
  if (kw.kind == TokenKind::Sub) {
    proc->kind = ProcKind::Sub;
  } else if (kw.kind == TokenKind::Function) {
    proc->kind = ProcKind::Function;
  } else if (AcceptWord(TokenKind::Get)) {
    proc->kind = ProcKind::PropertyGet;
  } else if (AcceptWord(TokenKind::Let)) {
    proc->kind = ProcKind::PropertyLet;
  } else if (AcceptWord(TokenKind::Set)) {
    proc->kind = ProcKind::PropertySet;
  } else {
    Error(Peek(), "Expected: Get or Let or Set");
  }
  const Token& name = ExpectIdent();
  Token name_tok = name;
  proc->lower = name.lower;
  std::unordered_map<std::string, bool> seen;
  if (AcceptOp("(")) {
    if (!AcceptOp(")")) {
      do {
        Param p;
        const Token& start = Peek();
        if (AcceptWord(TokenKind::Optional)) p.optional = true;
        if (AcceptWord(TokenKind::ByVal)) {
          p.by_ref = false;
        } else {
          AcceptWord(TokenKind::ByRef);
        }
        if (AcceptWord(TokenKind::ParamArray)) p.param_array = true;
        const Token& pname = ExpectIdent();
        Token pn = pname;
        p.name = pn.lower;
        // The parentheses come before the As clause, so the array mark waits here until
        // ParseAsClause has delivered the type; set any earlier, it would be overwritten.
        bool array = false;
        if (AcceptOp("(")) {
          ExpectOp(")");
          array = true;
        }
        p.type = ParseAsClause(pn.suffix, nullptr, DefaultType(pn));
        p.type.array = array;
        if (array && !p.by_ref) Error(pn, "Array argument must be ByRef");
        if (p.param_array && !array) Error(pn, "Expected: ParamArray argument to be an array");
        if (AcceptOp("=")) {
          if (!p.optional) Error(Peek(), "Expected: )");
          const Token& at = Peek();
          ExprP e = ParseExpr();
          p.default_value = std::make_unique<const Value>(ConstValue(e, at));
        }
        if (seen.count(p.name)) Error(pn, "Duplicate declaration in current scope");
        seen[p.name] = true;
        // Looking at the previous parameter is enough for both order rules, since each one was
        // checked as it was added. After an Optional parameter only another Optional or a
        // ParamArray may follow, so (Optional a, b) is refused at b.
        if (!proc->params.empty() && proc->params.back().param_array)
          Error(start, "ParamArray must be the last argument");
        if (!p.optional && !p.param_array && !proc->params.empty() && proc->params.back().optional)
          Error(start, "Expected: Optional");
        // A slot goes to each parameter, by-reference ones included, while ref numbers just the
        // latter: (ByVal a, b, c) gives slots 0, 1, 2, and b and c get refs 0 and 1. A ParamArray
        // gets no ref, so ParseProcBody binds it as a local Variant array.
        p.slot = static_cast<int32_t>(proc->slot_types.size());
        proc->slot_types.push_back(p.param_array ? VarType{Type::Variant, true} : p.type);
        if (p.by_ref && !p.param_array) p.ref = proc->ref_count++;
        proc->params.push_back(std::move(p));
      } while (AcceptOp(","));
      ExpectOp(")");
    }
  }
  if (proc->kind == ProcKind::Function || proc->kind == ProcKind::PropertyGet) {
    VarType result = ParseAsClause(name_tok.suffix, nullptr, DefaultType(name_tok));
    if (AcceptOp("(")) {
      ExpectOp(")");
      result.array = true;
    }
    // The result lives in the slot right after the parameters: with two parameters it is slot 2.
    proc->result_slot = static_cast<int32_t>(proc->slot_types.size());
    proc->slot_types.push_back(result);
  } else if (PeekWord(TokenKind::As)) {
    Error(Peek(), "Expected: end of statement");
  }
  // The assigned value arrives as the last parameter of a Let or Set, so an empty list leaves it
  // no place.
  if ((proc->kind == ProcKind::PropertyLet || proc->kind == ProcKind::PropertySet) &&
      proc->params.empty())
    Error(name_tok, "Definitions of property procedures for the same property are inconsistent");
  ExpectEndOfStatement();

  ProcGroup& group = procs_[proc->lower];
  // A reference to the pointer inside procs_, so the assignment to place below is what registers
  // the procedure.
  Proc*& place = proc->kind == ProcKind::PropertyLet   ? group.let
                 : proc->kind == ProcKind::PropertySet ? group.set
                                                       : group.plain;
  bool clash = place != nullptr || globals_.count(proc->lower) != 0;
  // Get, Let and Set may share one name, but a Sub or Function shares it with nothing, whichever
  // of them comes first.
  if (!clash && group.plain && proc->kind != ProcKind::PropertyGet &&
      group.plain->kind != ProcKind::PropertyGet)
    clash = true;
  if (!clash && (group.let || group.set) && proc->kind != ProcKind::PropertyGet &&
      proc->kind != ProcKind::PropertyLet && proc->kind != ProcKind::PropertySet)
    clash = true;
  if (!clash && proc->kind == ProcKind::PropertyGet && group.plain) clash = true;
  Proc* raw = proc.get();
  // The module takes ownership even on a clash. The name then keeps resolving to the earlier
  // procedure, and Report, unlike Error, lets the body still be recorded and skipped.
  mod_.procs.push_back(std::move(proc));
  if (clash) {
    Report(name_tok, "Ambiguous name detected: " + std::string(name_tok.text));
  } else {
    place = raw;
  }
  size_t body = pos_;
  DetectTrivialAccessor(raw, body);
  // Must come before SkipProcBody, which reads the kind of the procedure from the last entry of
  // bodies_.
  bodies_.emplace_back(raw, body);
  SkipProcBody(kw);
  return raw;
}

// Matches a body that is exactly one assignment followed by its End line, such as "P = g" in a
// getter or "g = v" in a setter, and stores the index of g in trivial_global. EmitAssign then
// writes the global directly instead of calling the setter. It works by lookahead alone and leaves
// pos_ untouched.
void Parser::DetectTrivialAccessor(Proc* proc, size_t body) {
  // Clamped to the last token, so the lookahead can run past a short body at the end of the
  // module.
  auto tok = [&](size_t k) -> const Token& { return toks_[std::min(body + k, toks_.size() - 1)]; };
  auto global_double = [&](const Token& t) -> int32_t {
    if (!IsName(t) || t.suffix) return -1;
    auto it = globals_.find(t.lower);
    if (it == globals_.end() || it->second.kind != SymKind::Global) return -1;
    if (it->second.type != VarType{Type::Double}) return -1;
    return it->second.index;
  };
  size_t k = 0;
  while (tok(k).kind == TokenKind::Newline && !tok(k).colon) ++k;
  const Token& a = tok(k);
  const Token& eq = tok(k + 1);
  const Token& b = tok(k + 2);
  const Token& nl = tok(k + 3);
  size_t e = k + 4;
  while (tok(e).kind == TokenKind::Newline && !tok(e).colon) ++e;
  if (!(eq.kind == TokenKind::Op && eq.text == "=" && nl.kind == TokenKind::Newline && !nl.colon))
    return;
  if (!IsWord(tok(e), TokenKind::End) || !IsWord(tok(e + 1), EndWord(proc->kind))) return;
  bool getter = proc->kind == ProcKind::PropertyGet || proc->kind == ProcKind::Function;
  if (getter && proc->params.empty() && proc->Result() == VarType{Type::Double} && IsName(a) &&
      a.lower == proc->lower && a.suffix == 0) {
    proc->trivial_global = global_double(b);
  }
  bool setter = proc->kind == ProcKind::PropertyLet || proc->kind == ProcKind::Sub;
  if (setter && proc->params.size() == 1 && proc->params[0].type == VarType{Type::Double} &&
      !proc->params[0].optional && IsName(b) && b.lower == proc->params[0].name && b.suffix == 0) {
    proc->trivial_global = global_double(a);
  }
}

// Moves past the body to the line after its End statement (bodies are compiled later).
void Parser::SkipProcBody(const Token&) {
  // A Newline token also stands for a colon, so an End after either one counts as the start of a
  // statement.
  Proc* proc = bodies_.back().first;
  bool at_statement = true;
  while (Peek().kind != TokenKind::Eof) {
    const Token& t = Peek();
    if (at_statement && IsWord(t, TokenKind::End) && IsWord(Peek(1), EndWord(proc->kind))) {
      Next();
      Next();
      if (!AtEndOfStatement()) Report(Peek(), "Expected: end of statement");
      SkipLine();
      return;
    }
    // The wrong kind of End still closes the body: its line is consumed, so scanning resumes after
    // it.
    if (at_statement && IsWord(t, TokenKind::End) &&
        (IsWord(Peek(1), TokenKind::Sub) || IsWord(Peek(1), TokenKind::Function) ||
         IsWord(Peek(1), TokenKind::Property))) {
      Report(t, EndText(proc->kind));
      SkipLine();
      return;
    }
    size_t k = 0;
    while (at_statement &&
           (IsWord(Peek(k), TokenKind::Public) || IsWord(Peek(k), TokenKind::Private) ||
            IsWord(Peek(k), TokenKind::Static) || IsWord(Peek(k), TokenKind::Friend)))
      ++k;
    // A new header means the End line is missing. The position stays on that header, modifiers
    // included, so the next procedure can still be read.
    if (at_statement &&
        (IsWord(Peek(k), TokenKind::Sub) || IsWord(Peek(k), TokenKind::Function) ||
         (IsWord(Peek(k), TokenKind::Property) &&
          (IsWord(Peek(k + 1), TokenKind::Get) || IsWord(Peek(k + 1), TokenKind::Let) ||
           IsWord(Peek(k + 1), TokenKind::Set))))) {
      Report(t, EndText(proc->kind));
      return;
    }
    at_statement = Next().kind == TokenKind::Newline;
  }
  Report(Peek(), EndText(proc->kind));
}

void Parser::ParseProcBody(Proc* proc) {
  proc_ = proc;
  locals_.clear();
  fixed_locals_.clear();
  labels_.clear();
  pending_jumps_.clear();
  exit_for_.clear();
  exit_do_.clear();
  exit_proc_.clear();
  with_stack_.clear();
  with_slots_.clear();
  for_vars_.clear();
  for (const Param& p : proc->params) {
    Symbol s;
    s.type = p.param_array ? VarType{Type::Variant, true} : p.type;
    // A by-reference parameter is addressed by its ref number and the others by slot; the two
    // ranges overlap, so kind and index must be set together.
    if (p.ref >= 0) {
      s.kind = SymKind::RefParam;
      s.index = p.ref;
    } else {
      s.kind = SymKind::Local;
      s.index = p.slot;
    }
    locals_.emplace(p.name, s);
  }
  ParseBlock({Ender::EndProc});
  // One past the last instruction: after 7 instructions, the collected exit jumps go to 7.
  int32_t end_pc = Here();
  for (JumpInstr* j : exit_proc_) j->target = end_pc;
  for (PendingJump& pj : pending_jumps_) {
    // Labels may stand below the jumps that name them, so they are looked up once the body is
    // complete. A numeric label has no lower-case name and is found by its text. Report keeps the
    // loop going, so further missing labels are reported too.
    auto it = labels_.find(pj.label.lower.empty() ? pj.label.text : pj.label.lower);
    if (it == labels_.end() || it->second.pc < 0) {
      Report(pj.label, "Label not defined");
      continue;
    }
    pj.jump->target = it->second.pc;
  }
  Peephole(*proc);
  PrepareFrames(*proc);
  proc->defined = true;
  // Emit and Here dereference proc_, so they are usable only while a body is being compiled.
  proc_ = nullptr;
}

}  // namespace zuv::basic
