#include <cctype>
#include <system_error>

#include "platform/file_errors.h"
#include "platform/files.h"

namespace zuv {

namespace {

bool SameCharacter(char a, char b) {
#ifdef _WIN32
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
#else
  return a == b;
#endif
}

std::string NameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

std::optional<std::string> TemporaryTarget(std::string_view file_name) {
  constexpr size_t kRandomDigits = 12;
  constexpr std::string_view kSuffix = ".tmp";
  if (file_name.size() < 1 + 1 + 1 + kRandomDigits + kSuffix.size() || file_name[0] != '.' ||
      !file_name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const std::string_view decorated = file_name.substr(0, file_name.size() - kSuffix.size());
  const std::string_view digits = decorated.substr(decorated.size() - kRandomDigits);
  if (digits.find_first_not_of("0123456789abcdef") != std::string_view::npos ||
      decorated[decorated.size() - kRandomDigits - 1] != '.') {
    return std::nullopt;
  }
  const std::string_view stem = decorated.substr(1, decorated.size() - kRandomDigits - 2);
  if (stem.size() >= 200) return std::nullopt;  // cut: the target's name is not all there
  return std::string(stem);
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one back-track point: the last '*' seen.
  size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameCharacter(pattern[p], name[n]))) {
      ++p, ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ListFolder(const std::filesystem::path& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (status.type() == std::filesystem::file_type::not_found ||
      (!error && !std::filesystem::is_directory(status))) {
    return names;  // a missing folder holds no programs
  }
  if (error) RaiseFileError(error);
  std::filesystem::directory_iterator it(folder, error);
  if (error) RaiseFileError(error);
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) RaiseFileError(error);
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    std::string name = NameOf(it->path());
    if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  if (error) RaiseFileError(error);
  return names;
}

void CreateFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) RaiseFileError(error);
}

}  // namespace zuv
