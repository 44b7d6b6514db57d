#include "com/class_factory.h"

#include <new>

#include "com/com_module.h"
#include "com/wrappers.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::com {

namespace {

// One static factory: its counts do not keep the library loaded; LockServer does.
class RootFactory final : public IClassFactory {
 public:
  RootFactory() = default;
  RootFactory(const RootFactory&) = delete;
  RootFactory& operator=(const RootFactory&) = delete;
  virtual ~RootFactory() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    try {
      Ref<zuv::RedovoDedediravo> root = MakeRef<zuv::RedovoDedediravo>();
      _RedovoDedediravo* wrapper = WrapRoot(root.get());
      root.reset();
      const HRESULT hr = wrapper->QueryInterface(iid, out);
      wrapper->Release();
      return hr;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_UNEXPECTED;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    com::LockServer(lock != FALSE);
    return S_OK;
  }
};

}  // namespace

IClassFactory* RootClassFactory() {
  static RootFactory factory;
  return &factory;
}

}  // namespace zuv::com
