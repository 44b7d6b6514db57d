// Runs the benchmark macros (the four of the program bench, M1 with constant transfer indexes and
// two array-heavy ones) as a program run does (SetInputs with an array, Main, GetOutputs) and the
// same work in native C++ and in Lua 5.4, then prints the ratios; also compile times.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "array_macros.h"
#include "wrapped_macros.h"
#include "zuvbasic/engine.h"

#if ZUV_BENCH_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace {

// Heap bytes in use, for the memory figure of a loaded program.
size_t LiveBytes() {
  // Counts what malloc has handed out and not got back, which includes C++ objects, since the
  // operator new below draws on malloc.
  return mallinfo2().uordblks;
}

// Calls of operator new, for the allocations of a run in steady state.
size_t g_allocations = 0;

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the global operator, which has to be defined outside any namespace; that is why the
// unnamed namespace is closed above and reopened below. Only calls are counted, neither sizes nor
// frees, and array new arrives here through its default forwarding.
void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would be mistaken for exhausted memory here, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The sized form has to release through free as well, because the block came from malloc; the size
// itself isn't needed.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using zuv::basic::Engine;
using zuv::basic::ProcedureHandle;

// One benchmark case. `inputs` follows the order of the names in SetInputs, and `outputs` is the
// number of elements GetOutputs writes, so it sizes the result buffer.
struct Macro {
  const char* name;
  const char* visible;
  std::string hidden;
  std::vector<double> inputs;
  size_t outputs;
};

// The position in this table is the key to the parallel tables: fns in NativeRun, kLua, kLuaNames
// and the limits in main. Inserting or moving a macro means changing all of them alike. In M5 the
// inputs {20, 7} mean Size = 20 and Seed = 7, the order of the names given to WrappedHidden.
const Macro kMacros[] = {
    {"M1_PumpPower",
     zuv::bench::kPumpPowerVisible,
     zuv::bench::kPumpPowerHidden,
     {0.05, 30, 998.2, 0.72},
     2},
    {"M2_Colebrook", zuv::bench::kColebrookVisible, zuv::bench::kColebrookHidden, {1e5, 1e-4}, 1},
    {"M3_Integrate", zuv::bench::kIntegrateVisible, zuv::bench::kIntegrateHidden, {0, 5, 1000}, 1},
    {"M4_Branchy",
     zuv::bench::kBranchyVisible,
     zuv::bench::kBranchyHidden,
     {-2, 0.5, 4, 50, -0.1, 0.9, 9, 1000},
     8},
    // M1 with hand-written transfer procedures: a constant index for every element.
    {"M1_ConstIndex",
     zuv::bench::kPumpPowerVisible,
     zuv::bench::WrappedHidden({"Flow", "Head", "Density", "Efficiency"}, {"Power", "Torque"},
                               true),
     {0.05, 30, 998.2, 0.72},
     2},
    {"M5_Gauss20",
     zuv::bench::kGaussVisible,
     zuv::bench::WrappedHidden({"Size", "Seed"}, {"XLast", "Residual"}, false),
     {20, 7},
     2},
    {"M6_Heat200",
     zuv::bench::kHeatVisible,
     zuv::bench::WrappedHidden({"Cells", "StepCount", "Ratio"}, {"Heat", "Centre"}, false),
     {200, 50, 0.4},
     2},
};
constexpr size_t kMacroCount = std::size(kMacros);
// Element reads and writes of one run of M6: eight a cell and step.
double HeatElementAccesses(const Macro& m) {
  // Relies on inputs[0] being Cells and inputs[1] StepCount: 8 * 200 * 50 = 80000 for the values
  // above.
  return 8 * m.inputs[0] * m.inputs[1];
}

