#include <memory>
#include <string>
#include <vector>

#include "com/com_error.h"
#include "com/com_module.h"
#include "com/com_text.h"
#include "com/wrappers.h"
#include "zuvbasic/diagnostic.h"
#include "zuvbasic/host.h"
#include "zuvbasic/value.h"
#include "zuveza/calc_extension.h"

namespace zuv::com {

namespace {

// Macro code sees the extension object through the engine's late-bound view; clients reach the
// same members through plain IDispatch, with dispatch identifiers handed out by name.
class ExtensionObject final : public IDispatch {
 public:
  static IDispatch* For(CalcExtension* model) {
    if (model == nullptr) return nullptr;
    if (void* peer = model->Peer()) {
      auto* wrapper = static_cast<ExtensionObject*>(peer);
      wrapper->AddRef();
      return wrapper;
    }
    return new ExtensionObject(model);
  }

  ExtensionObject(const ExtensionObject&) = delete;
  ExtensionObject& operator=(const ExtensionObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IDispatch*>(this);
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
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    const std::string name = Narrow(names[0], names[0] ? std::wcslen(names[0]) : 0);
    if (!view_->HasMember(name)) return DISP_E_UNKNOWNNAME;
    ids[0] = IdOf(name);
    if (count > 1) hr = DISP_E_UNKNOWNNAME;  // members take no named arguments
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT*) override {
    if (id < 1 || static_cast<size_t>(id) > names_.size()) return DISP_E_MEMBERNOTFOUND;
    const std::string& name = names_[static_cast<size_t>(id) - 1];
    try {
      std::vector<basic::Value> args = Arguments(params);
      if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (args.empty()) return DISP_E_BADPARAMCOUNT;
        const basic::Value value = args.back();
        args.pop_back();
        view_->PutProperty(name, args, value);
        return S_OK;
      }
      const basic::Value answer = view_->Invoke(name, args);
      if (result != nullptr) ToVariant(answer, result);
      return S_OK;
    } catch (const basic::RuntimeError& error) {
      return Fail(HResultOf(error.Number()), error.Description(), exception);
    } catch (const Error& error) {
      return Fail(HResultOf(error.Number()), error.Description(), exception);
    } catch (...) {
      return Fail(E_OUTOFMEMORY, {}, exception);
    }
  }

 private:
  explicit ExtensionObject(CalcExtension* model) : model_(model), view_(model->DispatchView()) {
    model->SetPeer(this);
    WrapperCreated(this, model);
  }
  virtual ~ExtensionObject() {
    view_.reset();
    model_->SetPeer(nullptr);
    model_.reset();
    WrapperDestroyed(this);
  }

  DISPID IdOf(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, names_[i].c_str(), -1, name.c_str(),
                         -1) == CSTR_EQUAL) {
        return static_cast<DISPID>(i + 1);
      }
    }
    names_.push_back(name);
    return static_cast<DISPID>(names_.size());
  }

  // Arguments arrive last first; the engine takes them in order.
  static std::vector<basic::Value> Arguments(const DISPPARAMS* params) {
    std::vector<basic::Value> args;
    if (params == nullptr) return args;
    for (UINT i = params->cArgs; i-- > 0;) args.push_back(FromVariantValue(params->rgvarg[i]));
    return args;
  }

  static basic::Value FromVariantValue(const VARIANT& arg) {
    VARIANT plain;
    VariantInit(&plain);
    if (FAILED(VariantCopyInd(&plain, const_cast<VARIANT*>(&arg))))
      throw basic::RuntimeError(13, "Type mismatch");
    basic::Value value;
    switch (plain.vt) {
      case VT_EMPTY:
        break;
      case VT_BSTR:
        value = basic::Value(FromBstr(plain.bstrVal));
        break;
      case VT_BOOL:
        value = basic::Value(plain.boolVal != VARIANT_FALSE);
        break;
      default: {
        VARIANT number;
        VariantInit(&number);
        if (FAILED(VariantChangeType(&number, &plain, 0, VT_R8))) {
          VariantClear(&plain);
          throw basic::RuntimeError(13, "Type mismatch");
        }
        value = basic::Value(number.dblVal);
      }
    }
    VariantClear(&plain);
    return value;
  }

  static void ToVariant(const basic::Value& value, VARIANT* out) {
    VariantInit(out);
    if (value.IsString()) {
      out->bstrVal = ToBstr(value.Str());
      out->vt = VT_BSTR;
    } else if (value.Kind() == basic::ValueKind::Boolean) {
      out->vt = VT_BOOL;
      out->boolVal = value.BoolOrFalse() ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (value.IsNumeric()) {
      out->vt = VT_R8;
      out->dblVal = value.NumberOrZero();
    }
  }

  static HRESULT Fail(HRESULT hr, const std::string& description, EXCEPINFO* exception) {
    if (exception == nullptr) return hr;
    *exception = EXCEPINFO{};
    exception->scode = hr;
    exception->bstrSource = SysAllocString(Widen(kComSource).c_str());
    exception->bstrDescription = SysAllocString(Widen(description).c_str());
    return DISP_E_EXCEPTION;
  }

  Ref<CalcExtension> model_;
  std::shared_ptr<basic::Dispatch> view_;
  std::vector<std::string> names_;
  ULONG refs_ = 1;
};

}  // namespace

IDispatch* WrapExtension(CalcExtension* model) {
  return ExtensionObject::For(model);
}

}  // namespace zuv::com
