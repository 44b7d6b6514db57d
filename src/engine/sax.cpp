#include "engine/sax.h"

#include "engine/adapted_program.h"
#include "engine/basic_binding.h"
#include "engine/hidden_code.h"
#include "engine/procedure_table.h"
#include "frame/trap.h"
#include "zuveza/calc_extension.h"
#include "zuveza/error.h"

namespace zuv {

namespace {

// Gives back the count an open editor held on its program when the scope ends, however it ends.
struct ProgramHold {
  AdaptedProgram* program = nullptr;
  ProgramHold() = default;
  ProgramHold(const ProgramHold&) = delete;
  ProgramHold& operator=(const ProgramHold&) = delete;
  ~ProgramHold() {
    if (program) program->ReleaseProgram();
  }
};

}  // namespace

sax::sax() = default;

sax::~sax() {
  IgnoreFailures([&] { colProcedures.reset(); });
  IgnoreFailures([&] { objEditor.reset(); });
  IgnoreFailures([&] { objRunSax.reset(); });
}

// Runs a call of a generated procedure; the place of a macro error it raises stays with the
// adapter, as the error that goes on to the caller carries only its number and text.
template <class Body>
auto sax::KeepingFailurePlace(Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const MacroError& e) {
    udtFailurePlace = e.Place();
    throw;
  }
}

AdaptedProgram& sax::TheParent() {
  if (!ptrParent) RaiseRuntime(errObjectNotSet);
  return *ptrParent;
}

ProcedureTable& sax::Procedures() {
  if (!colProcedures && !objEditor) Engine();
  return *colProcedures;
}

// In engine mode the engine is loaded when it is first needed, so that reading, showing or
// exporting a program never compiles its code.
BasicEngine& sax::Engine() {
  if (!objRunSax && !objEditor && ptrParent) ReloadEngine();
  if (!objRunSax) RaiseRuntime(errObjectNotSet);
  return *objRunSax;
}

// The texts are generated when first needed (the engine's load, the editor window, a reader of
// them), from the program as it stands then; loading a program thus costs no generation.
void sax::Initialize(AdaptedProgram& parent, const Ref<CalcExtension>& /*ext*/) {
  Trapped("sax:Initialize Method", Convention::PassThrough, [&] { ptrParent = &parent; });
}

void sax::MakeTextsIfNone() {
  if (!blnTextsMade && ptrParent) PreProcessCode();
}

const std::string& sax::VisibleCode() {
  MakeTextsIfNone();
  return strCode;
}

const std::string& sax::HiddenCode() {
  MakeTextsIfNone();
  return strHiddenCode;
}

const Variant& sax::Prototypes() {
  MakeTextsIfNone();
  return varPrototypes;
}

AdaptedProgram& sax::Parent() {
  return *Trapped("sax:Parent Property Get", Convention::PassThrough, [&] { return &TheParent(); });
}

bool sax::SyntaxOK() {
  return Trapped("sax:SyntaxOK Property Get", Convention::PassThrough,
                 [&] { return objEditor ? objEditor->IsSyntaxOK() : Engine().IsSyntaxOK(); });
}

double sax::Value(const std::string& name) {
  return Trapped("sax:Value Property Get", Convention::PassThrough, [&] {
    std::string procedure = "Get" + name;
    if (objEditor) return objEditor->EvaluateProcedure(procedure);
    BasicProcedure& get = Procedures().At(procedure);
    return KeepingFailurePlace([&] { return get.Evaluate(); });
  });
}

void sax::SetValue(const std::string& name, double& value) {
  Trapped("sax:Value Property Let", Convention::PassThrough, [&] {
    std::string procedure = "Let" + name;
    if (objEditor) {
      objEditor->CallProcedure(procedure, value);
    } else {
      BasicProcedure& let = Procedures().At(procedure);
      KeepingFailurePlace([&] { let.Call(value); });
    }
  });
}

void sax::SetEditorVisible(bool visible) {
  Trapped("sax:EditorVisible Property Let", Convention::PassThrough, [&] {
    if (visible) {
      ShowEditor();
    } else {
      HideEditor();
    }
  });
}

void sax::ShowEditor() {
  Trapped("sax:ShowEditor Method", Convention::PassThrough, [&] {
    if (EditorVisible()) return;
    // The window is made before the engine goes, so that a program whose window cannot be
    // made still runs in its engine.
    Ref<EditorWindow> window = CreateEditorWindow(*this);
    objRunSax.reset();
    ptrMain = ptrSetInputs = ptrGetOutputs = nullptr;
    objEditor = std::move(window);
    if (!blnHoldsParent) {
      TheParent().HoldProgram();
      blnHoldsParent = true;
    }
    PreProcessCode();
    objEditor->ShowEditorWindow();
  });
}

