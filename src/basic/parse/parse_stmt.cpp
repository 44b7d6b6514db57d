/*
 * Turns the statements of a procedure body into instructions. A block loop looks at the next
 * token, hands ordinary statements to a dispatcher on the leading keyword, and returns when it
 * meets a terminator its caller asked for. Statements without a keyword of their own are read as a
 * name chain and become an assignment if "=" follows, otherwise a call. Assignments then pick the
 * most specific instruction for the target. Errors unwind to the statement line, which skips ahead
 * and goes on, so one bad line does not end the parse.
 */
#include "compile/fast_double.h"
#include "parse/parser.h"

namespace zuv::basic {

// Classifies the next token without consuming it. A procedure header counts as EndProc, so a body
// with a missing End line stops before the next procedure.
Parser::Ender Parser::PeekEnder() const {
  // The rest of "Next i, j" has no Next keyword of its own, so the flag stands in for it and the
  // enclosing For sees a terminator.
  if (next_continues_) return Ender::Next;
  const Token& t = Peek();
  if (t.kind == TokenKind::Eof) return Ender::Eof;
  // With a type suffix the word is an ordinary name, not a keyword.
  if (!IsKeyword(t.kind) || t.suffix) return Ender::None;
  switch (t.kind) {
    case TokenKind::End: {
      const Token& n = Peek(1);
      if (IsWord(n, TokenKind::If)) return Ender::EndIf;
      if (IsWord(n, TokenKind::Select)) return Ender::EndSelect;
      if (IsWord(n, TokenKind::With)) return Ender::EndWith;
      if (IsWord(n, TokenKind::Sub) || IsWord(n, TokenKind::Function) ||
          IsWord(n, TokenKind::Property))
        return Ender::EndProc;
      // End on its own is a statement, compiled by ParseStatement.
      return Ender::None;
    }
    case TokenKind::Else:
      return Ender::Else;
    case TokenKind::ElseIf:
      return Ender::ElseIf;
    case TokenKind::Next:
      return Ender::Next;
    case TokenKind::Loop:
      return Ender::Loop;
    case TokenKind::Wend:
      return Ender::Wend;
    case TokenKind::Case:
      return Ender::Case;
    default:
      break;
  }
  size_t k = 0;
  // Static also begins a local declaration, so it counts as a modifier only directly before a
  // procedure keyword: "Static Sub" ends the block, "Static n" does not.
  while (PeekWord(TokenKind::Public, k) || PeekWord(TokenKind::Private, k) ||
         PeekWord(TokenKind::Friend, k) ||
         (k == 0 && PeekWord(TokenKind::Static) &&
          (PeekWord(TokenKind::Sub, 1) || PeekWord(TokenKind::Function, 1) ||
           PeekWord(TokenKind::Property, 1))))
    ++k;
  if (PeekWord(TokenKind::Sub, k) || PeekWord(TokenKind::Function, k)) return Ender::EndProc;
  if (PeekWord(TokenKind::Property, k) &&
      (PeekWord(TokenKind::Get, k + 1) || PeekWord(TokenKind::Let, k + 1) ||
       PeekWord(TokenKind::Set, k + 1)))
    return Ender::EndProc;
  return Ender::None;
}

Parser::Ender Parser::ParseBlock(std::initializer_list<Ender> stops) {
  // The destructor lowers the count on a normal return and when Error unwinds through here, so
  // block_depth_ stays balanced after a failed statement.
  struct Depth {
    int& n;
    ~Depth() { --n; }
  } depth{++block_depth_};
  // The procedure's own block is the first level, so the limit of 100 leaves room for 99 blocks
  // nested within it.
  if (block_depth_ > kMaxBlockDepth) Error(Peek(), "Too many nested blocks");
  for (;;) {
    SkipNewlines();
    Ender e = PeekEnder();
    if (e == Ender::None) {
      ParseStatementLine();
      continue;
    }
    // These two are returned even when not in stops. Open blocks thus unwind one by one, and a
    // caller can report its missing terminator through ExpectEnder.
    if (e == Ender::Eof || e == Ender::EndProc) return e;
    for (Ender s : stops)
      if (s == e) return e;
    const char* message = "";
    switch (e) {
      case Ender::EndIf:
        message = "End If without block If";
        break;
      case Ender::Else:
      case Ender::ElseIf:
        message = "Else without If";
        break;
      case Ender::Next:
        message = "Next without For";
        break;
      case Ender::Loop:
        message = "Loop without Do";
        break;
      case Ender::Wend:
        message = "Wend without While";
        break;
      case Ender::Case:
        message = "Case without Select Case";
        break;
      case Ender::EndSelect:
        message = "End Select without Select Case";
        break;
      case Ender::EndWith:
        message = "End With without With";
        break;
      default:
        break;
    }
    Report(Peek(), message);
    // While the flag is set, PeekEnder answers Next before it looks at any token, even at the end
    // of input, so leaving it set would repeat this error forever.
    next_continues_ = false;
    SkipLine();
  }
}

void Parser::ExpectEnder(Ender want, Ender got, const char* message) {
  // Nothing is consumed and nothing is thrown, so the caller can finish its block as if the
  // terminator had been there.
  if (got != want) Report(Peek(), message);
}

void Parser::ParseStatementLine() {
  const Token& t = Peek();
  try {
    // A line number needs no colon and may share its line: "10 x = 1" records label "10" and goes
    // on to parse the assignment. The label's pc is the index of the next instruction to be
    // emitted.
    if (t.line_start && t.kind == TokenKind::Integer) {
      std::string name = std::to_string(t.integer);
      if (labels_.count(name)) Error(t, "Duplicate label");
      labels_[name].pc = Here();
      Next();
      if (AtEndOfStatement()) return;
    } else if (t.line_start && IsName(t) && !IsReserved(t) && Peek(1).colon) {
      if (labels_.count(t.lower)) Error(t, "Duplicate label");
      labels_[std::string(t.lower)].pc = Here();
      Next();
      Next();
      return;
    }
    ParseStatement();
  } catch (const Abort&) {
    SkipLine();
  } catch (const RuntimeError& e) {
    ReportAtStatement(e);
    SkipLine();
  }
}

void Parser::ParseStatement() {
  const Token& t = Peek();
  // Emit stamps these onto each instruction, so they must be set before anything of this statement
  // is emitted.
  stmt_line_ = t.line;
  stmt_column_ = t.column;
  stmt_part_ = t.part;
  if (t.kind == TokenKind::Op && t.text == ".") return ParseAssignOrCall(false, false);
  if (t.kind == TokenKind::Bad) Error(t, t.text);
  if (!IsName(t)) Error(t, "Expected: line number or label or statement or end of statement");
  // After a dot or with a suffix, a keyword spelling is just a name and must not reach the switch.
  if (t.after_dot || t.suffix) return ParseAssignOrCall(false, false);
  switch (t.kind) {
    case TokenKind::Dim:
      Next();
      return ParseVariables(false, true, proc_->all_static);
    case TokenKind::Static:
      Next();
      return ParseVariables(false, true, true);
    case TokenKind::Const:
      Next();
      return ParseConst(false, true);
    case TokenKind::If:
      return ParseIf();
    case TokenKind::For:
      return ParseFor();
    case TokenKind::Do:
      return ParseDo();
    case TokenKind::While:
      return ParseWhile();
    case TokenKind::Select:
      return ParseSelect();
    case TokenKind::With:
      return ParseWith();
    case TokenKind::Exit:
      return ParseExit();
    case TokenKind::GoTo:
      return ParseGoTo(false);
    case TokenKind::GoSub:
      return ParseGoTo(true);
    case TokenKind::Return:
      Next();
      Emit<ReturnInstr>();
      return ExpectEndOfStatement();
    case TokenKind::On:
      return Peek(1).kind == TokenKind::Error ? ParseOnError() : ParseOnJump();
    case TokenKind::Error:
      // Error with nothing after it is not the raise statement; it leaves the switch and meets the
      // reserved-word check.
      if (AtEndOfStatementAt(1)) break;
      // "Error n": the old form of Err.Raise n
      Next();
      {
        auto* r = Emit<ErrRaiseInstr>();
        r->number = ParseExpr();
      }
      return ExpectEndOfStatement();
    case TokenKind::Resume:
      return ParseResume();
    case TokenKind::ReDim:
      return ParseReDim();
    case TokenKind::Erase:
      return ParseErase();
    case TokenKind::End:
    case TokenKind::Stop:
      Next();
      Emit<EndInstr>(t.kind == TokenKind::Stop);
      return ExpectEndOfStatement();
    case TokenKind::Call:
      Next();
      return ParseAssignOrCall(true, false);
    case TokenKind::Set:
      Next();
      return ParseAssignOrCall(false, true);
    case TokenKind::Let:
      Next();
      return ParseAssignOrCall(false, false);
    case TokenKind::Debug:
      if (PeekOp(".", 1)) return ParsePrint();
      break;
    case TokenKind::Err:
      // A user's own variable named err takes precedence over the built-in object.
      if (PeekOp(".", 1) && !Lookup("err")) return ParseErrStatement();
      break;
    case TokenKind::Mid:
      if (PeekOp("(", 1) && MidIsAssigned()) return ParseMidStatement();
      break;
    case TokenKind::Option:
    case TokenKind::Sub:
    case TokenKind::Function:
    case TokenKind::Property:
    case TokenKind::Type:
    case TokenKind::Enum:
    case TokenKind::Declare:
    case TokenKind::Public:
    case TokenKind::Private:
    case TokenKind::Global:
      // Error does not return, so control cannot run on into the next case.
      Error(t, "Invalid inside procedure");
    case TokenKind::Else:
    case TokenKind::ElseIf:
      Error(t, "Else without If");
    default:
      break;
  }
  // Catches reserved words that begin no statement, and those whose case broke out of the switch.
  if (IsReserved(t)) Error(t, "Expected: line number or label or statement or end of statement");
  ParseAssignOrCall(false, false);
}

// Mid(...) = value is the Mid statement; anything else is a call.
bool Parser::MidIsAssigned() const {
  // Starts after "Mid" and "(" with one parenthesis open. In Mid(s, 1, 2) = t the closing one is
  // token 7, so the loop stops at 8 and finds "=" there. If the statement ends first, the token
  // there is no "=" and the answer is false.
  size_t k = 2;
  int depth = 1;
  while (depth > 0 && !AtEndOfStatementAt(k)) {
    if (PeekOp("(", k)) ++depth;
    if (PeekOp(")", k)) --depth;
    ++k;
  }
  return PeekOp("=", k);
}

namespace {
// A call of a procedure or a built-in: a statement of its own, never a place to assign to.
bool IsFunctionCall(const Expr& e) {
  switch (e.Kind()) {
    case ExprKind::CallNode:
    case ExprKind::WriteBackCall:
    case ExprKind::BuiltinNode:
    case ExprKind::MathNode:
    case ExprKind::MathOfExpr:
    case ExprKind::ConvertNode:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Parser::ParseAssignOrCall(bool explicit_call, bool is_set) {
  // A copy, kept for diagnostics after the name chain has moved on.
  const Token start = Peek();
  statement_call_ = true;
  ExprP target = ParseNameChain(!explicit_call, !explicit_call && !is_set);
  if (!explicit_call && AcceptOp("=")) {
    ExprP value = ParseExpr();
    // Checked before anything is emitted, so an assignment with stray tokens behind it adds no
    // instruction.
    ExpectEndOfStatement();
    EmitAssign(std::move(target), std::move(value), is_set, start);
    return;
  }
  if (is_set) Error(Peek(), "Expected: =");
  // The chain was read as a possible assignment target, but no "=" came. A PropertyRef cannot be
  // evaluated, so it is rebuilt as a call of the plain procedure; a property with only Let or Set
  // has nothing to call.
  if (auto* prop = As<PropertyRef>(target.get())) {
    if (prop->group.plain) {
      std::vector<Arg> args;
      for (ExprP& a : prop->args) args.push_back(Arg{std::move(a), "", prop->at});
      target = MakeCall(prop->group.plain, std::move(args), prop->at, false);
    } else {
      Error(start, "Expected: =");
    }
  }
  ExpectEndOfStatement();
  // A bare variable or constant is not a statement. A member access may be, since it can stand for
  // a method call on an object.
  if (!IsFunctionCall(*target) && target->Kind() != ExprKind::MemberNode)
    Error(start, "Expected: =");
  Emit<EvalInstr>(std::move(target));
}

namespace {
// Reading this cannot change a variable: no user procedure runs in it.
bool WritesNothing(const Expr& e) {
  if (e.Pure() || e.IsConstant()) return true;
  switch (e.Kind()) {
    case ExprKind::RefValueNode:
    case ExprKind::RefDoubleNode:
      return true;
    case ExprKind::BuiltinNode:
      // A left-out argument is null and writes nothing.
      for (const ExprP& a : static_cast<const BuiltinNode&>(e).args)
        if (a && !WritesNothing(*a)) return false;
      return true;
    case ExprKind::GenericBinary: {
      const auto& g = static_cast<const GenericBinary&>(e);
      return WritesNothing(*g.a) && WritesNothing(*g.b);
    }
    case ExprKind::ConvertNode:
      return WritesNothing(*static_cast<const ConvertNode&>(e).a);
    // Unlisted node kinds count as writing, which costs only the in-place append, not correctness.
    default:
      return false;
  }
}

bool SameVariable(const Expr& a, const Expr& b) {
  // Equal kinds are what make the casts of b below valid. Only plain locals and globals can match;
  // by-reference parameters and array elements do not.
  if (a.Kind() != b.Kind()) return false;
  if (auto* la = As<LocalNode>(&a)) return la->slot == static_cast<const LocalNode&>(b).slot;
  if (auto* ga = As<GlobalNode>(&a)) return ga->slot == static_cast<const GlobalNode&>(b).slot;
  return false;
}
}  // namespace

// s = s & a & b ...: when nothing after s can change it, the rest is joined and appended in
// place, so building a long text stays linear.
bool Parser::EmitAppend(const Expr& target, ExprP& value) {
  // For s = s & a & b the tree is ((s & a) & b), so the spine holds the node with b, then the node
  // with a, and the left side of the last one is s.
  std::vector<GenericBinary*> spine;  // the & chain down its left side, top first
  for (Expr* node = value.get();;) {
    auto* cat = As<GenericBinary>(node);
    if (!cat || cat->op != BinOp::Concat) break;
    spine.push_back(cat);
    node = cat->a.get();
  }
  if (spine.empty() || !SameVariable(*spine.back()->a, target)) return false;
  // In s = s & f(), f could change s after its old value was read; appending in place would then
  // extend the changed text. These checks finish before anything is moved, so on false the value
  // is still whole for the caller.
  for (GenericBinary* cat : spine)
    if (!WritesNothing(*cat->b)) return false;
  ExprP tail = std::move(spine.back()->b);
  // Rebuilds the pieces left to right: tail starts as a, then k = 0 makes it a & b. With a single
  // piece the loop does not run.
  for (size_t k = spine.size() - 1; k-- > 0;)
    tail = std::make_unique<GenericBinary>(BinOp::Concat, std::move(tail), std::move(spine[k]->b),
                                           VarType{}, false);
  const bool global = target.Kind() == ExprKind::GlobalNode;
  const int32_t slot = global ? static_cast<const GlobalNode&>(target).slot
                              : static_cast<const LocalNode&>(target).slot;
  Emit<AppendString>(slot, global, std::move(tail));
  return true;
}

// An array declared with bounds: a variable, or a field of a record.
bool Parser::IsFixedArray(const Expr& e) const {
  if (auto* local = As<LocalNode>(&e)) return fixed_locals_.count(local->slot) != 0;
  if (auto* global = As<GlobalNode>(&e)) return fixed_globals_.count(global->slot) != 0;
  if (auto* field = As<FieldNode>(&e)) {
    const RecordDef& def = mod_.records[static_cast<size_t>(field->record->type.record)];
    // Bounds are kept per field of the record; an empty list means the array was declared without
    // them.
    return !def.bounds[static_cast<size_t>(field->field)].empty();
  }
  return false;
}

// Takes ownership of both sides and tries the targets in order: property, Err field, object
// member, then variables and elements, where the type checks come before the specialised
// instructions.
void Parser::EmitAssign(ExprP target, ExprP value, bool is_set, const Token& at) {
  if (auto* prop = As<PropertyRef>(target.get())) {
    Proc* p = is_set ? prop->group.set : prop->group.let;
    if (!p) {
      // A plain assignment falls back to Property Set when there is no Let, but Set does not fall
      // back to Let.
      if (!is_set && prop->group.set) p = prop->group.set;
      if (!p) Error(at, "Invalid use of property");
    }
    if (p->trivial_global >= 0 && prop->args.empty()) {
      Emit<AssignGlobalDouble>(p->trivial_global, std::move(value));
      return;
    }
    std::vector<Arg> args;
    for (ExprP& a : prop->args) args.push_back(Arg{std::move(a), "", at});
    // The value is the extra argument and goes last: P(1) = 5 needs a procedure with exactly two
    // parameters.
    if (args.size() + 1 != p->params.size())
      Error(at, "Wrong number of arguments or invalid property assignment");
    std::vector<ArgBind> binds;
    for (Arg& a : args) binds.push_back(ArgBind{std::move(a.expr), ArgMode::Value});
    binds.push_back(ArgBind{std::move(value), ArgMode::Value});
    Emit<AssignProperty>(p, std::move(binds));
    return;
  }
  if (auto* err = As<ErrNode>(target.get())) {
    Emit<AssignErr>(err->what, std::move(value));
    return;
  }
  if (target->Kind() == ExprKind::MemberNode) {
    // The kind test above justifies the cast; release passes ownership to the typed pointer
    // without a copy.
    std::unique_ptr<MemberNode> m(static_cast<MemberNode*>(target.release()));
    Emit<AssignMember>(std::move(m), std::move(value));
    return;
  }
  if (target->IsConstant()) Error(at, "Assignment to constant not permitted");
  if (IsFunctionCall(*target))
    Error(at, "Function call on left-hand side of assignment must return Variant or Object");
  if (is_set && target->type.type != Type::Object && target->type.type != Type::Variant)
    Error(at, "Type mismatch");
  if (target->type.array && !is_set) {
    if (IsFixedArray(*target)) Error(at, "Can't assign to array");
    // Element types must agree unless either side is Variant, so a Long array cannot go into a
    // String array.
    if (value->type.array && value->type.type != target->type.type &&
        value->type.type != Type::Variant && target->type.type != Type::Variant)
      Error(at, "Type mismatch");
  }
  if (!is_set && target->type.type == Type::Object && !target->type.array)
    Error(at, "Invalid use of object");
  if (target->type == VarType{Type::Double} && !is_set) {
    if (auto* local = As<LocalNode>(target.get())) {
      // For x = x + e only e is kept, because the accumulating instruction already names the slot
      // it reads and writes.
      if (auto* sum = As<LocalPlusNode>(value.get()); sum && sum->a.slot == local->slot) {
        Emit<AccumulateLocalDouble>(local->slot, std::move(sum->b.e));
        return;
      }
      Emit<AssignLocalDouble>(local->slot, std::move(value));
      return;
    }
    if (auto* global = As<GlobalNode>(target.get())) {
      Emit<AssignGlobalDouble>(global->slot, std::move(value));
      return;
    }
    Emit<AssignDouble>(std::move(target), std::move(value));
    return;
  }
  if (target->type == VarType{Type::Long} && !is_set) {
    if (auto* local = As<LocalNode>(target.get())) {
      Emit<AssignLocalLong>(local->slot, std::move(value));
      return;
    }
  }
  // If EmitAppend declines, the value is untouched and the general assignment below takes it.
  if (target->type == VarType{Type::String} && !is_set && EmitAppend(*target, value)) return;
  Emit<AssignValue>(std::move(target), std::move(value), is_set);
}

void Parser::ParsePrint() {
  Next();
  Next();
  const Token& what = Peek();
  if (IsName(what) && what.lower == "assert") {
    Next();
    ExprP cond = ParseExpr();
    ExpectEndOfStatement();
    // The condition gets the same instruction as a call statement, so procedures called in it
    // still run.
    Emit<EvalInstr>(std::move(cond));
    return;
  }
  if (!IsName(what) || what.lower != "print") Error(what, "Method or data member not found");
  Next();
  std::vector<PrintItem> items;
  while (!AtEndOfStatement()) {
    PrintItem item;
    // A separator with no expression before it is an item of its own: "1; , 2" gives 1 with ";",
    // an empty item with "," and then 2.
    if (PeekOp(";") || PeekOp(",")) {
      item.separator = Next().text[0];
      items.push_back(std::move(item));
      continue;
    }
    if ((PeekWord(TokenKind::Spc) || PeekWord(TokenKind::Tab)) && PeekOp("(", 1)) {
      item.spc = PeekWord(TokenKind::Spc);
      item.tab = !item.spc;
      Next();
      Next();
      item.expr = ParseExpr();
      ExpectOp(")");
    } else {
      item.expr = ParseExpr();
    }
    if (PeekOp(";") || PeekOp(",")) item.separator = Next().text[0];
    items.push_back(std::move(item));
  }
  ExpectEndOfStatement();
  Emit<PrintInstr>(std::move(items));
}

void Parser::ParseErrStatement() {
  Next();
  Next();
  const Token& m = ExpectIdent();
  Token member = m;
  if (member.lower == "clear") {
    // The comma gives the void ExpectOp a true result so that it can stand to the right of &&.
    AcceptOp("(") && (ExpectOp(")"), true);
    ExpectEndOfStatement();
    Emit<ErrClearInstr>();
    return;
  }
  if (member.lower == "raise") {
    bool parens = AcceptOp("(");
    std::vector<Arg> args = ParseArgs(false);
    if (parens) ExpectOp(")");
    ExpectEndOfStatement();
    auto* r = Emit<ErrRaiseInstr>();
    const char* names[] = {"number", "source", "description", "helpfile", "helpcontext"};
    // The help arguments are accepted by name or position but have no slot, so their expressions
    // are dropped and not evaluated.
    ExprP* slots[] = {&r->number, &r->source, &r->description, nullptr, nullptr};
    size_t position = 0;
    for (Arg& a : args) {
      // The position advances for named arguments too. In Err.Raise 5, , "x" the empty second
      // argument leaves source null and "x" lands in description.
      size_t k = position++;
      if (!a.name.empty()) {
        k = 5;
        for (size_t i = 0; i < 5; ++i)
          if (a.name == names[i]) k = i;
        if (k == 5) Error(a.at, "Named argument not found");
      }
      if (k >= 5) Error(a.at, "Wrong number of arguments or invalid property assignment");
      if (slots[k]) *slots[k] = std::move(a.expr);
    }
    // Also catches a first argument that was left out, since its null expression was moved into
    // the slot.
    if (!r->number) Error(member, "Argument not optional");
    return;
  }
  // Err.Number = ... and friends go through the general path.
  pos_ -= 3;
  ParseAssignOrCall(false, false);
}

void Parser::ParseMidStatement() {
  Next();
  ExpectOp("(");
  // The instruction is emitted first and filled in afterwards; the code list holds pointers, so
  // this one stays valid. length stays null when the third argument is left out.
  auto* in = Emit<MidAssignInstr>();
  in->target = ParseNameChain(true, false);
  ExpectOp(",");
  in->start = ParseExpr();
  if (AcceptOp(",")) in->length = ParseExpr();
  ExpectOp(")");
  ExpectOp("=");
  in->value = ParseExpr();
  ExpectEndOfStatement();
}

}  // namespace zuv::basic