// An engine with one macro loaded and handles to the three procedures of a run. Callers must keep
// the order set_inputs, main, get_outputs, because the values pass between them through the
// module's slots.
struct LoadedMacro {
  Engine engine;
  ProcedureHandle set_inputs, main, get_outputs;
  explicit LoadedMacro(const Macro& m) {
    // The handles are made while both modules are still empty, and the real code is set
    // afterwards, so a handle has to find its procedure in code that arrives later.
    engine.SetCode("");
    engine.SetHiddenCode("");
    set_inputs = engine.MakeProcedureHandle("Public Sub SetInputs(inputs() as Double)");
    get_outputs = engine.MakeProcedureHandle("Public Sub GetOutputs(outputs() as Double)");
    main = engine.MakeProcedureHandle("Public Sub Main()");
    engine.SetCode(m.visible);
    engine.SetHiddenCode(m.hidden.c_str());
    engine.SetLoadComplete(true);
    // A macro that fails to compile ends the whole process with its first diagnostic, since
    // timings of a broken program would mean nothing.
    if (!engine.IsSyntaxOK()) {
      std::fprintf(stderr, "%s does not compile: %s\n", m.name,
                   engine.Diagnostics()[0].message.c_str());
      std::exit(1);
    }
  }
};

void EngineRun(benchmark::State& state, const Macro* m) {
  // Loading happens before the loop, so it stays out of the measured time; the three calls and
  // their transfers are inside it.
  LoadedMacro p(*m);
  std::vector<double> in = m->inputs, out(m->outputs);
  for (auto _ : state) {
    p.set_inputs.Call(in);
    p.main.Call();
    p.get_outputs.Call(out);
    benchmark::DoNotOptimize(out.data());
  }
  // The first output is shown beside the time, so the Native, Basic and Lua rows of one macro can
  // be compared for equal results.
  state.counters["out1"] = out[0];
}

// Native C++: the limit.
void NativeM1(const double* x, double* y) {
  const double pi = 3.14159265358979;
  // With M1's inputs this is 998.2 * 9.80665 * 0.05 * 30 / 0.72 / 1000, about 20.39. The next line
  // builds on it and gives about 134.3.
  y[0] = x[2] * 9.80665 * x[0] * x[1] / x[3] / 1000;
  y[1] = y[0] * 1000 / (2 * pi * 1450 / 60);
}
void NativeM2(const double* x, double* y) {
  double v = 8;
  // Fixed-point iteration on v = 1 / sqrt(y[0]), starting at 8. Dividing by log(10) turns the
  // natural logarithm into base 10. The count is fixed at 50 with no convergence test, so the work
  // doesn't depend on the inputs.
  for (int i = 1; i <= 50; ++i) v = -2 * std::log(x[1] / 3.7 + 2.51 * v / x[0]) / std::log(10.0);
  y[0] = 1 / (v * v);
}
double F(double x) {
  return x * x * std::exp(-x);
}
void NativeM3(const double* x, double* y) {
  // Trapezoidal rule: the two end points count half and the interior ones fully. For inputs 0, 5,
  // 1000 the width h is 0.005, the loop adds 999 interior points and the result is near 1.751.
  double h = (x[1] - x[0]) / x[2], s = (F(x[0]) + F(x[1])) / 2;
  for (long i = 1; i <= static_cast<long>(x[2]) - 1; ++i) s += F(x[0] + static_cast<double>(i) * h);
  y[0] = s * h;
}
// The tests rely on their order, each assuming the earlier ones failed: 4 is neither below 0 nor
// below 1 but is below 10, so it gives sqrt(4) + 1 = 3.
double Branch(double v) {
  if (v < 0) return -v;
  if (v < 1) return v * v;
  if (v < 10) return std::sqrt(v) + 1;
  return std::log(v) + 3;
}
void NativeM4(const double* x, double* y) {
  // Assigns every y afresh, including y[7], before the next loop adds to it. Without that the sum
  // would grow from one iteration to the next, as the buffer is reused.
  for (int i = 0; i < 8; ++i) y[i] = Branch(x[i]);
  // y[7] ends as the sum of all eight branch values, its own included, about 26.98 for M4's
  // inputs.
  for (int i = 0; i < 7; ++i) y[7] += y[i];
}

