#include "com/studio_window_server.h"

// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <exception>
#include <vector>

#include "com/com_text.h"
#include "platform/files.h"
#include "studio/page_presenter.h"
#include "studio/studio_server.h"
#include "zuveza/error.h"

namespace zuv::com {

namespace {

constexpr UINT kRunQueued = WM_APP + 1;
constexpr UINT_PTR kPollTimer = 1;
// How often a page that went away without a word is looked for.
constexpr UINT kPollMilliseconds = 500;
constexpr wchar_t kWindowClass[] = L"ZuvezaVovozevStudio";

LRESULT CALLBACK StudioWindowProc(HWND window, UINT message, WPARAM w, LPARAM l);

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&StudioWindowProc), &module);
  return module;
}

std::wstring UrlFile() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetEnvironmentVariableW(kStudioUrlFileVariable, buffer.data(),
                                                 static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length);
  }
}

// Owned by plain pointers and never by a static destructor: at process exit the threads are
// gone already, and joining them from DllMain would wait on the loader lock.
class Studio final : public WindowServer {
 public:
  Ref<ExplorerWindow> CreateExplorerWindow(ExplorerEvents& events) override {
    Start();
    Ref<ExplorerWindow> window = server_->CreateExplorerWindow(events);
    Announce();
    return window;
  }

  Ref<EditorWindow> CreateEditorWindow(EditorEvents& events) override {
    Start();
    return server_->CreateEditorWindow(events);
  }

  bool Running() const { return server_ != nullptr; }

  // The hidden window's message: runs what the pages queued. A message box that an action shows
  // runs a message loop of its own; the actions queued meanwhile wait for the one in progress.
  void RunQueued() {
    if (server_ == nullptr || running_actions_) return;
    running_actions_ = true;
    try {
      server_->RunQueued();
    } catch (const std::exception&) {
      // No exception may leave a window procedure; the action's page has its answer already.
    }
    running_actions_ = false;
    if (!server_->HasWindows()) Stop();
  }

 private:
  void Start() {
    if (server_ != nullptr) {
      // The windows' events belong to one apartment: the one that opened the first window.
      if (GetCurrentThreadId() != thread_) RaiseRuntime(errCantCreateObject);
      return;
    }
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = StudioWindowProc;
    window_class.hInstance = ThisModule();
    window_class.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      RaiseRuntime(errCantCreateObject);
    }
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  window_class.hInstance, nullptr);
    if (window == nullptr) {
      UnregisterClassW(kWindowClass, window_class.hInstance);
      RaiseRuntime(errCantCreateObject);
    }
    try {
      server_ = new studio::StudioServer(0, [window] { PostMessageW(window, kRunQueued, 0, 0); });
    } catch (const std::runtime_error&) {
      DestroyWindow(window);
      UnregisterClassW(kWindowClass, window_class.hInstance);
      RaiseRuntime(errCantCreateObject);
    }
    presenter_ = new studio::PagePresenter(*server_);
    window_ = window;
    thread_ = GetCurrentThreadId();
    SetTimer(window_, kPollTimer, kPollMilliseconds, nullptr);
  }

  // The HTTP threads end before the window goes: none can post to it afterwards.
  void Stop() {
    KillTimer(window_, kPollTimer);
    delete presenter_;
    presenter_ = nullptr;
    delete server_;
    server_ = nullptr;
    DestroyWindow(window_);
    window_ = nullptr;
    UnregisterClassW(kWindowClass, ThisModule());
  }

  // The explorer's address goes to the URL file when one is named, else to the browser. A file
  // that cannot be written leaves the studio running: the host may still find the page.
  void Announce() {
    const std::string url = server_->Url();
    const std::wstring file = UrlFile();
    if (!file.empty()) {
      try {
        ReplaceFileAtomically(std::filesystem::path(file), url + "\r\n");
      } catch (const Error&) {
      }
      return;
    }
    ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }

  studio::StudioServer* server_ = nullptr;
  studio::PagePresenter* presenter_ = nullptr;
  HWND window_ = nullptr;
  DWORD thread_ = 0;
  bool running_actions_ = false;
};

Studio& TheStudio() {
  static Studio& studio = *new Studio;
  return studio;
}

LRESULT CALLBACK StudioWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == kRunQueued || (message == WM_TIMER && w == kPollTimer)) {
    TheStudio().RunQueued();
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace

WindowServer& StudioWindowServer() {
  return TheStudio();
}

bool StudioRunning() {
  return TheStudio().Running();
}

}  // namespace zuv::com
