/*
 * Runs the example calculation programs through the engine and compares their results with known
 * numbers. The fixture points the engine at the examples through a temporary settings file and an
 * environment variable, then hands each test a root object from which programs are fetched by
 * name. A shared helper fills in the inputs, checks the syntax and runs the program; tests then
 * read outputs from the program's variables and messages from the recording presenter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "support/recording_presenter.h"
#include "support/temp_folder.h"
#include "zuvbasic/number_text.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {
namespace {

using testing::RecordingPresenter;
using testing::TempFolder;

// The committed example folder, read in place: checking and running write nothing.
class Examples : public ::testing::Test {
 protected:
  Examples() {
    settings.Write("tamselw.ini",
                   std::string("[DESKTOP]\nUPFOLDER=") + ZUV_EXAMPLES_DIR + "/userprograms/\n");
    // Members are initialised before this body, so root already exists when the variable is set;
    // the tests depend on the settings being read after that. The final 1 replaces any value
    // inherited from the environment.
    setenv("ZUVEZA_SETTINGS", (settings.Path() / "tamselw.ini").c_str(), 1);
  }
  ~Examples() override { unsetenv("ZUVEZA_SETTINGS"); }

  // Sets every input to its default, as a host fills in a form, then checks and runs.
  int32_t RunWithDefaults(CalcProgram& program, const std::map<std::string, double>& inputs) {
    Ref<ProgramVariables> variables = program.ProgramVariables();
    // Items are numbered from 1, so the loop includes Count() itself.
    for (int32_t i = 1; i <= variables->Count(); ++i) {
      Ref<ProgramVariable> v = variables->Item(Variant(i));
      if (v->VariableType() != VariableTypes::forinput) continue;
      const std::optional<double> value = basic::NumberFromText(v->Default());
      EXPECT_TRUE(value) << v->Name() << " has no default";
      // EXPECT_TRUE does not stop the run, so a default that is not a number is reported above and
      // replaced by 0 instead of throwing here.
      v->SetValue(value.value_or(0));
    }
    // Overrides go in after the defaults so that they win.
    for (const auto& [name, value] : inputs) variables->Item(Variant(name))->SetValue(value);
    program.CheckSyntax();
    EXPECT_TRUE(program.SyntaxOK());
    return program.Run();
  }

  TempFolder settings;
  RecordingPresenter boxes;
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
};

struct Expected {
  const char* program;
  std::map<std::string, double> outputs;
};

TEST_F(Examples, EveryProgramLoadsChecksAndRuns) {
  const Expected cases[] = {
      {"PumpPower", {{"HydraulicPower", 14.68055505}, {"ShaftPower", 19.5740734}}},
      {"PipePressureDrop",
       {{"Velocity", 1.2732395447351639},
        {"Reynolds", 127069.30656456937},
        {"Friction", 0.019506701864505486},
        {"PressureDrop", 15779.913901009257}}},
      {"HeatExchangerLMTD", {{"LMTD", 42.45093507851881}, {"Area", 6.928413862140202}}},
      {"OrificeFlow",
       {{"Beta", 0.5}, {"VolumeFlow", 0.008755759386206104}, {"MassFlow", 8.738247867433692}}},
      {"PressureUnits",
       {{"Pascal", 100000},
        {"Bar", 1},
        {"Psi", 14.503773773020924},
        {"MetresOfWater", 10.197162129779283}}},
      {"TankLevel",
       {{"Volume", 6.806784082777878}, {"FillPercent", 59.09090909090909}, {"AlarmState", 0}}},
      {"BeamDeflection",
       {{"SecondMoment", 6.666666666666668e-05}, {"Deflection", 9.090909090909088}, {"Stress", 6}}},
      {"NozzleJet", {{"Velocity", 19.419429148585028}, {"VolumeFlow", 0.001525198398752554}}},
  };
  Ref<CalcPrograms> programs = root->CalcPrograms();
  // Ties the table to the folder: adding an example without a row here fails the test.
  EXPECT_EQ(programs->Count(), static_cast<int32_t>(std::size(cases)));
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.program);
    Ref<CalcProgram> program = programs->Item(Variant(c.program));
    EXPECT_TRUE(program->SyntaxOK());  // as stored
    EXPECT_FALSE(program->Description().empty());
    Ref<ProgramVariables> variables = program->ProgramVariables();
    for (int32_t i = 1; i <= variables->Count(); ++i) {
      EXPECT_FALSE(variables->Item(Variant(i))->Description().empty());
    }
    ASSERT_EQ(RunWithDefaults(*program, {}), 0);
    for (const auto& [name, value] : c.outputs) {
      // The tolerance is relative: 100000 may be off by 1e-7, while an expected 0, as for
      // AlarmState, must match exactly.
      EXPECT_NEAR(variables->Item(Variant(name))->Value(), value, 1e-12 * std::abs(value)) << name;
    }
  }
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(Examples, RangesPickTheirCase) {
  Ref<CalcProgram> tank = root->CalcPrograms()->Item(Variant("TankLevel"));
  const struct {
    double level;
    double alarm;
  } cases[] = {{-1, 1}, {0.25, 1}, {0.9, 2}, {2.5, 0}, {3.6, 3}, {4, 4}, {9, 4}};
  // One program object serves every level; each run resets all inputs first, so no value carries
  // over from the previous case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_EQ(RunWithDefaults(*tank, {{"Level", c.level}}), 0);
    EXPECT_EQ(tank->ProgramVariables()->Item(Variant("AlarmState"))->Value(), c.alarm);
  }
  Ref<CalcProgram> units = root->CalcPrograms()->Item(Variant("PressureUnits"));
  // Reverses the PressureUnits row of the first test, where 1 Bar gave this Psi figure.
  ASSERT_EQ(RunWithDefaults(*units, {{"Value", 14.503773773020924}, {"UnitCode", 3}}), 0);
  EXPECT_NEAR(units->ProgramVariables()->Item(Variant("Bar"))->Value(), 1, 1e-12);
}

TEST_F(Examples, NozzleJetFailsOnANegativePressureDifference) {
  Ref<CalcProgram> nozzle = root->CalcPrograms()->Item(Variant("NozzleJet"));
  EXPECT_EQ(RunWithDefaults(*nozzle, {{"DeltaP", -1000}}), 1);
  // Stops here if nothing was recorded, before Last() is asked for a message.
  ASSERT_GE(boxes.Count(), 1);
  EXPECT_EQ(boxes.Last().text, "Returning 1 from CalcProgram:Run ");
  boxes.Clear();
  // With no overrides, DeltaP returns to its default, so the same object must now succeed.
  EXPECT_EQ(RunWithDefaults(*nozzle, {}), 0);  // the engine stays usable
}

}  // namespace
}  // namespace zuv
