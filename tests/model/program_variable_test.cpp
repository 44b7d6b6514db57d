#include "zuveza/program_variable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zuv {
namespace {

TEST(ProgramVariable, NewObjectHoldsEmptyTextsZeroAndForInput) {
  auto v = MakeRef<ProgramVariable>();
  EXPECT_EQ(v->Name(), "");
  EXPECT_EQ(v->Description(), "");
  EXPECT_EQ(v->Default(), "");
  EXPECT_EQ(v->Parameter(), "");
  EXPECT_EQ(v->UnitOfMeasure(), "");
  EXPECT_EQ(v->Value(), 0.0);
  EXPECT_EQ(v->VariableType(), VariableTypes::forinput);
}

TEST(ProgramVariable, InitializeTakesDefaultBeforeDescriptionAndLeavesValue) {
  auto v = MakeRef<ProgramVariable>();
  v->SetValue(2.5);
  v->Initialize("Flow", "the default", "the description", "p", "m3/h", VariableTypes::ForOutput);
  EXPECT_EQ(v->Name(), "Flow");
  EXPECT_EQ(v->Default(), "the default");
  EXPECT_EQ(v->Description(), "the description");
  EXPECT_EQ(v->Parameter(), "p");
  EXPECT_EQ(v->UnitOfMeasure(), "m3/h");
  EXPECT_EQ(v->VariableType(), VariableTypes::ForOutput);
  EXPECT_EQ(v->Value(), 2.5);
}

TEST(ProgramVariable, StoresAnyTextAndAnyTypeUnchanged) {
  auto v = MakeRef<ProgramVariable>();
  v->SetDefault("not a number");
  v->SetDescription("two\r\nlines");
  v->SetParameter("");
  v->SetUnitOfMeasure(
      "\xC2\xB0"
      "C");
  v->SetVariableType(static_cast<VariableTypes>(7));
  v->SetValue(-1e308);
  EXPECT_EQ(v->Default(), "not a number");
  EXPECT_EQ(v->Description(), "two\r\nlines");
  EXPECT_EQ(v->UnitOfMeasure(),
            "\xC2\xB0"
            "C");
  EXPECT_EQ(static_cast<int32_t>(v->VariableType()), 7);
  EXPECT_EQ(v->Value(), -1e308);
}

// The texts share one buffer: a text that grows, shrinks or empties leaves the others as
// they were, whichever of the five it is.
TEST(ProgramVariable, EachTextChangesAloneAsItGrowsAndShrinks) {
  using Get = std::string (ProgramVariable::*)();
  using Set = void (ProgramVariable::*)(const std::string&);
  const std::vector<std::pair<Get, Set>> texts = {
      {&ProgramVariable::Description, &ProgramVariable::SetDescription},
      {&ProgramVariable::Default, &ProgramVariable::SetDefault},
      {&ProgramVariable::Parameter, &ProgramVariable::SetParameter},
      {&ProgramVariable::UnitOfMeasure, &ProgramVariable::SetUnitOfMeasure}};
  const std::vector<std::string> start = {"a description", "1.5", "", "kg"};
  for (size_t changed = 0; changed < texts.size(); ++changed) {
    for (const std::string& value : {std::string(300, 'x'), std::string("y"), std::string()}) {
      auto v = MakeRef<ProgramVariable>();
      v->Initialize("Mass", start[1], start[0], start[2], start[3], VariableTypes::forinput);
      ((*v).*texts[changed].second)(value);
      EXPECT_EQ(v->Name(), "Mass");
      for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(((*v).*texts[i].first)(), i == changed ? value : start[i])
            << "text " << i << " after setting text " << changed << " to " << value.size()
            << " characters";
    }
  }
}

}  // namespace
}  // namespace zuv