// Column-major like the engine's arrays, so that both walk memory the same way.
void NativeGauss(const double* in, double* y) {
  const int n = static_cast<int>(in[0]);
  std::vector<double> a(static_cast<size_t>(n * n)), b(static_cast<size_t>(n)),
      x(static_cast<size_t>(n));
  std::vector<int> perm(static_cast<size_t>(n));
  // Element (i, j) lies at i + j * n, so stepping i walks adjacent memory and stepping j jumps n
  // elements.
  auto at = [&](int i, int j) -> double& { return a[static_cast<size_t>(i + j * n)]; };
  long r = static_cast<long>(in[1]);
  for (int i = 0; i < n; ++i) {
    perm[static_cast<size_t>(i)] = i + 1;
    double s = 0;
    for (int j = 0; j < n; ++j) {
      // The sequence must match the macro's, or the systems differ. Seed 7 gives 7 * 1103 + 12345
      // = 20066, so the first element is 20066 / 65536 - 0.5, about -0.194. With r below 65536 the
      // product stays under 73 million, which fits 32 bits.
      r = (r * 1103 + 12345) % 65536;
      at(i, j) = static_cast<double>(r) / 65536 - 0.5;
      // The right-hand side is the row times the vector 1..n, so the exact solution is x[j] = j +
      // 1 and the error can be measured at the end.
      s += at(i, j) * (j + 1);
    }
    b[static_cast<size_t>(i)] = s;
  }
  for (int k = 0; k < n - 1; ++k) {
    int p = k;
    double big = std::fabs(at(k, k));
    // Takes the row with the largest magnitude in column k as pivot. The strict comparison keeps
    // the earliest row on a tie, as the macros do.
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(at(i, k)) > big) big = std::fabs(at(i, k)), p = i;
    if (p != k) {
      // Whole rows are swapped, including the columns already eliminated, which matches the Basic
      // macro's loop from 1 to n.
      for (int j = 0; j < n; ++j) std::swap(at(k, j), at(p, j));
      std::swap(b[static_cast<size_t>(k)], b[static_cast<size_t>(p)]);
      std::swap(perm[static_cast<size_t>(k)], perm[static_cast<size_t>(p)]);
    }
    for (int i = k + 1; i < n; ++i) {
      // The factor is kept in a local because the inner loop starts at column k and overwrites
      // at(i, k) in its first step.
      double f = at(i, k) / at(k, k);
      for (int j = k; j < n; ++j) at(i, j) -= f * at(k, j);
      b[static_cast<size_t>(i)] -= f * b[static_cast<size_t>(k)];
    }
  }
  // Back substitution runs upwards from the last row, since x[i] needs every x[j] with j > i to be
  // known.
  for (int i = n - 1; i >= 0; --i) {
    double s = b[static_cast<size_t>(i)];
    for (int j = i + 1; j < n; ++j) s -= at(i, j) * x[static_cast<size_t>(j)];
    x[static_cast<size_t>(i)] = s / at(i, i);
  }
  double s = 0;
  for (int i = 0; i < n; ++i) s += std::fabs(x[static_cast<size_t>(i)] - (i + 1));
  y[0] = x[static_cast<size_t>(n - 1)];
  // The perm terms cancel, apart from rounding: the sum is evaluated from left to right, so a tiny
  // s is rounded to the precision of perm[0]. The macros use the same expression.
  y[1] = s + perm[0] - perm[0];
}
void NativeHeat(const double* in, double* y) {
  const int n = static_cast<int>(in[0]), steps = static_cast<int>(in[1]);
  // kc[0] is padding, so material numbers 1 to 3 index the table directly, as in the Basic code.
  const double ratio = in[2], kc[] = {0, 1, 0.5, 0.25};
  // The two extra elements are the fixed ends 0 and n + 1. The vectors start at zero, so the far
  // end stays at 0 while element 0 is set to 100 below.
  std::vector<double> u(static_cast<size_t>(n + 2)), un(static_cast<size_t>(n + 2));
  std::vector<int> mat(static_cast<size_t>(n + 1));
  for (int i = 1; i <= n; ++i) mat[static_cast<size_t>(i)] = 1 + (i / 20) % 3;
  u[0] = un[0] = 100;
  for (int s = 0; s < steps; ++s) {
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i)
      un[i] = u[i] + ratio * kc[mat[i]] * (u[i - 1] - 2 * u[i] + u[i + 1]);
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) u[i] = un[i];
  }
  double total = 0;
  for (size_t i = 1; i <= static_cast<size_t>(n); ++i) total += u[i];
  // The total comes first and the middle cell second, the order in which M6 names its outputs Heat
  // and Centre.
  y[0] = total;
  y[1] = u[static_cast<size_t>(n / 2)];
}

