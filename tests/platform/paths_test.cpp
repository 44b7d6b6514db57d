#include "platform/paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/scoped_env.h"

namespace zuv {
namespace {

using testing::ScopedEnv;

TEST(Paths, MapsWindowsStylePathsOntoTheDriveRoot) {
  ScopedEnv env;
  env.Set("ZUVEZA_DRIVES", "/drives");
  struct Case {
    const char* text;
    const char* native;
  };
  const Case cases[] = {
      {"c:\\vantix32\\working\\userprograms\\Flow.ucx",
       "/drives/c/vantix32/working/userprograms/Flow.ucx"},
      {"C:\\Data\\", "/drives/c/Data/"},
      {"d:/mixed\\seps/x", "/drives/d/mixed/seps/x"},
      {"c:relative\\x", "/drives/c/relative/x"},
      {"c:\\", "/drives/c/"},
      {"c:\\a\\.\\b\\\\c", "/drives/c/a/b/c"},
      {"c:\\..\\..\\etc\\passwd", "/drives/c/etc/passwd"},  // ".." stops at the drive's root
      {"c:\\a\\..\\b", "/drives/c/b"},
      {"/home/u/progs/", "/home/u/progs/"},
      {"\\srv\\progs\\", "/srv/progs/"},
      {"progs\\Flow.ucx", "progs/Flow.ucx"},
      {"1:\\x", "1:/x"},  // no drive letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NativePath(c.text).string(), c.native);
  }
  env.Set("HOME", "/home/u");
  EXPECT_EQ(NativePath("~/macros/Flow.ucx").string(), "/home/u/macros/Flow.ucx");
  EXPECT_EQ(NativePath("~\\macros\\").string(), "/home/u/macros/");
  EXPECT_EQ(NativePath("~other/x").string(), "~other/x");  // no user lookup: a plain name
  EXPECT_TRUE(MapsIntoDriveRoot("c:\\x\\"));
  EXPECT_FALSE(MapsIntoDriveRoot("/x/"));
}

TEST(Paths, DriveRootDefaultsToTheUsersDataFolder) {
  ScopedEnv env;
  env.Set("ZUVEZA_DRIVES", std::nullopt).Set("HOME", "/home/someone");
  EXPECT_EQ(NativePath("c:\\vantix32\\").string(),
            "/home/someone/.local/share/zuveza/drives/c/vantix32/");
  env.Set("ZUVEZA_DRIVES", "");
  EXPECT_EQ(DriveRoot(), "/home/someone/.local/share/zuveza/drives");
}

}  // namespace
}  // namespace zuv
