#include "zuveza/calc_extension.h"

#include <gtest/gtest.h>

#include <vector>

#include "zuvbasic/diagnostic.h"
#include "zuvbasic/host.h"
#include "zuveza/version.h"

namespace zuv {
namespace {

int32_t RuntimeNumber(basic::Dispatch& d, const char* name, std::vector<basic::Value> args) {
  try {
    d.Invoke(name, args);
  } catch (const basic::RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

TEST(CalcExtension, MembersForMacros) {
  Ref<CalcExtension> ext = MakeRef<CalcExtension>();
  std::shared_ptr<basic::Dispatch> d = ext->DispatchView();
  EXPECT_TRUE(d->HasMember("version"));
  EXPECT_TRUE(d->HasMember("LOG10"));
  EXPECT_FALSE(d->HasMember("Log"));
  std::vector<basic::Value> none;
  EXPECT_EQ(d->Invoke("Version", none).Str(), Version());
  std::vector<basic::Value> thousand = {basic::Value(1000.0)};
  EXPECT_DOUBLE_EQ(d->Invoke("Log10", thousand).RawReal(), 3.0);
  std::vector<basic::Value> whole = {basic::Value(int32_t{100})};
  EXPECT_DOUBLE_EQ(d->Invoke("log10", whole).RawReal(), 2.0);
}

TEST(CalcExtension, BadCallsRaiseBasicErrors) {
  Ref<CalcExtension> ext = MakeRef<CalcExtension>();
  std::shared_ptr<basic::Dispatch> d = ext->DispatchView();
  EXPECT_EQ(RuntimeNumber(*d, "Log10", {basic::Value(0.0)}), 5);
  EXPECT_EQ(RuntimeNumber(*d, "Log10", {basic::Value(-1.0)}), 5);
  EXPECT_EQ(RuntimeNumber(*d, "Log10", {basic::Value("ten")}), 13);
  EXPECT_EQ(RuntimeNumber(*d, "Log10", {}), 450);
  EXPECT_EQ(RuntimeNumber(*d, "Version", {basic::Value(1.0)}), 450);
  EXPECT_EQ(RuntimeNumber(*d, "Nope", {}), 438);
  std::vector<basic::Value> none;
  try {
    d->PutProperty("Version", none, basic::Value("2"));
    ADD_FAILURE() << "Version was set";
  } catch (const basic::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 383);
  }
}

TEST(CalcExtension, EngineViewKeepsTheObjectAlive) {
  const int64_t before = RefCounted::LiveObjects();
  std::shared_ptr<basic::Dispatch> d;
  {
    Ref<CalcExtension> ext = MakeRef<CalcExtension>();
    d = ext->DispatchView();
  }
  EXPECT_EQ(RefCounted::LiveObjects(), before + 1);
  d.reset();
  EXPECT_EQ(RefCounted::LiveObjects(), before);
}

}  // namespace
}  // namespace zuv
