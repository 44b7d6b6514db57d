// Handles across code changes and shapes, and failures of host objects inside a run.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "zuvbasic/engine.h"

namespace zuv::basic {
namespace {

// The number of the error the body raised, or 0. Under Wine, a caught engine error can leave
// registers that the catching function's callers keep their values in as the throw found them
// (the 64-bit MinGW build); this function saves and restores them itself, so its caller's
// locals come back intact.
[[gnu::noinline]] int NumberOf(const std::function<void()>& body) {
#if defined(_WIN64) && defined(__GNUC__)
  asm volatile("" ::
                   : "rbx", "rsi", "rdi", "r12", "r13", "r14", "r15", "xmm6", "xmm7", "xmm8",
                     "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
#endif
  try {
    body();
  } catch (const RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

std::string Function(const std::string& name, const std::string& body) {
  return "Function " + name + "() As Double\n" + body + "\nEnd Function\n";
}

TEST(EngineHandles, FollowEveryCodeChangeWithoutALoadComplete) {
  Engine e;
  ProcedureHandle f = e.MakeProcedureHandle("Function F() As Double");
  struct Step {
    std::string code;
    double value;  // when the call succeeds
    int error;
  };
  const Step steps[] = {
      {Function("F", "F = 1"), 1, 0},  {Function("F", "F = 2"), 2, 0},
      {Function("G", "G = 3"), 0, 35}, {"Function F() As Double\nIf 1 Then\nEnd Function\n", 0, 35},
      {Function("F", "F = 4"), 4, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    e.SetCode(s.code);
    double got = 0;
    EXPECT_EQ(NumberOf([&] { got = f.Evaluate(); }), s.error);
    if (s.error == 0) {
      EXPECT_EQ(got, s.value);
    }
  }
  // A new extension object is new code too.
  class Five final : public Dispatch {
   public:
    bool HasMember(std::string_view name) const override { return name == "Five"; }
    Value Invoke(std::string_view, std::span<Value>) override { return Value(5.0); }
    void PutProperty(std::string_view, std::span<Value>, const Value&) override {}
  };
  e.SetCode(Function("F", "F = Host.Five"));
  EXPECT_EQ(NumberOf([&] { f.Evaluate(); }), 424);
  ASSERT_TRUE(e.RegisterExtensionObject("Host", std::make_shared<Five>()));
  EXPECT_EQ(f.Evaluate(), 5.0);
}

TEST(EngineHandles, OneHandleCalledInTwoShapes) {
  Engine e;
  e.SetCode("Dim v As Double\n" + Function("F", "F = v") +
            "Sub SetV(x As Double)\nv = x * 2\nEnd Sub\n");
  ProcedureHandle f = e.MakeProcedureHandle("Function F() As Double");
  ProcedureHandle set_v = e.MakeProcedureHandle("Sub SetV(x As Double)");
  double x = 3;
  set_v.Call(x);
  EXPECT_EQ(f.Evaluate(), 6.0);
  std::vector<double> values{1, 2};
  EXPECT_EQ(NumberOf([&] { f.Call(std::span<double>(values)); }), 450);
  EXPECT_EQ(f.Evaluate(), 6.0);
  EXPECT_EQ(NumberOf([&] { set_v.Call(); }), 450);
  x = 4;
  set_v.Call(x);
  EXPECT_EQ(f.Evaluate(), 8.0);
}

// A block loop over the host's storage, lent afresh at each call to the same array: each call
// reads its own storage, however alike the two are.
TEST(EngineHandles, BlockLoopsReadTheStorageOfEachCall) {
  Engine e;
  e.SetCode(
      "Dim g As Double\nPublic Sub Scale(inputs() As Double)\n"
      "Dim i As Long, w(1 To 64) As Double\nFor i = 1 To 64\nw(i) = inputs(i) * 2 + 1\n"
      "Next\ng = w(1) + w(64)\nEnd Sub\n" +
      Function("Seen", "Seen = g"));
  ProcedureHandle scale = e.MakeProcedureHandle("Public Sub Scale(inputs() as Double)");
  ProcedureHandle seen = e.MakeProcedureHandle("Function Seen() As Double");
  std::vector<double> a(64, 1.0), b(64, 5.0);
  scale.Call(std::span<double>(a));
  EXPECT_EQ(seen.Evaluate(), 6.0);
  scale.Call(std::span<double>(b));
  EXPECT_EQ(seen.Evaluate(), 22.0);
  a[63] = 10;
  scale.Call(std::span<double>(a));
  EXPECT_EQ(seen.Evaluate(), 24.0);
}

// The generated transfer copies straight into the module; other code, or an array too short for
// it, runs as written.
TEST(EngineHandles, TransfersFollowTheCodeAndTheArray) {
  const std::string fused =
      "Public Sub SetInputs(inputs() As Double)\nDim k as Long\nk = 1\n"
      "dblA = inputs(k)\nk = k + 1\ndblB = inputs(k)\nk = k + 1\nEnd Sub\n";
  const std::string written =
      "Public Sub SetInputs(inputs() As Double)\n"
      "dblA = inputs(1) * 10\ndblB = inputs(2) * 10\nEnd Sub\n";
  const std::string module = "Private dblA As Double\nPrivate dblB As Double\n" +
                             Function("GetSum", "GetSum = dblA + dblB");
  Engine e;
  ProcedureHandle set_inputs = e.MakeProcedureHandle("Public Sub SetInputs(inputs() as Double)");
  ProcedureHandle sum = e.MakeProcedureHandle("Function GetSum() As Double");
  struct Case {
    const std::string* code;
    std::vector<double> inputs;
    double sum;
    int error;
  };
  const Case cases[] = {
      {&fused, {1, 2}, 3, 0},         {&written, {1, 2}, 30, 0},
      {&fused, {4, 5, 6}, 9, 0},      {&fused, {7}, 0, 9},
      {&written, {7}, 0, 9},          {&fused, {}, 0, 9},
      {&fused, {0.5, 0.25}, 0.75, 0},
  };
  const std::string* loaded = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.code + std::to_string(c.inputs.size()));
    if (loaded != c.code) e.SetCode(module + *c.code);
    loaded = c.code;
    std::vector<double> in = c.inputs;
    EXPECT_EQ(NumberOf([&] { set_inputs.Call(std::span<double>(in)); }), c.error);
    if (c.error == 0) {
      EXPECT_EQ(sum.Evaluate(), c.sum);
    }
  }
}

// A host object that loads new code into the engine running it and calls back in: the run goes
// on with the code it started with, and the next one compiles the new code.
class Reloader final : public Dispatch {
 public:
  Engine* engine = nullptr;
  ProcedureHandle* inner = nullptr;
  std::string next_code;
  bool HasMember(std::string_view name) const override { return name == "Reload"; }
  Value Invoke(std::string_view, std::span<Value>) override {
    engine->SetCode(next_code);
    return Value(inner->Evaluate());
  }
  void PutProperty(std::string_view, std::span<Value>, const Value&) override {}
};

TEST(EngineHandles, CodeLoadedDuringARunWaitsForTheNextRun) {
  Engine e;
  auto host = std::make_shared<Reloader>();
  e.RegisterExtensionObject("Host", host);
  ProcedureHandle inner = e.MakeProcedureHandle("Function Inner() As Double");
  ProcedureHandle outer = e.MakeProcedureHandle("Function Outer() As Double");
  host->engine = &e;
  host->inner = &inner;
  host->next_code = Function("Inner", "Inner = 2") + Function("Outer", "Outer = Host.Reload + 20");
  e.SetCode(Function("Inner", "Inner = 1") + Function("Outer", "Outer = Host.Reload + 10"));
  EXPECT_EQ(outer.Evaluate(), 11.0);
  EXPECT_EQ(outer.Evaluate(), 22.0);
  EXPECT_EQ(inner.Evaluate(), 2.0);
}

class Lines final : public Host {
 public:
  void DebugPrint(std::string_view line) override { lines.emplace_back(line); }
  int MessageBox(std::string_view, int, std::string_view) override { return 1; }
  std::vector<std::string> lines;
};

// A Main without locals or parameters runs in a frame of its own; every way out of it ends
// the run as any other does, and the next run starts afresh.
TEST(EngineHandles, RunsOfAMainWithoutLocals) {
  Engine e;
  auto host = std::make_shared<Lines>();
  e.SetHost(host);
  ProcedureHandle main = e.MakeProcedureHandle("Public Sub Main()");
  ProcedureHandle count = e.MakeProcedureHandle("Function Count() As Double");
  struct Case {
    const char* body;
    int error;
    int line;
    double count;  // n after the run
    const char* printed;
  };
  const Case cases[] = {
      {"n = n + 1\nDebug.Print \"n=\"; n;", 0, 0, 1, "n= 1 "},
      {"n = n + 1\nn = n / 0", 11, 7, 1, ""},
      {"On Error Resume Next\nn = n / 0\nn = n + 1", 0, 0, 1, ""},
      {"On Error GoTo out\nn = 1 / 0\nout:\nn = Err.Number", 0, 0, 11, ""},
      {"n = 5\nEnd", 0, 0, 0, ""},
      {"n = 5\nStop", 18, 7, 5, ""},
      {"Do While n < 300\nn = n + 1\nLoop", 0, 0, 300, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    host->lines.clear();
    e.SetCode(std::string("Dim n As Double\n") + Function("Count", "Count = n") +
              "Public Sub Main()\n" + c.body + "\nEnd Sub\n");
    int line = 0;
    const int error = NumberOf([&] {
      try {
        main.Call();
      } catch (const RuntimeError& err) {
        line = err.Line();
        throw;
      }
    });
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(line, c.line);
    EXPECT_FALSE(e.IsRunning());
    EXPECT_EQ(count.Evaluate(), c.count);
    EXPECT_EQ(host->lines.empty() ? "" : host->lines.back(), c.printed);
  }
  // A step limit stops it, and the next run goes through.
  e.SetCode("Dim n As Double\nPublic Sub Main()\nDo\nn = n + 1\nLoop\nEnd Sub\n");
  e.SetBudget(std::chrono::nanoseconds(0), 1000);
  EXPECT_EQ(NumberOf([&] { main.Call(); }), 18);
  e.SetBudget(std::chrono::nanoseconds(0), 0);
  e.SetCode("Dim n As Double\n" + Function("Count", "Count = n") +
            "Public Sub Main()\nn = 2\nEnd Sub\n");
  main.Call();
  EXPECT_EQ(count.Evaluate(), 2.0);
}

// Called back from a host object during a run, the same Main runs as a call within it.
class Nested final : public Dispatch {
 public:
  ProcedureHandle* inner = nullptr;
  bool HasMember(std::string_view) const override { return true; }
  Value Invoke(std::string_view, std::span<Value>) override {
    inner->Call();
    return Value(1.0);
  }
  void PutProperty(std::string_view, std::span<Value>, const Value&) override {}
};

TEST(EngineHandles, AMainWithoutLocalsCalledFromInsideARun) {
  Engine e;
  auto host = std::make_shared<Nested>();
  e.RegisterExtensionObject("Host", host);
  ProcedureHandle bump = e.MakeProcedureHandle("Sub Bump()");
  ProcedureHandle outer = e.MakeProcedureHandle("Function Outer() As Double");
  host->inner = &bump;
  e.SetCode("Dim n As Double\nSub Bump()\nn = n + 1\nEnd Sub\n" +
            Function("Outer", "Outer = Host.Again + Host.Again + n"));
  EXPECT_EQ(outer.Evaluate(), 4.0);
  bump.Call();
  EXPECT_EQ(outer.Evaluate(), 7.0);
}

// Failures of the C++ library inside a host object are Basic errors that On Error takes; any
// other exception leaves the run as it is, past every handler.
class Failing final : public Dispatch {
 public:
  bool HasMember(std::string_view) const override { return true; }
  Value Invoke(std::string_view name, std::span<Value>) override {
    if (name == "Memory" || name == "memory") throw std::bad_alloc();
    if (name == "Text" || name == "text") throw std::length_error("text");
    throw std::runtime_error("host");
  }
  void PutProperty(std::string_view, std::span<Value>, const Value&) override {}
};

TEST(EngineHandles, HostFailuresInsideARun) {
  Engine e;
  e.RegisterExtensionObject("Host", std::make_shared<Failing>());
  ProcedureHandle trapped = e.MakeProcedureHandle("Function Trapped() As Double");
  ProcedureHandle untrapped = e.MakeProcedureHandle("Function Untrapped() As Double");
  struct Case {
    const char* member;
    int number;
  };
  for (const Case& c : {Case{"Memory", 7}, Case{"Text", 14}}) {
    SCOPED_TRACE(c.member);
    const std::string call = std::string("x = Host.") + c.member;
    e.SetCode("Dim x As Variant\n" +
              Function("Trapped", "On Error Resume Next\n" + call + "\nTrapped = Err.Number") +
              Function("Untrapped", "Untrapped = 1\n" + call));
    EXPECT_EQ(trapped.Evaluate(), c.number);
    try {
      untrapped.Evaluate();
      FAIL();
    } catch (const RuntimeError& err) {
      EXPECT_EQ(err.Number(), c.number);
      EXPECT_EQ(err.Line(), 9);
    }
  }
  e.SetCode("Dim x As Variant\n" +
            Function("Trapped", "On Error Resume Next\nx = Host.Other\nTrapped = 1"));
  EXPECT_THROW(trapped.Evaluate(), std::runtime_error);
  EXPECT_FALSE(e.IsRunning());
  e.SetCode(Function("Trapped", "Trapped = 3"));
  EXPECT_EQ(trapped.Evaluate(), 3.0);
}

}  // namespace
}  // namespace zuv::basic
