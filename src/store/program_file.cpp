#include "store/program_file.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/ascii.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "store/program_lock.h"
#include "store/user_program_folder.h"
#include "zuveza/error.h"
#include "zuveza/keyed_collection.h"

namespace zuv {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

#ifdef _WIN32
// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices whatever their extension.
bool IsDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (EqualsIgnoringAsciiCase(stem, device)) return true;
  }
  return stem.size() == 4 &&
         (EqualsIgnoringAsciiCase(stem.substr(0, 3), "COM") ||
          EqualsIgnoringAsciiCase(stem.substr(0, 3), "LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}
#endif

// Why `c` cannot stand in a file name of the folder, or "" when it can.
std::string RefusedCharacter(unsigned char c) {
  if (c == '/' || c == '\\') return "the path separator \"" + std::string(1, char(c)) + "\"";
  if (c == 0) return "the character NUL";
  if (c < 0x20 || c == 0x7F) return "the control character " + std::to_string(c);
#ifdef _WIN32
  if (std::string_view("<>:\"|?*").find(char(c)) != std::string_view::npos) {
    return "the character \"" + std::string(1, char(c)) + "\", which Windows refuses in file names";
  }
#endif
  return "";
}

std::string ProgramPathText(const std::string& folder, const std::string& name) {
  return folder + name + kProgramFileExtension;
}

}  // namespace

void RequireAnsi(const std::string& text, const std::string& what) {
  if (std::optional<size_t> at = FirstOutsideAnsi(text)) {
    Raise(errInvalidCall, "",
          what + " holds " + ShowCharacterAt(text, *at) +
              ", which a program file (Windows-1252) cannot hold.");
  }
}

// One delimited field: refuses a "~", which would end the field early on reading.
void AppendProgramField(std::string& bytes, const std::string& text, const std::string& what) {
  RequireAnsi(text, what);
  if (text.find(kFieldDelimiter[0]) != std::string::npos) {
    Raise(errInvalidCall, "",
          what + " contains \"" + kFieldDelimiter + "\", which a program file cannot hold.");
  }
  bytes += Utf8ToAnsi(text);
  bytes += kFieldDelimiter;
}

std::string ProgramNameFault(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name == "." || name == "..") return "\"" + name + "\" names a folder";
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    return "it starts with the drive prefix \"" + name.substr(0, 2) + "\"";
  }
  for (char c : name) {
    std::string refused = RefusedCharacter(static_cast<unsigned char>(c));
    if (!refused.empty()) return "it holds " + refused;
  }
  // Every name the component is given is text; bytes that are no UTF-8 could be neither shown
  // nor written to a program or export file.
  if (!IsValidUtf8(name)) return "it is not UTF-8 text";
#ifdef _WIN32
  if (name.back() == '.' || name.back() == ' ') return "Windows drops a final dot or blank";
  if (IsDeviceName(name)) return "Windows keeps that name for a device";
#endif
  return "";
}

bool IsProgramFileName(const std::string& name) {
  return ProgramNameFault(name).empty();
}

void CheckProgramName(const std::string& name) {
  if (!IsProgramFileName(name)) RaiseRuntime(errBadFileNameOrNumber);
}

ProgramFileVersion VersionOf(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return {hash, bytes.size()};
}

InputFile OpenProgramFile(const std::string& name, ProgramFileVersion* version) {
  CheckProgramName(name);
  const std::string folder = GetUserProgramFolder(kLoaderFolderBuffer);
  std::string bytes = ReadWholeFile(NativePath(ProgramPathText(folder, name)));
  if (version) *version = VersionOf(bytes);
  return InputFile(std::move(bytes));
}

SaveOutcome SaveProgramBytes(const std::string& name, const std::string& bytes, bool create,
                             ProgramFileVersion* version) {
  const std::string folder = GetUserProgramFolder(kStoreFolderBuffer);
  CheckProgramName(name);
  const std::filesystem::path path = NativePath(ProgramPathText(folder, name));
  // The mapped default folder is ours: it works with no set-up. Other folders must exist.
  if (MapsIntoDriveRoot(folder)) CreateFolders(path.parent_path());
  ProgramLock lock(name);
  RemoveStaleTemporaries(name);
  if (create) {
    if (!CreateFileExclusively(path, bytes)) return SaveOutcome::NameTaken;
  } else {
    std::error_code missing;
    if (std::filesystem::exists(path, missing) && version &&
        VersionOf(ReadWholeFile(path)) != *version) {
      return SaveOutcome::ChangedOnDisk;
    }
    ReplaceFileAtomically(path, bytes);
  }
  if (version) *version = VersionOf(bytes);
  return SaveOutcome::Saved;
}

