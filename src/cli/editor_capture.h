#pragma once

#include <string>

#include "zuveza/variant.h"

namespace zuv {
class CalcProgram;
}

namespace zuv::cli {

// The generated texts exactly as an editor window receives them through its events.
struct EditorTexts {
  std::string visible;
  std::string hidden;
  Variant prototypes;  // (1 to rows, 1 to 2): prototype, key
};

// Opens the program's editor on a window server of the host's own that only fetches the texts,
// then closes it again. Nothing is saved.
EditorTexts CaptureEditorTexts(CalcProgram& program);

}  // namespace zuv::cli
