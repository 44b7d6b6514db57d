#include "zuvbasic/engine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

#include "compile/expr_nodes.h"
#include "compile/module.h"
#include "compile/peephole.h"
#include "lex/lexer.h"
#include "lex/name_key.h"
#include "parse/parser.h"

namespace zuv::basic {
namespace {

// The procedure name in a prototype such as "Public Sub SetInputs(inputs() as Double)": the
// first word that is not a declaration keyword.
std::string ProcedureName(std::string_view prototype) {
  static const char* const kSkip[] = {"public",   "private",  "friend", "static", "sub",
                                      "function", "property", "get",    "let",    "set"};
  std::string_view head = prototype.substr(0, prototype.find('('));
  std::string last;
  size_t i = 0;
  while (i < head.size()) {
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    size_t start = i;
    while (i < head.size() && !std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (start == i) break;
    last = NameKey(head.substr(start, i - start));
    bool keyword = false;
    for (const char* k : kSkip) keyword = keyword || last == k;
    if (!keyword) return last;
  }
  return last;
}

// Host storage seen by the binding code as a variable of the caller.
struct HostDouble final : ExprOf<ExprKind::HostDouble> {
  double* p = nullptr;
  HostDouble() { type = VarType{Type::Double}; }
  Value Eval(Frame&) override { return Value(*p); }
  double EvalD(Frame&) override { return *p; }
  double* AddressD(Frame&) override { return p; }
};

struct HostValue final : ExprOf<ExprKind::HostValue> {
  Value* p = nullptr;
  HostValue() { type = VarType{Type::Double, true}; }
  Value Eval(Frame&) override { return *p; }
  Value* Address(Frame&) override { return p; }
};

enum class Shape : uint8_t { None, Double, Array, Evaluate };

}  // namespace

class EngineCore {
 public:
  // What `ready` holds while a handle is bound to no procedure, and what `live` holds while
  // the code waits for a compile: never equal to each other nor to a generation.
  static constexpr uint64_t kUnbound = 0;
  static constexpr uint64_t kStale = ~uint64_t{0};

  struct HandleEntry {
    std::string name;
    const Proc* proc = nullptr;
    // The generation while proc is set for it, else kUnbound: one compare against `live`
    // stands for every check of a bound handle.
    uint64_t ready = kUnbound;
    const TransferCopy* transfer = nullptr;  // proc's, read without going through it
    bool frameless = false;                  // proc's, likewise
    Shape shape = Shape::None;
    // `ready` while the handle is an array handle with a transfer, else kUnbound: the host's
    // transfer calls need this one compare.
    uint64_t transfer_ready = kUnbound;
    uint64_t generation = 0;
    std::vector<ArgBind> binds;
    HostDouble* host_double = nullptr;
    HostValue* host_value = nullptr;
    // The array lent to an array handle's procedure; only those handles make one, as a Value
    // is large and a host may make a handle for every accessor. On the heap, it stays put
    // when the table grows.
    std::unique_ptr<Value> array;
  };

  std::string main_code;
  std::string hidden_code;
  bool dirty = true;
  uint64_t generation = 1;
  uint64_t live = kStale;  // the generation while the code is compiled as loaded, else kStale
  std::vector<Diagnostic> diagnostics;
  std::vector<NamedObject> objects;
  std::unique_ptr<Module> module;
  Machine machine;
  std::atomic<bool> run_state{false};
  std::vector<HandleEntry> handles;

  void MarkDirty() {
    dirty = true;
    live = kStale;
  }

  void EnsureCompiled() {
    if (dirty && machine.depth == 0) [[unlikely]]
      Compile();
  }

  void Compile() {
    dirty = false;
    ++generation;
    live = generation;
    TokenList tokens;  // both texts in one list: the hidden code follows the visible
    Lex(main_code, CodePart::Visible, tokens);
    tokens.pop_back();
    Lex(hidden_code, CodePart::Hidden, tokens);
    auto fresh = std::make_unique<Module>();
    for (const NamedObject& o : objects) fresh->objects.push_back(o.object);
    diagnostics.clear();
    Parser(std::move(tokens), objects, *fresh, diagnostics).Run();
    std::stable_sort(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                       if (a.part != b.part) return a.part < b.part;
                       if (a.line != b.line) return a.line < b.line;
                       return a.column < b.column;
                     });
    // Handles are made before the code is loaded, so by now the table has all of them.
    handles.shrink_to_fit();
    for (HandleEntry& h : handles) {
      h.proc = nullptr;
      h.ready = kUnbound;
      h.transfer = nullptr;
      h.transfer_ready = kUnbound;
      h.binds.clear();
    }
    module = std::move(fresh);
    machine.module = module.get();
    machine.text_compare = module->text_compare;
    // Code that does not compile never runs: its variables are not worth setting up.
    if (diagnostics.empty())
      ResetGlobals(machine, *module);
    else
      machine.globals.clear();
  }

