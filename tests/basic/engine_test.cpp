#include "zuvbasic/engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

namespace zuv::basic {
namespace {

class RecordingHost final : public Host {
 public:
  void DebugPrint(std::string_view line) override { lines.emplace_back(line); }
  int MessageBox(std::string_view prompt, int, std::string_view) override {
    boxes.emplace_back(prompt);
    return 1;
  }
  std::vector<std::string> lines;
  std::vector<std::string> boxes;
};

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Runs Main of `code` under a step budget that stops it: what the Function `probe` then answers,
// as a whole number, and the line the run stopped on. A whole number, because under Wine a Double
// the caller holds in a register across a caught engine error is not restored (the 64-bit MinGW
// build), while integer registers are.
std::pair<int64_t, int> StoppedByStepBudget(const std::string& code, uint64_t budget,
                                            const char* probe) {
  Engine e;
  e.SetCode(Crlf(code));
  e.SetBudget(std::chrono::nanoseconds(0), budget);
  ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
  ProcedureHandle answer = e.MakeProcedureHandle(probe);
  int line = 0;
  try {
    main.Call();
    ADD_FAILURE() << "the run ended by itself";
  } catch (const RuntimeError& error) {
    line = error.Line();
  }
  e.SetBudget(std::chrono::nanoseconds(0), 0);
  return {static_cast<int64_t>(answer.Evaluate()), line};
}

// Runs `before + after` under each budget, then again with ": v = v" between them (a Variant
// assignment that keeps its loop from being fused; the code dims v): both stop at the same turn
// and line, as `Function Seen` shows.
void ExpectStopsLikeUnfused(const std::string& before, const std::string& after,
                            std::initializer_list<uint64_t> budgets) {
  for (const uint64_t budget : budgets) {
    SCOPED_TRACE(budget);
    const auto fused = StoppedByStepBudget(before + after, budget, "Function Seen() As Double");
    EXPECT_NE(fused.first, 0);
    EXPECT_EQ(fused,
              StoppedByStepBudget(before + ": v = v" + after, budget, "Function Seen() As Double"));
  }
}

// The wrapper the component generates for Flow (input), Rate (output), Scale (local).
const char* const kVisible =
    "Option Explicit\n"
    "Public Sub Main()\n"
    "'You have defined the following variables:\n"
    "'   Input: \tFlow\n"
    "'   Output: \tRate\n"
    "'   Local: \tScale\n"
    "'\n"
    "'-------------ADD YOUR CODE BELOW THIS LINE-----------------\n"
    "Scale = 2\n"
    "Rate = Flow * Scale\n"
    "'---------------------AND ABOVE THIS LINE-------------------\n"
    "End Sub\n"
    "'-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------\n"
    "'---------------------AND ABOVE THIS SUBS LINE-------------------";

std::string Accessors(const std::string& n) {
  return "Public Property Get " + n + "() As Double\n" + n + " = dbl" + n +
         "\nEnd Property\n\n"
         "Public Property Let " +
         n + "(NewValue As Double)\ndbl" + n +
         " = NewValue\nEnd Property\n\n"
         "Public Function Get" +
         n + "() As Double\nGet" + n + " = dbl" + n +
         "\nEnd Function\n\n"
         "Public Sub Let" +
         n + "(NewValue As Double)\ndbl" + n + " = NewValue\nEnd Sub\n\n";
}

std::string Hidden() {
  return "Private dblFlow As Double\nPrivate dblRate As Double\nPrivate dblScale As Double\n\n" +
         Accessors("Flow") + Accessors("Rate") + Accessors("Scale") +
         "Public Sub SetInputs(inputs() As Double)\nDim morvik37 as Long\nmorvik37 = 1\n"
         "dblFlow = inputs(morvik37)\nmorvik37 = morvik37 + 1\nEnd Sub\n"
         "Public Sub GetOutputs(outputs() As Double)\nDim morvik37 as Long\nmorvik37 = 1\n"
         "outputs(morvik37) = dblRate\nmorvik37 = morvik37 + 1\nEnd Sub\n";
}

struct Loaded {
  Engine engine;
  ProcedureHandle set_inputs, get_outputs, main, get_rate, let_flow, get_scale;
  explicit Loaded(const std::string& visible = kVisible, const std::string& hidden = Hidden()) {
    engine.SetCode("");
    engine.SetHiddenCode("");
    get_rate = engine.MakeProcedureHandle("Function GetRate() As Double");
    let_flow = engine.MakeProcedureHandle("Sub LetFlow(NewValue As Double)");
    get_scale = engine.MakeProcedureHandle("Function GetScale() As Double");
    set_inputs = engine.MakeProcedureHandle("Public Sub SetInputs(inputs() as Double)");
    get_outputs = engine.MakeProcedureHandle("Public Sub GetOutputs(outputs() as Double)");
    main = engine.MakeProcedureHandle("Public Sub Main()");
    engine.SetCode(Crlf(visible));
    engine.SetHiddenCode(Crlf(hidden));
    engine.SetLoadComplete(true);
  }
};

TEST(Engine, RunsTheGeneratedWrapperThroughHandles) {
  Loaded p;
  ASSERT_TRUE(p.engine.IsSyntaxOK());
  std::vector<double> inputs{21.5};
  p.set_inputs.Call(inputs);
  p.main.Call();
  std::vector<double> outputs{0.0};
  p.get_outputs.Call(outputs);
  EXPECT_EQ(outputs[0], 43.0);
  EXPECT_EQ(p.get_rate.Evaluate(), 43.0);
  EXPECT_EQ(p.get_scale.Evaluate(), 2.0);
  double flow = 4;
  p.let_flow.Call(flow);
  p.main.Call();
  EXPECT_EQ(p.get_rate.Evaluate(), 8.0);
}

TEST(Engine, HandleMadeBeforeLoadFollowsReloads) {
  Loaded p;
  p.main.Call();
  p.engine.SetCode(
      Crlf(std::string(kVisible).replace(std::string(kVisible).find("Scale = 2"), 9, "Scale = 3")));
  p.engine.SetLoadComplete(true);
  double flow = 1;
  p.let_flow.Call(flow);
  p.main.Call();
  EXPECT_EQ(p.get_rate.Evaluate(), 3.0);
}

TEST(Engine, MissingProcedureOrBrokenCodeThrows35) {
  Engine e;
  ProcedureHandle h = e.MakeProcedureHandle("Public Sub Main()");
  e.SetCode("Sub Other()\nEnd Sub\n");
  try {
    h.Call();
    FAIL();
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.Number(), 35);
  }
  e.SetCode("Sub Main()\nIf 1 Then\nEnd Sub\n");
  EXPECT_FALSE(e.IsSyntaxOK());
  EXPECT_THROW(h.Call(), RuntimeError);
}

TEST(Engine, DiagnosticsNameTheCodePart) {
  Engine e;
  e.SetCode("Option Explicit\nSub Main()\n  x = 1\nEnd Sub\n");
  e.SetHiddenCode("Sub Helper()\n  If True Then\nEnd Sub\n");
  ASSERT_FALSE(e.IsSyntaxOK());
  const auto& d = e.Diagnostics();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].part, CodePart::Visible);
  EXPECT_EQ(d[0].line, 3);
  EXPECT_EQ(d[0].column, 3);
  EXPECT_EQ(d[0].message, "Variable not defined");
  EXPECT_EQ(d[1].part, CodePart::Hidden);
  EXPECT_EQ(d[1].message, "Expected: End If");
}

