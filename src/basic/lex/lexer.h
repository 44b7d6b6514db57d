#pragma once

#include <string_view>

#include "lex/token_list.h"

namespace zuv::basic {

// Splits one text into tokens, appended to `out`. Comments and line continuations vanish;
// every line ends in a Newline token and the text in one End token. Problems become Bad
// tokens, never exceptions. The tokens view `text`, which must outlive them.
void Lex(std::string_view text, CodePart part, TokenList& out);

}  // namespace zuv::basic