  // The steady state of a run is a handle already bound to the current code: kept small so
  // that it inlines into the calls, with the binding out of line.
  [[gnu::always_inline]] HandleEntry& Prepare(int32_t slot, Shape shape) {
    HandleEntry& h = handles[static_cast<size_t>(slot)];
    if (h.ready == live && h.shape == shape) [[likely]]
      return h;
    return PrepareSlow(slot, shape);
  }

  // By slot: a compile may move the handle table.
  [[gnu::noinline]] HandleEntry& PrepareSlow(int32_t slot, Shape shape) {
    EnsureCompiled();
    HandleEntry& h = handles[static_cast<size_t>(slot)];
    if (h.generation == generation && h.shape == shape && h.proc) return h;
    if (h.generation != generation || h.shape != shape || (!h.proc && diagnostics.empty())) {
      h.generation = generation;
      h.shape = shape;
      h.proc = diagnostics.empty() ? module->FindProc(h.name) : nullptr;
      h.ready = h.proc ? generation : kUnbound;
      h.transfer = h.proc ? h.proc->transfer : nullptr;
      h.frameless = h.proc && Frameless(*h.proc);
      h.transfer_ready = h.transfer && shape == Shape::Array ? h.ready : kUnbound;
      h.binds.clear();
      if (h.proc) Bind(h, shape);
    }
    if (!h.proc) Fail(ErrorNumber::SubOrFunctionNotDefined);
    return h;
  }

  static void Bind(HandleEntry& h, Shape shape) {
    const Proc& p = *h.proc;
    size_t given = (shape == Shape::Double || shape == Shape::Array) ? 1 : 0;
    if (p.MinArgs() > given ||
        (p.params.size() < given && !(p.params.size() && p.params.back().param_array)))
      Fail(ErrorNumber::WrongArgumentCount);
    if (shape == Shape::Evaluate && p.result_slot < 0) Fail(ErrorNumber::NotAnObjectProperty);
    h.binds.resize(p.params.size());
    for (ArgBind& b : h.binds) b.mode = ArgMode::Missing;
    if (given == 0) return;
    const Param& first = p.params[0];
    if (shape == Shape::Array) {
      if (!first.type.array || first.param_array ||
          (first.type.type != Type::Double && first.type.type != Type::Variant))
        Fail(ErrorNumber::TypeMismatch);
      auto node = std::make_unique<HostValue>();
      h.host_value = node.get();
      if (!h.array) h.array = std::make_unique<Value>();
      h.binds[0] = ArgBind{std::move(node), ArgMode::RefValue};
    } else {
      if (first.type.array || first.param_array) Fail(ErrorNumber::TypeMismatch);
      auto node = std::make_unique<HostDouble>();
      h.host_double = node.get();
      bool by_ref_double = first.by_ref && first.type == VarType{Type::Double};
      h.binds[0] = ArgBind{std::move(node), by_ref_double ? ArgMode::RefDouble : ArgMode::Value};
    }
  }

  void Run(const Proc& p, std::vector<ArgBind>& binds, Value* result) {
    if (machine.depth > 0) {  // a call back into the engine from an extension object
      Frame top;
      top.m = &machine;
      Invoke(top, p, binds, result);
      return;
    }
    if (Frameless(p)) return RunFrameless(p);
    Outermost([&] {
      // The call's own poll is the run's start, not yet the run going on (a Main with locals
      // and no loop). Under a time budget every poll is looked at anyway.
      if (machine.announce_pending_ && machine.poll_period_ > 1)
        machine.polls_left_ = machine.announce_polls_ = 2;
      Frame top;
      top.m = &machine;
      Invoke(top, p, binds, result);
    });
  }

  // Nothing to bind and nothing to return (Main and its like).
  static bool Frameless(const Proc& p) { return p.slot_types.empty() && p.ref_count == 0; }