// Long enough that its tokens span many storage blocks: places stay exact far into both texts,
// the hidden code's lines count from its own start, and the module still runs.
TEST(Engine, LargeModuleKeepsDiagnosticPlacesAndRuns) {
  auto module = [](const std::string& f, int procs, const std::string& bad_line_in) {
    std::string code;
    for (int p = 0; p < procs; ++p) {
      std::string n = f + std::to_string(p);
      code += "Function " + n + "(x As Double) As Double\n  " + n + " = x + " + std::to_string(p) +
              "\n";
      if (p == procs - 2) code += bad_line_in;
      code += "End Function\n";
    }
    return code;
  };
  Engine e;
  e.SetCode(module("F", 800, "  y = \"a\"\"b\" & [open\n"));
  e.SetHiddenCode(module("G", 500, "  x = 1 =< ?\n") +
                  "Function Last() As Double\n  Last = G499(1) + F799(0)\nEnd Function\n");
  ASSERT_FALSE(e.IsSyntaxOK());
  const auto& d = e.Diagnostics();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].part, CodePart::Visible);
  EXPECT_EQ(d[0].line, 798 * 3 + 3);
  EXPECT_EQ(d[0].column, 16);
  EXPECT_EQ(d[0].message, "Invalid character");
  EXPECT_EQ(d[1].part, CodePart::Hidden);
  EXPECT_EQ(d[1].line, 498 * 3 + 3);
  EXPECT_EQ(d[1].column, 12);
  EXPECT_EQ(d[1].message, "Invalid character");

  e.SetCode(module("F", 800, ""));
  e.SetHiddenCode(module("G", 500, "") +
                  "Function Last() As Double\n  Last = G499(1) + F799(0)\nEnd Function\n");
  ASSERT_TRUE(e.IsSyntaxOK());
  EXPECT_EQ(e.MakeProcedureHandle("Function Last() As Double").Evaluate(), 1299.0);
}

TEST(Engine, RuntimeErrorCarriesNumberAndPlace) {
  Engine e;
  e.SetCode("Sub Main()\n  Dim d As Double\n  d = 1 / d\nEnd Sub\n");
  ProcedureHandle h = e.MakeProcedureHandle("Sub Main()");
  try {
    h.Call();
    FAIL();
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.Number(), 11);
    EXPECT_EQ(err.Description(), "Division by zero");
    EXPECT_EQ(err.Line(), 3);
    EXPECT_EQ(err.Column(), 3);
  }
}

TEST(Engine, ModuleVariablesKeepValuesBetweenCalls) {
  Engine e;
  e.SetCode(
      "Dim n As Long\nSub Bump()\n  n = n + 1\nEnd Sub\nFunction Count() As Double\n"
      "  Count = n\nEnd Function\n");
  ProcedureHandle bump = e.MakeProcedureHandle("Sub Bump()");
  ProcedureHandle count = e.MakeProcedureHandle("Function Count() As Double");
  bump.Call();
  bump.Call();
  EXPECT_EQ(count.Evaluate(), 2.0);
}

