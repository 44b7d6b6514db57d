#include "com/com_text.h"
#include "com/com_variant.h"
#include "com/dual_object.h"
#include "com/wrappers.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::com {

namespace {

class CalcProgramsObject final
    : public DualObject<CalcProgramsObject, ::CalcPrograms, zuv::CalcPrograms> {
 public:
  explicit CalcProgramsObject(zuv::CalcPrograms* model) : DualObject(model) {}

  HRESULT STDMETHODCALLTYPE get_Parent(::_RedovoDedediravo** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapRoot(Object().Parent().get());
    });
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* result) override {
    return Call([&] { *Reset(result) = Object().Count(); });
  }
  HRESULT STDMETHODCALLTYPE Add(::CalcProgram** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapCalcProgram(Object().Add().get());
    });
  }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT* index) override {
    return Call([&] { Object().Remove(FromVariant(*Required(index))); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT* index, ::CalcProgram** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapCalcProgram(Object().Item(FromVariant(*Required(index))).get());
    });
  }
  HRESULT STDMETHODCALLTYPE get_CheckName(BSTR* Name, LONG* result) override {
    return Call([&] { *Reset(result) = Object().CheckName(FromBstr(*Required(Name))); });
  }
};

}  // namespace

::CalcPrograms* WrapCalcPrograms(zuv::CalcPrograms* model) {
  return CalcProgramsObject::For(model);
}

}  // namespace zuv::com
