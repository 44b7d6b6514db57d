#include "com/com_text.h"
#include "com/com_variant.h"
#include "com/dual_object.h"
#include "com/wrappers.h"
#include "zuveza/calc_programs.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::com {

namespace {

class RootObject final : public DualObject<RootObject, ::_RedovoDedediravo, zuv::RedovoDedediravo> {
 public:
  explicit RootObject(zuv::RedovoDedediravo* model) : DualObject(model) {}

  HRESULT STDMETHODCALLTYPE ShowExplorer() override {
    return Call([&] { Object().ShowExplorer(); });
  }
  HRESULT STDMETHODCALLTYPE HideExplorer() override {
    return Call([&] { Object().HideExplorer(); });
  }
  HRESULT STDMETHODCALLTYPE get_ExplorerVisible(VARIANT_BOOL* result) override {
    return Call(
        [&] { *Reset(result) = Object().ExplorerVisible() ? VARIANT_TRUE : VARIANT_FALSE; });
  }
  HRESULT STDMETHODCALLTYPE put_ExplorerVisible(VARIANT_BOOL* value) override {
    return Call([&] { Object().SetExplorerVisible(*Required(value) != VARIANT_FALSE); });
  }
  HRESULT STDMETHODCALLTYPE Import(BSTR* ImportSource, VARIANT* ProgramNames) override {
    return Call([&] { Exchange(ImportSource, ProgramNames, &zuv::RedovoDedediravo::Import); });
  }
  HRESULT STDMETHODCALLTYPE Export(BSTR* ExportDestination, VARIANT* ProgramNames) override {
    return Call([&] { Exchange(ExportDestination, ProgramNames, &zuv::RedovoDedediravo::Export); });
  }
  HRESULT STDMETHODCALLTYPE get_CalcPrograms(::CalcPrograms** result) override {
    return Call([&] {
      Reset(result);
      *result = WrapCalcPrograms(Object().CalcPrograms().get());
    });
  }

 private:
  using ExchangeMember = void (zuv::RedovoDedediravo::*)(std::string&, Variant&);

  // Both parameters are by reference: what the member leaves in them goes back to the client,
  // also when it fails.
  void Exchange(BSTR* path, VARIANT* names, ExchangeMember member) {
    const std::string path_in = FromBstr(*Required(path));
    const Variant names_in = FromVariant(*Required(names));
    std::string path_arg = path_in;
    Variant names_arg = names_in;
    try {
      (Object().*member)(path_arg, names_arg);
    } catch (...) {
      WriteBack(path, names, path_in, names_in, path_arg, names_arg);
      throw;
    }
    WriteBack(path, names, path_in, names_in, path_arg, names_arg);
  }

  static void WriteBack(BSTR* path, VARIANT* names, const std::string& path_in,
                        const Variant& names_in, const std::string& path_out,
                        const Variant& names_out) {
    WriteBackBstr(path, path_in, path_out);
    WriteBackVariant(names, names_in, names_out);
  }
};

}  // namespace

::_RedovoDedediravo* WrapRoot(zuv::RedovoDedediravo* model) {
  return RootObject::For(model);
}

}  // namespace zuv::com
