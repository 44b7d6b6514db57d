#include "zuveza/calc_program.h"

#include <algorithm>

#include "engine/sax.h"
#include "frame/trap.h"
#include "model/calc_program_link.h"
#include "model/stored_program.h"
#include "zuveza/calc_extension.h"
#include "zuveza/calc_programs.h"
#include "zuveza/error.h"
#include "zuveza/keyed_collection.h"
#include "zuveza/presenter.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"

namespace zuv {

CalcProgram::CalcProgram() : verLoaded(std::make_unique<ProgramFileVersion>()) {}

CalcProgram::~CalcProgram() {
  IgnoreFailures([&] {
    if (objParent) objParent->DestroyChild(strName, this);
  });
  IgnoreFailures([&] { objParent.reset(); });
  IgnoreFailures([&] {
    if (objVariables) objVariables->ParentEnded();
    objVariables.reset();
  });
  IgnoreFailures([&] { objSax.reset(); });
  IgnoreFailures([&] { objExt.reset(); });
}

void CalcProgram::Initialize(const Ref<CalcPrograms>& parent, const std::string& name) {
  Trapped("CalcProgram:Initialize Method first", Convention::PassThrough, [&] {
    objParent = parent;
    strName = name;
    objVariables = MakeRef<zuv::ProgramVariables>();
    if (!name.empty()) {
      LoadStoredProgram();
    } else {
      blnNewProgram = true;
      objVariables->Initialize(this, nullptr);
    }
    objExt = MakeRef<CalcExtension>();
    objLink = std::make_unique<CalcProgramLink>(*this);
    objSax = MakeRef<sax>();
    objSax->Initialize(*objLink, objExt);
    NoteEngineLoaded();
    SizeRunArrays();
  });
}

void CalcProgram::LoadStoredProgram() {
  StoredProgram stored = ReadProgramFile(strName, this, *objVariables);
  strDescription = std::move(stored.description);
  blnSyntaxOK = stored.syntax_ok;
  strProgramCode = std::move(stored.code);
  *verLoaded = stored.version;
}

void CalcProgram::SizeRunArrays() {
  dblOutputs.assign(static_cast<size_t>(std::max(0, objVariables->CountOutputs())), 0.0);
  dblInputs.assign(static_cast<size_t>(std::max(0, objVariables->CountInputs())), 0.0);
}

Ref<CalcPrograms> CalcProgram::Parent() {
  return Trapped("CalcProgram:Parent Property Get", Convention::CatchAll,
                 [&] { return objParent; });
}

Ref<CalcExtension> CalcProgram::Ext() {
  return Trapped("CalcProgram:Extension Property Get", Convention::CatchAll,
                 [&] { return objExt; });
}

std::string CalcProgram::Name() {
  return Trapped("CalcProgram:Name Property Get", Convention::CatchAll,
                 [&] { return blnNewProgram ? std::string("Untitled") : strName; });
}

void CalcProgram::SetName(const std::string& name) {
  static constexpr char kSource[] = "CalcProgram:Name Property Let";
  Trapped(kSource, Convention::CatchAll, [&] {
    if (!blnNewProgram) ReportOwn(errReadOnly, kSource);
    if (objParent->CheckName(name) != 0) ReportOwn(errCalcProgramExists, kSource);
    strName = name;
  });
}

std::string CalcProgram::Description() {
  return Trapped("CalcProgram:Description Property Get", Convention::CatchAll,
                 [&] { return strDescription; });
}

void CalcProgram::SetDescription(const std::string& description) {
  Trapped("CalcProgram:Description Property Let", Convention::CatchAll,
          [&] { strDescription = description; });
}

std::string CalcProgram::Code() {
  return Trapped("CalcProgram:Code Property Get", Convention::CatchAll,
                 [&] { return strProgramCode; });
}

void CalcProgram::SetCode(const std::string& code) {
  Trapped("CalcProgram:Code Property Let", Convention::CatchAll, [&] {
    strProgramCode = code;
    ++lngCodeChanges;
  });
}

bool CalcProgram::SyntaxOK() {
  return Trapped("CalcProgram:SyntaxOK Property Get", Convention::CatchAll,
                 [&] { return blnSyntaxOK; });
}

void CalcProgram::SetSyntaxOK(bool syntax_ok) {
  Trapped("CalcProgram:SyntaxOK Property Let", Convention::CatchAll,
          [&] { blnSyntaxOK = syntax_ok; });
}

bool CalcProgram::NewProgram() {
  return Trapped("CalcProgram:NewProgram Property Get", Convention::CatchAll,
                 [&] { return blnNewProgram; });
}

void CalcProgram::Save() {
  static constexpr char kSource[] = "CalcProgram:Save Method";
  Trapped(kSource, Convention::CatchAll, [&] {
    if (strName.empty()) ReportOwn(errNoNameSupplied, kSource);
    // A new program never replaces a stored one: the name may have been taken since it was
    // set, or differ from a stored file's name only in letter case.
    if (blnNewProgram &&
        (objParent->CheckName(strName) != 0 || StoredNameLike(strName).has_value())) {
      ReportOwn(errCalcProgramExists, kSource);
    }
    const SaveOutcome outcome =
        WriteProgramFile(strName, strDescription, blnSyntaxOK, *objVariables, strProgramCode,
                         blnNewProgram, verLoaded.get());
    // Another process created that name between the check above and the write.
    if (outcome == SaveOutcome::NameTaken) ReportOwn(errCalcProgramExists, kSource);
    if (outcome == SaveOutcome::ChangedOnDisk) {
      Raise(errPathFileAccess, "",
            "The program " + strName + " was changed by another process since it was loaded, " +
                "so saving would overwrite that change; load it again and repeat your change.");
    }
    blnNewProgram = false;
    objParent->SaveNotification(*this);
  });
}

Ref<zuv::ProgramVariables> CalcProgram::ProgramVariables() {
  return Trapped("CalcProgram:ProgramVariables Property Get", Convention::CatchAll,
                 [&] { return objVariables; });
}

bool CalcProgram::EditorVisible() {
  return Trapped("CalcProgram:EditorVisible Property Get", Convention::CatchAll,
                 [&] { return objSax->EditorVisible(); });
}

void CalcProgram::SetEditorVisible(bool visible) {
  Trapped("CalcProgram:EditorVisible Property Let", Convention::CatchAll,
          [&] { objSax->SetEditorVisible(visible); });
}

void CalcProgram::ShowEditor() {
  Trapped("CalcProgram:ShowEditor Method", Convention::CatchAll, [&] { objSax->ShowEditor(); });
}

void CalcProgram::HideEditor() {
  Trapped("CalcProgram:HideEditor Method", Convention::CatchAll, [&] { objSax->HideEditor(); });
}

EngineModes CalcProgram::Mode() {
  return Trapped("CalcProgram:Mode Property Get", Convention::CatchAll,
                 [&] { return objSax->Mode(); });
}

void CalcProgram::SetMode(EngineModes mode) {
  Trapped("CalcProgram:Mode Property Let", Convention::CatchAll, [&] { objSax->SetMode(mode); });
}

}  // namespace zuv
