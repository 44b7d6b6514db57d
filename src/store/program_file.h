#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_io.h"

namespace zuv {

inline constexpr char kProgramFileExtension[] = ".ucx";
inline constexpr char kProgramFilePattern[] = "*.ucx";
inline constexpr char kFieldDelimiter[] = "~";

// Why `name` cannot be a file name inside the user-program folder, or "" when it can: empty,
// "." or "..", a drive prefix, a path separator, NUL or control characters, text that is not
// UTF-8, or a character or device name the file system refuses. Dots inside a name are
// harmless once separators are refused.
std::string ProgramNameFault(const std::string& name);
bool IsProgramFileName(const std::string& name);

// Raises 52 (bad file name) when IsProgramFileName is false.
void CheckProgramName(const std::string& name);

// What a program file held when it was read: saving compares it with the file on the disk to
// tell whether another process has written the file meanwhile.
struct ProgramFileVersion {
  uint64_t hash = 0;
  uint64_t size = 0;
  bool operator==(const ProgramFileVersion&) const = default;
};
ProgramFileVersion VersionOf(std::string_view bytes);

// Opens the program file of `name` for reading (folder lookup with the loader's buffer size)
// and tells what it held in `version`. 52 for a name that is no file name, 53 when there is no
// such file.
InputFile OpenProgramFile(const std::string& name, ProgramFileVersion* version = nullptr);

// Raises 5 naming the field (`what`) when `text` holds a character that the program file's code
// page cannot hold, which would be stored as "?".
void RequireAnsi(const std::string& text, const std::string& what);

// One "~"-terminated field in the program file's code page. Raises 5 naming the field (`what`)
// when the text holds "~", which would end the field early on reading, or a character outside
// the code page (RequireAnsi).
void AppendProgramField(std::string& bytes, const std::string& text, const std::string& what);

enum class SaveOutcome {
  Saved,
  NameTaken,      // a new program's name has a file already
  ChangedOnDisk,  // the file is no longer what the saver loaded
};

// Writes `bytes` as the program file of `name` (folder lookup with the store's buffer size)
// under the program's lock, atomically: on any failure the earlier file stays as it was. With
// `create` the program is new and its file is made only if none exists; else the file is
// replaced only while it still holds what `version` says (a file removed meanwhile is written
// anew; a null `version` replaces whatever is there). Once saved, `version` tells the new
// content. 52 for a bad name before anything is
// written.
// Temporaries that killed saves left in the folder go first (those no live save can own).
SaveOutcome SaveProgramBytes(const std::string& name, const std::string& bytes, bool create,
                             ProgramFileVersion* version);

// Removes the temporaries of interrupted saves of "*.ucx" files in the folder: those of
// `locked` (whose lock the caller holds) and of any program whose lock is free, so never one
// that a save still running may own.
void RemoveStaleTemporaries(const std::string& locked);

// Deletes the program file of `name`. 52 for a bad name, 53 when there is no such file.
void DeleteProgramFile(const std::string& name);

// The program names of the user-program folder, in the order the folder search gives them;
// an entry of four characters or fewer ends the listing. `unnamed` holds the names of the
// "*.ucx" files that no program can have (IsProgramFileName is false), which only a host tells.
struct ProgramFileListing {
  std::vector<std::string> names;
  std::vector<std::string> unnamed;
};
ProgramFileListing ListProgramFiles();
std::vector<std::string> ListProgramNames();
// The stored program whose name equals `name` without regard to letter case, if any: on a file
// system that ignores case, saving under `name` would replace it.
std::optional<std::string> StoredNameLike(const std::string& name);
// Whether ListProgramNames holds `name`, found without listing the folder: none when only the
// listing can tell (a file system that may fold letter case, or a "*.ucx" entry short enough to
// end the listing, which ends it wherever the folder search meets it).
std::optional<bool> ListsProgramNamed(const std::string& name);

// Decimal text with blanks around it allowed; 13 (type mismatch) when it is no whole number,
// 6 (overflow) outside the 32-bit range.
int32_t TextToWholeNumber(std::string_view text);
// As TextToWholeNumber, with 6 outside the 16-bit range.
int16_t TextToInteger(std::string_view text);
// A number (0 false, any other true) or True/False in any letter case; 13 for other text.
bool TextToBoolean(std::string_view text);

}  // namespace zuv
