// A Windows host of the studio, as a host application uses it: creates the root through COM,
// sets ExplorerVisible = True through the interface, releases the root while the explorer is
// open, and pumps messages until the library may unload. Prints a line per check; exits 1 when
// one failed.

// tlhelp32.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <cstdio>

#include "zuveza_vovozev.h"

namespace {

constexpr DWORD kTimeoutMilliseconds = 240000;
int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s %s\n", ok ? "PASS" : "FAIL", what);
  std::fflush(stdout);
  if (!ok) ++failures;
}

int ThreadsOfThisProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();

// The host's message loop, as any window application has one, until the library may unload.
bool PumpUntilUnloadable(CanUnloadNow can_unload) {
  const DWORD start = GetTickCount();
  SetTimer(nullptr, 0, 100, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr) {
      if (can_unload() == S_OK) return true;
      if (GetTickCount() - start > kTimeoutMilliseconds) return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return false;
}

}  // namespace

int main() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  _RedovoDedediravo* root = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_RedovoDedediravo, nullptr, CLSCTX_INPROC_SERVER,
                                IID__RedovoDedediravo, reinterpret_cast<void**>(&root));
  Check(SUCCEEDED(hr) && root != nullptr, "CoCreateInstance of the root");
  if (root == nullptr) return 1;
  const auto can_unload = reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ZuvezaVovozev.dll"), "DllCanUnloadNow")));
  Check(can_unload != nullptr, "DllCanUnloadNow found in the loaded library");
  if (can_unload == nullptr) return 1;
  const int threads_before = ThreadsOfThisProcess();

  VARIANT_BOOL visible = VARIANT_TRUE;
  Check(root->put_ExplorerVisible(&visible) == S_OK, "ExplorerVisible = True");
  visible = VARIANT_FALSE;
  Check(root->get_ExplorerVisible(&visible) == S_OK && visible == VARIANT_TRUE,
        "ExplorerVisible reads True");
  root->Release();  // the explorer keeps the root alive
  Check(can_unload() == S_FALSE, "DllCanUnloadNow answers S_FALSE while the explorer is open");
  Check(ThreadsOfThisProcess() > threads_before, "the studio's server runs on threads of its own");

  Check(PumpUntilUnloadable(can_unload), "DllCanUnloadNow answers S_OK once the studio closed");
  Check(ThreadsOfThisProcess() == threads_before, "no thread of the studio is left");
  CoUninitialize();
  return failures == 0 ? 0 : 1;
}
