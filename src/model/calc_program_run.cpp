// CheckSyntax and Run of CalcProgram: the members that put a program to work through its
// adapter.
#include "engine/sax.h"
#include "frame/trap.h"
#include "zuveza/calc_program.h"
#include "zuveza/error.h"
#include "zuveza/presenter.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"

namespace zuv {
namespace {

[[gnu::noinline]] void Resize(std::vector<double>& array, size_t count) {
  array.resize(count);
}

// Repeated runs keep their sizes, so the steady state only compares.
inline void SizeTo(std::vector<double>& array, size_t count) {
  if (array.size() != count) [[unlikely]]
    Resize(array, count);
}

// Out of line, so that a run pays nothing for building the texts it reports.
[[gnu::noinline, gnu::cold]] void RefuseUncheckedRun() {
  ReportError(errSyntaxNotChecked, "CalcProgram:Run Method");
}

[[gnu::noinline, gnu::cold]] void ShowRunFailed() {
  CurrentPresenter().Show("Returning 1 from CalcProgram:Run ", kComponentCaption);
}

}  // namespace

void CalcProgram::NoteEngineLoaded() {
  lngEngineCodeChanges = lngCodeChanges;
  lngEngineGeneration = objVariables->Generation();
  lngEngineTypeChanges = ProgramVariable::TypeChanges();
}

// With the editor closed the engine runs what the program holds now: code set and variables
// added, removed or retyped since the last load are generated and loaded again. An open
// editor holds the code itself.
void CalcProgram::FollowChanges() {
  if (lngEngineCodeChanges == lngCodeChanges && lngEngineGeneration == objVariables->Generation() &&
      lngEngineTypeChanges == ProgramVariable::TypeChanges()) [[likely]] {
    return;
  }
  if (objSax->EditorVisible()) return;
  objSax->ReloadEngine();
  NoteEngineLoaded();
}

void CalcProgram::CheckSyntax() {
  Trapped("CalcProgram:CheckSyntax Method", Convention::CatchAll, [&] {
    FollowChanges();
    bool has_input = false;
    bool has_output = false;
    const int32_t count = objVariables->Count();
    for (int32_t i = 1; i <= count; ++i) {
      const VariableTypes type = objVariables->Item(Variant(i))->VariableType();
      has_input = has_input || type == VariableTypes::forinput;
      has_output = has_output || type == VariableTypes::ForOutput;
    }
    blnSyntaxOK = has_input && has_output && objSax->SyntaxOK();
  });
}

int32_t CalcProgram::Run() {
  if (!blnSyntaxOK) [[unlikely]]
    RefuseUncheckedRun();
  const bool failed = FailedQuietly([&] {
    if (RunReady()) [[likely]] {
      RunLoaded();
    } else {
      RunFollowingChanges();
    }
  });
  if (!failed) [[likely]]
    return 0;
  ShowRunFailed();
  return 1;
}

// Nothing has changed since the last run that left the engine, the plan and the arrays in step
// with the program, and no editor is open: the run needs none of the checks of the steps below.
bool CalcProgram::RunReady() const {
  return lngReadyCodeChanges == lngCodeChanges &&
         lngReadyGeneration == objVariables->Generation() &&
         lngReadyTypeChanges == ProgramVariable::TypeChanges() && !objSax->EditorVisible();
}

[[gnu::noinline]] void CalcProgram::RunFollowingChanges() {
  FollowChanges();
  MoveInputs();
  objSax->Run();
  MoveOutputs();
  NoteRunReady();
}

// Ready only when every step above found the program as it is now; a load or plan made from an
// older state waits for the next run through the steps.
void CalcProgram::NoteRunReady() {
  const uint64_t generation = objVariables->Generation();
  const uint64_t types = ProgramVariable::TypeChanges();
  const bool ready = lngEngineCodeChanges == lngCodeChanges && lngEngineGeneration == generation &&
                     lngEngineTypeChanges == types && blnPlanValid &&
                     lngPlanGeneration == generation && lngPlanTypeChanges == types &&
                     !objSax->EditorVisible() && dblInputs.size() == colRunInputs.size() &&
                     dblOutputCopy.size() == colRunOutputs.size();
  lngReadyCodeChanges = lngCodeChanges;
  lngReadyTypeChanges = types;
  lngReadyGeneration = ready ? generation : kNotReady;
}

// The steps of RunFollowingChanges with their checks already passed. The generated SetInputs only
// reads its array, so the program's own is lent to it.
[[gnu::always_inline]] inline void CalcProgram::RunLoaded() {
  const size_t inputs = colRunInputs.size();
  for (size_t k = 0; k < inputs; ++k) dblInputs[k] = colRunInputs[k]->Value();
  objSax->SetInputs(dblInputs);
  objSax->Run();
  // A window event during the run may have changed the variables or opened the editor.
  if (!RunReady()) [[unlikely]] {
    MoveOutputs();
    return;
  }
  // The engine was generated from the variables as they are: its GetOutputs fills every slot of
  // the copy, so the copy needs no refill from the (never written) output array first.
  const size_t outputs = colRunOutputs.size();
  objSax->GetOutputs(dblOutputCopy);
  for (size_t k = 0; k < outputs; ++k) colRunOutputs[k]->SetValue(dblOutputCopy[k]);
}

MacroErrorPlace CalcProgram::RunFailurePlace() {
  return objSax->LastFailurePlace();
}

// The k-th input fills slot k and the k-th output comes from slot k.
void CalcProgram::PlanRun() {
  if (blnPlanValid && lngPlanGeneration == objVariables->Generation() &&
      lngPlanTypeChanges == ProgramVariable::TypeChanges()) [[likely]] {
    return;
  }
  RebuildRunPlan();
}

void CalcProgram::RebuildRunPlan() {
  blnPlanValid = false;
  colRunInputs.clear();
  colRunOutputs.clear();
  const int32_t count = objVariables->Size();
  for (int32_t i = 1; i <= count; ++i) {
    ProgramVariable& variable = objVariables->At(i);
    const VariableTypes type = variable.VariableType();
    if (type == VariableTypes::forinput) colRunInputs.push_back(&variable);
    if (type == VariableTypes::ForOutput) colRunOutputs.push_back(&variable);
  }
  lngPlanGeneration = objVariables->Generation();
  lngPlanTypeChanges = ProgramVariable::TypeChanges();
  blnPlanValid = true;
}

void CalcProgram::MoveInputs() {
  PlanRun();
  if (objSax->EditorVisible()) [[unlikely]] {
    MoveInputsToEditor();
    return;
  }
  // The arrays follow the current counts, so a variable added since loading never overruns them.
  const size_t inputs = colRunInputs.size();
  SizeTo(dblInputs, inputs);
  SizeTo(dblOutputs, colRunOutputs.size());
  for (size_t k = 0; k < inputs; ++k) dblInputs[k] = colRunInputs[k]->Value();
  // The generated SetInputs only reads its array: the program's own is lent to it.
  objSax->SetInputs(dblInputs);
}

void CalcProgram::MoveOutputs() {
  // The macro may not change the variables, but a window event during the run could.
  PlanRun();
  if (objSax->EditorVisible()) [[unlikely]] {
    MoveOutputsFromEditor();
    return;
  }
  const size_t outputs = colRunOutputs.size();
  SizeTo(dblOutputs, outputs);
  SizeTo(dblOutputCopy, outputs);
  for (size_t k = 0; k < outputs; ++k) dblOutputCopy[k] = dblOutputs[k];
  const std::vector<double>& filled = objSax->GetOutputs(dblOutputCopy);
  for (size_t k = 0; k < outputs; ++k) colRunOutputs[k]->SetValue(filled.at(k));
}

// The editor's engine is reached by name, one variable at a time; out of line, so that the
// engine mode's moves save no registers for it.
[[gnu::noinline]] void CalcProgram::MoveInputsToEditor() {
  for (ProgramVariable* variable : colRunInputs) {
    double value = variable->Value();
    objSax->SetValue(variable->Name(), value);
  }
}

[[gnu::noinline]] void CalcProgram::MoveOutputsFromEditor() {
  for (ProgramVariable* variable : colRunOutputs) {
    variable->SetValue(objSax->Value(variable->Name()));
  }
}

}  // namespace zuv
