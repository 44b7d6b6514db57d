#include "com/com_variant.h"

#include <cstring>
#include <vector>

#include "com/com_module.h"
#include "com/com_text.h"
#include "com/wrappers.h"
#include "zuveza/error.h"

namespace zuv::com {

namespace {

constexpr int32_t kTypeMismatch = 13;

// A client's own object inside a Variant (a JScript array, a host object): the object model
// sees an object that is none of its classes, and it goes back to the client unchanged.
class ForeignObject final : public RefCounted {
 public:
  explicit ForeignObject(IUnknown* object) : object_(object) { object_->AddRef(); }
  IUnknown* Object() const { return object_; }

 private:
  ~ForeignObject() override { object_->Release(); }
  IUnknown* object_;
};

void Check(HRESULT hr) {
  if (hr == E_OUTOFMEMORY) RaiseRuntime(errOutOfMemory);
  if (FAILED(hr)) RaiseRuntime(kTypeMismatch);
}

VarKind ElementKindOf(VARTYPE type) {
  switch (type) {
    case VT_I2:
      return VarKind::Integer;
    case VT_I4:
      return VarKind::Long;
    case VT_R8:
      return VarKind::Double;
    case VT_BSTR:
      return VarKind::String;
    case VT_BOOL:
      return VarKind::Boolean;
    default:
      return VarKind::Variant;
  }
}

VARTYPE ElementTypeOf(VarKind kind) {
  switch (kind) {
    case VarKind::Integer:
      return VT_I2;
    case VarKind::Long:
      return VT_I4;
    case VarKind::Double:
      return VT_R8;
    case VarKind::String:
      return VT_BSTR;
    case VarKind::Boolean:
      return VT_BOOL;
    default:
      return VT_VARIANT;
  }
}

// Reads one element of a locked array through a VARIANT of its element type.
Variant ElementAt(const SAFEARRAY& array, VARTYPE type, size_t i) {
  const char* data = static_cast<const char*>(array.pvData) + i * array.cbElements;
  if (type == VT_VARIANT) return FromVariant(*reinterpret_cast<const VARIANT*>(data));
  VARIANT element;
  VariantInit(&element);
  element.vt = static_cast<VARTYPE>(type | VT_BYREF);
  element.byref = const_cast<char*>(data);
  return FromVariant(element);
}

Variant FromArray(const VARIANT& value) {
  SAFEARRAY* array = value.parray;
  if (array == nullptr) return Variant(VariantArray(VarKind::Variant, {}));
  VARTYPE type = VT_EMPTY;
  Check(SafeArrayGetVartype(array, &type));
  const UINT dimensions = SafeArrayGetDim(array);
  std::vector<ArrayBound> bounds;
  for (UINT d = 1; d <= dimensions; ++d) {
    LONG lower = 0;
    LONG upper = 0;
    Check(SafeArrayGetLBound(array, d, &lower));
    Check(SafeArrayGetUBound(array, d, &upper));
    bounds.push_back(ArrayBound{lower, upper});
  }
  VariantArray result(ElementKindOf(type), bounds);
  Check(SafeArrayLock(array));
  try {
    for (size_t i = 0; i < result.Size(); ++i) result.Flat(i) = ElementAt(*array, type, i);
  } catch (...) {
    SafeArrayUnlock(array);
    throw;
  }
  SafeArrayUnlock(array);
  return Variant(std::move(result));
}

Variant FromScalar(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY:
      return Variant();
    case VT_NULL:
      return Variant::Null();
    case VT_I2:
      return Variant(static_cast<int16_t>(value.iVal));
    case VT_I4:
      return Variant(static_cast<int32_t>(value.lVal));
    case VT_R8:
      return Variant(value.dblVal);
    case VT_BSTR:
      return Variant(FromBstr(value.bstrVal));
    case VT_BOOL:
      return Variant(value.boolVal != VARIANT_FALSE);
    case VT_ERROR:
      // An omitted optional argument.
      if (value.scode == DISP_E_PARAMNOTFOUND) return Variant();
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (value.punkVal == nullptr) return Variant(Ref<RefCounted>());
      if (RefCounted* object = ModelOf(value.punkVal)) return Variant(Ref<RefCounted>(object));
      return Variant(Ref<RefCounted>(MakeRef<ForeignObject>(value.punkVal)));
    case VT_UI1:
    case VT_I1:
      return Variant(static_cast<int16_t>(value.vt == VT_UI1 ? value.bVal : value.cVal));
    case VT_UI2:
      return Variant(static_cast<int32_t>(value.uiVal));
    default:
      break;
  }
  // Single, Currency, Date, Decimal, 64-bit integers: the nearest Double.
  VARIANT number;
  VariantInit(&number);
  Check(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_R8));
  return Variant(number.dblVal);
}

