// Program-level run cost: the four benchmark macros run as stored programs through
// CalcProgram.Run (Value writes, Run, Value reads), beside the same generated code called through
// the engine's handles, Lua 5.4 and native C++ in the same run. Also the cost of Item on a folder
// of 10,000 program files and the memory of 1,000 loaded programs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/hidden_code.h"
#include "zuvbasic/engine.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

#ifdef ZUV_BENCH_HAVE_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace zuv {
namespace {

namespace fs = std::filesystem;

// The entries of inputs pair by position with the variables of type 0, in their order; type 1
// marks an output. The runs index inputs by that position, so it needs one number for each type 0
// variable. The Lua text must compute the same results as body and subs, or the ratios compare
// different work.
struct Macro {
  std::string name;
  std::vector<GeneratedVariable> variables;
  std::string body;
  std::string subs;
  std::vector<double> inputs;
  std::string lua;  // defines function run(); inputs and outputs are globals
};

// Writes eight Select Case blocks, one for each X and Y pair. With the inputs given in Macros, X1
// = -2 gives Y1 = 2, X2 = 0.5 gives 0.25, X3 = 4 gives 3 and X4 = 50 gives Log(50) + 3, about
// 6.91.
std::string BranchyBody() {
  std::string body;
  for (int i = 1; i <= 8; ++i) {
    const std::string x = "X" + std::to_string(i);
    const std::string y = "Y" + std::to_string(i);
    body += "Select Case " + x + "\r\nCase Is < 0\r\n" + y + " = -" + x + "\r\nCase Is < 1\r\n" +
            y + " = " + x + " * " + x + "\r\nCase Is < 10\r\n" + y + " = Sqr(" + x +
            ") + 1\r\nCase Else\r\n" + y + " = Log(" + x + ") + 3\r\nEnd Select\r\n";
  }
  // The sum comes after all eight blocks because it needs every Y; with the inputs in Macros, Y8
  // ends at about 28.81.
  return body + "Y8 = Y8 + Y1 + Y2 + Y3 + Y4 + Y5 + Y6 + Y7\r\n";
}

// Log and sqrt are cached as locals of the script, so a run does not look them up in the math
// table. Each block declares x again, which shadows the one before it.
std::string BranchyLua() {
  std::string lua = "local log, sqrt = math.log, math.sqrt\nfunction run()\n";
  for (int i = 1; i <= 8; ++i) {
    const std::string x = "X" + std::to_string(i);
    const std::string y = "Y" + std::to_string(i);
    lua += "local x = " + x + "\nif x < 0 then " + y + " = -x elseif x < 1 then " + y +
           " = x * x elseif x < 10 then " + y + " = sqrt(x) + 1 else " + y + " = log(x) + 3 end\n";
  }
  return lua + "Y8 = Y8 + Y1 + Y2 + Y3 + Y4 + Y5 + Y6 + Y7\nend\n";
}

// A macro added here also needs its own branch in NativeRun, which picks the work by name and
// treats an unknown name as Branchy. PumpPower has to stay first if the memory report is to keep
// describing it, as main takes macros[0].
std::vector<Macro> Macros() {
  std::vector<Macro> macros;
  // Straight arithmetic with no loop or branch, so the cost of getting values in and out weighs
  // most here. The inputs give a Power of about 20.97 and a Torque of about 138.1.
  macros.push_back(
      {"PumpPower",
       {{"Flow", 0}, {"Head", 0}, {"Density", 0}, {"Efficiency", 0}, {"Power", 1}, {"Torque", 1}},
       "Const Pi = 3.14159265358979\r\n"
       "Power = Density * 9.80665 * Flow * Head / Efficiency / 1000\r\n"
       "Torque = Power * 1000 / (2 * Pi * 1450 / 60)\r\n",
       "",
       {0.05, 30, 998, 0.7},
       "function run()\nPower = Density * 9.80665 * Flow * Head / Efficiency / 1000\n"
       "Torque = Power * 1000 / (2 * 3.14159265358979 * 1450 / 60)\nend\n"});
  // Solves for y = 1 / Sqr(Friction) by feeding y back into the formula. The loop makes 50 passes
  // with no convergence test, so each run does the same work. Dividing by Log(10) turns the
  // natural logarithm into the common one; these inputs give a Friction of about 0.0185.
  macros.push_back({"Colebrook",
                    {{"Re", 0}, {"RelRough", 0}, {"Friction", 1}},
                    "Dim y As Double\r\nDim i As Long\r\ny = 8\r\nFor i = 1 To 50\r\n"
                    "y = -2 * Log(RelRough / 3.7 + 2.51 * y / Re) / Log(10)\r\nNext i\r\n"
                    "Friction = 1 / (y * y)\r\n",
                    "",
                    {1e5, 1e-4},
                    "local log = math.log\nfunction run()\nlocal y = 8\nfor i = 1, 50 do\n"
                    "y = -2 * log(RelRough / 3.7 + 2.51 * y / Re) / log(10)\nend\n"
                    "Friction = 1 / (y * y)\nend\n"});
  // Trapezoid rule whose cost is mostly calls to a user function. With N = 100 the step is 0.05
  // and F is called 101 times, twice for the ends and 99 times in the loop; the Area is about
  // 1.75.
  macros.push_back(
      {"Integrate",
       {{"A", 0}, {"B", 0}, {"N", 0}, {"Area", 1}},
       "Dim h As Double\r\nDim s As Double\r\nDim i As Long\r\nDim steps As Long\r\n"
       "steps = N\r\nh = (B - A) / steps\r\ns = (F(A) + F(B)) / 2\r\nFor i = 1 To steps - 1\r\n"
       "s = s + F(A + i * h)\r\nNext i\r\nArea = s * h\r\n",
       "Function F(x As Double) As Double\r\nF = x * x * Exp(-x)\r\nEnd Function\r\n",
       {0, 5, 100},
       "local exp = math.exp\nlocal function F(x) return x * x * exp(-x) end\n"
       "function run()\nlocal n = math.floor(N)\nlocal h = (B - A) / n\n"
       "local s = (F(A) + F(B)) / 2\nfor i = 1, n - 1 do s = s + F(A + i * h) end\n"
       "Area = s * h\nend\n"});
  // The eight inputs reach all four cases: -2 the first, 0.5 and 0.1 the second, 4, 9 and 3 the
  // third, 50 and 1e3 the last.
  Macro branchy{"Branchy", {}, BranchyBody(), "", {-2, 0.5, 4, 50, 0.1, 9, 1e3, 3}, BranchyLua()};
  for (int i = 1; i <= 8; ++i) branchy.variables.push_back({"X" + std::to_string(i), 0});
  for (int i = 1; i <= 8; ++i) branchy.variables.push_back({"Y" + std::to_string(i), 1});
  macros.push_back(branchy);
  return macros;
}

// Wraps the two parts of the macro in the markers. An end marker follows its part directly, so a
// part that is not empty must end with its own line break to keep the marker on a line of its own.
std::string StoredCode(const Macro& m) {
  return std::string(kMainBeginMarker) + "\r\n" + m.body + std::string(kMainEndMarker) + "\r\n" +
         std::string(kSubsBeginMarker) + "\r\n" + m.subs + std::string(kSubsEndMarker);
}

// A user-program folder of our own, named by a settings file of our own.
class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/zuveza-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directory(root_ / "programs");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the environment variable names it.
    std::ofstream(root_ / "tamselw.ini")
        << "[DESKTOP]\nUPFOLDER=" << (root_ / "programs").string() << "/\n";
    // The last argument replaces a value already set in the environment, which keeps the bench off
    // the user's own program folder.
    setenv("ZUVEZA_SETTINGS", (root_ / "tamselw.ini").c_str(), 1);
  }
  ~BenchFolder() {
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    fs::remove_all(root_, ignored);
  }
  fs::path Programs() const { return root_ / "programs"; }

 private:
  fs::path root_;
};

