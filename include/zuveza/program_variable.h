#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zuveza/ref.h"
#include "zuveza/variable_types.h"

namespace zuv {

// One named variable of a program: its run-time value and four texts kept for the host.
// Made only by ProgramVariables; every member reports failures as errUnknown.
class ProgramVariable final : public RefCounted {
 public:
  ProgramVariable() = default;

  // Component-internal: called once, right after creation. Note the order: Default before
  // Description, unlike ProgramVariables::Add.
  void Initialize(const std::string& Name, const std::string& Default,
                  const std::string& Description, const std::string& Parameter,
                  const std::string& UnitOfMeasure, VariableTypes VariableType);

  // Automation interface, in its order.
  std::string Name();
  std::string Default();
  void SetDefault(const std::string& value);
  std::string Description();
  void SetDescription(const std::string& value);
  std::string Parameter();
  void SetParameter(const std::string& value);
  std::string UnitOfMeasure();
  void SetUnitOfMeasure(const std::string& value);
  // The default member. Reading and writing a Double cannot fail, so these need no trap and
  // stay inline: a run reads and writes them for every input and output.
  double Value() const { return dblValue; }
  void SetValue(double value) { dblValue = value; }
  VariableTypes VariableType();
  void SetVariableType(VariableTypes value);

  // Component-internal: grows whenever any variable's type is set, so that a run may keep its
  // lists of input and output variables until a type or the collection changes.
  static uint64_t TypeChanges() { return lngTypeChanges; }

 private:
  ~ProgramVariable() override = default;

  // The five texts one after another in one buffer, as a program holds an object for every
  // variable and most of its texts are short or empty.
  enum Text : uint8_t { kName, kDescription, kDefault, kParameter, kUnitOfMeasure };
  std::string TextOf(Text text) const;
  void SetText(Text text, std::string_view value);

  std::string strTexts;
  uint32_t lngTextEnds[kUnitOfMeasure] = {};  // where each text but the last ends
  double dblValue = 0.0;
  VariableTypes lngVariableType = VariableTypes::forinput;
  static inline uint64_t lngTypeChanges = 0;
};

}  // namespace zuv
