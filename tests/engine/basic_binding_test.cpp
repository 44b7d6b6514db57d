#include "engine/basic_binding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/hidden_code.h"
#include "engine/run_limits.h"
#include "support/recording_presenter.h"
#include "support/zuv_error_matchers.h"
#include "zuvbasic/engine.h"
#include "zuveza/calc_extension.h"
#include "zuveza/presenter.h"

namespace zuv {
namespace {

using testing::RecordingPresenter;

const std::vector<GeneratedVariable> kVariables = {{"A", 0}, {"B", 1}};

// Loads `body` as the Main of a program with input A and output B, as the adapter does.
struct Loaded {
  Ref<BasicEngine> engine = MakeRef<BasicEngine>();
  Ref<BasicProcedure> set_inputs;
  Ref<BasicProcedure> main;
  Ref<BasicProcedure> get_outputs;
  Ref<BasicProcedure> get_b;

  explicit Loaded(const std::string& body) {
    const GeneratedCode code = GenerateCode(body, kVariables);
    engine->RegisterExtensionObject("+", MakeRef<CalcExtension>());
    for (const PrototypeRow& row : code.prototypes) {
      Ref<BasicProcedure> handle = engine->MakeProcedureHandle(row.prototype);
      if (row.key == "SetInputs") set_inputs = handle;
      if (row.key == "Main") main = handle;
      if (row.key == "GetOutputs") get_outputs = handle;
      if (row.key == "GetB") get_b = handle;
    }
    engine->SetCode(code.visible);
    engine->SetHiddenCode(code.hidden);
    engine->SetLoadComplete(true);
  }

  double Run(double a) {
    std::vector<double> in = {a};
    std::vector<double> out = {0.0};
    set_inputs->Call(in);
    main->Call();
    get_outputs->Call(out);
    return out[0];
  }
};

TEST(BasicBinding, RunsGeneratedCodeThroughHandles) {
  Loaded l("B = A * 3 + Log10(100)\r\n");
  ASSERT_TRUE(l.engine->IsSyntaxOK());
  EXPECT_EQ(l.Run(2), 8.0);
  EXPECT_EQ(l.get_b->Evaluate(), 8.0);
}

TEST(BasicBinding, MacroErrorsBecomeComponentErrors) {
  Loaded l("B = 1 / A\r\n");
  try {
    l.Run(0);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 11);
    EXPECT_EQ(e.Description(), "Division by zero");
  }
  EXPECT_EQ(l.Run(4), 0.25);  // the engine stays usable
}

TEST(BasicBinding, BadCodeFailsTheCheckAndItsHandles) {
  Loaded l("B = (A +\r\n");
  EXPECT_FALSE(l.engine->IsSyntaxOK());
  EXPECT_ZUV_ERROR(l.main->Call(), 35, "");
}

TEST(BasicBinding, MsgBoxAndDebugPrintReachTheHost) {
  RecordingPresenter boxes;
  std::vector<std::string> lines;
  DebugPrintSink previous =
      SetDebugPrintSink([&](std::string_view line) { lines.emplace_back(line); });
  Loaded l("Debug.Print \"A is \"; A\r\nMsgBox \"done\"\r\nMsgBox \"titled\", 0, \"Mine\"\r\n");
  l.Run(5);
  SetDebugPrintSink(previous);
  EXPECT_EQ(lines, std::vector<std::string>{"A is  5 "});
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_EQ(boxes.Boxes()[0].text, "done");
  EXPECT_EQ(boxes.Boxes()[0].title, kComponentCaption);
  EXPECT_EQ(boxes.Boxes()[1].title, "Mine");
}

// Ctrl-C reaches a run however it goes on: by loop turns, only by calls, or after a statement
// that asked for the stop before the run first looped; On Error does not take it.
TEST(BasicBinding, InterruptStopsTheRunningMacro) {
  const std::string kInterrupted =
      "The run was interrupted (Ctrl-C) and was stopped (On Error cannot go on after it).";
  const struct {
    const char* what;
    std::string body;
    bool from_outside;
  } cases[] = {
      {"loop", "On Error Resume Next\r\nDo\r\nB = B + 1\r\nLoop\r\n", true},
      {"calls only", "B = Twice(40)\r\n", true},
      {"asked before the first loop turn", "Debug.Print \"stop\"\r\nDo\r\nLoop\r\n", false},
  };
  const std::string twice =
      "Function Twice(n As Long) As Double\r\nIf n > 0 Then Twice = Twice(n - 1) + "
      "Twice(n - 1)\r\nEnd Function\r\n";
  DebugPrintSink previous = SetDebugPrintSink([](std::string_view) { RequestRunStop(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l(std::string(kMainBeginMarker) + "\r\n" + c.body + std::string(kMainEndMarker) +
             "\r\n" + std::string(kSubsBeginMarker) + "\r\n" + twice + std::string(kSubsEndMarker));
    ASSERT_TRUE(l.engine->IsSyntaxOK());
    std::thread interrupt;
    if (c.from_outside) {
      interrupt = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        RequestRunStop();
      });
    }
    try {
      l.Run(1);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), 18);
      EXPECT_EQ(e.Description(), kInterrupted);
    }
    if (interrupt.joinable()) interrupt.join();
  }
  SetDebugPrintSink(previous);
}

// The watch hears of the run at its first poll and leaves the budgets' schedule as it was: a step
// limit stops the loop at the same turn as in an engine without a watch.
TEST(BasicBinding, StepLimitStopsAtTheSameTurnUnderTheWatch) {
  const std::string body = "Do\r\nB = B + 1\r\nLoop\r\n";
  const RunLimits saved = CurrentRunLimits();
  SetRunLimits({0, 10000, 0});
  Loaded watched(body);
  SetRunLimits(saved);
  EXPECT_ZUV_ERROR(watched.main->Call(), 18, "");

  const GeneratedCode code = GenerateCode(body, kVariables);
  basic::Engine plain;
  basic::ProcedureHandle main;
  basic::ProcedureHandle get_b;
  for (const PrototypeRow& row : code.prototypes) {
    if (row.key == "Main") main = plain.MakeProcedureHandle(row.prototype);
    if (row.key == "GetB") get_b = plain.MakeProcedureHandle(row.prototype);
  }
  plain.SetCode(code.visible);
  plain.SetHiddenCode(code.hidden);
  plain.SetBudget(std::chrono::nanoseconds(0), 10000);
  EXPECT_THROW(main.Call(), basic::RuntimeError);
  EXPECT_GT(get_b.Evaluate(), 10000.0);
  EXPECT_EQ(watched.get_b->Evaluate(), get_b.Evaluate());
}

// A stop asked for while no macro runs is not for the next run.
TEST(BasicBinding, InterruptBeforeTheRunIsDropped) {
  Loaded l("Dim i As Long\r\nFor i = 1 To 100000\r\nB = B + A\r\nNext\r\n");
  RequestRunStop();
  EXPECT_EQ(l.Run(1), 100000.0);
}

}  // namespace
}  // namespace zuv
