#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "studio/page_presenter.h"
#include "studio/studio_server.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::cli {

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) {
  interrupted = true;
}

// The user's browser, when there is a display to show it on; the studio runs on without one.
void OpenBrowser(const std::string& url) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) return;
  if (fork() == 0) {
    execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

}  // namespace

int RunStudio(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {
      {"--settings", true}, {"--port", true}, {"--no-open", false}};
  Arguments a(args, kOptions);
  a.ExpectPositional(0, "no arguments");
  if (std::optional<std::string> settings = a.Value("--settings")) {
    setenv("ZUVEZA_SETTINGS", settings->c_str(), 1);
  }
  int port = 0;
  if (std::optional<std::string> text = a.Value("--port")) {
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    if (text->empty() || *end != '\0' || value < 0 || value > 65535) {
      throw UsageError("--port " + *text + " is not a port number");
    }
    port = static_cast<int>(value);
  }

  studio::StudioServer server(port);
  studio::PagePresenter presenter(server);
  WindowServer* previous = SetWindowServer(&server);
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGCHLD, SIG_IGN);  // the browser opener reaps itself
  {
    Session session;
    session.Root().ShowExplorer();
    std::cout << "Studio: " << server.Url() << std::endl;
    if (!a.Has("--no-open")) OpenBrowser(server.Url());
    server.Serve(interrupted);
    // The editors first (each gives its program back), then the explorer (the root's own
    // count), then the session's root and collection.
    server.CloseWindows();
  }
  SetWindowServer(previous);
  return kExitOk;
}

extern const Command kStudioCommand{
    "studio", "zuveza studio [--settings FILE] [--port N] [--no-open]",
    "Edit, check and run programs in the browser.",
    "Serves the explorer and the editors as pages on 127.0.0.1 and prints their address, with\n"
    "the run's token, as \"Studio: URL\". Runs until the explorer closes or Ctrl-C.\n"
    "  --settings FILE  the settings file that names the user-program folder\n"
    "  --port N         listen on port N (default: a free one)\n"
    "  --no-open        do not open the browser (it is not opened without a display)\n",
    RunStudio};

}  // namespace zuv::cli