// The folder is made on the first call and removed at normal process exit. Code that uses the
// component must have called this first, since the constructor is what sets the settings variable.
BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// Saves the macro as a program through the component and loads it back from its file.
Ref<CalcProgram> StoredProgram(const Macro& m) {
  // Called for its side effect: the settings variable must be in place before the component is
  // used.
  Folder();
  // The benchmark library calls a benchmark function many times, so the program is saved only when
  // its name is not yet taken; later calls go straight to loading.
  if (MakeRef<RedovoDedediravo>()->CalcPrograms()->CheckName(m.name) == 0) {
    Ref<CalcProgram> fresh = MakeRef<RedovoDedediravo>()->CalcPrograms()->Add();
    fresh->SetName(m.name);
    for (const GeneratedVariable& v : m.variables) {
      fresh->ProgramVariables()->Add(v.name, "", "", "", "", static_cast<VariableTypes>(v.type));
    }
    fresh->SetCode(StoredCode(m));
    fresh->Save();
  }
  // The program is asked of a new root rather than kept from the one that saved it.
  Ref<CalcProgram> program = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item(m.name);
  program->CheckSyntax();
  if (!program->SyntaxOK()) std::fprintf(stderr, "%s does not pass the check\n", m.name.c_str());
  return program;
}

// Times the path a host takes. The program is loaded and its variables are looked up by name
// before the loop, so only the value writes, Run and the value reads are measured.
void ProgramRun(benchmark::State& state, const Macro& m) {
  Ref<CalcProgram> program = StoredProgram(m);
  Ref<ProgramVariables> variables = program->ProgramVariables();
  std::vector<Ref<ProgramVariable>> inputs;
  std::vector<Ref<ProgramVariable>> outputs;
  for (const GeneratedVariable& v : m.variables) {
    (v.type == 0 ? inputs : outputs).push_back(variables->Item(Variant(v.name)));
  }
  double sink = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < inputs.size(); ++i) inputs[i]->SetValue(m.inputs[i]);
    if (program->Run() != 0) state.SkipWithError("Run returned 1");
    for (const Ref<ProgramVariable>& out : outputs) sink += out->Value();
  }
  benchmark::DoNotOptimize(sink);
}

