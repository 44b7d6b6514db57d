#include "cli/code_place.h"

#include <string_view>

namespace zuv::cli {

namespace {

// The line of `text` on which position `at` stands, from 1. CR LF, LF and CR each end a line,
// as the Basic engine counts them.
int LineAt(std::string_view text, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

// The first line of the section that follows the line holding `marker` in the stored code, or
// 1 when the code has no such marker (then the body is the whole code).
int SectionStartInCode(std::string_view code, std::string_view marker) {
  const size_t found = code.find(marker);
  return found == std::string_view::npos ? 1 : LineAt(code, found) + 1;
}

std::string HiddenPlace(const std::vector<GeneratedVariable>& variables, std::string_view hidden,
                        int line) {
  const int n = static_cast<int>(variables.size());
  const std::string number = " (hidden code line " + std::to_string(line) + ")";
  // The hidden code: n declarations, an empty line, 16 accessor lines per variable, the two
  // transfer procedures.
  int variable = 0;
  if (line >= 1 && line <= n) variable = line;
  if (line > n + 1 && line <= n + 1 + 16 * n) variable = (line - n - 2) / 16 + 1;
  if (variable > 0) {
    return "the generated code for variable " + variables[static_cast<size_t>(variable - 1)].name +
           number;
  }
  const size_t outputs = hidden.find("Public Sub GetOutputs(");
  const bool in_outputs = outputs != std::string_view::npos && line >= LineAt(hidden, outputs);
  return std::string("the generated ") + (in_outputs ? "GetOutputs" : "SetInputs") + " procedure" +
         number;
}

}  // namespace

std::string AuthorPlace(const std::string& program, const std::string& code,
                        const std::vector<GeneratedVariable>& variables,
                        const GeneratedCode& generated, bool hidden, int line) {
  if (hidden) return HiddenPlace(variables, generated.hidden, line);
  const std::string_view visible = generated.visible;
  // The header ends with the begin marker's line; the body runs to the end marker; the subs
  // follow the subs begin marker's line. Neither body nor subs can hold their end marker.
  const size_t body = visible.find(kMainBeginMarker) + kMainBeginMarker.size() + 2;
  const size_t body_end = visible.find(kMainEndMarker, body);
  const size_t subs = visible.find(kSubsBeginMarker, body_end) + kSubsBeginMarker.size() + 2;
  const size_t subs_end = visible.rfind(kSubsEndMarker);
  const int body_first = LineAt(visible, body);
  const int subs_first = LineAt(visible, subs);
  if (line >= body_first && body_end > body && line <= LineAt(visible, body_end - 1)) {
    const int in_code = SectionStartInCode(code, kMainBeginMarker) + line - body_first;
    return "line " + std::to_string(in_code) + " of the code of " + program;
  }
  if (line >= subs_first && subs_end > subs && line <= LineAt(visible, subs_end - 1)) {
    const int in_subs = line - subs_first + 1;
    const int in_code = SectionStartInCode(code, kSubsBeginMarker) + in_subs - 1;
    return "the subs section, line " + std::to_string(in_subs) + " (line " +
           std::to_string(in_code) + " of the code of " + program + ")";
  }
  return "the generated code around it (visible code line " + std::to_string(line) + ")";
}

}  // namespace zuv::cli