SAFEARRAY* ToArray(const VariantArray& array) {
  std::vector<SAFEARRAYBOUND> bounds;
  for (const ArrayBound& b : array.Bounds()) {
    bounds.push_back(SAFEARRAYBOUND{static_cast<ULONG>(b.Count()), b.lower});
  }
  const VARTYPE type = ElementTypeOf(array.ElementKind());
  SAFEARRAY* out = SafeArrayCreate(type, static_cast<UINT>(bounds.size()),
                                   bounds.empty() ? nullptr : bounds.data());
  if (out == nullptr) RaiseRuntime(errOutOfMemory);
  try {
    Check(SafeArrayLock(out));
    for (size_t i = 0; i < array.Size(); ++i) {
      char* data = static_cast<char*>(out->pvData) + i * out->cbElements;
      VARIANT element;
      VariantInit(&element);
      ToVariant(array.Flat(i), &element);
      if (type == VT_VARIANT) {
        *reinterpret_cast<VARIANT*>(data) = element;
        continue;
      }
      VARIANT typed;
      VariantInit(&typed);
      const HRESULT hr = VariantChangeType(&typed, &element, 0, type);
      VariantClear(&element);
      Check(hr);
      if (type == VT_BSTR) {
        *reinterpret_cast<BSTR*>(data) = typed.bstrVal;
      } else {
        std::memcpy(data, &typed.llVal, out->cbElements);
      }
    }
    SafeArrayUnlock(out);
  } catch (...) {
    SafeArrayUnlock(out);
    SafeArrayDestroy(out);
    throw;
  }
  return out;
}

}  // namespace

Variant FromVariant(const VARIANT& value) {
  if (value.vt == (VT_BYREF | VT_VARIANT)) return FromVariant(*value.pvarVal);
  if (value.vt & VT_BYREF) {
    VARIANT plain;
    VariantInit(&plain);
    Check(VariantCopyInd(&plain, const_cast<VARIANT*>(&value)));
    try {
      Variant result = FromVariant(plain);
      VariantClear(&plain);
      return result;
    } catch (...) {
      VariantClear(&plain);
      throw;
    }
  }
  if (value.vt & VT_ARRAY) return FromArray(value);
  return FromScalar(value);
}

void ToVariant(const Variant& value, VARIANT* out) {
  VariantInit(out);
  switch (value.Kind()) {
    case VarKind::Null:
      out->vt = VT_NULL;
      break;
    case VarKind::Integer:
      out->vt = VT_I2;
      out->iVal = value.AsInteger();
      break;
    case VarKind::Long:
      out->vt = VT_I4;
      out->lVal = value.AsLong();
      break;
    case VarKind::Double:
      out->vt = VT_R8;
      out->dblVal = value.AsDouble();
      break;
    case VarKind::String:
      out->bstrVal = ToBstr(value.AsString());
      out->vt = VT_BSTR;
      break;
    case VarKind::Boolean:
      out->vt = VT_BOOL;
      out->boolVal = value.AsBoolean() ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VarKind::Object:
      if (auto* foreign = dynamic_cast<ForeignObject*>(value.AsObject().get())) {
        foreign->Object()->AddRef();
        out->punkVal = foreign->Object();
        out->vt = VT_UNKNOWN;
        // An IDispatch stays one: clients call through it.
        IDispatch* dispatch = nullptr;
        if (SUCCEEDED(foreign->Object()->QueryInterface(IID_IDispatch,
                                                        reinterpret_cast<void**>(&dispatch)))) {
          foreign->Object()->Release();
          out->pdispVal = dispatch;
          out->vt = VT_DISPATCH;
        }
        break;
      }
      out->pdispVal = DispatchOf(value.AsObject().get());
      out->vt = VT_DISPATCH;
      break;
    case VarKind::Array:
      out->parray = ToArray(value.AsArray());
      out->vt = static_cast<VARTYPE>(VT_ARRAY | ElementTypeOf(value.AsArray().ElementKind()));
      break;
    default:
      break;
  }
}

void WriteBackVariant(VARIANT* slot, const Variant& before, const Variant& after) {
  if (slot == nullptr || before == after || (slot->vt & VT_BYREF)) return;
  VARIANT fresh;
  ToVariant(after, &fresh);
  VariantClear(slot);
  *slot = fresh;
}

}  // namespace zuv::com