// Times the same generated module without the program object around it. Values cross as whole
// arrays through SetInputs and GetOutputs, where ProgramRun sets and reads one variable at a time.
void EngineRun(benchmark::State& state, const Macro& m) {
  GeneratedCode code = GenerateCode(StoredCode(m), m.variables);
  basic::Engine engine;
  std::map<std::string, basic::ProcedureHandle> handles;
  for (const PrototypeRow& row : code.prototypes) {
    handles[row.key] = engine.MakeProcedureHandle(row.prototype);
  }
  engine.SetCode(code.visible);
  engine.SetHiddenCode(code.hidden);
  engine.SetLoadComplete(true);
  size_t outputs = 0;
  for (const GeneratedVariable& v : m.variables) outputs += v.type == 1 ? 1 : 0;
  std::vector<double> in = m.inputs;
  std::vector<double> out(outputs);
  // The three handles are looked up once, so the loop pays for no string search. References into a
  // std::map stay valid as long as their elements exist.
  basic::ProcedureHandle& set_inputs = handles["SetInputs"];
  basic::ProcedureHandle& main = handles["Main"];
  basic::ProcedureHandle& get_outputs = handles["GetOutputs"];
  double sink = 0;
  // The try block encloses the whole loop, so a runtime error ends the measurement and no
  // iteration pays for entering a handler.
  try {
    for (auto _ : state) {
      set_inputs.Call(std::span<double>(in));
      main.Call();
      get_outputs.Call(std::span<double>(out));
      sink += out[0];
    }
  } catch (const basic::RuntimeError& e) {
    state.SkipWithError(e.Description().c_str());
  }
  benchmark::DoNotOptimize(sink);
}

#ifdef ZUV_BENCH_HAVE_LUA
void LuaRun(benchmark::State& state, const Macro& m) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  std::string script;
  // Every variable starts as a global with the value 0, ahead of the macro's own script.
  for (const GeneratedVariable& v : m.variables) script += v.name + " = 0\n";
  if (luaL_dostring(lua, (script + m.lua).c_str()) != LUA_OK) {
    // The message lives in the Lua state, so it is passed on before the state is closed.
    state.SkipWithError(lua_tostring(lua, -1));
    lua_close(lua);
    return;
  }
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  for (const GeneratedVariable& v : m.variables) (v.type == 0 ? inputs : outputs).push_back(v.name);
  double sink = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      lua_pushnumber(lua, m.inputs[i]);
      lua_setglobal(lua, inputs[i].c_str());
    }
    lua_getglobal(lua, "run");
    // The call takes no arguments and returns nothing; results come back through globals. A
    // failure leaves the loop by break, so the state is still closed below.
    if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(lua, -1));
      break;
    }
    for (const std::string& name : outputs) {
      lua_getglobal(lua, name.c_str());
      sink += lua_tonumber(lua, -1);
      // Each value read is popped again; otherwise the Lua stack would grow with every output of
      // every iteration.
      lua_pop(lua, 1);
    }
  }
  benchmark::DoNotOptimize(sink);
  lua_close(lua);
}
#endif

