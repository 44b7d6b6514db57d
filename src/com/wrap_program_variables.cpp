#include "com/com_text.h"
#include "com/com_variant.h"
#include "com/dual_object.h"
#include "com/wrappers.h"
#include "zuveza/calc_program.h"
#include "zuveza/program_variables.h"

namespace zuv::com {

namespace {

class ProgramVariablesObject final
    : public DualObject<ProgramVariablesObject, ::ProgramVariables, zuv::ProgramVariables> {
 public:
  explicit ProgramVariablesObject(zuv::ProgramVariables* model) : DualObject(model) {}

  HRESULT STDMETHODCALLTYPE get_CountInputs(LONG* result) override {
    return Call([&] { *Reset(result) = Object().CountInputs(); });
  }
  HRESULT STDMETHODCALLTYPE get_CountOutputs(LONG* result) override {
    return Call([&] { *Reset(result) = Object().CountOutputs(); });
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* result) override {
    return Call([&] { *Reset(result) = Object().Count(); });
  }
  HRESULT STDMETHODCALLTYPE Add(BSTR* Name, BSTR* Description, BSTR* Default, BSTR* Parameter,
                                BSTR* UnitOfMeasure, ::VariableTypes* VariableType,
                                ::ProgramVariable** result) override {
    return Call([&] {
      Reset(result);
      Ref<zuv::ProgramVariable> added = Object().Add(
          FromBstr(*Required(Name)), FromBstr(*Required(Description)), FromBstr(*Required(Default)),
          FromBstr(*Required(Parameter)), FromBstr(*Required(UnitOfMeasure)),
          static_cast<zuv::VariableTypes>(*Required(VariableType)));
      *result = WrapProgramVariable(added.get());
    });
  }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT* index) override {
    return Call([&] { Object().Remove(FromVariant(*Required(index))); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT* index, ::ProgramVariable** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapProgramVariable(Object().Item(FromVariant(*Required(index))).get());
    });
  }
  HRESULT STDMETHODCALLTYPE get_Parent(::CalcProgram** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapCalcProgram(Object().Parent().get());
    });
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    return Call([&] { Object().Clear(); });
  }
};

}  // namespace

::ProgramVariables* WrapProgramVariables(zuv::ProgramVariables* model) {
  return ProgramVariablesObject::For(model);
}

}  // namespace zuv::com
