/*
 * Exports chosen programs to one file and checks the header of a file named for import. Export
 * looks up each name in the CalcPrograms list, copies the programs found into plain records and
 * writes all records in one call. Both members require ProgramNames to be an array and report
 * anything else before they use a file.
 */
#include <vector>

#include "exchange/export_file.h"
#include "exchange/import_file.h"
#include "frame/trap.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {

namespace {

ExportProgram ExportRecord(CalcProgram& program) {
  ExportProgram record;
  record.name = program.Name();
  record.syntax_ok = program.SyntaxOK();
  record.description = program.Description();
  record.code = program.Code();
  Ref<ProgramVariables> variables = program.ProgramVariables();
  const int32_t count = variables->Count();
  for (int32_t i = 1; i <= count; ++i) {
    Ref<ProgramVariable> v = variables->Item(Variant(i));
    // Filled by place, so the order must follow the members of the record type; two swapped texts
    // would still compile.
    record.variables.push_back({v->Name(), v->Description(), v->Default(), v->Parameter(),
                                v->UnitOfMeasure(), static_cast<int32_t>(v->VariableType())});
  }
  return record;
}

int32_t FirstUpperBound(const VariantArray& array) {
  // An array without dimensions has no bound to ask for, and -1 makes Export's loop from 0 run no
  // rounds.
  return array.Dimensions() == 0 ? -1 : array.Bound(1).upper;
}

}  // namespace

void RedovoDedediravo::Export(std::string& ExportDestination, Variant& ProgramNames) {
  static constexpr char kSource[] = "RedovoDedediravo:Export Method";
  Trapped(kSource, Convention::PassThrough, [&] {
    if (!ProgramNames.IsArray()) ReportOwn(errArrayExpected, kSource);
    const VariantArray& names = ProgramNames.AsArray();
    std::vector<Ref<CalcProgram>> selection;
    // Starts at 0 whatever the lower bound is: for bounds 1 to 3, index 0 fails and is skipped,
    // then 1 to 3 are read.
    for (int32_t i = 0; i <= FirstUpperBound(names); ++i) {
      Ref<zuv::CalcPrograms> programs = CalcPrograms();
      // A missing index or an unknown program is skipped; the collection has shown its report.
      (void)FailedQuietly([&] { selection.push_back(programs->Item(names.At({i}))); });
    }
    // With nothing selected the destination is not written at all, so a file already there stays
    // as it is.
    if (selection.empty()) return;
    // Every record is read before the file is touched, so a failing read leaves no half file.
    std::vector<ExportProgram> records;
    for (const Ref<CalcProgram>& program : selection) records.push_back(ExportRecord(*program));
    WriteExportFile(ExportDestination, records);
  });
}

void RedovoDedediravo::Import(std::string& ImportSource, Variant& ProgramNames) {
  static constexpr char kSource[] = "RedovoDedediravo:Import Method";
  Trapped(kSource, Convention::PassThrough, [&] {
    if (!ProgramNames.IsArray()) ReportOwn(errArrayExpected, kSource);
    if (FirstUpperBound(ProgramNames.AsArray()) <= 0) return;
    if (!IsExportHeader(ReadFirstField(ImportSource))) ReportOwn(errImportFileError, kSource);
  });
}

}  // namespace zuv
