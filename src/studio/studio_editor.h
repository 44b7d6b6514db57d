#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "studio/window_engine.h"
#include "zuveza/variant.h"
#include "zuveza/window_server.h"

namespace zuv::studio {

struct StudioContext;
class PageHost;

// One editor page. It holds its own copy of the program's visible code, hidden code and
// prototype table (fetched through its events) and checks and runs it with its own engine.
// The page's actions arrive on the host thread and become the window's events.
class StudioEditor final : public EditorWindow {
 public:
  StudioEditor(StudioContext& context, EditorEvents& events, std::string id);

  void ShowEditorWindow() override;
  bool IsSyntaxOK() override;
  double EvaluateProcedure(std::string& ProcedureName) override;
  void CallProcedure(std::string& ProcedureName, double& Value) override;
  bool IsRunning() override;
  void SetRunning(bool& Running) override;
  void RunMain() override;

  const std::string& Id() const { return id_; }

  // The page's actions. `code` is the visible code as the page holds it.
  nlohmann::json State();
  nlohmann::json Diagnose(const std::string& code);
  bool CheckName(std::string name);
  void LetName(std::string name);
  void LetDescription(std::string description);
  // ClearVariables, then AddVariable per row; answers the regenerated state.
  nlohmann::json ApplyVariables(const std::string& code, const nlohmann::json& rows);
  bool Check(const std::string& code);
  nlohmann::json Run(const std::string& code, const nlohmann::json& inputs);
  void Save(const std::string& code);
  void Close();

 private:
  ~StudioEditor() override;
  void Fetch();
  void TakeCode(const std::string& code);
  nlohmann::json VariablesJson() const;

  StudioContext& context_;
  EditorEvents& events_;  // valid while this window lives: its holder is the sink
  std::string id_;
  WindowEngine engine_;
  Variant variables_;
  bool running_ = false;
};

}  // namespace zuv::studio