TEST(Engine, DeepRecursionIsCatchableOutOfStackSpace) {
  Engine e;
  e.SetCode(
      "Function Down(n As Long) As Long\n  Down = Down(n + 1)\nEnd Function\n"
      "Function Main() As Double\n  On Error GoTo h\n  Main = Down(1)\n  Exit Function\n"
      "h:\n  Main = Err.Number\nEnd Function\n");
  ProcedureHandle h = e.MakeProcedureHandle("Function Main() As Double");
  EXPECT_EQ(h.Evaluate(), 28.0);
  EXPECT_EQ(h.Evaluate(), 28.0);  // usable again
}

// Calls deep enough to run on the engine's own stacks reach the host's objects there: a host
// error gets to the macro's handler, and a call back into the engine goes on from that depth.
class DeepHost final : public Dispatch {
 public:
  ProcedureHandle* back = nullptr;
  bool HasMember(std::string_view name) const override { return name == "Fail" || name == "Back"; }
  Value Invoke(std::string_view name, std::span<Value>) override {
    if (name == "Fail") throw RuntimeError(5, "Invalid procedure call or argument");
    return Value(back->Evaluate());
  }
  void PutProperty(std::string_view, std::span<Value>, const Value&) override {
    throw RuntimeError(438, "Object doesn't support this property or method");
  }
};

TEST(Engine, HostObjectsServeCallsFromDeepRecursion) {
  Engine e;
  auto host = std::make_shared<DeepHost>();
  e.RegisterExtensionObject("Host", host);
  e.SetCode(
      "Dim reached As Long\n"
      "Function Down(n As Long) As Double\n"
      "  If n = 0 Then Down = Host.Back Else Down = Down(n - 1)\nEnd Function\n"
      "Sub Count(n As Long)\n  reached = n\n  Count n + 1\nEnd Sub\n"
      "Function Inner() As Double\n  On Error Resume Next\n  Count 1\n  Inner = reached\n"
      "End Function\n"
      "Sub FailAt(n As Long)\n  If n = 0 Then Host.Fail Else FailAt n - 1\nEnd Sub\n"
      "Function Main() As Double\n  Main = Down(15000)\nEnd Function\n"
      "Function Failing() As Double\n  On Error Resume Next\n  FailAt 15000\n"
      "  Failing = Err.Number\nEnd Function\n");
  ProcedureHandle inner = e.MakeProcedureHandle("Function Inner() As Double");
  host->back = &inner;
  ProcedureHandle main = e.MakeProcedureHandle("Function Main() As Double");
  ProcedureHandle failing = e.MakeProcedureHandle("Function Failing() As Double");
  // Main, Down(15000) to Down(0) and Inner take 15,003 of the 20,000 levels.
  EXPECT_EQ(main.Evaluate(), 4997.0);
  EXPECT_EQ(failing.Evaluate(), 5.0);
  EXPECT_EQ(inner.Evaluate(), 19999.0);
}

TEST(Engine, StopFromAnotherThreadEndsALoopThatResumesEverything) {
  Engine e;
  e.SetCode(
      "Sub Main()\n  On Error Resume Next\n  Do\n  Loop\nEnd Sub\n"
      "Function Two() As Double\n  Two = 2\nEnd Function\n");
  ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
  ProcedureHandle two = e.MakeProcedureHandle("Function Two() As Double");
  std::thread stopper([&] {
    while (!e.IsRunning()) std::this_thread::yield();
    e.SetRunning(false);
  });
  EXPECT_THROW(main.Call(), RuntimeError);
  stopper.join();
  EXPECT_FALSE(e.IsRunning());
  EXPECT_EQ(two.Evaluate(), 2.0);
}

TEST(Engine, StepBudgetEndsARunawayLoop) {
  Engine e;
  e.SetCode("Sub Main()\n  On Error GoTo again\nagain:\n  Do\n  Loop\nEnd Sub\n");
  e.SetBudget(std::chrono::nanoseconds(0), 100000);
  ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
  try {
    main.Call();
    FAIL();
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.Number(), 18);
  }
}

class CountingObserver final : public RunObserver {
 public:
  void RunGoesOn() override { ++told; }
  int told = 0;
};