// The order of the tests matters, as each one relies on the earlier ones having failed: 9 fails
// the first two and gives 3 + 1 = 4.
double Branchy(double x) {
  if (x < 0) return -x;
  if (x < 1) return x * x;
  if (x < 10) return std::sqrt(x) + 1;
  return std::log(x) + 3;
}

double F(double x) {
  return x * x * std::exp(-x);
}

// The baseline in plain C++. Its formulas must stay in step with the Basic and Lua texts in
// Macros.
void NativeRun(benchmark::State& state, const Macro& m) {
  std::vector<double> in = m.inputs;
  double out[8] = {};
  for (auto _ : state) {
    // Makes the compiler assume that the inputs may have changed, so it cannot compute the result
    // once and move the work out of the loop.
    benchmark::DoNotOptimize(in.data());
    if (m.name == "PumpPower") {
      out[0] = in[2] * 9.80665 * in[0] * in[1] / in[3] / 1000;
      out[1] = out[0] * 1000 / (2 * 3.14159265358979 * 1450 / 60);
    } else if (m.name == "Colebrook") {
      double y = 8;
      for (int i = 0; i < 50; ++i) y = -2 * std::log(in[1] / 3.7 + 2.51 * y / in[0]) / std::log(10);
      out[0] = 1 / (y * y);
    } else if (m.name == "Integrate") {
      const long n = static_cast<long>(in[2]);
      const double h = (in[1] - in[0]) / static_cast<double>(n);
      double s = (F(in[0]) + F(in[1])) / 2;
      for (long i = 1; i < n; ++i) s += F(in[0] + static_cast<double>(i) * h);
      out[0] = s * h;
    } else {
      // The last branch serves every name not matched above and reads eight inputs. The first
      // seven results are stored and summed in one expression, then the eighth is added to that
      // sum, as the macro's closing line does.
      double sum = 0;
      for (int i = 0; i < 7; ++i) sum += out[i] = Branchy(in[static_cast<size_t>(i)]);
      out[7] = Branchy(in[7]) + sum;
    }
    benchmark::DoNotOptimize(out);
  }
}

// Item on a folder of 10,000 program files: the collection lists the folder once, then one
// program is loaded from its file.
void EnsureBulkPrograms() {
  static bool filled = false;
  if (filled) return;
  for (int i = 0; i < 10000; ++i) {
    const std::string name = "Bulk" + std::to_string(i);
    // The files are written directly rather than through Save. Binary mode keeps the line break in
    // the code exactly as given.
    std::ofstream(Folder().Programs() / (name + ".ucx"), std::ios::binary)
        << name << "~~0~2~A~~~~~0~B~~~~~1~B = A * 2\r\n";
  }
  filled = true;
}

// The root is made once, outside the timing; each iteration asks it for the collection and loads
// the same program. The returned reference lives until the end of the statement, so the pointer is
// valid while it is used.
void ItemOfTenThousand(benchmark::State& state) {
  EnsureBulkPrograms();
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
  for (auto _ : state) {
    Ref<CalcPrograms> programs = root->CalcPrograms();
    benchmark::DoNotOptimize(programs->Item(Variant("Bulk5000")).get());
  }
}

std::string MemoryOfLoadedPrograms() {
  EnsureBulkPrograms();
  // uordblks is the number of heap bytes in use. This reading comes before the root and collection
  // exist, so what they allocate is spread over the programs in the result.
  const size_t before = mallinfo2().uordblks;
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
  Ref<CalcPrograms> programs = root->CalcPrograms();
  // Holds a reference to each program so that all are still alive at the second reading.
  std::vector<Ref<CalcProgram>> loaded;
  for (int i = 0; i < 1000; ++i)
    loaded.push_back(programs->Item(Variant("Bulk" + std::to_string(i))));
  const size_t after = mallinfo2().uordblks;
  char line[160];
  // The total is in units of 1e6 bytes, while the share of each program is in units of 1024:
  // 5,120,000 bytes print as 5.1 MB and 5.0 KB a program.
  std::snprintf(line, sizeof line,
                "memory of 1,000 loaded programs (2 variables each): %.1f MB, %.1f KB a program\n",
                static_cast<double>(after - before) / 1e6,
                static_cast<double>(after - before) / 1000 / 1024);
  return line;
}

