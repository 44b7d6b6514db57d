#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "zuveza/window_server.h"

namespace httplib {
class Server;
}

namespace zuv::studio {

struct StudioContext;
class HostQueue;
class RequestGuard;

// The window server of the studio: its windows are pages in a browser, served over HTTP on the
// loopback address. The HTTP threads only queue the pages' actions; Serve runs them on the
// host's thread, which alone touches the component.
class StudioServer final : public WindowServer {
 public:
  // Listens on 127.0.0.1:`port` (0: a free port). Throws std::runtime_error when it cannot.
  // `wake`, when given, is called from the HTTP threads whenever a page's action is queued.
  explicit StudioServer(int port, std::function<void()> wake = {});
  ~StudioServer() override;
  StudioServer(const StudioServer&) = delete;
  StudioServer& operator=(const StudioServer&) = delete;

  int Port() const { return port_; }
  const std::string& Token() const;
  // The address a browser opens, with the token.
  std::string Url() const;

  // A message box in every page; it stays until a page closes it.
  void ShowMessage(const std::string& title, const std::string& text);

  Ref<ExplorerWindow> CreateExplorerWindow(ExplorerEvents& events) override;
  Ref<EditorWindow> CreateEditorWindow(EditorEvents& events) override;

  // Host thread: runs the pages' actions until the explorer has closed or `stop` is set.
  void Serve(const std::atomic<bool>& stop);
  // Host thread, for a host that is woken (see the constructor): runs the actions queued so far
  // and closes the windows whose page went away. Returns at once.
  void RunQueued();
  // Host thread: whether a window of the studio is still alive.
  bool HasWindows() const;
  // Host thread: raises Closing on every open editor, then on the explorer.
  void CloseWindows();

 private:
  void CloseAbandonedWindows();

  std::unique_ptr<StudioContext> context_;
  std::unique_ptr<HostQueue> queue_;
  std::unique_ptr<RequestGuard> guard_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  std::thread listener_;
};

}  // namespace zuv::studio
