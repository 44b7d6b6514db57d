#include "engine/hidden_code.h"

#include "zuveza/keyed_collection.h"

namespace zuv {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr int32_t kForInput = 0;
constexpr int32_t kForOutput = 1;

std::string Line(std::string_view text) {
  std::string line(text);
  line += kCrLf;
  return line;
}

// The text between the line after `begin` and `end` (or the end of `code`). Without `begin`
// the result is `whole`; when no line follows `begin`, the section is empty. The marker's line
// may end in CR LF, LF or CR: code set by a host or edited by hand need not hold CR LF, and a
// body lost without a word is worse than any reading of a lone break.
std::string_view CutSection(std::string_view code, std::string_view begin, std::string_view end,
                            std::string_view whole) {
  const size_t marker = code.find(begin);
  if (marker == std::string_view::npos) return whole;
  const size_t line_break = code.find_first_of("\r\n", marker);
  if (line_break == std::string_view::npos) return {};
  const bool cr_lf = code.substr(line_break, kCrLf.size()) == kCrLf;
  const size_t start = line_break + (cr_lf ? kCrLf.size() : 1);
  const size_t stop = code.find(end, start);
  return code.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
}

std::string_view Label(int32_t type) {
  switch (type) {
    case kForInput:
      return "Input: ";
    case kForOutput:
      return "Output: ";
    default:
      return "Local: ";  // Other, and any type outside the enumeration
  }
}

std::string TransferStart(std::string_view header) {
  return Line(header) + Line("Dim morvik37 as Long") + Line("morvik37 = 1");
}

// The module-level names the generated code declares for one variable.
std::vector<std::string> NamesFor(std::string_view name) {
  const std::string n(name);
  return {n, "dbl" + n, "Get" + n, "Let" + n};
}

constexpr std::string_view kFixedNames[] = {"Main", "SetInputs", "GetOutputs", "morvik37"};

}  // namespace

std::string GeneratedNameClash(std::string_view name, std::span<const std::string> others) {
  for (const std::string& generated : NamesFor(name)) {
    const std::string folded = FoldKey(generated);
    for (std::string_view fixed : kFixedNames) {
      if (FoldKey(fixed) == folded) {
        return "The variable name " + std::string(name) + " would make the generated name " +
               generated + ", which clashes with the generated procedure " + std::string(fixed) +
               ".";
      }
    }
    for (const std::string& other : others) {
      for (const std::string& taken : NamesFor(other)) {
        if (FoldKey(taken) == folded && FoldKey(other) != FoldKey(name)) {
          return "The variable name " + std::string(name) + " would make the generated name " +
                 generated + ", which clashes with " + taken + " of the variable " + other + ".";
        }
      }
    }
  }
  return "";
}

std::string HiddenVariableCode(std::string_view name) {
  const std::string n(name);
  return Line("Public Property Get " + n + "() As Double") + Line(n + " = dbl" + n) +
         Line("End Property") + Line("") +
         Line("Public Property Let " + n + "(NewValue As Double)") +
         Line("dbl" + n + " = NewValue") + Line("End Property") + Line("") +
         Line("Public Function Get" + n + "() As Double") + Line("Get" + n + " = dbl" + n) +
         Line("End Function") + Line("") + Line("Public Sub Let" + n + "(NewValue As Double)") +
         Line("dbl" + n + " = NewValue") + Line("End Sub") + Line("");
}

GeneratedCode GenerateCode(std::string_view code, std::span<const GeneratedVariable> variables) {
  GeneratedCode out;
  std::string header = Line("Option Explicit") + Line("Public Sub Main()") +
                       Line("'You have defined the following variables:");
  out.prototypes.reserve(2 * variables.size() + 3);
  if (variables.empty()) {
    header += Line("'   NONE DEFINED");
  } else {
    std::string declarations;
    std::string accessors;
    std::string set_inputs = TransferStart("Public Sub SetInputs(inputs() As Double)");
    std::string get_outputs = TransferStart("Public Sub GetOutputs(outputs() As Double)");
    for (const GeneratedVariable& v : variables) {
      declarations += Line("Private dbl" + v.name + " As Double");
      accessors += HiddenVariableCode(v.name);
      if (v.type == kForInput) {
        set_inputs +=
            Line("dbl" + v.name + " = inputs(morvik37)") + Line("morvik37 = morvik37 + 1");
      } else if (v.type == kForOutput) {
        get_outputs += Line("outputs(morvik37) = dbl" + v.name) + Line("morvik37 = morvik37 + 1");
      }
      header += "'   ";
      header += Label(v.type);
      header += '\t';
      header += Line(v.name);
      out.prototypes.push_back({"Function Get" + v.name + "() As Double", "Get" + v.name});
      out.prototypes.push_back({"Sub Let" + v.name + "(NewValue As Double)", "Let" + v.name});
    }
    set_inputs += Line("End Sub");
    get_outputs += Line("End Sub");
    out.hidden = declarations + std::string(kCrLf) + accessors + set_inputs + get_outputs;
  }
  out.prototypes.push_back({"Public Sub SetInputs(inputs() as Double)", "SetInputs"});
  out.prototypes.push_back({"Public Sub GetOutputs(outputs() as Double)", "GetOutputs"});
  out.prototypes.push_back({"Public Sub Main()", "Main"});

  header += Line("'");
  header += Line(kMainBeginMarker);
  out.visible = std::move(header);
  out.visible += CutSection(code, kMainBeginMarker, kMainEndMarker, code);
  out.visible += kMainEndMarker;
  out.visible += kCrLf;
  out.visible += Line(kSubsBeginMarker);
  out.visible += CutSection(code, kSubsBeginMarker, kSubsEndMarker, {});
  out.visible += kSubsEndMarker;
  return out;
}

Variant PrototypeArray(const std::vector<PrototypeRow>& rows) {
  VariantArray table(VarKind::String,
                     {ArrayBound{1, static_cast<int32_t>(rows.size())}, ArrayBound{1, 2}});
  int32_t r = 1;
  for (const PrototypeRow& row : rows) {
    table.At({r, 1}) = Variant(row.prototype);
    table.At({r, 2}) = Variant(row.key);
    ++r;
  }
  return Variant(std::move(table));
}

}  // namespace zuv
