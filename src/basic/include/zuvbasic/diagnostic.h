#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace zuv::basic {

// Which text of the module a position belongs to; lines count within each text from 1.
enum class CodePart { Visible, Hidden };

struct Diagnostic {
  CodePart part = CodePart::Visible;
  int line = 0;
  int column = 0;
  std::string message;  // "Expected: End If", "Variable not defined", ...
};

// A runtime error of macro code: the standard Basic number and description, the source an
// Err.Raise named, and where the failing statement starts (line 0 until the engine placed it).
// The engine's own unwinding travels as this type too: a stop (error 18, which no On Error
// takes) and the End statement, which ends the run quietly and never reaches the host.
class RuntimeError : public std::exception {
 public:
  enum class Kind : uint8_t { Catchable, Stop, End };

  RuntimeError(int32_t number, std::string description, std::string source = {},
               Kind kind = Kind::Catchable)
      : number_(number),
        description_(std::move(description)),
        source_(std::move(source)),
        kind_(kind) {}

  int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }
  const std::string& Source() const { return source_; }
  Kind Unwinds() const { return kind_; }
  CodePart Part() const { return part_; }
  int Line() const { return line_; }
  int Column() const { return column_; }
  bool Located() const { return located_; }
  const char* what() const noexcept override { return description_.c_str(); }

  // The first frame the error passes places it; the frames further out keep that place.
  void Locate(CodePart part, int line, int column) {
    if (located_) return;
    located_ = true;
    part_ = part;
    line_ = line;
    column_ = column;
  }

 private:
  int32_t number_;
  std::string description_;
  std::string source_;
  Kind kind_;
  bool located_ = false;
  CodePart part_ = CodePart::Visible;
  int line_ = 0;
  int column_ = 0;
};

}  // namespace zuv::basic
