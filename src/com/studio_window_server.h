#pragma once

#include "zuveza/window_server.h"

namespace zuv::com {

// The DLL's window server: the studio, its windows pages in the user's browser. The HTTP server
// starts with the first window and stops once the explorer has closed and the last window is
// gone. The pages' actions run on the thread that opened the first window, through a hidden
// message-only window there: the host's own message loop runs them, one at a time.
WindowServer& StudioWindowServer();

// Whether the studio's HTTP server runs: its threads run code of this library.
bool StudioRunning();

// Environment variable naming a file that receives the studio's address (one line) in place of
// opening the browser.
inline constexpr wchar_t kStudioUrlFileVariable[] = L"ZUVEZA_STUDIO_URL_FILE";

}  // namespace zuv::com
