#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

// File system operations for the program store. Each failure raises the runtime error a Basic
// programmer knows: 53 file not found, 52 bad file name, 61 disk full, 70 permission denied,
// 75 path/file access error, 76 path not found.

// The whole content of a file, as bytes.
std::string ReadWholeFile(const std::filesystem::path& path);

// Replaces `path` with exactly `bytes`, or leaves it as it was: the bytes go to a temporary
// file in the same folder (".<name>.<random>.tmp", which no "*.ucx" pattern matches), are
// flushed to the disk and renamed over `path`.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Creates `path` holding exactly `bytes`, as ReplaceFileAtomically writes, but only when no
// file of that name exists at the moment it is published (one step, so that of two creators
// exactly one succeeds). False, and nothing written, when it exists.
bool CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes);

// The file name a temporary of ReplaceFileAtomically was made for (".NAME.0123456789ab.tmp"
// gives "NAME"); nothing for any other name, and for a name that was cut to fit.
std::optional<std::string> TemporaryTarget(std::string_view file_name);

// Seconds since the file (not a link's target) was last written; nothing when it is not there.
std::optional<double> SecondsSinceChange(const std::filesystem::path& path);

// The names of the regular files in `folder` that match `pattern` ('*' any run, '?' one
// character), in the order the file system gives them. A missing folder lists nothing.
std::vector<std::string> ListFolder(const std::filesystem::path& folder, std::string_view pattern);

// Deletes one file; 53 when it is not there.
void RemoveFile(const std::filesystem::path& path);

// Creates a folder and its missing parents.
void CreateFolders(const std::filesystem::path& folder);

// Matches a file name against a pattern with '*' and '?' (case-sensitive on POSIX, as the
// file system compares; without regard to letter case on Windows).
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace zuv
