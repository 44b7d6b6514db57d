/*
 * Keeps a table with one row per program: the name in column 1 and, in column 2, a pointer to the
 * program's object, or null while there is none. The initializers fill in names only; Item creates
 * the object on first request and returns the same one while its pointer stays in the row.
 * DestroyChild sets that pointer back to null, and SaveNotification adds a row for a name not yet
 * listed. Rows count from 1, and an empty table has an upper bound of 0, which Count returns as it
 * stands.
 */
#include "zuveza/calc_programs.h"

#include "frame/trap.h"
#include "store/program_file.h"
#include "zuveza/calc_program.h"
#include "zuveza/error.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {
namespace {

constexpr int32_t kNameColumn = 1;
constexpr int32_t kProgramColumn = 2;

// Item and Remove: a failed row lookup inside is a missing program; anything else is unknown.
int32_t ProgramLookupRule(int32_t trapped) {
  return trapped == errItemNotFound ? errCalcProgramDoesNotExist : errUnknown;
}

}  // namespace

CalcPrograms::CalcPrograms() = default;

CalcPrograms::~CalcPrograms() {
  IgnoreFailures([&] {
    // The parent's DestroyChild forgets its full list, so a list opened for one name must not call
    // it. objParent is still null when neither initializer has run.
    if (objParent && !blnOneName) objParent->DestroyChild();
  });
  // Released under a guard of its own, so a failure while telling the parent does not skip it.
  IgnoreFailures([&] { objParent.reset(); });
}

void CalcPrograms::Initialize(const Ref<RedovoDedediravo>& parent) {
  Trapped("CalcPrograms:Initialize Method", Convention::CatchAll, [&] {
    objParent = parent;
    ListNames(ListProgramNames());
  });
}

void CalcPrograms::InitializeWithName(const Ref<RedovoDedediravo>& parent,
                                      const std::string& name) {
  Trapped("CalcPrograms:Initialize Method", Convention::CatchAll, [&] {
    objParent = parent;
    blnOneName = true;
    // An empty optional gives no answer, so all names are listed instead; true gives a table of
    // one row and false an empty one.
    const std::optional<bool> listed = ListsProgramNamed(name);
    if (!listed) {
      ListNames(ListProgramNames());
    } else {
      ListNames(*listed ? std::vector<std::string>{name} : std::vector<std::string>{});
    }
  });
}

void CalcPrograms::ListNames(const std::vector<std::string>& names) {
  // Bounds of 0 to 0 make UpperBound(1) read 0, which the other members take as "no programs".
  if (names.empty()) {
    tblPrograms.Redimension(0, 0, 0, 0);
    return;
  }
  tblPrograms.Redimension(1, static_cast<int32_t>(names.size()), 1, 2);
  for (int32_t row = 1; row <= static_cast<int32_t>(names.size()); ++row) {
    tblPrograms.SetValue(row, kNameColumn, Variant(names[static_cast<size_t>(row - 1)]));
    tblPrograms.SetPointer(row, kProgramColumn, nullptr);
  }
}

Ref<RedovoDedediravo> CalcPrograms::Parent() {
  return Trapped("CalcPrograms:Parent Property Get", Convention::CatchAll,
                 [&] { return objParent; });
}

int32_t CalcPrograms::Count() {
  return Trapped("CalcPrograms:Count Property Get", Convention::CatchAll,
                 [&] { return tblPrograms.UpperBound(1); });
}

int32_t CalcPrograms::GetElement(const Variant& index) {
  // Yields a row or -1. With 3 rows, 3 gives 3, while 0 and 4 give -1; a text is searched for in
  // the name column.
  return Trapped(
      "CalcPrograms:GetElement Function", [](int32_t) { return errItemNotFound; },
      [&]() -> int32_t {
        const int32_t count = tblPrograms.UpperBound(1);
        if (index.IsWholeNumber()) {
          const int32_t n = index.AsLong();
          return n >= 1 && n <= count ? n : -1;
        }
        if (index.Kind() != VarKind::String) return -1;
        return tblPrograms.FindText(kNameColumn, index.AsString()).value_or(-1);
      });
}

