#include "parse/parser.h"

namespace zuv::basic {

Parser::Parser(TokenList tokens, const std::vector<NamedObject>& objects, Module& out,
               std::vector<Diagnostic>& diagnostics)
    : toks_(std::move(tokens)), objects_(objects), mod_(out), diags_(diagnostics) {}

const Token& Parser::Next() {
  const Token& t = toks_[pos_];
  if (pos_ + 1 < toks_.size()) ++pos_;
  return t;
}

bool Parser::AtEndOfStatement() const {
  TokenKind k = Peek().kind;
  return k == TokenKind::Newline || k == TokenKind::Eof ||
         (IsWord(Peek(), TokenKind::Else) && in_single_if_ > 0);
}

bool Parser::AcceptWord(TokenKind word) {
  if (!PeekWord(word)) return false;
  Next();
  return true;
}

void Parser::ExpectWord(TokenKind word) {
  if (AcceptWord(word)) return;
  Error(Peek(), "Expected: " + KeywordText(word));
}

bool Parser::AcceptOp(const char* op) {
  if (!PeekOp(op)) return false;
  Next();
  return true;
}

void Parser::ExpectOp(const char* op) {
  if (AcceptOp(op)) return;
  Error(Peek(), std::string("Expected: ") + op);
}

const Token& Parser::ExpectIdent() {
  const Token& t = Peek();
  if (!IsName(t) || IsReserved(t)) Error(t, "Expected: identifier");
  return Next();
}

void Parser::ExpectEndOfStatement() {
  if (AtEndOfStatement()) return;
  if (Peek().kind == TokenKind::Bad) Error(Peek(), Peek().text);
  Error(Peek(), "Expected: end of statement");
}

void Parser::Report(const Token& at, std::string_view message) {
  Diagnostic d;
  d.part = at.part;
  d.line = at.line;
  d.column = at.column;
  d.message = message;
  diags_.push_back(std::move(d));
}

void Parser::ReportAtStatement(const RuntimeError& e) {
  Diagnostic d;
  d.part = stmt_part_;
  d.line = stmt_line_;
  d.column = stmt_column_;
  d.message = e.Description();
  diags_.push_back(std::move(d));
}

void Parser::Error(const Token& at, std::string_view message) {
  Report(at, message);
  throw Abort{};
}

void Parser::SkipLine() {
  while (Peek().kind != TokenKind::Eof) {
    const Token& t = Next();
    if (t.kind == TokenKind::Newline && !t.colon) return;
  }
}

// After Next or Wend: a statement may follow on the same line after a colon.
void Parser::EndClosingStatement() {
  if (AtEndOfStatement()) return;
  Report(Peek(), "Expected: end of statement");
  SkipLine();
}

void Parser::SkipNewlines() {
  while (Peek().kind == TokenKind::Newline) Next();
}

}  // namespace zuv::basic