// A macro of 20 variables (12 in, 8 out), for the memory figure of a larger program.
Macro TwentyVariables() {
  // There is no Lua text, as this macro is only used for memory figures. Input i has the value i,
  // so Out1 = 1 * 5 + 1 = 6 and Out8 = 8 * 12 + 8 = 104; the two factors together use all twelve
  // inputs.
  Macro m{"Twenty", {}, "", "", {}, ""};
  for (int i = 1; i <= 12; ++i) {
    m.variables.push_back({"In" + std::to_string(i), 0});
    m.inputs.push_back(i);
  }
  for (int i = 1; i <= 8; ++i) {
    m.variables.push_back({"Out" + std::to_string(i), 1});
    m.body += "Out" + std::to_string(i) + " = In" + std::to_string(i) + " * In" +
              std::to_string(i + 4) + " + " + std::to_string(i) + "\r\n";
  }
  return m;
}

// The same visible code without the generated code: the variables are plain module Doubles.
size_t BareModuleBytes(const Macro& m) {
  const GeneratedCode code = GenerateCode(StoredCode(m), m.variables);
  std::string declarations;
  for (const GeneratedVariable& v : m.variables)
    declarations += "Private " + v.name + " As Double\r\n";
  // The inputs are set by the code itself, so that the run sees the same numbers.
  std::string assignments;
  // Advances only on variables of type 0, which keeps the inputs in step with their names.
  // std::to_string writes six decimals, so 0.05 becomes 0.050000.
  size_t input = 0;
  for (const GeneratedVariable& v : m.variables)
    if (v.type == 0) assignments += v.name + " = " + std::to_string(m.inputs[input++]) + "\r\n";
  std::string visible = code.visible;
  const size_t body = visible.find(kMainBeginMarker);
  // The assignments go right after the line of the begin marker, inside Main. This and the next
  // insertion need the generated text to contain the marker and the exact Main header.
  visible.insert(visible.find("\r\n", body) + 2, assignments);
  visible.insert(visible.find("Public Sub Main()"), declarations);
  // Read after the texts are built, so the strings do not count towards the module.
  const size_t before = mallinfo2().uordblks;
  basic::Engine engine;
  basic::ProcedureHandle main = engine.MakeProcedureHandle("Public Sub Main()");
  engine.SetCode(visible);
  engine.SetHiddenCode("");
  engine.SetLoadComplete(true);
  if (!engine.IsSyntaxOK()) std::fprintf(stderr, "bare %s does not compile\n", m.name.c_str());
  main.Call();
  // The engine and its handle are destroyed only after this expression is evaluated, so the figure
  // still includes them.
  return mallinfo2().uordblks - before;
}

// The generated module alone in an engine, with a handle for every prototype row (as a host that
// calls the accessors makes them), run once as a program run does.
size_t GeneratedModuleBytes(const Macro& m) {
  const GeneratedCode code = GenerateCode(StoredCode(m), m.variables);
  std::vector<double> in = m.inputs;
  // Everything that is not an input is an output, so PumpPower with 6 variables and 4 inputs gets
  // 2 elements.
  std::vector<double> out(m.variables.size() - in.size());
  const size_t before = mallinfo2().uordblks;
  basic::Engine engine;
  std::map<std::string, basic::ProcedureHandle> handles;
  for (const PrototypeRow& row : code.prototypes)
    handles[row.key] = engine.MakeProcedureHandle(row.prototype);
  engine.SetCode(code.visible);
  engine.SetHiddenCode(code.hidden);
  engine.SetLoadComplete(true);
  handles["SetInputs"].Call(std::span<double>(in));
  handles["Main"].Call();
  handles["GetOutputs"].Call(std::span<double>(out));
  return mallinfo2().uordblks - before;
}

// One stored program loaded through Item, checked and run once, with the inputs set and the
// outputs read: everything the loaded program holds on the heap.
size_t StoredProgramBytes(const Macro& m) {
  StoredProgram(m);  // saved once, outside the figure
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
  Ref<CalcPrograms> programs = root->CalcPrograms();
  // The root and collection already exist here, unlike in MemoryOfLoadedPrograms, so creating them
  // is not charged to the program.
  const size_t before = mallinfo2().uordblks;
  size_t bytes = 0;
  {
    Ref<CalcProgram> program = programs->Item(Variant(m.name));
    program->CheckSyntax();
    Ref<ProgramVariables> variables = program->ProgramVariables();
    size_t input = 0;
    for (const GeneratedVariable& v : m.variables)
      if (v.type == 0) variables->Item(Variant(v.name))->SetValue(m.inputs[input++]);
    if (program->Run() != 0) std::fprintf(stderr, "%s does not run\n", m.name.c_str());
    double sink = 0;
    for (const GeneratedVariable& v : m.variables)
      sink += variables->Item(Variant(v.name))->Value();
    benchmark::DoNotOptimize(sink);
    // Must be read inside the block, while the program and its variables are still referenced.
    bytes = mallinfo2().uordblks - before;
  }
  return bytes;
}