  // An outermost run of a frameless procedure: the frame alone, as the outermost call is far
  // from any depth or stack limit. Out of line, so that it saves only the registers it uses.
  [[gnu::noinline]] void RunFrameless(const Proc& p) {
    Outermost([&] {
      struct Depth {
        int& depth;
        ~Depth() { depth = 0; }
      } depth{machine.depth};
      machine.depth = 1;
      Frame f;
      f.m = &machine;
      f.proc = &p;
      Execute(f);
    });
  }

  // Out of line: a run seldom leaves either behind.
  [[gnu::noinline]] static void FlushLeftovers(Machine& m) {
    if (!m.side_stacks.empty()) m.side_stacks.clear();
    if (m.print_line.empty()) return;
    std::string text = std::move(m.print_line);
    m.print_line.clear();
    if (m.host) m.host->DebugPrint(text);
  }

  // The set-up and ending of a run from the host around its call.
  template <class Body>
  [[gnu::always_inline]] void Outermost(Body&& body) {
    StartOutermost(machine);
    machine.stop_requested.store(false, std::memory_order_relaxed);
    machine.running.store(true, std::memory_order_release);
    // A line left open by a trailing ';' is handed over when the run ends, so none is lost;
    // the side stacks of a deep run go back to the system.
    struct Flush {
      Machine& m;
      ~Flush() {
        if (!m.side_stacks.empty() || !m.print_line.empty()) [[unlikely]]
          FlushLeftovers(m);
      }
    } flush{machine};
    try {
      body();
    } catch (const RuntimeError& e) {
      if (e.Unwinds() != RuntimeError::Kind::End) {
        machine.running.store(false, std::memory_order_release);
        machine.depth = 0;
        throw;
      }
      ResetGlobals(machine, *module);
    } catch (...) {
      machine.running.store(false, std::memory_order_release);
      machine.depth = 0;
      throw;
    }
    machine.running.store(false, std::memory_order_release);
  }

