#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compile/expr_nodes.h"
#include "compile/instrs.h"
#include "compile/module.h"
#include "lex/keywords.h"
#include "lex/token_list.h"
#include "sema/symbols.h"

namespace zuv::basic {

struct BinarySpelling;
struct BuiltinInfo;

struct NamedObject {
  std::string lower;  // "+" for the object whose members are global names
  std::shared_ptr<Dispatch> object;
};

// A property procedure named on the left of '=': compiled into a Let/Set call.
struct PropertyRef final : ExprOf<ExprKind::PropertyRef> {
  ProcGroup group;
  std::vector<ExprP> args;
  Token at;
  Value Eval(Frame&) override { Fail(ErrorNumber::InternalError); }
};

// Parses and compiles one module in a single pass over its tokens (procedure headers are
// read first, so calls may precede definitions). Problems become diagnostics; the parser
// resynchronises at the next line.
class Parser {
 public:
  Parser(TokenList tokens, const std::vector<NamedObject>& objects, Module& out,
         std::vector<Diagnostic>& diagnostics);
  void Run();

 private:
  struct Abort {};  // unwinds the statement being parsed after a diagnostic

  // Tokens.
  const Token& Peek(size_t ahead = 0) const {
    size_t i = pos_ + ahead;
    return toks_[i < toks_.size() ? i : toks_.size() - 1];
  }
  const Token& Next();
  bool AtEndOfStatement() const;
  bool AtEndOfStatementAt(size_t ahead) const {
    TokenKind k = Peek(ahead).kind;
    return k == TokenKind::Newline || k == TokenKind::Eof;
  }
  // The keyword as a keyword: written without a type suffix.
  static bool IsWord(const Token& t, TokenKind word) { return t.kind == word && t.suffix == 0; }
  bool PeekWord(TokenKind word, size_t ahead = 0) const { return IsWord(Peek(ahead), word); }
  bool AcceptWord(TokenKind word);
  void ExpectWord(TokenKind word);
  bool PeekOp(std::string_view op, size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.kind == TokenKind::Op && t.text == op;
  }
  bool AcceptOp(const char* op);
  void ExpectOp(const char* op);
  const Token& ExpectIdent();
  void ExpectEndOfStatement();
  [[noreturn]] void Error(const Token& at, std::string_view message);
  void Report(const Token& at, std::string_view message);
  // A run-time error met while compiling the current statement becomes its diagnostic.
  void ReportAtStatement(const RuntimeError& e);
  void SkipLine();
  void EndClosingStatement();
  void SkipNewlines();
  static bool IsReserved(const Token& t) { return IsReservedWord(t.kind); }

  // Module level (parse_module.cpp).
  void Prepass();
  void ParseModuleLine(bool prepass);
  void ParseOption();
  void ParseVariables(bool module_level, bool is_private, bool is_static);
  void ParseConst(bool module_level, bool is_private);
  void ParseEnum(bool is_private);
  void ParseType(bool prepass);
  Proc* ParseProcHeader(bool prepass, bool is_private);
  void ParseProcBody(Proc* proc);
  void SkipProcBody(const Token& start);
  // `auto_new` non-null allows As New and receives the class.
  VarType ParseAsClause(char suffix, ClassFactory* auto_new = nullptr,
                        VarType fallback = VarType{});
  VarType ParseVariableType(char suffix, VarType fallback = VarType{},
                            ClassFactory* auto_new = nullptr);
  int32_t ParseStringLength();
  ClassFactory ParseNewClass();
  static const Type* DefTypeOf(const Token& t);
  void ParseDefType();
  VarType DefaultType(const Token& name) const;
  VarType TypeFromName(const Token& t);
  std::vector<ValueArray::Bound> ParseConstBounds();
  void DeclareGlobal(const Token& name, Symbol sym);
  void DeclareLocal(const Token& name, Symbol sym);
  int32_t NewLocalSlot(VarType t);
  Value ConstValue(ExprP& e, const Token& at);
  // A constant converted to Long; a value that does not fit is a diagnostic at `at`.
  int64_t ConstLong(const Value& v, const Token& at);
  // What a variable of `elem` (a fixed array when `bounds` are given) holds; more than the
  // engine lets one array hold is a diagnostic at `at`.
  int64_t HeldBytes(const std::vector<ValueArray::Bound>& bounds, const VarType& elem,
                    const Token& at);
  // Adds what a module-level variable holds to what the module sets up when it loads.
  void HoldModuleBytes(int64_t bytes, const Token& at);
  void DetectTrivialAccessor(Proc* proc, size_t body_start);