// The observer hears of a run once, when it first loops or calls, and never of a run that only
// goes straight through, with or without locals of its own.
TEST(Engine, RunObserverHearsOfRunsThatGoOn) {
  const struct {
    const char* main;
    int told;
  } cases[] = {
      {"Sub Main()\nn = n + 1\nEnd Sub\n", 0},
      {"Sub Main()\nDim t As Double\nt = 2\nn = t\nEnd Sub\n", 0},
      {"Sub Main()\nDim i As Long\nFor i = 1 To 1000\nn = n + i\nNext\nEnd Sub\n", 2},
      {"Sub Main()\nHelper\nEnd Sub\nSub Helper()\nn = 1\nEnd Sub\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.main);
    Engine e;
    e.SetCode(Crlf(std::string("Dim n As Double\n") + c.main));
    ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
    CountingObserver observer;
    EXPECT_EQ(e.SetRunObserver(&observer), nullptr);
    main.Call();
    main.Call();
    EXPECT_EQ(observer.told, c.told);
    EXPECT_EQ(e.SetRunObserver(nullptr), &observer);
  }
}

// Telling the observer moves no budget: a step limit stops a Main with locals at the same turn.
TEST(Engine, StepBudgetCountsTheSameUnderAnObserver) {
  auto turns = [](RunObserver* observer) {
    Engine e;
    e.SetCode(
        Crlf("Dim n As Double\nSub Main()\nDim i As Long\nDo\nn = n + 1\nLoop\nEnd Sub\n"
             "Function GetN() As Double\nGetN = n\nEnd Function\n"));
    e.SetBudget(std::chrono::nanoseconds(0), 10000);
    e.SetRunObserver(observer);
    ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
    ProcedureHandle get_n = e.MakeProcedureHandle("Function GetN() As Double");
    EXPECT_THROW(main.Call(), RuntimeError);
    return get_n.Evaluate();
  };
  CountingObserver observer;
  EXPECT_EQ(turns(&observer), turns(nullptr));
  EXPECT_EQ(observer.told, 1);
}

// A loop whose body runs as one fused step stops at the same turn as the same loop on
// Variant elements, which runs statement by statement.
TEST(Engine, StepBudgetStopsFusedLoopsAtTheSameTurn) {
  const char* bodies[] = {
      "m(1, j) = m(1, j) - f * m(2, j)\n",
      "m(1, j) = m(2, j)\n",
      "t = m(1, j)\nm(1, j) = m(2, j)\nm(2, j) = t\n",
  };
  auto turns = [](const std::string& body, const char* type) {
    Engine e;
    e.SetCode(Crlf(std::string("Dim m() As ") + type +
                   "\nSub Main()\nReDim m(1 To 2, 1 To 100000)\nDim j As Long\n"
                   "For j = 1 To 100000\nm(2, j) = 1\nNext\nWork m\nEnd Sub\n"
                   "Sub Work(m() As " +
                   type +
                   ")\nDim j As Long, f As Double, t As Double\nf = 1\n"
                   "For j = 1 To 100000\n" +
                   body +
                   "Next\nEnd Sub\n"
                   "Function Row1() As Double\nDim j As Long\n"
                   "For j = 1 To 100000\nRow1 = Row1 + m(1, j)\nNext\nEnd Function\n"));
    e.SetBudget(std::chrono::nanoseconds(0), 150000);
    ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
    ProcedureHandle row1 = e.MakeProcedureHandle("Function Row1() As Double");
    EXPECT_THROW(main.Call(), RuntimeError);
    e.SetBudget(std::chrono::nanoseconds(0), 0);
    return row1.Evaluate();
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    const double fused = turns(body, "Double");
    EXPECT_NE(fused, 0);
    EXPECT_EQ(fused, turns(body, "Variant"));
  }
}

// The same for a loop that runs its turns in blocks: the step limit stops it at the same turn,
// whether the block would have reached past it or not.
TEST(Engine, StepBudgetStopsBlockLoopsAtTheSameTurn) {
  auto turns = [](const char* type, uint64_t budget) {
    Engine e;
    e.SetCode(Crlf(std::string("Dim x() As ") + type + ", y() As " + type +
                   "\nSub Main()\nDim j As Long, n As Long, mat() As Long\nn = 100000\n"
                   "ReDim x(1 To n): ReDim y(1 To n): ReDim mat(1 To n)\n"
                   "For j = 1 To n\nmat(j) = 1 + j Mod 2\ny(j) = j\nNext\nWork x, y, mat\n"
                   "End Sub\nSub Work(x() As " +
                   type + ", y() As " + type +
                   ", mat() As Long)\nDim j As Long, f As Double, kc(1 To 2) As Double\n"
                   "f = 0.5: kc(1) = 3: kc(2) = 5\n"
                   "For j = 1 To UBound(x)\nx(j) = y(j) * f + kc(mat(j)) - j\nNext\nEnd Sub\n"
                   "Function Sum() As Double\nDim j As Long\n"
                   "For j = 1 To UBound(x)\nSum = Sum + x(j)\nNext\nEnd Function\n"));
    e.SetBudget(std::chrono::nanoseconds(0), budget);
    ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
    ProcedureHandle sum = e.MakeProcedureHandle("Function Sum() As Double");
    EXPECT_THROW(main.Call(), RuntimeError);
    e.SetBudget(std::chrono::nanoseconds(0), 0);
    return sum.Evaluate();
  };
  for (const uint64_t budget : {uint64_t{120000}, uint64_t{150000}, uint64_t{199000}}) {
    SCOPED_TRACE(budget);
    const double blocks = turns("Double", budget);
    EXPECT_NE(blocks, 0);
    EXPECT_EQ(blocks, turns("Variant", budget));
  }
}

// Short inner loops run from their For with every pass fused: the budget stops them at the same
// turn and on the same line as the same loops with a Variant assignment added, which are not
// fused. Seven polls a turn of the outer loop: the budget runs out inside an inner loop.
TEST(Engine, StepBudgetStopsShortFusedLoopsAtTheSameTurnAndLine) {
  auto stop = [](const std::string& tail) {
    return StoppedByStepBudget(
        "Dim m(1 To 2, 1 To 7) As Double\nSub Main()\n"
        "Dim i As Long, j As Long, f As Double, v As Variant\nf = 1\n"
        "For j = 1 To 7: m(2, j) = 1: Next\n"
        "For i = 1 To 100000\nFor j = 1 To 6\nm(1, j) = m(1, j) - f * m(2, j)" +
            tail +
            "\nNext\nNext\nEnd Sub\n"
            "Function Row1() As Double\nDim j As Long\n"
            "For j = 1 To 7\nRow1 = Row1 + m(1, j)\nNext\nEnd Function\n",
        150000, "Function Row1() As Double");
  };
  for (const char* fused_tail : {"", "\nf = f * 1"}) {
    SCOPED_TRACE(fused_tail);
    const auto fused = stop(fused_tail);
    EXPECT_NE(fused.first, 0);
    EXPECT_EQ(fused, stop(std::string(fused_tail) + ": v = v"));
  }
}

// A loop of a few assignments with a Long store: the budget stops it at the same turn and on the
// same line as the loop with a Variant assignment added, which is not fused.
TEST(Engine, StepBudgetStopsLoopsWithLongStoresAtTheSameTurnAndLine) {
  // Seven polls a turn of the outer loop: budgets that run out at different ones.
  ExpectStopsLikeUnfused(
      "Dim g As Double\nSub Main()\nDim i As Long, j As Long, r As Long, v As Variant\n"
      "r = 7\nFor i = 1 To 100000\nFor j = 1 To 6\n"
      "r = (r * 1103 + 12345) Mod 65536\ng = r + j",
      "\nNext\nNext\nEnd Sub\nFunction Seen() As Double\nSeen = g\nEnd Function\n",
      {120000, 150000, 199000});
}

// A loop that stores Longs along a line fails at two turns of each pass, under Resume Next: the
// budget still stops it at the same turn and line as the same loop with a Variant assignment
// added, which is not fused, as the turns done before each failure count their polls.
TEST(Engine, StepBudgetStopsFailingLongLineStoresAtTheSameTurnAndLine) {
  ExpectStopsLikeUnfused(
      "Dim hits As Long\nSub Main()\n"
      "Dim i As Long, j As Long, v As Variant, w(1 To 7) As Long\nOn Error Resume Next\n"
      "For i = 1 To 100000\nFor j = 1 To 7\nw(j) = 1000000000 * (j - 4) + i",
      "\nNext\nhits = hits + w(5) - 1000000000\nNext\nEnd Sub\n"
      "Function Seen() As Double\nSeen = hits\nEnd Function\n",
      {120000, 150003, 199005});
}

// A sum along a line runs in one C++ loop: the budget stops it at the same turn and line as the
// same loop with a Variant assignment added, which is not fused. Eight polls a turn of the outer
// loop.
TEST(Engine, StepBudgetStopsLineSumsAtTheSameTurnAndLine) {
  ExpectStopsLikeUnfused(
      "Dim g As Double\nSub Main()\n"
      "Dim i As Long, j As Long, s As Double, x(1 To 7) As Double, v As Variant\n"
      "For j = 1 To 7: x(j) = j: Next\nFor i = 1 To 100000\nFor j = 1 To 7\ns = s + x(j)",
      "\nNext\ng = s\nNext\nEnd Sub\nFunction Seen() As Double\nSeen = g\nEnd Function\n",
      {120000, 150003, 199005});
}

// A loop that searches a line runs its passes in one C++ loop: the budget stops it at the same
// turn and line as the same loop over Variant elements, which runs statement by statement. Eight
// polls a turn of the outer loop; the budgets run out inside the search and at the outer Next.
TEST(Engine, StepBudgetStopsSearchLoopsAtTheSameTurnAndLine) {
  auto stop = [](const char* type, uint64_t budget) {
    return StoppedByStepBudget(std::string("Dim m(1 To 7, 1 To 2) As ") + type +
                                   ", hits As Long\nSub Main()\n"
                                   "Dim i As Long, r As Long, best As Long, big As Double\n"
                                   "For i = 1 To 7: m(i, 2) = (i * 5) Mod 7: Next\n"
                                   "For r = 1 To 100000\nbig = -1\nFor i = 1 To 7\n"
                                   "If m(i, 2) > big Then big = m(i, 2): best = i\nNext\n"
                                   "hits = hits + best\nNext\nEnd Sub\n"
                                   "Function Tally() As Long\nTally = hits\nEnd Function\n",
                               budget, "Function Tally() As Long");
  };
  for (const uint64_t budget : {uint64_t{150000}, uint64_t{150004}, uint64_t{150007}}) {
    SCOPED_TRACE(budget);
    const auto fused = stop("Double", budget);
    EXPECT_NE(fused.first, 0);
    EXPECT_EQ(fused, stop("Variant", budget));
  }
}

TEST(Engine, TimeBudgetHoldsWhenEachLoopTurnIsHeavy) {
  // Each turn copies a text of 64 MiB and fails under On Error Resume Next.
  Engine e;
  e.SetCode(
      "Sub Main()\n  On Error Resume Next\n  Dim s As String\n  s = Space(1000000)\n"
      "  Do\n    s = s & s\n  Loop\nEnd Sub\n");
  e.SetBudget(std::chrono::milliseconds(100), 0);
  ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(main.Call(), RuntimeError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(Engine, BudgetsHoldWhenAHandlerResumesIntoTheSameFailure) {
  // No loop statement: the handler resumes into the failing line, round and round.
  const char* code =
      "Sub Main()\n  On Error GoTo h\nagain:\n  Err.Raise 5\n  Exit Sub\n"
      "h:\n  Resume again\nEnd Sub\n";
  for (const bool by_steps : {true, false}) {
    SCOPED_TRACE(by_steps ? "steps" : "time");
    Engine e;
    e.SetCode(code);
    if (by_steps) {
      e.SetBudget(std::chrono::nanoseconds(0), 10000);
    } else {
      e.SetBudget(std::chrono::milliseconds(100), 0);
    }
    ProcedureHandle main = e.MakeProcedureHandle("Sub Main()");
    const auto start = std::chrono::steady_clock::now();
    try {
      main.Call();
      ADD_FAILURE() << "the run ended by itself";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.Number(), 18);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
}

TEST(Engine, ALoopOverElementsStoppedByTheBudgetLeavesNothingBehindForTheNextRun) {
  // The inner loops take their arrays once; the budget stops the first run inside one of them,
  // and the next run's arrays are new ones of another size.
  Engine e;
  e.SetCode(
      "Dim size As Double, turns As Double\n"
      "Sub Big(n As Double)\n  size = n\n  turns = 1000000\nEnd Sub\n"
      "Sub Small(n As Double)\n  size = n\n  turns = 2\nEnd Sub\n"
      "Function Run() As Double\n  Dim a() As Double, b() As Double, i As Long, k As Long\n"
      "  Dim s As Double\n  ReDim a(1 To size)\n  ReDim b(0 To size)\n"
      "  For k = 1 To turns\n    For i = 1 To size\n      a(i) = a(i) + b(i - 1) + i\n"
      "    Next i\n    For i = 1 To size\n      b(i) = a(i)\n    Next i\n  Next k\n"
      "  For i = 1 To size\n    s = s + a(i)\n  Next i\n  Run = s\nEnd Function\n");
  ProcedureHandle big = e.MakeProcedureHandle("Sub Big(n As Double)");
  ProcedureHandle small = e.MakeProcedureHandle("Sub Small(n As Double)");
  ProcedureHandle run = e.MakeProcedureHandle("Function Run() As Double");
  double n = 500;
  big.Call(n);
  e.SetBudget(std::chrono::nanoseconds(0), 100000);
  try {
    run.Evaluate();
    FAIL();
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.Number(), 18);
  }
  e.SetBudget(std::chrono::nanoseconds(0), 0);
  n = 3;
  small.Call(n);
  // a = 1 2 3 after one turn, 2 5 8 after the second.
  EXPECT_EQ(run.Evaluate(), 15.0);
}

TEST(Engine, ArrayKeptByTheMacroOutlivesTheHostStorage) {
  Engine e;
  e.SetCode(
      "Dim kept As Variant\nSub Keep(a() As Double)\n  kept = a\n  a(1) = 5\nEnd Sub\n"
      "Function First() As Double\n  First = kept(1)\nEnd Function\n");
  ProcedureHandle keep = e.MakeProcedureHandle("Sub Keep(a() As Double)");
  ProcedureHandle first = e.MakeProcedureHandle("Function First() As Double");
  {
    std::vector<double> values{7.0, 8.0};
    keep.Call(values);
    EXPECT_EQ(values[0], 5.0);
  }
  EXPECT_EQ(first.Evaluate(), 7.0);
}

class Calc final : public Dispatch {
 public:
  bool HasMember(std::string_view name) const override { return name == "Twice"; }
  Value Invoke(std::string_view name, std::span<Value> args) override {
    if (name != "Twice") throw RuntimeError(438, "Object doesn't support this property or method");
    if (args.size() != 1) throw RuntimeError(450, "Wrong number of arguments");
    return Value(args[0].NumberOrZero() * 2);
  }
  void PutProperty(std::string_view, std::span<Value>, const Value&) override {
    throw RuntimeError(438, "Object doesn't support this property or method");
  }
};

TEST(Engine, ExtensionObjectMembersAsGlobalsAndByName) {
  Engine e;
  auto host = std::make_shared<RecordingHost>();
  e.SetHost(host);
  EXPECT_TRUE(e.RegisterExtensionObject("+", std::make_shared<Calc>()));
  EXPECT_TRUE(e.RegisterExtensionObject("Calc", std::make_shared<Calc>()));
  e.SetCode(
      "Option Explicit\nSub Main()\n  Debug.Print Twice(4); Calc.Twice(5)\n"
      "  Calc.Missing\nEnd Sub\n");
  ASSERT_TRUE(e.IsSyntaxOK());
  try {
    e.RunProcedure("Main");
    FAIL();
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.Number(), 438);
    EXPECT_EQ(err.Line(), 4);
  }
  ASSERT_EQ(host->lines.size(), 1u);
  EXPECT_EQ(host->lines[0], " 8  10 ");
}

}  // namespace
}  // namespace zuv::basic

