#pragma once

#include <windows.h>

#include <string>

#include "zuveza/ref.h"

namespace zuv::com {

// The DLL's own handle, from DllMain; the type library is read from this module's resources.
void SetModuleHandle(HINSTANCE module);
std::wstring ModulePath();

// The embedded type library, loaded once (an added count for the caller).
HRESULT OwnTypeLibrary(ITypeLib** library);

// Live wrappers by their IUnknown identity, with the object each wraps.
void WrapperCreated(IUnknown* identity, RefCounted* model);
void WrapperDestroyed(IUnknown* identity);
// The object behind one of our wrappers; nullptr for any other object.
RefCounted* ModelOf(IUnknown* unknown);

// The library may unload when no wrapper is alive, no class-factory lock is held, no object of
// the object model is alive and the studio's server has stopped.
void LockServer(bool lock);
bool CanUnload();

}  // namespace zuv::com
