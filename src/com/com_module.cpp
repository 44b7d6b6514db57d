#include "com/com_module.h"

#include <unordered_map>
#include <vector>

#include "com/studio_window_server.h"
#include "engine/run_limits.h"
#include "zuveza/ref.h"

namespace zuv::com {

namespace {
HINSTANCE module_handle = nullptr;
ITypeLib* type_library = nullptr;
std::unordered_map<IUnknown*, RefCounted*>& Wrappers() {
  // Never destroyed: a wrapper a client still holds may go after static destructors ran.
  static auto& wrappers = *new std::unordered_map<IUnknown*, RefCounted*>;
  return wrappers;
}
long server_locks = 0;
}  // namespace

void SetModuleHandle(HINSTANCE module) {
  module_handle = module;
}

std::wstring ModulePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(module_handle, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

HRESULT OwnTypeLibrary(ITypeLib** library) {
  if (library == nullptr) return E_POINTER;
  *library = nullptr;
  if (type_library == nullptr) {
    const std::wstring path = ModulePath();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    const HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &type_library);
    if (FAILED(hr)) return hr;
  }
  type_library->AddRef();
  *library = type_library;
  return S_OK;
}

void WrapperCreated(IUnknown* identity, RefCounted* model) {
  Wrappers()[identity] = model;
}
void WrapperDestroyed(IUnknown* identity) {
  Wrappers().erase(identity);
}

RefCounted* ModelOf(IUnknown* unknown) {
  if (unknown == nullptr) return nullptr;
  IUnknown* identity = nullptr;
  if (FAILED(unknown->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) {
    return nullptr;
  }
  identity->Release();
  const auto found = Wrappers().find(identity);
  return found == Wrappers().end() ? nullptr : found->second;
}
void LockServer(bool lock) {
  server_locks += lock ? 1 : -1;
}

bool CanUnload() {
  return Wrappers().empty() && server_locks == 0 && RefCounted::LiveObjects() == 0 &&
         !StudioRunning() && !RunWatchdogAlive();
}

}  // namespace zuv::com
