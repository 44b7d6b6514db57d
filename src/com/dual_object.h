#pragma once

#include <windows.h>

#include "com/com_error.h"
#include "com/com_module.h"
#include "com/interface_info.h"
#include "com/invoke.h"
#include "zuveza/ref.h"

namespace zuv::com {

// The Automation face of one object-model object: IUnknown, IDispatch over the type library,
// the dual interface and ISupportErrorInfo. Each object has at most one wrapper (kept in its
// Peer slot), which holds one count on the object for as long as clients hold the wrapper.
template <class Derived, class Interface, class Model>
class DualObject : public Interface, public ISupportErrorInfo {
 public:
  // The wrapper of `model` with one more count for the caller; nullptr for no object.
  static Interface* For(Model* model) {
    if (model == nullptr) return nullptr;
    if (void* peer = model->Peer()) {
      auto* wrapper = static_cast<Derived*>(peer);
      wrapper->AddRef();
      return wrapper;
    }
    return new Derived(model);
  }
  static Interface* For(const Ref<Model>& model) { return For(model.get()); }

  DualObject(const DualObject&) = delete;
  DualObject& operator=(const DualObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, __uuidof(Interface))) {
      *out = static_cast<Interface*>(this);
    } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
      *out = static_cast<ISupportErrorInfo*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    const InterfaceInfo* iface = Info();
    if (iface == nullptr) return TYPE_E_CANTLOADLIBRARY;
    iface->TypeInfo()->AddRef();
    *info = iface->TypeInfo();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const InterfaceInfo* iface = Info();
    if (iface == nullptr) return TYPE_E_CANTLOADLIBRARY;
    return DispGetIDsOfNames(iface->TypeInfo(), names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const InterfaceInfo* iface = Info();
    if (iface == nullptr) return TYPE_E_CANTLOADLIBRARY;
    // Our own count keeps this wrapper alive through a call that drops the client's last one.
    Interface* self = static_cast<Interface*>(this);
    self->AddRef();
    const HRESULT hr = InvokeDual(self, *iface, id, flags, params, result, exception, arg_error);
    self->Release();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
    return IsEqualIID(iid, __uuidof(Interface)) ? S_OK : S_FALSE;
  }

 protected:
  explicit DualObject(Model* model) : model_(model) {
    model->SetPeer(static_cast<Derived*>(this));
    WrapperCreated(Identity(), model);
  }
  virtual ~DualObject() {
    model_->SetPeer(nullptr);
    model_.reset();
    WrapperDestroyed(Identity());
  }

  Model& Object() const { return *model_; }

  // Runs a member's body; its failure becomes the HRESULT and error information.
  template <class Body>
  static HRESULT Call(Body&& body) {
    return Guarded(__uuidof(Interface), body);
  }

 private:
  IUnknown* Identity() { return static_cast<Interface*>(this); }
  static const InterfaceInfo* Info() { return InterfaceInfoOf(__uuidof(Interface)); }

  Ref<Model> model_;
  ULONG refs_ = 1;
};

// Clears an out-pointer before the member fills it, so a failure leaves no stale value.
template <class Out>
Out* Reset(Out* out) {
  *Required(out) = Out{};
  return out;
}

}  // namespace zuv::com
