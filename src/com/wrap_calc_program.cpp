#include "com/com_text.h"
#include "com/dual_object.h"
#include "com/wrappers.h"
#include "zuveza/calc_extension.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"

namespace zuv::com {

namespace {

VARIANT_BOOL ToBool(bool value) {
  return value ? VARIANT_TRUE : VARIANT_FALSE;
}

class CalcProgramObject final
    : public DualObject<CalcProgramObject, ::CalcProgram, zuv::CalcProgram> {
 public:
  explicit CalcProgramObject(zuv::CalcProgram* model) : DualObject(model) {}

  HRESULT STDMETHODCALLTYPE get_Parent(::CalcPrograms** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapCalcPrograms(Object().Parent().get());
    });
  }
  HRESULT STDMETHODCALLTYPE get_Ext(IDispatch** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapExtension(Object().Ext().get());
    });
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().Name()); });
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR* value) override {
    return Call([&] { Object().SetName(FromBstr(*Required(value))); });
  }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().Description()); });
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR* value) override {
    return Call([&] { Object().SetDescription(FromBstr(*Required(value))); });
  }
  HRESULT STDMETHODCALLTYPE get_Code(BSTR* result) override {
    return Call([&] { *Reset(result) = ToBstr(Object().Code()); });
  }
  HRESULT STDMETHODCALLTYPE put_Code(BSTR* value) override {
    return Call([&] { Object().SetCode(FromBstr(*Required(value))); });
  }
  HRESULT STDMETHODCALLTYPE get_SyntaxOK(VARIANT_BOOL* result) override {
    return Call([&] { *Reset(result) = ToBool(Object().SyntaxOK()); });
  }
  HRESULT STDMETHODCALLTYPE Save() override {
    return Call([&] { Object().Save(); });
  }
  HRESULT STDMETHODCALLTYPE get_ProgramVariables(::ProgramVariables** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapProgramVariables(Object().ProgramVariables().get());
    });
  }
  HRESULT STDMETHODCALLTYPE CheckSyntax() override {
    return Call([&] { Object().CheckSyntax(); });
  }
  HRESULT STDMETHODCALLTYPE Run(LONG* result) override {
    return Call([&] { *Reset(result) = Object().Run(); });
  }
  HRESULT STDMETHODCALLTYPE get_EditorVisible(VARIANT_BOOL* result) override {
    return Call([&] { *Reset(result) = ToBool(Object().EditorVisible()); });
  }
  HRESULT STDMETHODCALLTYPE put_EditorVisible(VARIANT_BOOL* value) override {
    return Call([&] { Object().SetEditorVisible(*Required(value) != VARIANT_FALSE); });
  }
  HRESULT STDMETHODCALLTYPE ShowEditor() override {
    return Call([&] { Object().ShowEditor(); });
  }
  HRESULT STDMETHODCALLTYPE HideEditor() override {
    return Call([&] { Object().HideEditor(); });
  }
  HRESULT STDMETHODCALLTYPE get_Mode(::EngineModes* result) override {
    return Call([&] { *Reset(result) = static_cast<::EngineModes>(Object().Mode()); });
  }
  HRESULT STDMETHODCALLTYPE put_Mode(::EngineModes* value) override {
    return Call([&] { Object().SetMode(static_cast<zuv::EngineModes>(*Required(value))); });
  }
};

}  // namespace

::CalcProgram* WrapCalcProgram(zuv::CalcProgram* model) {
  return CalcProgramObject::For(model);
}

}  // namespace zuv::com
