#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "zuveza/error_numbers.h"
#ifndef _WIN32
#include "platform/file_size_limit.h"
#endif
#include "support/temp_folder.h"
#include "support/zuv_error_matchers.h"

namespace zuv {
namespace {

using testing::TempFolder;

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(Files, ReadsWholeFilesAsBytes) {
  TempFolder temp;
  const std::string bytes("a~\0\xFF\r\n", 6);
  temp.Write("x.ucx", bytes);
  EXPECT_EQ(ReadWholeFile(temp.Path() / "x.ucx"), bytes);
  temp.Write("empty.ucx", "");
  EXPECT_EQ(ReadWholeFile(temp.Path() / "empty.ucx"), "");
}

TEST(Files, ReadFailuresCarryTheRuntimeNumbers) {
  TempFolder temp;
  std::filesystem::create_directory(temp.Path() / "folder.ucx");
  temp.Write("plain", "x");
  EXPECT_ZUV_ERROR(ReadWholeFile(temp.Path() / "missing.ucx"), errFileNotFound, "");
  EXPECT_ZUV_ERROR(ReadWholeFile(temp.Path() / "no" / "x.ucx"), errPathNotFound, "");
  EXPECT_ZUV_ERROR(ReadWholeFile(temp.Path() / "folder.ucx"), errPathFileAccess, "");
  EXPECT_ZUV_ERROR(ReadWholeFile(temp.Path() / "plain" / "x.ucx"), errPathNotFound, "");
  EXPECT_ZUV_ERROR(ReadWholeFile(temp.Path() / (std::string(300, 'n') + ".ucx")),
                   errBadFileNameOrNumber, "");
}

TEST(Files, ReplaceWritesExactlyTheNewBytesAndLeavesNoTemporaryFile) {
  TempFolder temp;
  const auto path = temp.Path() / "Flow.ucx";
  ReplaceFileAtomically(path, "a much longer first content");
  ReplaceFileAtomically(path, "short");
  EXPECT_EQ(temp.Read("Flow.ucx"), "short");
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"Flow.ucx"});
}

#ifndef _WIN32
TEST(Files, ReplaceKeepsTheModeOfTheReplacedFile) {
  TempFolder temp;
  const auto path = temp.Path() / "Flow.ucx";
  temp.Write("Flow.ucx", "old");
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ReplaceFileAtomically(path, "new");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Files, FailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
  using testing::FileSizeLimit;
  TempFolder temp;
  const auto path = temp.Path() / "Flow.ucx";
  temp.Write("Flow.ucx", "the stored program");
  {
    FileSizeLimit limit(4096);
    EXPECT_ZUV_ERROR(ReplaceFileAtomically(path, std::string(1 << 20, 'x')), errDiskFull, "");
  }
  EXPECT_EQ(temp.Read("Flow.ucx"), "the stored program");
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"Flow.ucx"});
}

#endif

TEST(Files, ReplaceFailuresCarryTheRuntimeNumbers) {
  TempFolder temp;
  std::filesystem::create_directory(temp.Path() / "folder.ucx");
  temp.Write("plain", "x");
  EXPECT_ZUV_ERROR(ReplaceFileAtomically(temp.Path() / "no" / "x.ucx", "x"), errPathNotFound, "");
  EXPECT_ZUV_ERROR(ReplaceFileAtomically(temp.Path() / "plain" / "x.ucx", "x"), errPathNotFound,
                   "");
  EXPECT_ZUV_ERROR(ReplaceFileAtomically(temp.Path() / "folder.ucx", "x"), errPathFileAccess, "");
  EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "folder.ucx"));
  EXPECT_EQ(Entries(temp.Path()).size(), 2u);  // no temporary file left behind
}

TEST(Files, ExclusiveCreationNeverReplacesAFile) {
  TempFolder temp;
  const std::filesystem::path path = temp.Path() / "P.ucx";
  EXPECT_TRUE(CreateFileExclusively(path, "first"));
  EXPECT_FALSE(CreateFileExclusively(path, "second"));
  EXPECT_EQ(ReadWholeFile(path), "first");
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"P.ucx"});  // no temporary left
}

TEST(Files, TemporaryNamesGiveTheirTarget) {
  EXPECT_EQ(TemporaryTarget(".P.ucx.0123456789ab.tmp"), "P.ucx");
  EXPECT_EQ(TemporaryTarget(".a.b.ucx.ffffffffffff.tmp"), "a.b.ucx");
  for (const char* other : {"P.ucx", ".P.ucx.tmp", ".P.ucx.0123456789AB.tmp",
                            "P.ucx.0123456789ab.tmp", ".P.ucx.0123456789ab.lock"}) {
    EXPECT_EQ(TemporaryTarget(other), std::nullopt) << other;
  }
}

TEST(Files, ListsMatchingRegularFilesOnly) {
  TempFolder temp;
  temp.Write("Flow.ucx", "");
  temp.Write("Rate.ucx", "");
  temp.Write("notes.txt", "");
  temp.Write(".Flow.ucx.0123456789ab.tmp", "");  // left behind by a crash
  temp.Write("Flow.UCX", "");
  std::filesystem::create_directory(temp.Path() / "Folder.ucx");
  std::vector<std::string> names = ListFolder(temp.Path(), "*.ucx");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Flow.ucx", "Rate.ucx"}));
  EXPECT_TRUE(ListFolder(temp.Path() / "missing", "*.ucx").empty());
  EXPECT_TRUE(ListFolder(temp.Path() / "notes.txt", "*.ucx").empty());
}

TEST(Files, MatchesWildcardPatterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"Flow.ucx", "*.ucx", true},
      {".ucx", "*.ucx", true},
      {"Flow.ucx.tmp", "*.ucx", false},
      {"Flow.ucxx", "*.ucx", false},
      {"a.ucx.ucx", "*.ucx", true},
      {"progsFlow.ucx", "progs*.ucx", true},
      {"Flow.ucx", "F?ow.*", true},
      {"Flow", "F?ow.*", false},
      {"", "*", true},
      {"abc", "a*b*c", true},
      {"abcb", "a*b", true},
      {"ab", "a*b*c", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches);
  }
}

TEST(Files, RemovesFiles) {
  TempFolder temp;
  temp.Write("Flow.ucx", "x");
  RemoveFile(temp.Path() / "Flow.ucx");
  EXPECT_FALSE(temp.Exists("Flow.ucx"));
  EXPECT_ZUV_ERROR(RemoveFile(temp.Path() / "Flow.ucx"), errFileNotFound, "");
  EXPECT_ZUV_ERROR(RemoveFile(temp.Path() / "no" / "Flow.ucx"), errPathNotFound, "");
  std::filesystem::create_directory(temp.Path() / "Folder.ucx");
  EXPECT_ZUV_ERROR(RemoveFile(temp.Path() / "Folder.ucx"), errPathFileAccess, "");
  EXPECT_TRUE(temp.Exists("Folder.ucx"));
}

}  // namespace
}  // namespace zuv
