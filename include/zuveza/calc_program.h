#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zuveza/ref.h"
#include "zuveza/variable_types.h"

namespace zuv {

class CalcPrograms;
class ProgramVariables;
class ProgramVariable;
class sax;
class CalcExtension;
class CalcProgramLink;
struct MacroErrorPlace;
struct ProgramFileVersion;

// One user macro: name, description, code, syntax flag, variables, its engine adapter and its
// extension object. Made only by CalcPrograms (Add for a new program, Item for a stored one).
class CalcProgram final : public RefCounted {
 public:
  CalcProgram();

  // Automation interface, in its order.
  Ref<CalcPrograms> Parent();
  Ref<CalcExtension> Ext();
  std::string Name();
  void SetName(const std::string& name);
  std::string Description();
  void SetDescription(const std::string& description);
  std::string Code();
  void SetCode(const std::string& code);
  bool SyntaxOK();
  void Save();
  Ref<zuv::ProgramVariables> ProgramVariables();
  void CheckSyntax();
  int32_t Run();
  bool EditorVisible();
  void SetEditorVisible(bool visible);
  void ShowEditor();
  void HideEditor();
  EngineModes Mode();
  void SetMode(EngineModes mode);

  // Component-internal members.
  // `name` "" makes a new program; any other name reads that program file.
  void Initialize(const Ref<CalcPrograms>& parent, const std::string& name);
  void SetSyntaxOK(bool syntax_ok);
  bool NewProgram();
  // Where the last macro error of a run stood, for a host that shows the failing line.
  MacroErrorPlace RunFailurePlace();

  // The run arrays as they stand (element k-1 holds slot k); empty while unallocated.
  const std::vector<double>& InputArray() const { return dblInputs; }
  const std::vector<double>& OutputArray() const { return dblOutputs; }

 private:
  ~CalcProgram() override;

  void LoadStoredProgram();
  void SizeRunArrays();
  void FollowChanges();
  void NoteEngineLoaded();
  void PlanRun();
  void RebuildRunPlan();
  void MoveInputs();
  void MoveOutputs();
  void MoveInputsToEditor();
  void MoveOutputsFromEditor();
  bool RunReady() const;
  void RunLoaded();
  void RunFollowingChanges();
  void NoteRunReady();

  std::string strName;
  std::string strDescription;
  std::string strProgramCode;
  bool blnSyntaxOK = false;
  Ref<CalcPrograms> objParent;
  Ref<zuv::ProgramVariables> objVariables;
  Ref<sax> objSax;
  Ref<CalcExtension> objExt;
  // What the adapter calls on this program; owned, made before the adapter.
  std::unique_ptr<CalcProgramLink> objLink;
  std::vector<double> dblInputs;
  std::vector<double> dblOutputs;
  bool blnNewProgram = false;
  // What the program file held when this object read or last wrote it.
  std::unique_ptr<ProgramFileVersion> verLoaded;
  // The copy of the output array handed to the engine on a run; kept, so that runs allocate
  // nothing.
  std::vector<double> dblOutputCopy;
  // The input and output variables in collection order, kept between runs while neither the
  // collection nor any variable's type has changed (the collection holds them meanwhile).
  std::vector<ProgramVariable*> colRunInputs;
  std::vector<ProgramVariable*> colRunOutputs;
  uint64_t lngPlanGeneration = 0;
  uint64_t lngPlanTypeChanges = 0;
  bool blnPlanValid = false;
  // What the engine was last loaded from: code set and variables changed since then are
  // generated and loaded again before a check or a run with the editor closed.
  uint64_t lngCodeChanges = 0;
  uint64_t lngEngineCodeChanges = 0;
  uint64_t lngEngineGeneration = 0;
  uint64_t lngEngineTypeChanges = 0;
  // The state of the program at the end of the last run that found everything above in step
  // with it; kNotReady while none has.
  static constexpr uint64_t kNotReady = UINT64_MAX;
  uint64_t lngReadyCodeChanges = 0;
  uint64_t lngReadyGeneration = kNotReady;
  uint64_t lngReadyTypeChanges = 0;
};

}  // namespace zuv