void NativeRun(benchmark::State& state, const Macro* m) {
  // Indexed by the macro's position in kMacros. NativeM1 appears twice because M1_ConstIndex does
  // the same arithmetic and differs only in its transfer procedures. The assertion below catches a
  // missing entry but not a wrong order.
  void (*fns[])(const double*, double*) = {NativeM1, NativeM2,    NativeM3,  NativeM4,
                                           NativeM1, NativeGauss, NativeHeat};
  static_assert(std::size(fns) == kMacroCount);
  // The subtraction is valid only for a pointer into kMacros itself; a copy of a Macro must not be
  // passed.
  auto fn = fns[m - kMacros];
  std::vector<double> in = m->inputs, out(m->outputs);
  for (auto _ : state) {
    // Lets the input buffer escape, and together with ClobberMemory makes the compiler assume its
    // contents may have changed. Otherwise it could compute the result once and move the work out
    // of the loop.
    benchmark::DoNotOptimize(in.data());
    fn(in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["out1"] = out[0];
}

#if ZUV_BENCH_LUA
// Sources by macro position. A null entry makes LuaRun fall back to the first source, as for
// M1_ConstIndex, whose difference exists only in Basic.
const char* const kLua[] = {
    "function main()\n"
    "  local Pi = 3.14159265358979\n"
    "  Power = Density * 9.80665 * Flow * Head / Efficiency / 1000\n"
    "  Torque = Power * 1000 / (2 * Pi * 1450 / 60)\n"
    "end\n",
    "function main()\n"
    "  local y = 8\n"
    "  for i = 1, 50 do\n"
    "    y = -2 * math.log(RelRough / 3.7 + 2.51 * y / Re) / math.log(10)\n"
    "  end\n"
    "  Friction = 1 / (y * y)\n"
    "end\n",
    "function F(x) return x * x * math.exp(-x) end\n"
    "function main()\n"
    "  local h = (B - A) / N\n"
    "  local s = (F(A) + F(B)) / 2\n"
    "  for i = 1, N - 1 do s = s + F(A + i * h) end\n"
    "  Area = s * h\n"
    "end\n",
    "local function branch(x)\n"
    "  if x < 0 then return -x elseif x < 1 then return x * x\n"
    "  elseif x < 10 then return math.sqrt(x) + 1 else return math.log(x) + 3 end\n"
    "end\n"
    "function main()\n"
    "  Y1 = branch(X1) Y2 = branch(X2) Y3 = branch(X3) Y4 = branch(X4)\n"
    "  Y5 = branch(X5) Y6 = branch(X6) Y7 = branch(X7) Y8 = branch(X8)\n"
    "  Y8 = Y8 + Y1 + Y2 + Y3 + Y4 + Y5 + Y6 + Y7\n"
    "end\n",
    nullptr,  // M1's
    zuv::bench::kGaussLua,
    zuv::bench::kHeatLua,
};
// Global names by macro position, inputs first and then outputs, in the order of the macro's value
// arrays. LuaRun finds output i at in.size() + i: for M6 that is index 3, Heat.
const std::vector<std::vector<const char*>> kLuaNames = {
    {"Flow", "Head", "Density", "Efficiency", "Power", "Torque"},
    {"Re", "RelRough", "Friction"},
    {"A", "B", "N", "Area"},
    {"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7",
     "Y8"},
    {"Flow", "Head", "Density", "Efficiency", "Power", "Torque"},
    {"Size", "Seed", "XLast", "Residual"},
    {"Cells", "StepCount", "Ratio", "Heat", "Centre"},
};

void LuaRun(benchmark::State& state, const Macro* m) {
  size_t k = static_cast<size_t>(m - kMacros);
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // Running the chunk once only defines main and its helpers, so parsing isn't part of the
  // measured time.
  if (luaL_dostring(L, kLua[k] ? kLua[k] : kLua[0]) != LUA_OK) {
    std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
    std::exit(1);
  }
  const auto& names = kLuaNames[k];
  std::vector<double> in = m->inputs, out(m->outputs);
  for (auto _ : state) {
    for (size_t i = 0; i < in.size(); ++i) {
      // Inputs arrive as Lua floats. The array sources therefore apply math.floor to sizes and
      // counts, to index and loop with integers.
      lua_pushnumber(L, in[i]);
      lua_setglobal(L, names[i]);
    }
    lua_getglobal(L, "main");
    lua_call(L, 0, 0);
    for (size_t i = 0; i < out.size(); ++i) {
      // Reading the results back belongs to the timed work, as GetOutputs does in the engine's
      // run.
      lua_getglobal(L, names[in.size() + i]);
      out[i] = lua_tonumber(L, -1);
      lua_pop(L, 1);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["out1"] = out[0];
  lua_close(L);
}
#endif

// Compiling the visible and hidden code of a program with three variables.
void Compile3Var(benchmark::State& state) {
  const char* visible =
      "Option Explicit\r\nPublic Sub Main()\r\n'You have defined the following variables:\r\n"
      "'   Input: \tFlow\r\n'   Output: \tRate\r\n'   Local: \tScale\r\n'\r\n"
      "'-------------ADD YOUR CODE BELOW THIS LINE-----------------\r\n"
      "Scale = 2\r\nRate = Flow * Scale\r\n"
      "'---------------------AND ABOVE THIS LINE-------------------\r\nEnd Sub\r\n"
      "'-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------\r\n"
      "'---------------------AND ABOVE THIS SUBS LINE-------------------";
  std::string hidden =
      "Private dblFlow As Double\r\nPrivate dblRate As Double\r\n"
      "Private dblScale As Double\r\n\r\n";
  for (const char* n : {"Flow", "Rate", "Scale"}) {
    std::string v = n;
    hidden += "Public Property Get " + v + "() As Double\r\n" + v + " = dbl" + v +
              "\r\nEnd Property\r\n\r\nPublic Property Let " + v + "(NewValue As Double)\r\ndbl" +
              v + " = NewValue\r\nEnd Property\r\n\r\n" + "Public Function Get" + v +
              "() As Double\r\nGet" + v + " = dbl" + v + "\r\nEnd Function\r\n\r\nPublic Sub Let" +
              v + "(NewValue As Double)\r\ndbl" + v + " = NewValue\r\nEnd Sub\r\n\r\n";
  }
  // The transfers carry only Flow in and Rate out; Scale is a local of the program and gets
  // accessors but no array element.
  hidden +=
      "Public Sub SetInputs(inputs() As Double)\r\nDim morvik37 as Long\r\nmorvik37 = 1\r\n"
      "dblFlow = inputs(morvik37)\r\nmorvik37 = morvik37 + 1\r\nEnd Sub\r\n"
      "Public Sub GetOutputs(outputs() As Double)\r\nDim morvik37 as Long\r\nmorvik37 = 1\r\n"
      "outputs(morvik37) = dblRate\r\nmorvik37 = morvik37 + 1\r\nEnd Sub\r\n";
  for (auto _ : state) {
    // A new engine for each iteration, so the figure covers its construction, both modules, the
    // syntax check and its destruction.
    Engine e;
    e.SetCode(visible);
    e.SetHiddenCode(hidden);
    bool ok = e.IsSyntaxOK();
    benchmark::DoNotOptimize(ok);
  }
}

// A module of `lines` lines in procedures of ten, as a large macro library has them.
std::string ModuleOfLines(int64_t lines) {
  std::string code = "Option Explicit\r\nPrivate total As Double\r\n";
  // Each procedure is exactly ten lines, so 10000 gives Step0 to Step999, and the two header lines
  // come on top. A count that isn't a multiple of ten is rounded up to a whole procedure.
  for (int64_t p = 0; p * 10 < lines; ++p) {
    std::string n = std::to_string(p);
    code += "Public Function Step" + n + "(x As Double) As Double\r\n" +
            "Dim a As Double, i As Long\r\na = x * " + n + " + 1\r\n" + "For i = 1 To 3\r\n" +
            "  a = a + Sqr(a) / (i + " + n + ")\r\nNext i\r\n" + "If a > 100 Then a = a / 2\r\n" +
            "total = total + a\r\nStep" + n + " = a\r\nEnd Function\r\n";
  }
  return code;
}

// Compiling grows linearly with the module: the time per line stays the same.
void CompileLines(benchmark::State& state) {
  const std::string code = ModuleOfLines(state.range(0));
  for (auto _ : state) {
    Engine e;
    e.SetCode(code.c_str());
    e.SetHiddenCode("");
    bool ok = e.IsSyntaxOK();
    if (!ok) state.SkipWithError("does not compile");
    benchmark::DoNotOptimize(ok);
  }
  // The value is the total of lines compiled. kIsRate divides it by the time and kInvert turns
  // lines per second into seconds per line, which the console prints with its own prefix.
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Heap allocations of one run (SetInputs, Main, GetOutputs) once the engine is warm.
double AllocationsPerRun(const Macro& m) {
  LoadedMacro p(m);
  std::vector<double> in = m.inputs, out(m.outputs);
  auto run = [&] {
    p.set_inputs.Call(in);
    p.main.Call();
    p.get_outputs.Call(out);
  };
  // One uncounted run first, so that whatever the engine allocates once on its first call doesn't
  // enter the average. The vectors are built earlier for the same reason.
  run();
  size_t before = g_allocations;
  for (int i = 0; i < 100; ++i) run();
  // The mean of 100 runs, so an allocation made in every second run shows as 0.50.
  return static_cast<double>(g_allocations - before) / 100.0;
}

// Heap held by an engine with a 200-line program loaded and compiled.
size_t LoadedProgramBytes() {
  std::string visible = "Option Explicit\r\nPublic Sub Main()\r\nDim a As Double, b As Double\r\n";
  // 196 generated lines, three before them and End Sub after them make the 200.
  for (int i = 0; i < 196; ++i)
    visible += "a = a + Sqr(b * " + std::to_string(i) + " + 1) / 3: b = b + a\r\n";
  visible += "End Sub\r\n";
  // Measured after the source text is built, so that the string itself isn't charged to the
  // engine.
  size_t before = LiveBytes();
  auto* e = new Engine;
  e->SetCode(visible);
  e->SetHiddenCode("");
  e->SetLoadComplete(true);
  bool ok = e->IsSyntaxOK();
  ProcedureHandle main = e->MakeProcedureHandle("Public Sub Main()");
  // Main runs once before the second reading, so memory the engine takes only on execution is
  // included.
  main.Call();
  size_t bytes = LiveBytes() - before;
  delete e;
  return ok ? bytes : 0;
}

// Prints as the console reporter does and also keeps one time per benchmark name for the tables in
// main. Only benchmarks that define a "min" statistic are recorded, so CompileLines is printed but
// not kept.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The fastest repetition: the least disturbed by other work on the machine.
    for (const Run& r : runs)
      if (r.aggregate_name == "min") times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Times are in the unit of the benchmark: nanoseconds by default, microseconds for Compile3Var.
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // Captures nothing, so it converts to the plain function pointer that ComputeStatistics takes.
  auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  auto repeat = [&](benchmark::internal::Benchmark* b) {
    // Many short repetitions: on a shared machine the fastest of them is the least disturbed.
    b->Repetitions(10)->MinTime(0.2)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
  };
  for (const Macro& m : kMacros) {
    // The prefix and the macro name together form the key under which the reporter stores the time
    // and the tables below look it up. &m points into kMacros, as the index arithmetic in
    // NativeRun and LuaRun requires.
    repeat(benchmark::RegisterBenchmark((std::string("Native/") + m.name).c_str(), NativeRun, &m));
    repeat(benchmark::RegisterBenchmark((std::string("Basic/") + m.name).c_str(), EngineRun, &m));
#if ZUV_BENCH_LUA
    repeat(benchmark::RegisterBenchmark((std::string("Lua/") + m.name).c_str(), LuaRun, &m));
#endif
  }
  repeat(benchmark::RegisterBenchmark("Compile3Var", Compile3Var)->Unit(benchmark::kMicrosecond));
  benchmark::RegisterBenchmark("CompileLines", CompileLines)
      ->Arg(10000)
      ->Arg(30000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(3)
      ->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // Highest allowed basic/lua ratio by macro position. With 0.25, a Basic time of 20 ns against
  // 100 ns in Lua gives 0.2 and is met.
  const double limits[] = {0.25, 1.0 / 3, 1.0 / 3, 1.0 / 3, 0.25, 0.5, 0.5};
  static_assert(std::size(limits) == kMacroCount);
  std::printf("\n%-14s %12s %12s %12s %8s\n", "macro", "basic/native", "lua/native", "basic/lua",
              "target");
  for (size_t i = 0; i < kMacroCount; ++i) {
    std::string n = kMacros[i].name;
    double native = reporter.times["Native/" + n], basic = reporter.times["Basic/" + n];
    double lua = reporter.times.count("Lua/" + n) ? reporter.times["Lua/" + n] : 0;
    // A benchmark left out by a command-line filter has no entry, and the map lookup then yields
    // 0. The row is skipped rather than divided by zero.
    if (native <= 0 || basic <= 0) continue;
    std::printf("%-14s %12.1f %12.1f %12.3f %8.3f %s\n", n.c_str(), basic / native,
                lua > 0 ? lua / native : 0.0, lua > 0 ? basic / lua : 0.0, limits[i],
                lua > 0 ? (basic / lua <= limits[i] ? "met" : "MISSED") : "(no Lua)");
  }
  {
    // M6 must stay the last entry of kMacros, because it is picked here by position.
    const Macro& heat = kMacros[kMacroCount - 1];
    double n = reporter.times["Native/" + std::string(heat.name)];
    double b = reporter.times["Basic/" + std::string(heat.name)];
    // The stored times are nanoseconds per run, so dividing by 80000 accesses gives nanoseconds
    // per access: 240000 ns would print as 3.00.
    double accesses = HeatElementAccesses(heat);
    std::printf("M6 per element access: basic %.2f ns, native %.2f ns, ratio %.1f (target 3)\n",
                b / accesses, n / accesses, n > 0 ? b / n : 0.0);
  }
  if (reporter.times.count("Compile3Var")) {
    double us = reporter.times["Compile3Var"];
    std::printf("compile 3-variable program: %.1f us (target 100 us) %s\n", us,
                us <= 100 ? "met" : "MISSED");
  }
  // Measured directly and not through the benchmark library, so these figures appear whatever
  // filter was given.
  for (const Macro& m : kMacros)
    std::printf("%s: %.2f heap allocations per run in steady state\n", m.name,
                AllocationsPerRun(m));
  size_t bytes = LoadedProgramBytes();
  std::printf("loaded 200-line program: %.1f KB (target 256 KB) %s\n",
              static_cast<double>(bytes) / 1024.0, bytes <= 256 * 1024 ? "met" : "MISSED");
  return 0;
}
