#include "cli/value_text.h"

#include "cli/command.h"
#include "zuvbasic/diagnostic.h"
#include "zuvbasic/number_text.h"

namespace zuv::cli {

std::string ValueText(double value) {
  return basic::NumberText(value);
}

std::optional<double> ParseValue(std::string_view text) {
  // Basic reads "1,5" as 15 (a thousands separator); on a command line that is more likely a
  // decimal comma, so a comma makes the text no number at all.
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  try {
    return basic::NumberFromText(text);
  } catch (const basic::RuntimeError&) {
    throw HostFailure("\"" + std::string(text) + "\" lies outside the range of a Double");
  }
}

}  // namespace zuv::cli
