#pragma once

#include <string>
#include <vector>

#include "engine/hidden_code.h"

namespace zuv::cli {

// Where a line of the generated code comes from, in the author's terms: "line 3 of the code of
// NozzleJet" for the body of Main, "the subs section, line 2 (line 9 of the code of X)" for a
// user sub, "the generated code for variable Flow (hidden code line 20)" for what the component
// wrote. `code` is the program's stored code, `generated` what was made of it.
std::string AuthorPlace(const std::string& program, const std::string& code,
                        const std::vector<GeneratedVariable>& variables,
                        const GeneratedCode& generated, bool hidden, int line);

}  // namespace zuv::cli