  // Runs with host storage lent to the procedure; a kept reference gets its own copy. Out of
  // line, so that the transfer's fast path saves no registers for it.
  [[gnu::noinline]] void CallArray(HandleEntry& h, std::span<double> values) {
    Value& arr = *h.array;
    if (arr.IsArray() && arr.Array().use_count() == 1)
      arr.Array()->Lend(values.data(), 1, values.size());
    else
      arr = Value(ValueArray::Borrowed(values.data(), 1, values.size()));
    h.host_value->p = &arr;
    struct Release {
      Value& arr;
      ~Release() {
        if (arr.IsArray() && arr.Array().use_count() > 1) {
          arr.Array()->Adopt();
          arr = Value();
        }
      }
    } release{arr};
    Run(*h.proc, h.binds, nullptr);
  }
};

ProcedureHandle::ProcedureHandle(std::shared_ptr<EngineCore> core, std::string name, int32_t slot)
    : core_(std::move(core)), name_(std::move(name)), slot_(slot) {}

namespace {

// The ways round the steady state of the handle calls below, out of line so that it saves no
// registers for them.
[[gnu::noinline]] void CallPreparing(EngineCore& core, int32_t slot) {
  auto& h = core.Prepare(slot, Shape::None);
  core.Run(*h.proc, h.binds, nullptr);
}

[[gnu::noinline]] void CallPreparing(EngineCore& core, int32_t slot, std::span<double> values) {
  auto& h = core.Prepare(slot, Shape::Array);
  // The generated transfer procedures need no frame when the array is long enough.
  if (h.transfer && core.machine.depth == 0 &&
      h.transfer->Copy(core.machine.globals, values.data(), 1, static_cast<int64_t>(values.size())))
    return;
  core.CallArray(h, values);
}

}  // namespace

void ProcedureHandle::Call() {
  EngineCore* core = core_.get();
  if (!core) Fail(ErrorNumber::SubOrFunctionNotDefined);
  auto& h = core->handles[static_cast<size_t>(slot_)];
  if (h.ready == core->live && h.shape == Shape::None) [[likely]] {
    if (h.frameless && core->machine.depth == 0) return core->RunFrameless(*h.proc);
    return core->Run(*h.proc, h.binds, nullptr);
  }
  CallPreparing(*core, slot_);
}

void ProcedureHandle::Call(double& value) {
  if (!core_) Fail(ErrorNumber::SubOrFunctionNotDefined);
  auto& h = core_->Prepare(slot_, Shape::Double);
  if (h.proc->trivial_global >= 0 && h.proc->kind != ProcKind::Function &&
      h.proc->kind != ProcKind::PropertyGet && core_->machine.depth == 0) {
    *core_->machine.globals[static_cast<size_t>(h.proc->trivial_global)].RealSlot() = value;
    return;
  }
  h.host_double->p = &value;
  core_->Run(*h.proc, h.binds, nullptr);
}

void ProcedureHandle::Call(std::span<double> values) {
  EngineCore* core = core_.get();
  if (!core) Fail(ErrorNumber::SubOrFunctionNotDefined);
  const auto& h = core->handles[static_cast<size_t>(slot_)];
  if (h.transfer_ready == core->live && core->machine.depth == 0 &&
      h.transfer->Copy(core->machine.globals, values.data(), 1,
                       static_cast<int64_t>(values.size()))) [[likely]]
    return;
  CallPreparing(*core, slot_, values);
}

double ProcedureHandle::Evaluate() {
  if (!core_) Fail(ErrorNumber::SubOrFunctionNotDefined);
  auto& h = core_->Prepare(slot_, Shape::Evaluate);
  if (h.proc->trivial_global >= 0 && core_->machine.depth == 0)
    return core_->machine.globals[static_cast<size_t>(h.proc->trivial_global)].RawReal();
  Value result;
  core_->Run(*h.proc, h.binds, &result);
  return ToDouble(result);
}

const std::string& ProcedureHandle::Name() const {
  return name_;
}

Engine::Engine() : core_(std::make_shared<EngineCore>()), observer_(&core_->machine.observer) {}
Engine::~Engine() = default;

void Engine::SetCode(std::string_view text) {
  core_->main_code = text;
  core_->MarkDirty();
}

void Engine::SetHiddenCode(std::string_view text) {
  core_->hidden_code = text;
  core_->MarkDirty();
}

bool Engine::RegisterExtensionObject(std::string_view name, std::shared_ptr<Dispatch> object) {
  if (name.empty() || !object) return false;
  std::string lower = NameKey(name);
  if (lower != "+") {
    if (!std::isalpha(static_cast<unsigned char>(lower[0]))) return false;
    for (char c : lower)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  for (NamedObject& o : core_->objects)
    if (o.lower == lower) {
      o.object = std::move(object);
      core_->MarkDirty();
      return true;
    }
  core_->objects.push_back(NamedObject{lower, std::move(object)});
  core_->MarkDirty();
  return true;
}

ProcedureHandle Engine::MakeProcedureHandle(std::string_view prototype) {
  EngineCore::HandleEntry h;
  h.name = ProcedureName(prototype);
  core_->handles.push_back(std::move(h));
  return ProcedureHandle(core_, std::string(prototype),
                         static_cast<int32_t>(core_->handles.size() - 1));
}

void Engine::SetLoadComplete(bool complete) {
  if (complete) core_->EnsureCompiled();
}

void Engine::ReleaseTexts() {
  core_->EnsureCompiled();
  if (core_->dirty) return;  // called during a run, which compiles nothing: the texts stay
  std::string().swap(core_->main_code);
  std::string().swap(core_->hidden_code);
}

bool Engine::IsSyntaxOK() {
  core_->EnsureCompiled();
  return core_->diagnostics.empty();
}

const std::vector<Diagnostic>& Engine::Diagnostics() {
  core_->EnsureCompiled();
  return core_->diagnostics;
}

// The run state reads back what the host set, and is Running while a macro executes.
bool Engine::IsRunning() const {
  return core_->machine.running.load() || core_->run_state.load();
}

void Engine::SetRunning(bool running) {
  core_->run_state = running;
  if (!running) {
    if (core_->machine.running.load()) core_->machine.stop_requested = true;
  } else {
    core_->machine.stop_requested = false;
  }
}

void Engine::SetBudget(std::chrono::nanoseconds time, uint64_t steps) {
  core_->machine.time_budget = time;
  core_->machine.step_budget = steps;
}

void Engine::RunProcedure(std::string_view name) {
  core_->EnsureCompiled();
  if (!core_->diagnostics.empty()) Fail(ErrorNumber::SubOrFunctionNotDefined);
  const Proc* p = core_->module->FindProc(NameKey(name));
  if (!p) Fail(ErrorNumber::SubOrFunctionNotDefined);
  if (p->MinArgs() > 0) Fail(ErrorNumber::WrongArgumentCount);
  std::vector<ArgBind> binds(p->params.size());
  for (ArgBind& b : binds) b.mode = ArgMode::Missing;
  core_->Run(*p, binds, nullptr);
}

void Engine::SetHost(std::shared_ptr<Host> host) {
  core_->machine.host = std::move(host);
}

}  // namespace zuv::basic