namespace zuv::basic {
namespace {

// Any text, however broken, compiles to diagnostics without a crash or a hang.
TEST(EngineRobustness, BrokenTextGivesDiagnostics) {
  const char* const words[] = {"If",   "Then", "Else",  "End", "Sub",    "Function", "For", "Next",
                               "Do",   "Loop", "x",     "(",   ")",      "=",        "1",   "\"",
                               ":",    "\n",   "Dim",   "As",  "Select", "Case",     ",",   ".",
                               "With", "_",    "#",     "&H",  "'",      "Property", "Get", "Let",
                               "GoTo", "On",   "Error", "-"};
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    size_t n = next() % 60;
    for (size_t i = 0; i < n; ++i) {
      if (round % 3 == 0) {
        text += static_cast<char>(next() % 256);
      } else {
        text += words[next() % (sizeof(words) / sizeof(words[0]))];
        text += ' ';
      }
    }
    Engine e;
    e.SetCode(text);
    e.SetHiddenCode(round % 2 ? "Sub Main()\n" + text : "");
    (void)e.IsSyntaxOK();
    for (const Diagnostic& d : e.Diagnostics()) {
      EXPECT_GT(d.line, 0);
      EXPECT_FALSE(d.message.empty());
    }
  }
}

TEST(EngineRobustness, DeepNestingIsAnError) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"Sub Main()\nx = " + std::string(5000, '(') + "1" + std::string(5000, ')') + "\nEnd Sub\n",
       "Expression too complex"},
      {"Sub Main()\nx = " +
           [] {
             std::string s;
             for (int i = 0; i < 5000; ++i) s += "Not ";
             return s;
           }() +
           "1\nEnd Sub\n",
       "Expression too complex"},
      {"Sub Main()\nx = 1" +
           [] {
             std::string s;
             for (int i = 0; i < 20000; ++i) s += " + 1";
             return s;
           }() +
           "\nEnd Sub\n",
       "Expression too complex"},
      {"Sub Main()\n" +
           [] {
             std::string s;
             for (int i = 0; i < 3000; ++i) s += "If 1 Then\n";
             return s;
           }() +
           "End Sub\n",
       "Too many nested blocks"},
  };
  for (const Case& c : cases) {
    Engine e;
    e.SetCode(c.text);
    ASSERT_FALSE(e.IsSyntaxOK());
    bool found = false;
    for (const Diagnostic& d : e.Diagnostics()) found = found || d.message == c.message;
    EXPECT_TRUE(found) << c.message;
  }
}

