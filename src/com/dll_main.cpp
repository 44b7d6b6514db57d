#include <windows.h>

#include "com/class_factory.h"
#include "com/com_module.h"
#include "com/registration.h"
#include "com/studio_window_server.h"
#include "platform/win32/message_box_presenter.h"
#include "zuveza/presenter.h"
#include "zuveza_vovozev.h"

namespace {
zuv::MessageBoxPresenter message_boxes;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    zuv::com::SetModuleHandle(module);
    DisableThreadLibraryCalls(module);
    zuv::SetPresenter(&message_boxes);
    zuv::SetWindowServer(&zuv::com::StudioWindowServer());
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(clsid, CLSID_RedovoDedediravo)) return CLASS_E_CLASSNOTAVAILABLE;
  return zuv::com::RootClassFactory()->QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return zuv::com::CanUnload() ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return zuv::com::RegisterServer(zuv::com::Scope::kMachine);
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return zuv::com::UnregisterServer(zuv::com::Scope::kMachine);
}

// regsvr32 /n /i:user registers for the calling user alone (no administrator rights needed);
// regsvr32 /u /n /i:user removes that registration again.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR command_line) {
  zuv::com::Scope scope{};
  if (!zuv::com::ScopeOfInstallCommand(command_line, &scope)) return E_INVALIDARG;
  return install ? zuv::com::RegisterServer(scope) : zuv::com::UnregisterServer(scope);
}
