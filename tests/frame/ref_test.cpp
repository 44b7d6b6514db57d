#include "zuveza/ref.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

class Probe final : public RefCounted {
 public:
  explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
  ~Probe() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(Ref, CountsAndDestroysOnLastRelease) {
  bool destroyed = false;
  const int64_t live_before = RefCounted::LiveObjects();
  {
    Ref<Probe> a = MakeRef<Probe>(&destroyed);
    EXPECT_EQ(a->RefCount(), 1u);
    Ref<Probe> b = a;
    EXPECT_EQ(a->RefCount(), 2u);
    EXPECT_TRUE(a == b);
    Ref<RefCounted> base = a;
    EXPECT_EQ(a->RefCount(), 3u);
    EXPECT_EQ(RefCounted::LiveObjects(), live_before + 1);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(RefCounted::LiveObjects(), live_before);
}

TEST(Ref, AdoptAndDetachKeepTheCount) {
  bool destroyed = false;
  Probe* raw = MakeRef<Probe>(&destroyed).Detach();
  EXPECT_EQ(raw->RefCount(), 1u);
  { Ref<Probe> adopted = Ref<Probe>::Adopt(raw); }
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace zuv