  // Statements (parse_stmt.cpp, parse_flow.cpp).
  enum class Ender : uint8_t {
    None,
    EndProc,
    EndIf,
    Else,
    ElseIf,
    Next,
    Loop,
    Wend,
    Case,
    EndSelect,
    EndWith,
    Eof
  };
  Ender ParseBlock(std::initializer_list<Ender> stops);
  Ender PeekEnder() const;
  void ParseStatementLine();
  void ParseStatement();
  void ParseIf();
  void ParseSingleLineIf(ExprP cond, const Token& start);
  void ParseFor();
  void ParseForEach(const Token& start);
  void ParseNext(const Token& var_tok);
  void ParseDo();
  void ParseWhile();
  void ParseSelect();
  void ParseWith();
  void ParseExit();
  void ParseGoTo(bool gosub);
  void ParseOnError();
  void ParseOnJump();
  void ParseResume();
  void ParseReDim();
  size_t ReDimBoundsAt() const;
  void ParseReDimBounds(ExprP target, VarType declared, const Token& name, bool preserve);
  void ParseErase();
  void ParsePrint();
  void ParseErrStatement();
  void ParseMidStatement();
  bool MidIsAssigned() const;
  void ParseAssignOrCall(bool explicit_call, bool is_set);
  bool IsFixedArray(const Expr& e) const;
  void EmitAssign(ExprP target, ExprP value, bool is_set, const Token& at);
  bool EmitAppend(const Expr& target, ExprP& value);
  Token JumpLabel(const Token& label);
  void EmitJumpTo(const Token& label);
  void ExpectEnder(Ender want, Ender got, const char* message);

  // Expressions (parse_expr.cpp, resolve.cpp).
  ExprP ParseExpr();
  ExprP ParseImp();
  const BinarySpelling* BinaryAt();
  ExprP ParseBinaryLevel(int level);
  ExprP ParseUnary();
  ExprP ParsePower();
  ExprP ParsePrimary();
  ExprP ParseLiteral();
  struct Arg {
    ExprP expr;        // null when left out
    std::string name;  // for name:=value
    Token at;
  };
  std::vector<Arg> ParseArgs(bool in_parens);
  ExprP ParseNameChain(bool as_target, bool statement_start);
  ExprP ResolveName(const Token& name, std::vector<Arg>* args, bool has_parens, bool as_target,
                    bool want_value);
  ExprP ParseMembers(ExprP base, bool as_target);
  ExprP ParseIndexes(ExprP base);
  ExprP MakeCall(Proc* proc, std::vector<Arg> args, const Token& at, bool want_value);
  ExprP MakeBuiltin(const Token& name, std::vector<Arg> args);
  ExprP MakeBinary(BinOp op, ExprP a, ExprP b, const Token& at);
  ExprP MakeElement(ExprP array, std::vector<Arg> args, const Token& at);
  ExprP Fold(ExprP e);
  static ExprP ValueOnly(ExprP e);
  std::vector<ExprP> PlainArgs(std::vector<Arg>& args, const Token& at);
  std::vector<ExprP> BuiltinArgs(std::vector<Arg>& args, const BuiltinInfo& b, const Token& at);
  MemberArgs ObjectArgs(std::vector<Arg>& args);
  const Symbol* Lookup(std::string_view lower) const;
  ExprP SymbolNode(const Symbol& s, const Token& at);
  ExprP ImplicitLocal(const Token& name);

  template <typename T, typename... A>
  T* Emit(A&&... a) {
    auto in = std::make_unique<T>(std::forward<A>(a)...);
    T* raw = in.get();
    raw->line = stmt_line_;
    raw->column = stmt_column_;
    raw->part = stmt_part_;
    proc_->code.push_back(std::move(in));
    return raw;
  }
  int32_t Here() const { return static_cast<int32_t>(proc_->code.size()); }

  TokenList toks_;
  int64_t module_bytes_ = 0;  // held by the module's fixed arrays and records
  size_t pos_ = 0;
  const std::vector<NamedObject>& objects_;
  Module& mod_;
  std::vector<Diagnostic>& diags_;
  bool explicit_ = false;
  int option_base_ = 0;
  SymbolTable globals_;
  NameMap<ProcGroup> procs_;
  NameMap<int32_t> records_;
  std::vector<std::pair<Proc*, size_t>> bodies_;  // procedure and the token where its body starts
  int depth_ = 0;
  int in_single_if_ = 0;
  int block_depth_ = 0;
  // Set after "Next i," until the enclosing For takes the rest of the list.
  bool next_continues_ = false;
  // ReDim of a member: the name chain ends at this token, where the bounds start.
  size_t chain_stop_ = SIZE_MAX;
  // DefInt I-N and the like: the type of undeclared-type names by first letter.
  Type def_types_[26] = {};
  // Slots of arrays declared with bounds: a whole-array assignment to them is refused.
  std::unordered_set<int32_t> fixed_locals_, fixed_globals_;
  int operators_ = 0;  // binary operators in the expression being parsed
  static constexpr int kMaxBlockDepth = 100;
  size_t binary_pos_ = SIZE_MAX;
  const void* binary_found_ = nullptr;
  bool statement_call_ = false;  // the name chain starts a call statement

  // The procedure being compiled.
  Proc* proc_ = nullptr;
  SymbolTable locals_;
  struct Label {
    int32_t pc = -1;
  };
  NameMap<Label> labels_;
  struct PendingJump {
    JumpInstr* jump;
    Token label;
  };
  std::vector<PendingJump> pending_jumps_;
  std::vector<std::vector<JumpInstr*>> exit_for_, exit_do_;
  std::vector<JumpInstr*> exit_proc_;
  std::vector<ExprP> with_stack_;  // each With's object, read from its hidden slot
  std::vector<int32_t> with_slots_;
  std::vector<VarType> with_types_;
  std::vector<std::string> for_vars_;
  int stmt_line_ = 0;
  int stmt_column_ = 0;
  CodePart stmt_part_ = CodePart::Visible;
};

}  // namespace zuv::basic
