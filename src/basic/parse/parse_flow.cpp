/*
 * Compiles control flow, With, ReDim and Erase in one pass into a linear list of instructions.
 * Jumps forward are emitted before their goal exists and get their target from Here() once parsing
 * reaches it; jumps to labels wait in pending_jumps_. Blocks nest by recursion: ParseBlock stops
 * at one of the enders it is given and leaves it for the caller to consume. Exit statements find
 * their loop through the stacks exit_for_ and exit_do_, which each loop pushes before its body and
 * pops after patching. The stmt_ position fields are moved to inner keywords such as ElseIf, Case
 * and Loop before code is emitted for them.
 */
#include "parse/parser.h"

namespace zuv::basic {

// if_stmt := "If" expr "Then" (NEWLINE block {"ElseIf" expr "Then" [stmt] block}
//             ["Else" [stmt] block] "End If" | stmts)
void Parser::ParseIf() {
  // Kept so that a missing End If is reported at the If rather than where the block gave out.
  const Token start = Next();
  ExprP cond = ParseExpr();
  if (!AcceptWord(TokenKind::Then)) {
    // GoTo is left unread: ParseSingleLineIf takes it as the first statement.
    if (PeekWord(TokenKind::GoTo)) {
      // If x GoTo label
    } else {
      Error(Peek(), "Expected: Then or GoTo");
    }
  }
  // Only a real line end after Then, or the end of the text, selects the block form; a Newline
  // that came from ':' does not.
  if (!(Peek().kind == TokenKind::Newline && !Peek().colon) && Peek().kind != TokenKind::Eof)
    return ParseSingleLineIf(std::move(cond), start);
  ExpectEndOfStatement();
  // One jump for the end of each finished branch, all patched to the place behind End If.
  std::vector<JumpInstr*> to_end;
  // Jumps when the condition is false. skip is the latest such test, still waiting for the start
  // of the next branch.
  JumpIf* skip = Emit<JumpIf>(std::move(cond), false);
  bool closed = false;
  for (;;) {
    Ender e = ParseBlock({Ender::ElseIf, Ender::Else, Ender::EndIf});
    if (e == Ender::ElseIf) {
      const Token& at = Next();
      stmt_line_ = at.line;
      stmt_column_ = at.column;
      stmt_part_ = at.part;
      // The jump closes the branch above and must be emitted before Here() is read. In the other
      // order a false condition would land on that jump and leave the whole If without testing
      // this one.
      to_end.push_back(Emit<Jump>());
      skip->target = Here();
      ExprP c = ParseExpr();
      ExpectWord(TokenKind::Then);
      skip = Emit<JumpIf>(std::move(c), false);
      // "ElseIf d Then r = 2": the branch's first statement on the same line
      if (!AtEndOfStatement()) ParseStatement();
      continue;
    }
    if (e == Ender::Else) {
      Next();
      to_end.push_back(Emit<Jump>());
      skip->target = Here();
      // With an Else there is no failing test left, and the patch after the loop must not move the
      // target just set.
      skip = nullptr;
      if (!AtEndOfStatement()) {
        // "Else" followed by a statement on the same line
        ParseStatement();
      }
      // Only End If may follow the Else block, so a second Else or an ElseIf is reported as a
      // missing End If.
      Ender last = ParseBlock({Ender::EndIf});
      if (last != Ender::EndIf) {
        Report(start, "Expected: End If");
        break;
      }
      Next();
      Next();
      closed = true;
      break;
    }
    if (e != Ender::EndIf) {
      Report(start, "Expected: End If");
      break;
    }
    Next();
    Next();
    closed = true;
    break;
  }
  // Without an Else the last failing test goes straight to the end.
  if (skip) skip->target = Here();
  for (JumpInstr* j : to_end) j->target = Here();
  // After a missing End If there is no closing line to check.
  if (closed) ExpectEndOfStatement();
}

void Parser::ParseSingleLineIf(ExprP cond, const Token&) {
  JumpIf* skip = Emit<JumpIf>(std::move(cond), false);
  // Counts the open single-line Ifs, so both the normal way out and the catch below must take it
  // down again.
  ++in_single_if_;
  auto statements = [&] {
    for (;;) {
      // A bare number in place of a statement is a jump: If x Then 100 means GoTo 100.
      if (Peek().kind == TokenKind::Integer) {
        EmitJumpTo(Next());
      } else if (AcceptWord(TokenKind::GoTo)) {
        EmitJumpTo(Next());
      } else {
        ParseStatement();
      }
      // Else is left for the If that called. In If a Then If b Then c Else d the inner If is
      // parsed within ParseStatement and takes the Else first, so it belongs to b.
      if (PeekWord(TokenKind::Else) || Peek().kind == TokenKind::Eof) return;
      if (Peek().kind == TokenKind::Newline && !Peek().colon) return;
      Next();  // ':'
      // A ':' may be the last thing on the line or stand right before Else, so both ends are
      // tested again after it.
      if (Peek().kind == TokenKind::Newline && !Peek().colon) return;
      if (PeekWord(TokenKind::Else)) return;
    }
  };
  try {
    if (!AtEndOfStatement()) statements();
    if (AcceptWord(TokenKind::Else)) {
      // Emitted before skip gets its target, so that a false condition lands behind this jump, on
      // the Else part.
      JumpInstr* over = Emit<Jump>();
      skip->target = Here();
      skip = nullptr;
      // A ':' directly after Else counts as the end of a statement, yet the branch continues
      // behind it.
      if (!AtEndOfStatement() || (Peek().kind == TokenKind::Newline && Peek().colon)) {
        if (Peek().colon) Next();
        statements();
      }
      over->target = Here();
    }
  } catch (...) {
    // The error goes on to the caller, but the jump is already emitted and needs a target, and the
    // counter must be level again.
    --in_single_if_;
    if (skip) skip->target = Here();
    throw;
  }
  --in_single_if_;
  if (skip) skip->target = Here();
}

// A jump target: a name or a line number, looked up by its text once the procedure ends.
Token Parser::JumpLabel(const Token& label) {
  if (!IsName(label) && label.kind != TokenKind::Integer) Error(label, "Expected: label");
  Token l = label;
  // Label lookup goes by text, so a number gets its decimal spelling. The arena keeps it because
  // the token holds only a view, and the string from to_string dies with this statement.
  if (l.kind == TokenKind::Integer) l.lower = toks_.texts.Keep(std::to_string(l.integer));
  return l;
}

// Does not check for the end of the statement, because inside a single-line If an Else may follow;
// ParseGoTo makes that check itself.
void Parser::EmitJumpTo(const Token& label) {
  const Token l = JumpLabel(label);
  pending_jumps_.push_back(PendingJump{Emit<Jump>(), l});
}

void Parser::ParseGoTo(bool gosub) {
  Next();
  const Token l = JumpLabel(Next());
  // The cast gives both arms one pointer type; GoSub and GoTo differ only in the instruction.
  JumpInstr* j = gosub ? static_cast<JumpInstr*>(Emit<GoSubInstr>()) : Emit<Jump>();
  pending_jumps_.push_back(PendingJump{j, l});
  ExpectEndOfStatement();
}

namespace {
// A For or For Each variable: anything that names storage, not a call or a constant.
bool CanControlFor(const Expr& var) {
  if (var.IsConstant()) return false;
  switch (var.Kind()) {
    case ExprKind::PropertyRef:
    case ExprKind::CallNode:
    case ExprKind::WriteBackCall:
      return false;
    default:
      return true;
  }
}
}  // namespace

// for_stmt := "For" name "=" expr "To" expr ["Step" expr] NEWLINE block "Next" [name]
void Parser::ParseFor() {
  const Token start = Next();
  if (AcceptWord(TokenKind::Each)) return ParseForEach(start);
  const Token var_tok = Peek();
  if (!IsName(var_tok) || IsReserved(var_tok)) Error(var_tok, "Expected: identifier");
  size_t var_pos = pos_;
  ExprP var = ParseNameChain(true, false);
  // An element or a member names storage but is refused here all the same; ParseForEach does not
  // have this extra test.
  if (!CanControlFor(*var) || var->Kind() == ExprKind::ElementNode ||
      var->Kind() == ExprKind::MemberNode)
    Error(var_tok, "Invalid For control variable");
  if (var->type.array || !(IsNumericType(var->type.type) || var->type.type == Type::Variant))
    Error(var_tok, "Type mismatch");
  // for_vars_ holds the variables of the enclosing For loops, so For i inside For i is refused.
  for (const std::string& v : for_vars_)
    if (v == var_tok.lower) Error(var_tok, "For control variable already in use");
  ExpectOp("=");
  ExprP from = ParseExpr();
  ExpectWord(TokenKind::To);
  ExprP limit = ParseExpr();
  ExprP step;
  if (AcceptWord(TokenKind::Step)) step = ParseExpr();
  ExpectEndOfStatement();
  // The loop's Next needs its own view of the variable.
  size_t save = pos_;
  // The first node goes into ForStart, so the same tokens are parsed a second time for the loop's
  // end; afterwards the position returns to the body.
  pos_ = var_pos;
  ExprP var2 = ParseNameChain(true, false);
  pos_ = save;
  // Limit and step are kept in hidden slots that ForStart and the closing instruction share. In
  // For i = 1 To n, changing n in the body does not change the number of rounds.
  int32_t limit_slot = NewLocalSlot(VarType{});
  int32_t step_slot = NewLocalSlot(VarType{});
  int32_t head_pc = Here();
  // step is null when no Step was written.
  ForStart* head = Emit<ForStart>(std::move(var), std::move(from), std::move(limit),
                                  std::move(step), limit_slot, step_slot);
  // Pushed before the body is parsed, so that an Exit For inside finds this loop on top.
  exit_for_.emplace_back();
  for_vars_.emplace_back(var_tok.lower);
  Ender e = ParseBlock({Ender::Next});
  for_vars_.pop_back();
  if (e == Ender::Next) {
    ParseNext(var_tok);
  } else {
    // Parsing goes on after the report, so the tail is still emitted and the jumps of this loop
    // still get their targets.
    Report(Peek(), "For without Next");
  }
  JumpInstr* tail = nullptr;
  // A local Long gets an instruction that works on the slot itself. var2 is only looked at here
  // and is moved in the other branch.
  if (auto* local = As<LocalNode>(var2.get()); local && local->type == VarType{Type::Long})
    tail = Emit<ForNextLocalLong>(local->slot, limit_slot, step_slot);
  else
    tail = Emit<ForNext>(std::move(var2), limit_slot, step_slot);
  // One past ForStart, so that a new round does not evaluate the start value, limit and step
  // again.
  tail->target = head_pc + 1;
  // Read after the tail is emitted, so a loop with no rounds and each Exit For land behind it.
  head->target = Here();
  for (JumpInstr* j : exit_for_.back()) j->target = Here();
  exit_for_.pop_back();
}

// next := "Next" [name {"," name}]. A list closes the enclosing loops too: the names after
// the comma are left for the enclosing For, as if each had a Next of its own.
void Parser::ParseNext(const Token& var_tok) {
  // In Next j, i the inner loop takes Next and j, then leaves i as the current token with
  // next_continues_ set. The outer loop has no Next word to consume, so it only peeks.
  const Token& next = next_continues_ ? Peek() : Next();
  next_continues_ = false;
  stmt_line_ = next.line;
  stmt_column_ = next.column;
  stmt_part_ = next.part;
  if (!AtEndOfStatement()) {
    const Token& name = Peek();
    // A wrong name is reported and the rest of the line dropped, but the loop still counts as
    // closed.
    if (!IsName(name) || name.lower != var_tok.lower) {
      Report(name, "Invalid Next control variable reference");
      SkipLine();
      return;
    }
    Next();
    if (AcceptOp(",")) {
      if (!AtEndOfStatement()) {
        // Returns without the end-of-statement check, which falls to the enclosing loop that takes
        // the last name.
        next_continues_ = true;
        return;
      }
      Report(Peek(), "Expected: identifier");
    }
  }
  EndClosingStatement();
}

// Built like ParseFor: the variable is parsed twice, and two hidden slots carry the array and the
// index from round to round.
void Parser::ParseForEach(const Token&) {
  const Token var_tok = Peek();
  size_t var_pos = pos_;
  ExprP var = ParseNameChain(true, false);
  if (!CanControlFor(*var)) Error(var_tok, "Invalid For control variable");
  ExpectWord(TokenKind::In);
  ExprP group = ParseExpr();
  ExpectEndOfStatement();
  size_t save = pos_;
  pos_ = var_pos;
  ExprP var2 = ParseNameChain(true, false);
  pos_ = save;
  int32_t array_slot = NewLocalSlot(VarType{});
  int32_t index_slot = NewLocalSlot(VarType{});
  int32_t head_pc = Here();
  ForEachStart* head = Emit<ForEachStart>(std::move(var), std::move(group), array_slot, index_slot);
  // Exit For serves both kinds of loop, so they share one stack.
  exit_for_.emplace_back();
  Ender e = ParseBlock({Ender::Next});
  if (e == Ender::Next) {
    ParseNext(var_tok);
  } else {
    Report(Peek(), "For without Next");
  }
  ForEachNext* tail = Emit<ForEachNext>(std::move(var2), array_slot, index_slot);
  // Goes back behind ForEachStart, so the group is evaluated once.
  tail->target = head_pc + 1;
  head->target = Here();
  for (JumpInstr* j : exit_for_.back()) j->target = Here();
  exit_for_.pop_back();
}

// do_stmt := "Do" [("While"|"Until") expr] NEWLINE block "Loop" [("While"|"Until") expr]
void Parser::ParseDo() {
  const Token start = Next();
  // Taken before the condition is emitted, so the jump back from Loop tests it again.
  int32_t top = Here();
  JumpIf* head = nullptr;
  if (PeekWord(TokenKind::While) || PeekWord(TokenKind::Until)) {
    bool is_while = Next().kind == TokenKind::While;
    // The second argument is the outcome that jumps. Do While leaves on false and Do Until on
    // true, hence the negation.
    head = Emit<JumpIf>(ParseExpr(), !is_while);
  }
  ExpectEndOfStatement();
  exit_do_.emplace_back();
  Ender e = ParseBlock({Ender::Loop});
  if (e != Ender::Loop) {
    Report(start, "Do without Loop");
  } else {
    const Token& loop = Next();
    stmt_line_ = loop.line;
    stmt_column_ = loop.column;
    stmt_part_ = loop.part;
    // An error in the Loop line is stopped here, so the head and the Exit Do jumps are still
    // patched and exit_do_ is popped.
    try {
      if (PeekWord(TokenKind::While) || PeekWord(TokenKind::Until)) {
        // A condition may stand at the top or at the bottom, not at both.
        if (head) Error(Peek(), "Expected: end of statement");
        bool is_while = Next().kind == TokenKind::While;
        // The reverse of the head: Loop While goes back on true and Loop Until on false. The
        // target lies behind, so it is set at once.
        JumpIf* back = Emit<JumpIf>(ParseExpr(), is_while, true);
        back->target = top;
      } else {
        Emit<LoopJump>()->target = top;
      }
      ExpectEndOfStatement();
    } catch (const Abort&) {
      SkipLine();
    }
  }
  if (head) head->target = Here();
  for (JumpInstr* j : exit_do_.back()) j->target = Here();
  exit_do_.pop_back();
}

// Pushes nothing on exit_do_, so an Exit Do inside a While leaves the enclosing Do, or is refused
// if there is none.
void Parser::ParseWhile() {
  const Token start = Next();
  int32_t top = Here();
  JumpIf* head = Emit<JumpIf>(ParseExpr(), false);
  ExpectEndOfStatement();
  Ender e = ParseBlock({Ender::Wend});
  if (e != Ender::Wend) {
    Report(start, "While without Wend");
  } else {
    Next();
    EndClosingStatement();
  }
  // Emitted even when Wend is missing, so that the head's target comes after a complete loop.
  Emit<LoopJump>()->target = top;
  head->target = Here();
}

void Parser::ParseExit() {
  Next();
  const Token& what = Next();
  if (IsWord(what, TokenKind::For)) {
    if (exit_for_.empty()) Error(what, "Exit For not within For...Next");
    // The back of the stack is the innermost loop; its parser sets the target once the loop is
    // complete.
    exit_for_.back().push_back(Emit<Jump>());
  } else if (IsWord(what, TokenKind::Do)) {
    if (exit_do_.empty()) Error(what, "Exit Do not within Do...Loop");
    exit_do_.back().push_back(Emit<Jump>());
  } else if (IsWord(what, TokenKind::Sub) || IsWord(what, TokenKind::Function) ||
             IsWord(what, TokenKind::Property)) {
    // A property procedure is recognised by being neither Sub nor Function.
    bool ok = (what.kind == TokenKind::Sub && proc_->kind == ProcKind::Sub) ||
              (what.kind == TokenKind::Function && proc_->kind == ProcKind::Function) ||
              (what.kind == TokenKind::Property && proc_->kind != ProcKind::Sub &&
               proc_->kind != ProcKind::Function);
    if (!ok) {
      std::string w(what.text);
      Error(what, "Exit " + w + " not allowed in this procedure");
    }
    // The end of the procedure is not known yet, so the jump waits in exit_proc_.
    exit_proc_.push_back(Emit<Jump>());
  } else {
    Error(what, "Expected: Do or For or Sub or Function or Property");
  }
  ExpectEndOfStatement();
}

void Parser::ParseOnError() {
  Next();
  if (!AcceptWord(TokenKind::Error)) Error(Peek(), "Expected: Error");
  if (AcceptWord(TokenKind::Resume)) {
    ExpectWord(TokenKind::Next);
    Emit<OnErrorInstr>(OnErrorForm::ResumeNext);
  } else {
    ExpectWord(TokenKind::GoTo);
    const Token& t = Peek();
    // GoTo 0 has a form of its own and must be tested before the label branch, which would accept
    // 0 as a line number.
    if (t.kind == TokenKind::Integer && t.integer == 0) {
      Next();
      Emit<OnErrorInstr>(OnErrorForm::GoToZero);
    } else if (t.kind == TokenKind::Op && t.text == "-" && Peek(1).kind == TokenKind::Integer &&
               Peek(1).integer == 1) {
      // The lexer gives -1 as two tokens, the sign and the number, and both are taken.
      Next();
      Next();
      Emit<OnErrorInstr>(OnErrorForm::GoToMinusOne);
    } else {
      const Token l = JumpLabel(Next());
      pending_jumps_.push_back(PendingJump{Emit<OnErrorInstr>(OnErrorForm::GoToLabel), l});
    }
  }
  ExpectEndOfStatement();
}

// Compiles On x GoTo a, b, c to a jump over a table, one jump for each label, then the selecting
// instruction. Counted from the first instruction, the table is at 1 to 3 and OnJumpInstr at 4,
// which is also where the first jump leads.
void Parser::ParseOnJump() {
  Next();
  ExprP index = ParseExpr();
  const bool gosub = AcceptWord(TokenKind::GoSub);
  if (!gosub) ExpectWord(TokenKind::GoTo);
  std::vector<Token> labels;
  do {
    labels.push_back(JumpLabel(Next()));
  } while (AcceptOp(","));
  // The whole list is read and checked before code is emitted, so a bad label leaves no partial
  // table.
  ExpectEndOfStatement();
  JumpInstr* over = Emit<Jump>();
  // Table order is label order. OnJumpInstr receives just the count, so nothing may be emitted
  // between it and the table.
  for (const Token& l : labels) pending_jumps_.push_back(PendingJump{Emit<Jump>(), l});
  over->target = Here();
  Emit<OnJumpInstr>(std::move(index), static_cast<int32_t>(labels.size()), gosub);
}

// The code passed on is 0 for a plain Resume or Resume 0, 1 for Resume Next and 2 for a label,
// which is looked up later like that of a GoTo.
void Parser::ParseResume() {
  Next();
  if (AtEndOfStatement()) {
    Emit<ResumeInstr>(uint8_t{0});
  } else if (AcceptWord(TokenKind::Next)) {
    Emit<ResumeInstr>(uint8_t{1});
  } else if (Peek().kind == TokenKind::Integer && Peek().integer == 0) {
    Next();
    Emit<ResumeInstr>(uint8_t{0});
  } else {
    const Token l = JumpLabel(Next());
    pending_jumps_.push_back(PendingJump{Emit<ResumeInstr>(uint8_t{2}), l});
  }
  ExpectEndOfStatement();
}

void Parser::ParseSelect() {
  const Token start = Next();
  ExpectWord(TokenKind::Case);
  ExprP selector = ParseExpr();
  ExpectEndOfStatement();
  bool numeric = IsNumericType(selector->type.type) && !selector->type.array;
  // The selector is evaluated once into a hidden slot that each Case test reads. A numeric one is
  // stored as Double, the form in which CaseConst holds its constants.
  int32_t slot = NewLocalSlot(numeric ? VarType{Type::Double} : VarType{});
  if (numeric)
    Emit<AssignLocalDouble>(slot, std::move(selector));
  else
    Emit<AssignValue>(std::make_unique<LocalNode>(slot, VarType{}), std::move(selector), false);
  std::vector<JumpInstr*> to_end;
  // The test of the latest Case, waiting for the start of the next one as its target on failure.
  JumpInstr* pending = nullptr;
  bool seen_else = false;
  SkipNewlines();
  for (;;) {
    Ender e = PeekEnder();
    if (e == Ender::EndSelect) {
      Next();
      Next();
      ExpectEndOfStatement();
      break;
    }
    if (e != Ender::Case) {
      if (e == Ender::None && !pending && !seen_else) {
        Error(Peek(), "Statements and labels invalid between Select Case and first Case");
      }
      Report(start, "Select Case without End Select");
      break;
    }
    const Token& case_tok = Next();
    stmt_line_ = case_tok.line;
    stmt_column_ = case_tok.column;
    stmt_part_ = case_tok.part;
    if (pending) {
      // Ends the previous body first, so that only a failed test reaches the new Case. After Case
      // Else pending is null, because nothing there can fail.
      to_end.push_back(Emit<Jump>());
      pending->target = Here();
      pending = nullptr;
    }
    try {
      // Refuses both a second Case Else and a plain Case behind it.
      if (seen_else) Error(case_tok, "Case Else already seen");
      if (AcceptWord(TokenKind::Else)) {
        seen_else = true;
      } else {
        std::vector<CaseTest> tests;
        bool all_numeric = numeric;
        do {
          CaseTest t;
          static const std::pair<const char*, CmpOp> kOps[] = {{"=", CmpOp::Eq}, {"<>", CmpOp::Ne},
                                                               {"<", CmpOp::Lt}, {"<=", CmpOp::Le},
                                                               {">", CmpOp::Gt}, {">=", CmpOp::Ge}};
          // Is may be left out: Case > 5 and Case Is > 5 give the same test. Is without an
          // operator is an error.
          bool is = AcceptWord(TokenKind::Is);
          bool found = false;
          for (const auto& [op, cmp] : kOps)
            if (PeekOp(op)) {
              Next();
              t.kind = CaseTest::Is;
              t.op = cmp;
              found = true;
              break;
            }
          if (is && !found) Error(Peek(), "Expected: comparison operator");
          t.a = ParseExpr();
          // A range is possible only without an operator: Case 1 To 5 stores 1 in a and 5 in b.
          if (!found && AcceptWord(TokenKind::To)) {
            t.kind = CaseTest::Range;
            t.b = ParseExpr();
          }
          // One test that is not numeric turns the flag off for the whole Case.
          if (!IsNumericType(t.a->type.type) || (t.b && !IsNumericType(t.b->type.type)))
            all_numeric = false;
          tests.push_back(std::move(t));
        } while (AcceptOp(","));
        auto numeric_const = [](const ExprP& x) {
          auto* c = As<ConstNode>(x.get());
          return c && c->numeric;
        };
        // A single test on constant numbers, such as Case 5 or Case 1 To 5, keeps its values in
        // the instruction. Case 1, 2 has two tests and takes the general form.
        if (all_numeric && tests.size() == 1 && numeric_const(tests[0].a) &&
            (!tests[0].b || numeric_const(tests[0].b))) {
          const CaseTest& t = tests[0];
          double a = static_cast<const ConstNode&>(*t.a).d;
          // Without a To there is no second value, and 0 fills the place.
          double b = t.b ? static_cast<const ConstNode&>(*t.b).d : 0;
          pending = Emit<CaseConst>(slot, t.kind, t.op, a, b);
        } else {
          pending = Emit<CaseJump>(slot, all_numeric, std::move(tests));
        }
      }
      ExpectEndOfStatement();
    } catch (const Abort&) {
      // Only the faulty Case line is dropped; its body is still parsed below, so errors in it are
      // found too.
      SkipLine();
    }
    // The ender stays unread, and the next round of the loop looks at it.
    Ender body = ParseBlock({Ender::Case, Ender::EndSelect});
    if (body != Ender::Case && body != Ender::EndSelect) {
      Report(start, "Select Case without End Select");
      break;
    }
  }
  // When no Case matches, the last failed test ends up behind End Select.
  if (pending) pending->target = Here();
  for (JumpInstr* j : to_end) j->target = Here();
}

void Parser::ParseWith() {
  const Token start = Next();
  ExprP object = ParseExpr();
  ExpectEndOfStatement();
  // Copied before the object is moved into WithEnter.
  VarType t = object->type;
  int32_t slot = NewLocalSlot(VarType{});
  Emit<WithEnter>(slot, std::move(object));
  // The two stacks run in parallel, with the innermost With at the back; the object itself is
  // evaluated once, into the slot.
  with_slots_.push_back(slot);
  with_types_.push_back(t);
  Ender e = ParseBlock({Ender::EndWith});
  // Popped before the ender is checked, so the early return leaves both stacks level.
  with_slots_.pop_back();
  with_types_.pop_back();
  if (e != Ender::EndWith) {
    Report(start, "Expected: End With");
    return;
  }
  Next();
  Next();
  ExpectEndOfStatement();
}

void Parser::ParseReDim() {
  Next();
  bool preserve = AcceptWord(TokenKind::Preserve);
  do {
    const Token name = Peek();
    const size_t bounds_at = ReDimBoundsAt();
    ExprP target;
    VarType declared;
    // For a plain name the bounds follow at once, at pos_ + 1. In r.Values(3) the parenthesis is
    // three tokens on, so the name must be parsed as a chain.
    if (bounds_at != pos_ + 1) {
      // A member such as r.Values(...) or .Values(...) inside With: the chain stops before
      // the bounds.
      chain_stop_ = bounds_at;
      // The stop position must be cleared on both ways out, or later name chains would still be
      // cut at this token.
      try {
        target = ParseNameChain(true, false);
      } catch (...) {
        chain_stop_ = SIZE_MAX;
        throw;
      }
      chain_stop_ = SIZE_MAX;
      if (pos_ != bounds_at) Error(Peek(), "Expected: (");
      if (!target->type.array && target->type.type != Type::Variant) Error(name, "Expected array");
      declared = target->type;
      ParseReDimBounds(std::move(target), declared, name, preserve);
      // Goes to the comma test at the bottom of the loop, so further items are still read.
      continue;
    }
    if (!IsName(name)) Error(name, "Expected: identifier");
    Next();
    const Symbol* s = Lookup(name.lower);
    // An undeclared name becomes a new local array, unless the module requires declarations.
    if (!s) {
      if (explicit_) Error(name, "Variable not defined");
      Symbol sym;
      sym.kind = SymKind::Local;
      sym.type = DefaultType(name);
      sym.type.array = true;
      sym.index = NewLocalSlot(sym.type);
      DeclareLocal(name, sym);
      // Looked up again because s must point to the stored symbol, not to the temporary one.
      s = Lookup(name.lower);
    }
    if (s->kind == SymKind::Const) Error(name, "Assignment to constant not permitted");
    // A Variant passes as well, since it can hold an array.
    if (!s->type.array && s->type.type != Type::Variant) Error(name, "Expected array");
    target = SymbolNode(*s, name);
    declared = s->type;
    ParseReDimBounds(std::move(target), declared, name, preserve);
  } while (AcceptOp(","));
  ExpectEndOfStatement();
}

// The position of the item's last "(" outside parentheses: the bounds follow it.
size_t Parser::ReDimBoundsAt() const {
  size_t found = SIZE_MAX;
  int depth = 0;
  for (size_t k = 0; !AtEndOfStatementAt(k); ++k) {
    if (PeekOp("(", k)) {
      if (depth == 0) found = pos_ + k;
      ++depth;
    } else if (PeekOp(")", k)) {
      // Back at depth 0 a comma separates items, while one inside parentheses separates bounds.
      --depth;
    } else if (depth == 0 && PeekOp(",", k)) {
      break;
    }
  }
  return found;
}

void Parser::ParseReDimBounds(ExprP target, VarType declared, const Token& name, bool preserve) {
  if (IsFixedArray(*target)) Error(name, "Array already dimensioned");
  ExpectOp("(");
  // Pairs of lower and upper bound, where a null lower bound means none was written. (1 To 5, 9)
  // gives 1 and 5, then null and 9; option_base_ goes along with them.
  std::vector<std::pair<ExprP, ExprP>> dims;
  do {
    ExprP lo = ParseExpr();
    if (AcceptWord(TokenKind::To))
      dims.emplace_back(std::move(lo), ParseExpr());
    else
      dims.emplace_back(nullptr, std::move(lo));
  } while (AcceptOp(","));
  ExpectOp(")");
  VarType elem = declared;
  elem.array = false;
  if (PeekWord(TokenKind::As)) {
    VarType t = ParseVariableType(0);
    // For a declared array, As may only repeat the element type. A Variant has none fixed, so
    // there As chooses it.
    if (declared.array && (t.type != elem.type || t.length != elem.length))
      Error(name, "Can't change data types of array elements");
    elem = t;
  }
  Emit<ReDimInstr>(std::move(target), std::move(dims), elem, preserve, option_base_);
}

void Parser::ParseErase() {
  Next();
  do {
    const Token name = Peek();
    ExprP target = ParseNameChain(true, false);
    if (!target->type.array && target->type.type != Type::Variant) Error(name, "Expected array");
    // Each item gets an instruction of its own, run in the order written.
    Emit<EraseInstr>(std::move(target));
  } while (AcceptOp(","));
  ExpectEndOfStatement();
}

}  // namespace zuv::basic
