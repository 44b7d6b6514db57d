#include "zuveza/calc_extension.h"

#include <cmath>
#include <string>
#include <string_view>

#include "zuvbasic/diagnostic.h"
#include "zuvbasic/host.h"
#include "zuveza/keyed_collection.h"
#include "zuveza/version.h"

namespace zuv {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return FoldKey(a) == FoldKey(b);
}

void ExpectArguments(std::span<basic::Value> args, size_t count) {
  if (args.size() != count) {
    throw basic::RuntimeError(450, "Wrong number of arguments or invalid property assignment");
  }
}

double NumberArgument(const basic::Value& v) {
  if (!v.IsNumeric() && v.Kind() != basic::ValueKind::Boolean && !v.IsEmpty()) {
    throw basic::RuntimeError(13, "Type mismatch");
  }
  return v.NumberOrZero();
}

class ExtensionDispatch final : public basic::Dispatch {
 public:
  explicit ExtensionDispatch(Ref<CalcExtension> owner) : owner_(std::move(owner)) {}

  bool HasMember(std::string_view name) const override {
    return SameName(name, "Version") || SameName(name, "Log10");
  }

  basic::Value Invoke(std::string_view name, std::span<basic::Value> args) override {
    if (SameName(name, "Version")) {
      ExpectArguments(args, 0);
      return basic::Value(std::string(Version()));
    }
    if (SameName(name, "Log10")) {
      ExpectArguments(args, 1);
      const double x = NumberArgument(args[0]);
      if (!(x > 0)) throw basic::RuntimeError(5, "Invalid procedure call or argument");
      return basic::Value(std::log10(x));
    }
    throw basic::RuntimeError(438, "Object doesn't support this property or method");
  }

  void PutProperty(std::string_view name, std::span<basic::Value>, const basic::Value&) override {
    if (HasMember(name)) throw basic::RuntimeError(383, "Can't set read-only property");
    throw basic::RuntimeError(438, "Object doesn't support this property or method");
  }

 private:
  Ref<CalcExtension> owner_;
};

}  // namespace

CalcExtension::CalcExtension() = default;
CalcExtension::~CalcExtension() = default;

std::shared_ptr<basic::Dispatch> CalcExtension::DispatchView() {
  return std::make_shared<ExtensionDispatch>(Ref<CalcExtension>(this));
}

}  // namespace zuv