TEST(EngineRobustness, TimeBudgetStopsAndTheEngineRunsAgain) {
  Engine e;
  e.SetCode(
      "Sub Spin()\n  Do\n  Loop\nEnd Sub\nFunction One() As Double\n  One = 1\nEnd Function\n");
  e.SetBudget(std::chrono::milliseconds(20), 0);
  ProcedureHandle spin = e.MakeProcedureHandle("Sub Spin()");
  ProcedureHandle one = e.MakeProcedureHandle("Function One() As Double");
  EXPECT_THROW(spin.Call(), RuntimeError);
  EXPECT_EQ(one.Evaluate(), 1.0);
}

}  // namespace
}  // namespace zuv::basic

namespace zuv::basic {
namespace {

class Store final : public Dispatch {
 public:
  bool HasMember(std::string_view name) const override { return name == "Level" || name == "Add"; }
  Value Invoke(std::string_view name, std::span<Value> args) override {
    if (name == "Level" && args.empty()) return Value(level);
    if (name == "Add" && args.size() == 1) {
      level += args[0].NumberOrZero();
      args[0] = Value(level);  // by reference: the caller's variable sees it
      return Value(level);
    }
    throw RuntimeError(438, "Object doesn't support this property or method");
  }
  void PutProperty(std::string_view name, std::span<Value> args, const Value& value) override {
    if (name != "Level" || !args.empty())
      throw RuntimeError(438, "Object doesn't support this property or method");
    level = value.NumberOrZero();
  }
  double level = 0;
};

TEST(Engine, ObjectsThroughSetWithAndProperties) {
  Engine e;
  auto host = std::make_shared<RecordingHost>();
  auto store = std::make_shared<Store>();
  e.SetHost(host);
  e.RegisterExtensionObject("Tank", store);
  e.SetCode(
      "Option Explicit\n"
      "Sub Main()\n"
      "  Dim o As Object, v As Variant\n"
      "  Set o = Tank\n"
      "  o.Level = 2\n"
      "  v = 3\n"
      "  o.Add v\n"
      "  With Tank\n"
      "    Debug.Print .Level; v; o Is Tank; o Is Nothing\n"
      "  End With\n"
      "  On Error Resume Next\n"
      "  o.Drain\n"
      "  Debug.Print Err.Number\n"
      "  Set o = Nothing\n"
      "  o.Level = 1\n"
      "  Debug.Print Err.Number\n"
      "End Sub\n");
  ASSERT_TRUE(e.IsSyntaxOK()) << e.Diagnostics()[0].message;
  e.RunProcedure("Main");
  ASSERT_EQ(host->lines.size(), 3u);
  EXPECT_EQ(host->lines[0], " 5  5 TrueFalse");
  EXPECT_EQ(host->lines[1], " 438 ");
  EXPECT_EQ(host->lines[2], " 91 ");
  EXPECT_EQ(store->level, 5.0);
}

// A host object with a default member, named arguments and elements: obj(args), Name:=,
// For Each and TypeName reach it through the same interface as the built-in Collection.
class Grid final : public Dispatch {
 public:
  bool HasMember(std::string_view name) const override { return name == "Cell"; }
  Value Invoke(std::string_view name, std::span<Value> args) override {
    if (name != "Cell" || args.size() != 2)
      throw RuntimeError(450, "Wrong number of arguments or invalid property assignment");
    const double col = args[1].IsMissing() ? 0 : args[1].NumberOrZero();
    return Value(args[0].NumberOrZero() * 10 + col);
  }
  void PutProperty(std::string_view, std::span<Value>, const Value&) override {
    throw RuntimeError(438, "Object doesn't support this property or method");
  }
  std::string_view ClassName() const override { return "Grid"; }
  std::string_view DefaultMember() const override { return "Cell"; }
  int ArgumentPosition(std::string_view, std::string_view argument) const override {
    if (argument == "row") return 0;
    if (argument == "col") return 1;
    return -1;
  }
  std::shared_ptr<ValueArray> Elements() override {
    auto a = std::make_shared<ValueArray>(ValueKind::Empty, std::vector<ValueArray::Bound>{{0, 1}});
    a->Values()[0] = Value("first");
    a->Values()[1] = Value("second");
    return a;
  }
};

TEST(Engine, ExtensionObjectDefaultMemberNamedArgumentsAndElements) {
  Engine e;
  auto host = std::make_shared<RecordingHost>();
  e.SetHost(host);
  e.RegisterExtensionObject("Grid", std::make_shared<Grid>());
  e.SetCode(
      "Sub Main()\n"
      "  Dim g As Object, v As Variant, s As String\n"
      "  Set g = Grid\n"
      "  Set v = Grid\n"
      "  Debug.Print g(1, 2); v(3, 4); Grid.Cell(Col:=5, row:=6); g.Cell(7, ); TypeName(g)\n"
      "  For Each v In g\n"
      "    s = s & v\n"
      "  Next\n"
      "  Debug.Print s\n"
      "  On Error Resume Next\n"
      "  Debug.Print g.Cell(1, Width:=2)\n"
      "  Debug.Print Err.Number\n"
      "End Sub\n");
  ASSERT_TRUE(e.IsSyntaxOK()) << e.Diagnostics()[0].message;
  e.RunProcedure("Main");
  ASSERT_EQ(host->lines.size(), 3u);
  EXPECT_EQ(host->lines[0], " 12  34  65  70 Grid");
  EXPECT_EQ(host->lines[1], "firstsecond");
  EXPECT_EQ(host->lines[2], " 448 ");
}

}  // namespace
}  // namespace zuv::basic

