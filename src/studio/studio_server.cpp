#include "studio/studio_server.h"

#include <httplib.h>

#include <stdexcept>
#include <vector>

#include "studio/host_queue.h"
#include "studio/http_routes.h"
#include "studio/request_guard.h"
#include "studio/studio_context.h"
#include "studio/studio_editor.h"
#include "studio/studio_explorer.h"
#include "zuveza/error.h"

namespace zuv::studio {

namespace {

constexpr size_t kBodyLimit = 1 << 20;
// A page that reloads is back well within this; one that stays away was closed.
constexpr auto kReloadGrace = std::chrono::seconds(3);
// Every page holds an event stream on one thread of the pool.
constexpr size_t kHttpThreads = 32;

}  // namespace

StudioServer::StudioServer(int port, std::function<void()> wake)
    : context_(std::make_unique<StudioContext>()),
      queue_(std::make_unique<HostQueue>(std::move(wake))),
      http_(std::make_unique<httplib::Server>()) {
  http_->set_payload_max_length(kBodyLimit);
  http_->new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
  port_ = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                    : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ <= 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  guard_ = std::make_unique<RequestGuard>(NewToken(), port_);
  AddRoutes(*http_, *context_, *queue_, *guard_);
  listener_ = std::thread([this] { http_->listen_after_bind(); });
}

StudioServer::~StudioServer() {
  queue_->Close();
  context_->hub.Close();
  http_->stop();
  if (listener_.joinable()) listener_.join();
}

const std::string& StudioServer::Token() const {
  return guard_->Token();
}

std::string StudioServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + guard_->Token();
}

void StudioServer::ShowMessage(const std::string& title, const std::string& text) {
  context_->hub.ShowMessage(title, text);
}

Ref<ExplorerWindow> StudioServer::CreateExplorerWindow(ExplorerEvents& events) {
  return MakeRef<StudioExplorer>(*context_, events);
}

Ref<EditorWindow> StudioServer::CreateEditorWindow(EditorEvents& events) {
  return MakeRef<StudioEditor>(*context_, events, "e" + std::to_string(context_->next_editor++));
}

void StudioServer::Serve(const std::atomic<bool>& stop) {
  while (!stop && !(context_->explorer_shown && context_->explorer == nullptr)) {
    queue_->RunOne(std::chrono::milliseconds(100));
    CloseAbandonedWindows();
  }
}

void StudioServer::RunQueued() {
  while (queue_->RunOne(std::chrono::milliseconds(0))) {
  }
  CloseAbandonedWindows();
}

bool StudioServer::HasWindows() const {
  return context_->explorer != nullptr || !context_->editors.empty();
}

// A window whose page was closed without a word (the tab went away) closes as its Close button
// would close it. A failing Closing has shown its box; nothing more can be done for it.
void StudioServer::CloseAbandonedWindows() {
  for (const std::string& window : context_->hub.AbandonedWindows(kReloadGrace)) {
    try {
      if (window == "explorer" && context_->explorer) {
        context_->explorer->Close();
      } else if (auto e = context_->editors.find(window); e != context_->editors.end()) {
        e->second->Close();
      }
    } catch (const Error&) {
    }
  }
}

void StudioServer::CloseWindows() {
  std::vector<Ref<StudioEditor>> editors;
  for (const auto& [id, editor] : context_->editors) editors.emplace_back(editor);
  for (Ref<StudioEditor>& editor : editors) {
    try {
      editor->Close();
    } catch (const Error&) {
    }
  }
  editors.clear();
  if (context_->explorer) {
    try {
      Ref<StudioExplorer>(context_->explorer)->Close();
    } catch (const Error&) {
    }
  }
}

}  // namespace zuv::studio