Ref<CalcProgram> CalcPrograms::Item(const Variant& index) {
  static constexpr char kSource[] = "CalcPrograms:Item Property Get";
  return Trapped(kSource, ProgramLookupRule, [&] {
    const int32_t row = GetElement(index);
    if (row == -1) ReportOwn(errCalcProgramDoesNotExist, kSource);
    if (RefCounted* loaded = tblPrograms.GetPointer(row, kProgramColumn)) {
      return Ref<CalcProgram>(static_cast<CalcProgram*>(loaded));
    }
    auto program = MakeRef<CalcProgram>();
    program->Initialize(Ref<CalcPrograms>(this), tblPrograms.GetValue(row, kNameColumn).AsString());
    // Stored only after Initialize has succeeded, so a failed one leaves the row without a pointer
    // to a half-made program.
    tblPrograms.SetPointer(row, kProgramColumn, program.get());
    return program;
  });
}

Ref<CalcProgram> CalcPrograms::Add() {
  return Trapped("CalcPrograms:Add Method", Convention::CatchAll, [&] {
    auto program = MakeRef<CalcProgram>();
    // The new program has an empty name and gets no row here, so Count and Item do not see it
    // until SaveNotification lists it.
    program->Initialize(Ref<CalcPrograms>(this), "");
    return program;
  });
}

void CalcPrograms::Remove(const Variant& index) {
  static constexpr char kSource[] = "CalcPrograms:Remove Method";
  Trapped(kSource, ProgramLookupRule, [&] {
    const int32_t row = GetElement(index);
    if (row == -1) ReportOwn(errCalcProgramDoesNotExist, kSource);
    // Copied before the row goes, because the index may be a position and the file is deleted by
    // name.
    const std::string name = tblPrograms.GetValue(row, kNameColumn).AsString();
    // Removing the last row restores the 0 to 0 bounds that stand for an empty table.
    if (tblPrograms.UpperBound(1) == 1) {
      tblPrograms.Redimension(0, 0, 0, 0);
    } else {
      tblPrograms.DeleteRow(1, row);
    }
    DeleteProgramFile(name);
  });
}

// Returns -1 when the name is listed and 0 when it is not, the Basic values for True and False.
int32_t CalcPrograms::CheckName(const std::string& Name) {
  if (tblPrograms.UpperBound(1) <= 0) return 0;
  return tblPrograms.FindText(kNameColumn, Name) ? -1 : 0;
}

void CalcPrograms::DestroyChild(const std::string& name, const CalcProgram* program) {
  Trapped("CalcPrograms:DestroyChild Method", Convention::CatchAll, [&] {
    std::optional<int32_t> row = tblPrograms.FindText(kNameColumn, name);
    // Given a program, the search moves on past rows of the same name that point to another
    // object, so that object's row is left alone. With a null program the first match is cleared.
    while (row && program && tblPrograms.GetPointer(*row, kProgramColumn) != program) {
      row = tblPrograms.FindText(kNameColumn, name, row);
    }
    if (row) tblPrograms.SetPointer(*row, kProgramColumn, nullptr);
  });
}

void CalcPrograms::SaveNotification(CalcProgram& program) {
  Trapped("CalcPrograms:SaveNotification Method", Convention::CatchAll, [&] {
    const std::string name = program.Name();
    const int32_t count = tblPrograms.UpperBound(1);
    if (CheckName(name) == 0) {
      // With 2 rows the new one is inserted as row 3. An empty table has no columns 1 and 2 yet,
      // so it is given its full shape instead.
      if (count != 0) {
        tblPrograms.InsertRow(1, count + 1);
      } else {
        tblPrograms.Redimension(1, 1, 1, 2);
      }
      const int32_t last = tblPrograms.UpperBound(1);
      tblPrograms.SetValue(last, kNameColumn, Variant(name));
      tblPrograms.SetPointer(last, kProgramColumn, &program);
    }
    // Runs for a name already listed too, since the explorer also shows the description and the
    // syntax flag.
    objParent->RefreshDisplay();
  });
}

}  // namespace zuv