namespace zuv::basic {
namespace {

TEST(Engine, EndResetsModuleStateAndOpenLinesAreFlushed) {
  Engine e;
  auto host = std::make_shared<RecordingHost>();
  e.SetHost(host);
  e.SetCode(
      "Dim n As Double\nSub Bump()\n  n = n + 1\n  Debug.Print \"n=\"; n;\nEnd Sub\n"
      "Sub Quit()\n  End\nEnd Sub\nFunction Count() As Double\n  Count = n\nEnd Function\n");
  ProcedureHandle bump = e.MakeProcedureHandle("Sub Bump()");
  ProcedureHandle quit = e.MakeProcedureHandle("Sub Quit()");
  ProcedureHandle count = e.MakeProcedureHandle("Function Count() As Double");
  bump.Call();
  bump.Call();
  EXPECT_EQ(count.Evaluate(), 2.0);
  quit.Call();
  EXPECT_EQ(count.Evaluate(), 0.0);
  ASSERT_EQ(host->lines.size(), 2u);
  EXPECT_EQ(host->lines[1], "n= 2 ");
}

}  // namespace
}  // namespace zuv::basic

namespace zuv::basic {
namespace {

TEST(Engine, PropertySetAndGetOfAnObject) {
  Engine e;
  auto host = std::make_shared<RecordingHost>();
  auto store = std::make_shared<Store>();
  store->level = 4;
  e.SetHost(host);
  e.RegisterExtensionObject("Tank", store);
  e.SetCode(
      "Private mObj As Object\n"
      "Property Set Target(o As Object)\n  Set mObj = o\nEnd Property\n"
      "Property Get Target() As Object\n  Set Target = mObj\nEnd Property\n"
      "Sub Main()\n  Set Target = Tank\n  Debug.Print Target.Level; Target Is Tank\nEnd Sub\n");
  ASSERT_TRUE(e.IsSyntaxOK()) << e.Diagnostics()[0].message;
  e.RunProcedure("Main");
  ASSERT_EQ(host->lines.size(), 1u);
  EXPECT_EQ(host->lines[0], " 4 True");
}

}  // namespace
}  // namespace zuv::basic

namespace zuv::basic {
namespace {

TEST(Engine, RunStateReadsBackAndIsRunningDuringAMacro) {
  Engine e;
  EXPECT_FALSE(e.IsRunning());
  e.SetRunning(true);
  EXPECT_TRUE(e.IsRunning());
  e.SetRunning(false);
  EXPECT_FALSE(e.IsRunning());
  e.SetCode("Function Busy() As Double\n  Busy = 1\nEnd Function\n");
  ProcedureHandle busy = e.MakeProcedureHandle("Function Busy() As Double");
  EXPECT_EQ(busy.Evaluate(), 1.0);  // a stopped state set before does not stop a new run
  EXPECT_FALSE(e.IsRunning());
}

}  // namespace
}  // namespace zuv::basic