std::string MemoryOfOneProgram(const Macro& m) {
  // The first load in a process also sets up what every later one shares (settings, folder,
  // watchdog, the allocator's own caches): that is not the program's.
  StoredProgramBytes(m);
  const size_t stored = StoredProgramBytes(m);
  const size_t generated = GeneratedModuleBytes(m);
  const size_t bare = BareModuleBytes(m);
  char line[256];
  std::snprintf(
      line, sizeof line,
      "memory of %s (%zu variables) loaded, checked and run: %.1f KB; its generated module in an "
      "engine %.1f KB; bare module %.1f KB\n",
      m.name.c_str(), m.variables.size(), static_cast<double>(stored) / 1024,
      static_cast<double>(generated) / 1024, static_cast<double>(bare) / 1024);
  return line;
}

// Collects each benchmark's time per iteration for the ratio table: the fastest repetition, as
// the machine's other load only ever adds time, or the median when only aggregates are
// reported. Aggregates keep the benchmark's function name and add their own.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Failed runs and runs without iterations have no usable time and would spoil the minimum.
      if (run.error_occurred || run.iterations == 0) continue;
      const bool repetition = run.run_type == Run::RT_Iteration;
      if (!repetition && run.aggregate_name != "median") continue;
      const double time = run.GetAdjustedRealTime();
      // The first time seen for a name is stored as it is; later ones can only lower it.
      // Repetitions of 120, 115 and 130 leave 115, and a median that follows does not replace it.
      auto [it, fresh] = times_.emplace(run.run_name.function_name, time);
      if (!fresh && repetition && time < it->second) it->second = time;
    }
    // The base class still prints the usual console lines.
    ConsoleReporter::ReportRuns(runs);
  }
  // Returns 0 for a name that was not measured, for instance when it was filtered out; main takes
  // 0 as no time.
  double Time(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace
}  // namespace zuv

int main(int argc, char** argv) {
  using namespace zuv;
  const std::vector<Macro> macros = Macros();
  for (const Macro& m : macros) {
    benchmark::RegisterBenchmark(("Program/" + m.name).c_str(), ProgramRun, m)
        ->Repetitions(10)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark(("Engine/" + m.name).c_str(), EngineRun, m)
        ->Repetitions(10)
        ->MinTime(0.2);
#ifdef ZUV_BENCH_HAVE_LUA
    benchmark::RegisterBenchmark(("Lua/" + m.name).c_str(), LuaRun, m)
        ->Repetitions(10)
        ->MinTime(0.2);
#endif
    benchmark::RegisterBenchmark(("Native/" + m.name).c_str(), NativeRun, m)
        ->Repetitions(10)
        ->MinTime(0.2);
  }
  benchmark::RegisterBenchmark("Item/10000Files", ItemOfTenThousand)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  // Memory is measured before the runs, whose threads and caches would stay in the heap figures,
  // and one program at a time before the folder fills with the bulk programs.
  std::string memory = MemoryOfOneProgram(macros[0]);
  memory += MemoryOfOneProgram(TwentyVariables());
  memory += MemoryOfLoadedPrograms();
  // The ratios need all times in one unit, which holds because the macro benchmarks all keep the
  // default; only the Item benchmark sets its own.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf(
      "\nProgram Run path against the engine-level run of the same macro (target <= 1.5):\n");
  for (const Macro& m : macros) {
    const double program = reporter.Time("Program/" + m.name);
    const double engine = reporter.Time("Engine/" + m.name);
    const double native = reporter.Time("Native/" + m.name);
    const double lua = reporter.Time("Lua/" + m.name);
    // A missing engine or native time prints as 0, and a missing Lua time as n/a. The Lua ratio is
    // cut to four characters, not rounded, so 12.345678 prints as 12.3.
    std::printf("  %-10s program/engine %.2f  program/native %.1f  program/lua %s\n",
                m.name.c_str(), engine > 0 ? program / engine : 0.0,
                native > 0 ? program / native : 0.0,
                lua > 0 ? std::to_string(program / lua).substr(0, 4).c_str() : "n/a");
  }
  std::fputs(memory.c_str(), stdout);
  benchmark::Shutdown();
  return 0;
}
