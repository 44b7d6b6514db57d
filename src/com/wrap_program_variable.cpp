#include "com/com_text.h"
#include "com/dual_object.h"
#include "com/wrappers.h"
#include "zuveza/program_variable.h"

namespace zuv::com {

namespace {

class ProgramVariableObject final
    : public DualObject<ProgramVariableObject, ::ProgramVariable, zuv::ProgramVariable> {
 public:
  explicit ProgramVariableObject(zuv::ProgramVariable* model) : DualObject(model) {}

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().Name()); });
  }
  HRESULT STDMETHODCALLTYPE get_Default(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().Default()); });
  }
  HRESULT STDMETHODCALLTYPE put_Default(BSTR* value) override {
    return Call([&] { Object().SetDefault(FromBstr(*Required(value))); });
  }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().Description()); });
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR* value) override {
    return Call([&] { Object().SetDescription(FromBstr(*Required(value))); });
  }
  HRESULT STDMETHODCALLTYPE get_Parameter(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().Parameter()); });
  }
  HRESULT STDMETHODCALLTYPE put_Parameter(BSTR* value) override {
    return Call([&] { Object().SetParameter(FromBstr(*Required(value))); });
  }
  HRESULT STDMETHODCALLTYPE get_UnitOfMeasure(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().UnitOfMeasure()); });
  }
  HRESULT STDMETHODCALLTYPE put_UnitOfMeasure(BSTR* value) override {
    return Call([&] { Object().SetUnitOfMeasure(FromBstr(*Required(value))); });
  }
  HRESULT STDMETHODCALLTYPE get_Value(double* result) override {
    return Call([&] { *Reset(result) = Object().Value(); });
  }
  HRESULT STDMETHODCALLTYPE put_Value(double* value) override {
    return Call([&] { Object().SetValue(*Required(value)); });
  }
  HRESULT STDMETHODCALLTYPE get_VariableType(::VariableTypes* result) override {
    return Call([&] { *Reset(result) = static_cast<::VariableTypes>(Object().VariableType()); });
  }
  HRESULT STDMETHODCALLTYPE put_VariableType(::VariableTypes* value) override {
    return Call(
        [&] { Object().SetVariableType(static_cast<zuv::VariableTypes>(*Required(value))); });
  }
};

}  // namespace

::ProgramVariable* WrapProgramVariable(zuv::ProgramVariable* model) {
  return ProgramVariableObject::For(model);
}

}  // namespace zuv::com
