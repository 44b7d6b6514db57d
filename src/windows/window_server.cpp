#include "zuveza/window_server.h"

#include "zuveza/error.h"

namespace zuv {

namespace {
WindowServer* installed = nullptr;

WindowServer& Server() {
  if (!installed) RaiseRuntime(errCantCreateObject);
  return *installed;
}
}  // namespace

WindowServer* SetWindowServer(WindowServer* server) {
  WindowServer* old = installed;
  installed = server;
  return old;
}

Ref<ExplorerWindow> CreateExplorerWindow(ExplorerEvents& events) {
  return Server().CreateExplorerWindow(events);
}

Ref<EditorWindow> CreateEditorWindow(EditorEvents& events) {
  return Server().CreateEditorWindow(events);
}

}  // namespace zuv
