#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/scoped_env.h"
#include "support/temp_folder.h"
#include "zuveza/error.h"

namespace zuv {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

TEST(Settings, FindsValuesAsTheWindowsReaderDoes) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"plain", "[DESKTOP]\nUPFOLDER=c:\\p\\\n", "c:\\p\\"},
      {"letter case of section and key", "[desktop]\nupFolder=x\n", "x"},
      {"blanks around", "  [ DESKTOP ]  \r\n  UPFOLDER  =   x y  \r\n", "x y"},
      {"double quotes", "[DESKTOP]\nUPFOLDER=\" x \"\n", " x "},
      {"single quotes", "[DESKTOP]\nUPFOLDER='x'\n", "x"},
      {"unpaired quote stays", "[DESKTOP]\nUPFOLDER=\"x\n", "\"x"},
      {"first match wins", "[DESKTOP]\nUPFOLDER=a\nUPFOLDER=b\n[DESKTOP]\nUPFOLDER=c\n", "a"},
      {"key in a later section of the same name",
       "[DESKTOP]\nOTHER=1\n[MORE]\nUPFOLDER=m\n[Desktop]\nUPFOLDER=d\n", "d"},
      {"key of another section", "[OTHER]\nUPFOLDER=x\n[DESKTOP]\n", std::nullopt},
      {"key before any section", "UPFOLDER=x\n[DESKTOP]\n", std::nullopt},
      {"comment lines", "[DESKTOP]\n;UPFOLDER=a\n#UPFOLDER=b\nUPFOLDER=c\n", "c"},
      {"equals sign inside the value", "[DESKTOP]\nUPFOLDER=a=b\n", "a=b"},
      {"present but empty", "[DESKTOP]\nUPFOLDER=\n", ""},
      {"byte order mark", "\xEF\xBB\xBF[DESKTOP]\nUPFOLDER=x\n", "x"},
      {"no newline at the end", "[DESKTOP]\nUPFOLDER=x", "x"},
      {"line without equals sign", "[DESKTOP]\nUPFOLDER\nUPFOLDER=y\n", "y"},
      {"similar key", "[DESKTOP]\nUPFOLDERS=x\n", std::nullopt},
      {"empty text", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindSetting(c.text, "DESKTOP", "UPFOLDER"), c.expected);
  }
}

TEST(Settings, ReadsTheFileNamedByTheEnvironmentAndKeepsLongValuesWhole) {
  TempFolder temp;
  const std::string long_value = "/data/" + std::string(600, 'x') + "/";
  temp.Write("settings.ini", "[DESKTOP]\r\nUPFOLDER=" + long_value + "\r\n");
  ScopedEnv env;
  env.Set("ZUVEZA_SETTINGS", (temp.Path() / "settings.ini").string());
  EXPECT_EQ(ReadSetting("DESKTOP", "UPFOLDER", "default"), long_value);
  EXPECT_EQ(ReadSetting("DESKTOP", "MISSING", "default"), "default");
  EXPECT_EQ(ReadSetting("NOSECTION", "UPFOLDER", "default"), "default");
}

TEST(Settings, MissingFileGivesTheDefault) {
  TempFolder temp;
  ScopedEnv env;
  env.Set("ZUVEZA_SETTINGS", (temp.Path() / "absent.ini").string());
  EXPECT_EQ(ReadSetting("DESKTOP", "UPFOLDER", "fallback"), "fallback");
}

// A settings file that is there but is no readable file is refused, saying why, and never
// read as "no file" (which would put programs into the default folder).
TEST(Settings, NonRegularSettingsFilesAreRefusedWithoutWaiting) {
  TempFolder temp;
  std::filesystem::create_directory(temp.Path() / "folder.ini");
  ASSERT_EQ(::mkfifo((temp.Path() / "fifo.ini").c_str(), 0600), 0);
  const struct {
    const char* name;
    const char* why;
  } cases[] = {{"folder.ini", "is a directory, not a file."},
               {"fifo.ini", "is a FIFO, not a file."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    const std::string path = (temp.Path() / c.name).string();
    env.Set("ZUVEZA_SETTINGS", path);
    try {
      (void)ReadSetting("DESKTOP", "UPFOLDER", "fallback");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errPathFileAccess);
      EXPECT_EQ(e.Description(), "The settings file " + path + " " + c.why);
    }
  }
}

TEST(Settings, LocatesTheFileByEnvironmentThenConfigFolderThenEtc) {
  TempFolder temp;
  ScopedEnv env;
  env.Set("ZUVEZA_SETTINGS", std::nullopt).Set("XDG_CONFIG_HOME", temp.Path().string());
  EXPECT_EQ(SettingsFilePath(), "/etc/tamselw.ini");  // no file in the config folder yet

  temp.Write("tamselw.ini", "[DESKTOP]\n");
  EXPECT_EQ(SettingsFilePath(), temp.Path() / "tamselw.ini");

  env.Set("XDG_CONFIG_HOME", std::nullopt).Set("HOME", temp.Path().string());
  EXPECT_EQ(SettingsFilePath(), "/etc/tamselw.ini");
  std::filesystem::create_directory(temp.Path() / ".config");
  temp.Write(".config/tamselw.ini", "[DESKTOP]\n");
  EXPECT_EQ(SettingsFilePath(), temp.Path() / ".config" / "tamselw.ini");

  env.Set("ZUVEZA_SETTINGS", "/somewhere/else.ini");
  EXPECT_EQ(SettingsFilePath(), "/somewhere/else.ini");
}

}  // namespace
}  // namespace zuv
