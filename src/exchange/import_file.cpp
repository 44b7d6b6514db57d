#include "exchange/import_file.h"

#include <charconv>
#include <cstdint>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "zuveza/error.h"
#include "zuveza/error_numbers.h"

namespace zuv {

namespace {

using Record = std::vector<std::string>;

[[noreturn]] void NotAnExportFile() {
  Raise(errImportFileError, {}, ErrorText(errImportFileError));
}

// Fields per record, the tag included; 0 for a tag that no record has.
size_t Arity(std::string_view tag) {
  if (tag == "Program") return 4;
  if (tag == "ProgramDescription" || tag == "ProgramCode") return 2;
  if (tag == "Variable") return 7;
  return 0;
}

int64_t Number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) NotAnExportFile();
  return n;
}

bool Boolean(std::string_view text) {
  if (text == "True") return true;
  if (text != "False") NotAnExportFile();
  return false;
}

// Every separator ends a field; a record's last field runs to the last CR LF before the next
// separator, where the next record's tag begins. Middle fields may hold line breaks, so the
// record's arity decides which piece is a last field.
std::vector<Record> SplitRecords(std::string_view body, std::string& count) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t sep = body.find(kExportFieldSeparator, start);
    pieces.push_back(body.substr(start, sep == std::string_view::npos ? sep : sep - start));
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
  std::vector<Record> records;
  Record current;
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::string_view piece = pieces[k];
    if (k > 0 && current.size() + 1 < Arity(current.front())) {
      current.emplace_back(piece);
      continue;
    }
    if (k + 1 == pieces.size()) {
      if (!piece.ends_with("\r\n")) NotAnExportFile();
      piece.remove_suffix(2);
      (k == 0 ? count : current.emplace_back()) = std::string(piece);
      if (k > 0) records.push_back(std::move(current));
      break;
    }
    const size_t line_end = piece.rfind("\r\n");
    if (line_end == std::string_view::npos) NotAnExportFile();
    (k == 0 ? count : current.emplace_back()) = std::string(piece.substr(0, line_end));
    if (k > 0) records.push_back(std::move(current));
    current = Record{std::string(piece.substr(line_end + 2))};
    if (Arity(current.front()) == 0) NotAnExportFile();
  }
  return records;
}

}  // namespace

std::string FirstField(std::string_view text) {
  if (text.empty()) RaiseRuntime(errInputPastEnd);
  return std::string(text.substr(0, text.find_first_of(",\r\n")));
}

std::string ReadFirstField(const std::string& path) {
  return FirstField(AnsiToUtf8(ReadWholeFile(NativePath(path))));
}

bool IsExportHeader(std::string_view first_field) {
  return first_field == kExportHeader;
}

std::vector<ExportProgram> ParseExportText(std::string_view text) {
  const std::string header_line = std::string(kExportHeader) + "\r\n";
  if (!text.starts_with(header_line)) NotAnExportFile();
  std::string count;
  const std::vector<Record> records = SplitRecords(text.substr(header_line.size()), count);

  std::vector<ExportProgram> programs;
  size_t r = 0;
  auto take = [&](std::string_view tag) -> const Record& {
    if (r >= records.size() || records[r].front() != tag) NotAnExportFile();
    return records[r++];
  };
  for (int64_t i = Number(count); i > 0; --i) {
    const Record& head = take("Program");
    ExportProgram& p = programs.emplace_back();
    p.name = head[1];
    p.syntax_ok = Boolean(head[2]);
    p.description = take("ProgramDescription")[1];
    p.code = take("ProgramCode")[1];
    for (int64_t v = Number(head[3]); v > 0; --v) {
      const Record& f = take("Variable");
      p.variables.push_back({f[1], f[2], f[3], f[4], f[5], static_cast<int32_t>(Number(f[6]))});
    }
  }
  if (r != records.size()) NotAnExportFile();
  return programs;
}

}  // namespace zuv
