#pragma once

#include <cstdint>
#include <string_view>

#include "zuvbasic/diagnostic.h"

namespace zuv::basic {

enum class TokenKind : uint8_t {
  Eof,      // end of all text
  Newline,  // end of a line or ':'
  Ident,
  Integer,  // integer literal; `suffix` tells its type
  Real,
  String,
  Date,
  Op,   // punctuation and operators, spelled in `text`
  Bad,  // a character that starts nothing
#define ZUV_KEYWORD(kind, spelling, use) kind,
#include "lex/tokens.def"
#undef ZUV_KEYWORD
};

// Texts are views into the source or into the TokenList's arena, never owned: a token is
// copied freely, and a large module's tokens take a few dozen bytes each.
struct Token {
  TokenKind kind = TokenKind::Eof;
  char suffix = 0;              // type suffix % & ! # @ $ or ^ (LongLong)
  bool colon : 1 = false;       // a Newline that came from ':'
  bool line_start : 1 = false;  // first token of a physical line (labels, line numbers)
  bool after_dot : 1 = false;   // directly after '.' or in brackets, so never a keyword
  CodePart part = CodePart::Visible;
  int line = 0;
  int column = 0;
  std::string_view text;   // word as written (no suffix), operator spelling, string contents
  std::string_view lower;  // word in lower case
  union {                  // which one the kind tells
    int64_t integer = 0;
    double real;
  };
};
// A large module holds several tokens a line: they stay this small.
static_assert(sizeof(Token) <= 56);

// Keywords keep their kind even with a type suffix (Dim$): the parser asks for a keyword
// without one, and a reserved word stays refused as a name either way.
inline bool IsKeyword(TokenKind k) {
  return k > TokenKind::Bad;
}
// Any word: an identifier, or a keyword the place may take as a name.
inline bool IsName(const Token& t) {
  return t.kind == TokenKind::Ident || IsKeyword(t.kind);
}

}  // namespace zuv::basic
