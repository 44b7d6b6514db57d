#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/macro_error.h"
#include "zuveza/engine_modes.h"
#include "zuveza/ref.h"
#include "zuveza/variant.h"
#include "zuveza/window_server.h"

namespace zuv {

class AdaptedProgram;
class CalcExtension;
class BasicEngine;
class ProcedureTable;
class BasicProcedure;

// The engine adapter of one program. In engine mode it runs the program's generated code in a
// Basic engine; in editor mode the editor window holds and runs the code and the adapter
// forwards to it and answers the window's events.
class sax final : public RefCounted, public EditorEvents {
 public:
  sax();

  void Initialize(AdaptedProgram& parent, const Ref<CalcExtension>& ext);
  AdaptedProgram& Parent();
  bool SyntaxOK();
  double Value(const std::string& name);
  void SetValue(const std::string& name, double& value);
  // Whether an editor window is held; a test that cannot fail, so it needs no trap.
  bool EditorVisible() const { return static_cast<bool>(objEditor); }
  void SetEditorVisible(bool visible);
  void ShowEditor();
  void HideEditor();
  void InitializeRunEngine(const Ref<CalcExtension>& ext);
  // Engine mode: generates the code again from the program and loads it into a new engine.
  void ReloadEngine();
  EngineModes Mode();
  void SetMode(EngineModes mode);
  void Run();
  // Arrays with lower bound 1: element k-1 of the vector is slot k. Not trapped.
  void SetInputs(std::vector<double>& inputs);
  std::vector<double>& GetOutputs(std::vector<double>& outputs);

  // Code generation: rebuilds strCode, strHiddenCode and varPrototypes from the parent.
  void PreProcessCode();
  std::string BuildHiddenVariableCode(const std::string& name);

  // Editor window events.
  void objEditor_CheckName(std::string& ProgramName, bool& NameOK) override;
  void objEditor_GetNewProgram(bool& NewProgram) override;
  void objEditor_GetName(std::string& ProgramName) override;
  void objEditor_LetName(std::string& ProgramName) override;
  void objEditor_GetDescription(std::string& Description) override;
  void objEditor_LetDescription(std::string& Description) override;
  void objEditor_GetCode(std::string& Code) override;
  void objEditor_LetCode(std::string& Code) override;
  void objEditor_LetSyntaxOK(bool& SyntaxOK) override;
  void objEditor_Save() override;
  void objEditor_Closing() override;
  void objEditor_ClearVariables() override;
  void objEditor_EnumerateVariables(Variant& Variables) override;
  void objEditor_AddVariable(std::string& Name, std::string& Description, std::string& Default,
                             std::string& Parameter, std::string& UnitOfMeasure,
                             int16_t& VariableType) override;
  void objEditor_GetHiddenCode(std::string& HiddenCode) override;
  void objEditor_EnumeratePrototypes(Variant& Prototypes) override;

  // Where the last macro error raised through this adapter's engine stood (line 0: none).
  const MacroErrorPlace& LastFailurePlace() const { return udtFailurePlace; }

  // Generated texts, read by the editor protocol and by tests; made at the first need, so that
  // a program that is only read (listed, shown, exported) generates nothing.
  const std::string& VisibleCode();
  const std::string& HiddenCode();
  const Variant& Prototypes();

 private:
  ~sax() override;

  AdaptedProgram& TheParent();
  ProcedureTable& Procedures();
  BasicEngine& Engine();
  BasicProcedure& Transfer(BasicProcedure* cached, const char* key);
  void MakeTextsIfNone();
  template <class Body>
  auto KeepingFailurePlace(Body&& body) -> decltype(body());

  AdaptedProgram* ptrParent = nullptr;  // the owning program; no count
  std::string strCode;
  std::string strHiddenCode;
  Variant varPrototypes;      // String array (1 to 2n+3, 1 to 2): prototype, key
  bool blnTextsMade = false;  // the three above have been generated at least once
  std::unique_ptr<ProcedureTable> colProcedures;
  Ref<BasicEngine> objRunSax;
  Ref<EditorWindow> objEditor;
  // The handles used on every run, found once per load (entries of colProcedures).
  BasicProcedure* ptrMain = nullptr;
  BasicProcedure* ptrSetInputs = nullptr;
  BasicProcedure* ptrGetOutputs = nullptr;
  bool blnHoldsParent = false;  // the extra count taken on the program while the editor is open
  MacroErrorPlace udtFailurePlace;
};

}  // namespace zuv
