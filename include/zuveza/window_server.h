#pragma once

#include <cstdint>
#include <string>

#include "zuveza/ref.h"
#include "zuveza/variant.h"

namespace zuv {

// Events of the explorer window, by dispatch number from 1. Every parameter is by reference.
class ExplorerEvents {
 public:
  virtual void objExplorer_EnumeratePrograms(Variant& Programs) = 0;
  virtual void objExplorer_DeleteProgram(std::string& ProgramName) = 0;
  virtual void objExplorer_OpenProgram(std::string& ProgramName) = 0;
  virtual void objExplorer_CreateNewProgram() = 0;
  virtual void objExplorer_Closing() = 0;

 protected:
  ~ExplorerEvents() = default;
};

// Events of the editor window, by dispatch number from 1.
class EditorEvents {
 public:
  virtual void objEditor_CheckName(std::string& ProgramName, bool& NameOK) = 0;
  virtual void objEditor_GetNewProgram(bool& NewProgram) = 0;
  virtual void objEditor_GetName(std::string& ProgramName) = 0;
  virtual void objEditor_LetName(std::string& ProgramName) = 0;
  virtual void objEditor_GetDescription(std::string& Description) = 0;
  virtual void objEditor_LetDescription(std::string& Description) = 0;
  virtual void objEditor_GetCode(std::string& Code) = 0;
  virtual void objEditor_LetCode(std::string& Code) = 0;
  virtual void objEditor_LetSyntaxOK(bool& SyntaxOK) = 0;
  virtual void objEditor_Save() = 0;
  virtual void objEditor_Closing() = 0;
  virtual void objEditor_ClearVariables() = 0;
  virtual void objEditor_EnumerateVariables(Variant& Variables) = 0;
  virtual void objEditor_AddVariable(std::string& Name, std::string& Description,
                                     std::string& Default, std::string& Parameter,
                                     std::string& UnitOfMeasure, int16_t& VariableType) = 0;
  virtual void objEditor_GetHiddenCode(std::string& HiddenCode) = 0;
  virtual void objEditor_EnumeratePrototypes(Variant& Prototypes) = 0;

 protected:
  ~EditorEvents() = default;
};

// The explorer window object. Its events reach the sink given at creation until the holder
// releases the object.
class ExplorerWindow : public RefCounted {
 public:
  virtual void ShowExplorerWindow() = 0;
  virtual void HideExplorerWindow() = 0;
  virtual void RefreshExplorerWindow() = 0;
};

// The editor window object; it holds its own copy of the program's code and runs it.
class EditorWindow : public RefCounted {
 public:
  virtual void ShowEditorWindow() = 0;
  virtual bool IsSyntaxOK() = 0;
  virtual double EvaluateProcedure(std::string& ProcedureName) = 0;
  virtual void CallProcedure(std::string& ProcedureName, double& Value) = 0;
  virtual bool IsRunning() = 0;
  virtual void SetRunning(bool& Running) = 0;
  virtual void RunMain() = 0;
};

// Makes window objects. Failures raise (429 when no window server can be reached).
class WindowServer {
 public:
  virtual ~WindowServer() = default;
  virtual Ref<ExplorerWindow> CreateExplorerWindow(ExplorerEvents& events) = 0;
  virtual Ref<EditorWindow> CreateEditorWindow(EditorEvents& events) = 0;
};

// The window server in use; none by default. Installs `server` (nullptr: none) and returns the
// one it replaces.
WindowServer* SetWindowServer(WindowServer* server);

// The factory the component calls: the installed server's windows, or runtime error 429.
Ref<ExplorerWindow> CreateExplorerWindow(ExplorerEvents& events);
Ref<EditorWindow> CreateEditorWindow(EditorEvents& events);

}  // namespace zuv