void RemoveStaleTemporaries(const std::string& locked) {
  const std::filesystem::path folder =
      NativePath(GetUserProgramFolder(kStoreFolderBuffer) + "x").parent_path();
  for (const std::string& entry : ListFolder(folder.empty() ? "." : folder, ".*.tmp")) {
    const std::optional<std::string> target = TemporaryTarget(entry);
    if (!target || !target->ends_with(kProgramFileExtension)) continue;
    const std::string name = target->substr(0, target->size() - 4);
    if (name != locked && (!IsProgramFileName(name) || !ProgramLock::IsFree(name))) continue;
    std::error_code ignored;  // another saver may have removed it first
    std::filesystem::remove(folder / NativePath(entry), ignored);
  }
}

void DeleteProgramFile(const std::string& name) {
  CheckProgramName(name);
  const std::string folder = GetUserProgramFolder(kStoreFolderBuffer);
  RemoveFile(NativePath(ProgramPathText(folder, name)));
}

ProgramFileListing ListProgramFiles() {
  // The pattern is the prefix followed by "*.ucx": a prefix without a trailing separator runs
  // on into the last folder name, as the folder search takes it.
  const std::filesystem::path search =
      NativePath(GetUserProgramFolder(kStoreFolderBuffer) + kProgramFilePattern);
  const std::u8string pattern = search.filename().u8string();
  ProgramFileListing listing;
  for (const std::string& entry :
       ListFolder(search.parent_path(), std::string(pattern.begin(), pattern.end()))) {
    if (entry.size() <= 4) break;
    std::string name = entry.substr(0, entry.size() - 4);
    (IsProgramFileName(name) ? listing.names : listing.unnamed).push_back(std::move(name));
  }
  return listing;
}

std::optional<std::string> StoredNameLike(const std::string& name) {
  const std::string folded = FoldKey(name);
  for (const std::string& stored : ListProgramNames()) {
    if (FoldKey(stored) == folded) return stored;
  }
  return std::nullopt;
}

std::vector<std::string> ListProgramNames() {
  return ListProgramFiles().names;
}

std::optional<bool> ListsProgramNamed(const std::string& name) {
#ifdef _WIN32
  (void)name;
  return std::nullopt;  // the search matches names without regard to letter case
#else
  const std::filesystem::path search =
      NativePath(GetUserProgramFolder(kStoreFolderBuffer) + kProgramFilePattern);
  const std::u8string pattern_text = search.filename().u8string();
  const std::string pattern(pattern_text.begin(), pattern_text.end());
  const std::filesystem::path folder = search.parent_path();
  // A failure other than a missing entry is the listing's to report.
  const auto holds_file = [&](const std::string& entry) -> std::optional<bool> {
    std::error_code error;
    const auto status = std::filesystem::status(folder / NativePath(entry), error);
    if (error && status.type() != std::filesystem::file_type::not_found) return std::nullopt;
    return std::filesystem::is_regular_file(status);
  };
  if (MatchesPattern(kProgramFileExtension, pattern)) {
    const std::optional<bool> ends_listing = holds_file(kProgramFileExtension);
    if (ends_listing.value_or(true)) return std::nullopt;
  }
  const std::string entry = name + kProgramFileExtension;
  if (!IsProgramFileName(name) || !MatchesPattern(entry, pattern)) return false;
  return holds_file(entry);
#endif
}

int32_t TextToWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) RaiseRuntime(errTypeMismatch);
  int64_t value = 0;
  bool overflow = false;
  for (char c : text) {
    if (c < '0' || c > '9') RaiseRuntime(errTypeMismatch);
    value = value * 10 + (c - '0');
    if (value > int64_t{1} << 32) {
      overflow = true;
      value = int64_t{1} << 32;
    }
  }
  if (negative) value = -value;
  if (overflow || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    RaiseRuntime(errOverflow);
  }
  return static_cast<int32_t>(value);
}

int16_t TextToInteger(std::string_view text) {
  const int32_t value = TextToWholeNumber(text);
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    RaiseRuntime(errOverflow);
  }
  return static_cast<int16_t>(value);
}

bool TextToBoolean(std::string_view text) {
  text = TrimBlanks(text);
  if (EqualsIgnoringAsciiCase(text, "True")) return true;
  if (EqualsIgnoringAsciiCase(text, "False")) return false;
  std::string_view number = text;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  const bool only_number_characters =
      !number.empty() && number.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (!only_number_characters || error != std::errc() || end != number.data() + number.size()) {
    RaiseRuntime(errTypeMismatch);
  }
  return value != 0;
}

}  // namespace zuv
