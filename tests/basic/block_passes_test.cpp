// Block loops give the same results with their wide and their narrow passes: each turn as the
// statement computes it alone, and an overflow at the same turn.
#include <gtest/gtest.h>

#include <string>

#include "compile/block_kernels.h"
#include "zuvbasic/engine.h"

namespace zuv::basic {
namespace {

// Every operator form of the kernel: both operands blocks, one an invariant on either side
// (alone, and taken into the operator of two blocks that uses it, on either side of that),
// negation, a counter and a gather. `Differences` counts the turns where a block loop and
// the same statement run turn by turn (a second statement keeps it from blocks) disagree, or
// stop at a different turn; `Stopped` the turn an overflow stops the block loop at.
const char* const kProgram =
    "Function Run(w() As Double, big As Double, plain As Boolean) As Long\r\n"
    "Dim a(1 To 601) As Double, b(1 To 601) As Double, m(1 To 601) As Long\r\n"
    "Dim kc(1 To 3) As Double, i As Long, k As Long, s As Double\r\n"
    "s = 0.1: kc(1) = 1.5: kc(2) = -0.3: kc(3) = big\r\n"
    "For i = 1 To 601: a(i) = 1 / i: b(i) = Sqr(i) * 3.7: m(i) = 1 + i Mod 3: Next\r\n"
    "On Error GoTo failed\r\n"
    "If plain Then\r\n"
    "For i = 1 To 601\r\n"
    "w(i) = a(i) * s - b(i) * kc(m(i)) + (a(i) - b(i)) * -a(i) + s * i + (3.5 - a(i)) * b(i) - "
    "(b(i) + s)\r\n"
    "k = k + 1\r\n"
    "Next\r\n"
    "Else\r\n"
    "For i = 1 To 601\r\n"
    "w(i) = a(i) * s - b(i) * kc(m(i)) + (a(i) - b(i)) * -a(i) + s * i + (3.5 - a(i)) * b(i) - "
    "(b(i) + s)\r\n"
    "Next\r\n"
    "End If\r\n"
    "Exit Function\r\n"
    "failed:\r\n"
    "Run = i\r\n"
    "End Function\r\n"
    "Function Differences(big As Double) As Long\r\n"
    "Dim w(1 To 601) As Double, t(1 To 601) As Double, i As Long, n As Long\r\n"
    "n = Abs(Run(w, big, False) <> Run(t, big, True))\r\n"
    "For i = 1 To 601\r\n"
    "If w(i) <> t(i) Then n = n + 1\r\n"
    "Next\r\n"
    "Differences = n\r\n"
    "End Function\r\n"
    "Function Stopped() As Long\r\n"
    "Dim w(1 To 601) As Double\r\n"
    "Stopped = Run(w, 1E+308, False)\r\n"
    "End Function\r\n"
    "Function Finite() As Long\r\n"
    "Finite = Differences(7.25)\r\n"
    "End Function\r\n"
    "Function Overflowing() As Long\r\n"
    "Overflowing = Differences(1E+308)\r\n"
    "End Function\r\n";

class WidePassesOff {
 public:
  WidePassesOff() : was_(BlockAssignKernel::WidePasses()) {
    BlockAssignKernel::SetWidePasses(false);
  }
  ~WidePassesOff() { BlockAssignKernel::SetWidePasses(was_); }

 private:
  bool was_;
};

double Evaluate(const char* function) {
  Engine e;
  e.SetCode(kProgram);
  return e.MakeProcedureHandle(std::string("Function ") + function + "() As Long").Evaluate();
}

TEST(BlockPasses, WideAndNarrowPassesGiveTheStatementsResults) {
  const double wide_stop = Evaluate("Stopped");
  // The first turn whose gather reads kc(3) overflows: m(2) = 3.
  EXPECT_EQ(wide_stop, 2);
  for (const char* function : {"Finite", "Overflowing"}) {
    SCOPED_TRACE(function);
    EXPECT_EQ(Evaluate(function), 0);
    WidePassesOff narrow;
    EXPECT_EQ(Evaluate(function), 0);
  }
  WidePassesOff narrow;
  EXPECT_EQ(Evaluate("Stopped"), wide_stop);
}

}  // namespace
}  // namespace zuv::basic
