#pragma once

#include <string>
#include <string_view>

#include "lex/token.h"

namespace zuv::basic {

// The keyword spelled `lower`, or TokenKind::Ident for any other word.
TokenKind FindKeyword(std::string_view lower);
bool IsReservedWord(TokenKind kind);
// As a message names it: "Then", "Goto".
std::string KeywordText(TokenKind kind);

}  // namespace zuv::basic
