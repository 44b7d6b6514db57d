#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "zuveza/window_server.h"

namespace zuv::studio {

struct StudioContext;

// The explorer as a page. The page's actions arrive here on the host thread and become the
// window's events.
class StudioExplorer final : public ExplorerWindow {
 public:
  StudioExplorer(StudioContext& context, ExplorerEvents& events);

  void ShowExplorerWindow() override;
  void HideExplorerWindow() override;
  void RefreshExplorerWindow() override;

  // The programs of EnumeratePrograms: name, first line of the description, checked.
  nlohmann::json List();
  void Open(std::string name);
  void New();
  void Delete(std::string name);
  void Close();

 private:
  ~StudioExplorer() override;

  StudioContext& context_;
  ExplorerEvents& events_;  // valid while this window lives: its holder is the sink
};

}  // namespace zuv::studio
