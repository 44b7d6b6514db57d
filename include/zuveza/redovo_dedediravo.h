#pragma once

#include <string>

#include "zuveza/ref.h"
#include "zuveza/variant.h"
#include "zuveza/window_server.h"

namespace zuv {

class CalcPrograms;

// The one class a host creates: the way to the program collection, owner of the explorer window.
class RedovoDedediravo final : public RefCounted, public ExplorerEvents {
 public:
  RedovoDedediravo();

  // Automation interface, in its order.
  void ShowExplorer();
  void HideExplorer();
  bool ExplorerVisible();
  void SetExplorerVisible(bool visible);
  void Import(std::string& ImportSource, Variant& ProgramNames);
  void Export(std::string& ExportDestination, Variant& ProgramNames);
  Ref<zuv::CalcPrograms> CalcPrograms();

  // Component-internal members.
  void DestroyChild();
  void RefreshDisplay();

  // Explorer window events.
  void objExplorer_EnumeratePrograms(Variant& Programs) override;
  void objExplorer_DeleteProgram(std::string& ProgramName) override;
  void objExplorer_OpenProgram(std::string& ProgramName) override;
  void objExplorer_CreateNewProgram() override;
  void objExplorer_Closing() override;

 private:
  ~RedovoDedediravo() override;

  // The live collection; it clears this through DestroyChild before it goes.
  zuv::CalcPrograms* ptrCalcPrograms = nullptr;
  // The open explorer window; while set, the root holds one count on itself.
  Ref<ExplorerWindow> objExplorer;
  // Whether that count is held: a show that failed leaves objExplorer set without it.
  bool blnHoldsSelf = false;
};

}  // namespace zuv
