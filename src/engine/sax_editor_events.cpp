// The editor window events of the engine adapter: they read and change the program through
// its public members, and the generated code follows.
#include "engine/adapted_program.h"
#include "engine/sax.h"
#include "frame/trap.h"

namespace zuv {

namespace {

// The program's setter has already shown its report for these; the event then ends normally.
bool RefusedName(int32_t number) {
  return number == errCalcProgramExists || number == errReadOnly;
}

VariableTypes MappedType(int16_t type) {
  switch (type) {
    case 1:
      return VariableTypes::ForOutput;
    case 2:
      return VariableTypes::Other;
    default:
      return VariableTypes::forinput;
  }
}

}  // namespace

void sax::objEditor_CheckName(std::string& ProgramName, bool& NameOK) {
  auto rule = [&](int32_t number) {
    if (!RefusedName(number)) return number;
    NameOK = false;
    return int32_t{0};  // a report of 0 shows nothing and raises nothing
  };
  Trapped("sax:objEditor_CheckName Event", rule, [&] {
    NameOK = true;
    Parent().SetName(ProgramName);
  });
}

void sax::objEditor_GetNewProgram(bool& NewProgram) {
  Trapped("sax:objEditor_GetNewProgram Event", Convention::PassThrough,
          [&] { NewProgram = Parent().NewProgram(); });
}

void sax::objEditor_GetName(std::string& ProgramName) {
  Trapped("sax:objEditor_GetName Event", Convention::PassThrough,
          [&] { ProgramName = Parent().Name(); });
}

void sax::objEditor_LetName(std::string& ProgramName) {
  auto rule = [](int32_t number) { return RefusedName(number) ? int32_t{0} : number; };
  Trapped("sax:objEditor_LetName Event", rule, [&] { Parent().SetName(ProgramName); });
}

void sax::objEditor_GetDescription(std::string& Description) {
  Trapped("sax:objEditor_GetDescription Event", Convention::PassThrough,
          [&] { Description = Parent().Description(); });
}

void sax::objEditor_LetDescription(std::string& Description) {
  Trapped("objEditor_LetDescription Event", Convention::PassThrough,
          [&] { Parent().SetDescription(Description); });
}

void sax::objEditor_GetCode(std::string& Code) {
  Trapped("sax:objEditor_GetCode Event", Convention::PassThrough, [&] {
    PreProcessCode();
    Code = strCode;
  });
}

void sax::objEditor_LetCode(std::string& Code) {
  Trapped("sax:objEditor_LetCode Event", Convention::PassThrough, [&] { Parent().SetCode(Code); });
}

void sax::objEditor_LetSyntaxOK(bool& SyntaxOK) {
  Trapped("sax:objEditor_LetSyntaxOK Event", Convention::PassThrough,
          [&] { Parent().SetSyntaxOK(SyntaxOK); });
}

void sax::objEditor_Save() {
  Trapped("sax:objEditor_Save Event", Convention::PassThrough, [&] { Parent().Save(); });
}

void sax::objEditor_Closing() {
  // Declared first so that it goes last: giving back the program's count may end the program
  // and with it this adapter.
  Ref<sax> keep(this);
  Trapped("sax:objEditor_Closing Event", Convention::PassThrough, [&] { HideEditor(); });
}

void sax::objEditor_ClearVariables() {
  Trapped("sax:objEditor_ClearVariables Event", Convention::PassThrough,
          [&] { Parent().ClearVariables(); });
}

void sax::objEditor_EnumerateVariables(Variant& Variables) {
  Trapped("sax:objEditor_EnumerateVariables Event", Convention::PassThrough, [&] {
    const std::vector<VariableFields> fields = Parent().Variables();
    const auto count = static_cast<int32_t>(fields.size());
    if (count == 0) return;
    Variables = Variant(VariantArray(VarKind::Variant, {{1, count}, {1, 6}}));
    VariantArray& rows = Variables.AsArray();
    for (int32_t i = 1; i <= count; ++i) {
      const VariableFields& variable = fields[static_cast<size_t>(i - 1)];
      rows.At({i, 1}) = Variant(variable.name);
      rows.At({i, 2}) = Variant(variable.description);
      rows.At({i, 3}) = Variant(variable.default_value);
      rows.At({i, 4}) = Variant(variable.parameter);
      rows.At({i, 5}) = Variant(variable.unit);
      rows.At({i, 6}) = Variant(static_cast<int32_t>(variable.type));
    }
  });
}

void sax::objEditor_AddVariable(std::string& Name, std::string& Description, std::string& Default,
                                std::string& Parameter, std::string& UnitOfMeasure,
                                int16_t& VariableType) {
  Trapped("sax:objEditor_AddVariable Event", Convention::PassThrough, [&] {
    Parent().AddVariable(
        {Name, Description, Default, Parameter, UnitOfMeasure, MappedType(VariableType)});
  });
}

void sax::objEditor_GetHiddenCode(std::string& HiddenCode) {
  Trapped("sax:objEditor_GetHiddenCode Event", Convention::PassThrough,
          [&] { HiddenCode = strHiddenCode; });
}

void sax::objEditor_EnumeratePrototypes(Variant& Prototypes) {
  Trapped("sax:objEditor_EnumeratePrototypes Event", Convention::PassThrough,
          [&] { Prototypes = varPrototypes; });
}

}  // namespace zuv
