#pragma once

#include <windows.h>

namespace zuv::com {

inline constexpr wchar_t kProgId[] = L"ZuvezaVovozev.RedovoDedediravo";
inline constexpr wchar_t kVersionedProgId[] = L"ZuvezaVovozev.RedovoDedediravo.1";

// Per machine: HKEY_CLASSES_ROOT (needs administrator rights). Per user:
// HKEY_CURRENT_USER\Software\Classes, which Windows merges into HKEY_CLASSES_ROOT for that user.
enum class Scope { kMachine, kUser };

// The type library with its interfaces, and RedovoDedediravo as an in-process server of the
// Apartment model under both program identifiers.
HRESULT RegisterServer(Scope scope);
// Removes what RegisterServer wrote; keys that are already gone are no failure.
HRESULT UnregisterServer(Scope scope);

// The scope DllInstall's command line names: "user", or "machine" or nothing; false for others.
bool ScopeOfInstallCommand(const wchar_t* command, Scope* scope);

}  // namespace zuv::com