void sax::HideEditor() {
  Trapped("sax:HideEditor Method", Convention::PassThrough, [&] {
    if (!EditorVisible()) return;
    objEditor.reset();
    // The count taken by ShowEditor goes back when this body ends, also on a failure below;
    // it may be the program's last, so nothing may touch the adapter after the body.
    ProgramHold hold;
    if (blnHoldsParent) {
      hold.program = ptrParent;
      blnHoldsParent = false;
    }
    ReloadEngine();
  });
}

void sax::ReloadEngine() {
  objRunSax = MakeRef<BasicEngine>();
  try {
    PreProcessCode();
    InitializeRunEngine(TheParent().Ext());
    // The engine holds its own copy; a reader of the texts has them made again. Swapped out:
    // assigning an empty string keeps the old buffer.
    std::string().swap(strCode);
    std::string().swap(strHiddenCode);
    varPrototypes = Variant();
    blnTextsMade = false;
  } catch (...) {
    // Half a load is no engine: the next use tries again.
    objRunSax.reset();
    colProcedures.reset();
    ptrMain = ptrSetInputs = ptrGetOutputs = nullptr;
    throw;
  }
}

void sax::InitializeRunEngine(const Ref<CalcExtension>& ext) {
  Trapped("sax:InitializeRunEngine Method", Convention::PassThrough, [&] {
    MakeTextsIfNone();
    ptrMain = ptrSetInputs = ptrGetOutputs = nullptr;
    BasicEngine& engine = Engine();
    engine.SetCode("");
    engine.SetHiddenCode("");
    (void)engine.RegisterExtensionObject("+", ext);
    // A variable whose accessor is named as a transfer procedure (Outputs: GetOutputs) gives a
    // key twice; the first stays, and the module, which defines the name twice, fails its check
    // with the compiler's reason instead of failing to load.
    colProcedures = std::make_unique<ProcedureTable>(objRunSax, varPrototypes.AsArray());
    ptrMain = &colProcedures->At("Main");
    ptrSetInputs = &colProcedures->At("SetInputs");
    ptrGetOutputs = &colProcedures->At("GetOutputs");
    engine.SetCode(strCode);
    engine.SetHiddenCode(strHiddenCode);
    engine.SetLoadComplete(true);
    // The engine is loaded once (a reload makes a new one): the compiled module is all it needs.
    engine.ReleaseTexts();
  });
}

EngineModes sax::Mode() {
  return Trapped("sax:Mode Property Get", Convention::PassThrough, [&] {
    const bool running = objEditor ? objEditor->IsRunning() : objRunSax && objRunSax->IsRunning();
    return running ? EngineModes::Running : EngineModes::Stopped;
  });
}

void sax::SetMode(EngineModes mode) {
  Trapped("sax:Mode Property Let", Convention::PassThrough, [&] {
    bool running = mode == EngineModes::Running;
    if (objEditor) {
      objEditor->SetRunning(running);
    } else {
      Engine().SetRunning(running);
    }
  });
}

void sax::Run() {
  Trapped("sax:Run Method", Convention::PassThrough, [&] {
    if (objEditor) {
      objEditor->RunMain();
    } else {
      BasicProcedure& main = Transfer(ptrMain, "Main");
      KeepingFailurePlace([&] { main.Call(); });
    }
  });
}

BasicProcedure& sax::Transfer(BasicProcedure* cached, const char* key) {
  return cached ? *cached : Procedures().At(key);
}

void sax::SetInputs(std::vector<double>& inputs) {
  if (objEditor) return;
  BasicProcedure& set_inputs = Transfer(ptrSetInputs, "SetInputs");
  KeepingFailurePlace([&] { set_inputs.Call(inputs); });
}

std::vector<double>& sax::GetOutputs(std::vector<double>& outputs) {
  if (objEditor) return outputs;
  BasicProcedure& get_outputs = Transfer(ptrGetOutputs, "GetOutputs");
  KeepingFailurePlace([&] { get_outputs.Call(outputs); });
  return outputs;
}

void sax::PreProcessCode() {
  Trapped("sax:PreProcessCode Method", Convention::PassThrough, [&] {
    AdaptedProgram& parent = TheParent();
    const std::string code = parent.Code();
    const std::vector<GeneratedVariable> variables = parent.VariablesForCode();
    GeneratedCode generated = GenerateCode(code, variables);
    varPrototypes = PrototypeArray(generated.prototypes);
    strCode = std::move(generated.visible);
    strHiddenCode = std::move(generated.hidden);
    blnTextsMade = true;
  });
}

std::string sax::BuildHiddenVariableCode(const std::string& name) {
  return Trapped("sax:BuildHiddenVariableCode Method", Convention::PassThrough,
                 [&] { return HiddenVariableCode(name); });
}

}  // namespace zuv
