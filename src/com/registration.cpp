#include "com/registration.h"

#include <olectl.h>

#include <string>

#include "com/com_module.h"
#include "zuveza_vovozev.h"

// In oleaut32 since Windows Vista; the MinGW-w64 headers do not declare them.
extern "C" HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path,
                                                 OLECHAR* help_dir);
extern "C" HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID library, WORD major, WORD minor,
                                                   LCID locale, SYSKIND kind);

namespace zuv::com {

namespace {

constexpr wchar_t kClassName[] = L"RedovoDedediravo";
// The type library's kind is the bitness of the DLL that holds it.
constexpr SYSKIND kOwnSysKind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// Where the class keys of a scope live.
struct ClassesRoot {
  HKEY root;
  const wchar_t* prefix;
};

ClassesRoot RootOf(Scope scope) {
  if (scope == Scope::kUser) return {HKEY_CURRENT_USER, L"Software\\Classes\\"};
  return {HKEY_CLASSES_ROOT, L""};
}

// Writes the default value (name empty) or a named value of key under the scope's root.
HRESULT SetValue(const ClassesRoot& at, const std::wstring& key, const wchar_t* name,
                 const std::wstring& value) {
  HKEY handle = nullptr;
  LONG status = RegCreateKeyExW(at.root, (at.prefix + key).c_str(), 0, nullptr, 0, KEY_WRITE,
                                nullptr, &handle, nullptr);
  if (status == ERROR_SUCCESS) {
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            bytes);
    RegCloseKey(handle);
  }
  return HRESULT_FROM_WIN32(status);
}

HRESULT DeleteTree(const ClassesRoot& at, const std::wstring& key) {
  const LONG status = RegDeleteTreeW(at.root, (at.prefix + key).c_str());
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return S_OK;
  return HRESULT_FROM_WIN32(status);
}

HRESULT RegisterClassKeys(const ClassesRoot& at, const std::wstring& path) {
  const std::wstring clsid = GuidText(CLSID_RedovoDedediravo);
  const std::wstring key = L"CLSID\\" + clsid;
  const struct {
    std::wstring key;
    const wchar_t* name;
    std::wstring value;
  } values[] = {
      {key, nullptr, kClassName},
      {key + L"\\InprocServer32", nullptr, path},
      {key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {key + L"\\ProgID", nullptr, kVersionedProgId},
      {key + L"\\VersionIndependentProgID", nullptr, kProgId},
      {key + L"\\TypeLib", nullptr, GuidText(LIBID_ZuvezaVovozev)},
      {key + L"\\Version", nullptr, L"1.0"},
      {key + L"\\Programmable", nullptr, L""},
      {kProgId, nullptr, kClassName},
      {std::wstring(kProgId) + L"\\CLSID", nullptr, clsid},
      {std::wstring(kProgId) + L"\\CurVer", nullptr, kVersionedProgId},
      {kVersionedProgId, nullptr, kClassName},
      {std::wstring(kVersionedProgId) + L"\\CLSID", nullptr, clsid},
  };
  for (const auto& v : values) {
    const HRESULT hr = SetValue(at, v.key, v.name, v.value);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RegisterLibrary(Scope scope, const std::wstring& path) {
  ITypeLib* library = nullptr;
  HRESULT hr = OwnTypeLibrary(&library);
  if (FAILED(hr)) return hr;
  OLECHAR* full_path = const_cast<OLECHAR*>(path.c_str());
  hr = scope == Scope::kUser ? RegisterTypeLibForUser(library, full_path, nullptr)
                             : RegisterTypeLib(library, full_path, nullptr);
  library->Release();
  return hr;
}

HRESULT UnregisterLibrary(Scope scope) {
  return scope == Scope::kUser
             ? UnRegisterTypeLibForUser(LIBID_ZuvezaVovozev, 1, 0, 1033, kOwnSysKind)
             : UnRegisterTypeLib(LIBID_ZuvezaVovozev, 1, 0, 1033, kOwnSysKind);
}

}  // namespace

HRESULT RegisterServer(Scope scope) {
  const std::wstring path = ModulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  if (FAILED(RegisterLibrary(scope, path))) return SELFREG_E_TYPELIB;
  if (FAILED(RegisterClassKeys(RootOf(scope), path))) {
    UnregisterServer(scope);
    return SELFREG_E_CLASS;
  }
  return S_OK;
}

HRESULT UnregisterServer(Scope scope) {
  HRESULT result = S_OK;
  const HRESULT lib = UnregisterLibrary(scope);
  if (FAILED(lib) && lib != TYPE_E_REGISTRYACCESS && lib != TYPE_E_LIBNOTREGISTERED) {
    result = SELFREG_E_TYPELIB;
  }
  const ClassesRoot at = RootOf(scope);
  const std::wstring keys[] = {L"CLSID\\" + GuidText(CLSID_RedovoDedediravo), kProgId,
                               kVersionedProgId};
  for (const std::wstring& key : keys) {
    if (FAILED(DeleteTree(at, key))) result = SELFREG_E_CLASS;
  }
  return result;
}

bool ScopeOfInstallCommand(const wchar_t* command, Scope* scope) {
  if (command == nullptr || *command == L'\0' || _wcsicmp(command, L"machine") == 0) {
    *scope = Scope::kMachine;
    return true;
  }
  if (_wcsicmp(command, L"user") == 0) {
    *scope = Scope::kUser;
    return true;
  }
  return false;
}

}  // namespace zuv::com
