// The server as a client sees it: loaded from its DLL, driven through its entry points, the
// vtable and IDispatch::Invoke.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com_test_support.h"
#include "engine/hidden_code.h"
#include "support/temp_folder.h"

namespace zuv::testing {
namespace {

constexpr HRESULT kItemMissing = static_cast<HRESULT>(0x800403EBu);
constexpr HRESULT kFileNotFound = static_cast<HRESULT>(0x800A0035u);
constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// A program folder named by a settings file of the test's own, and a log for its boxes.
class ComServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // The settings file of this test alone: other suites share the prefix's Windows folder.
    settings_ = settings_folder_.Path().string() + "\\tamselw.ini";
    std::ofstream(settings_, std::ios::binary)
        << "[DESKTOP]\r\nUPFOLDER=" << folder_.Path().string() << "\\\r\n";
    SetEnvironmentVariableA("ZUVEZA_SETTINGS", settings_.c_str());
    log_ = settings_folder_.Path().string() + "\\messages.log";
    SetEnvironmentVariableA("ZUVEZA_MESSAGE_LOG", log_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableA("ZUVEZA_MESSAGE_LOG", nullptr);
    SetEnvironmentVariableA("ZUVEZA_SETTINGS", nullptr);
    CoUninitialize();
  }

  static Com<_RedovoDedediravo> NewRoot() {
    Com<IClassFactory> factory;
    EXPECT_EQ(ServerDll::Get().GetClassObject(CLSID_RedovoDedediravo, IID_IClassFactory,
                                              reinterpret_cast<void**>(factory.Out())),
              S_OK);
    Com<_RedovoDedediravo> root;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID__RedovoDedediravo,
                                      reinterpret_cast<void**>(root.Out())),
              S_OK);
    return root;
  }

  // Saves "Area" (A = W * H) through the vtable, as a compiled client would.
  static void SaveArea(_RedovoDedediravo* root) {
    Com<::CalcPrograms> programs;
    ASSERT_EQ(root->get_CalcPrograms(programs.Out()), S_OK);
    Com<::CalcProgram> program;
    ASSERT_EQ(programs->Add(program.Out()), S_OK);
    BSTR name = SysAllocString(L"Area");
    BSTR code = SysAllocString(L"A = W * H");
    ASSERT_EQ(program->put_Name(&name), S_OK);
    ASSERT_EQ(program->put_Code(&code), S_OK);
    Com<::ProgramVariables> variables;
    ASSERT_EQ(program->get_ProgramVariables(variables.Out()), S_OK);
    const struct {
      const wchar_t* name;
      ::VariableTypes type;
    } added[] = {{L"W", forinput}, {L"H", forinput}, {L"A", ForOutput}};
    for (const auto& a : added) {
      BSTR n = SysAllocString(a.name);
      BSTR empty = SysAllocString(L"");
      ::VariableTypes type = a.type;
      Com<::ProgramVariable> variable;
      ASSERT_EQ(variables->Add(&n, &empty, &empty, &empty, &empty, &type, variable.Out()), S_OK);
      SysFreeString(n);
      SysFreeString(empty);
    }
    ASSERT_EQ(program->Save(), S_OK);
    SysFreeString(name);
    SysFreeString(code);
  }

  std::string Log() const {
    std::ifstream in(log_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static Com<IDispatch> Object(const Outcome& outcome) {
    Com<IDispatch> object;
    if (outcome.result.vt == VT_DISPATCH && outcome.result.pdispVal) {
      outcome.result.pdispVal->QueryInterface(IID_IDispatch,
                                              reinterpret_cast<void**>(object.Out()));
    }
    return object;
  }

  TempFolder folder_;
  TempFolder settings_folder_;
  std::string settings_;
  std::string log_;
};

TEST_F(ComServer, TypeLibraryDescribesInterfacesInTheirOrder) {
  Com<ITypeLib> library;
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(ServerDll::Get().module, path, MAX_PATH);
  ASSERT_EQ(LoadTypeLibEx(path, REGKIND_NONE, library.Out()), S_OK);
  TLIBATTR* lib = nullptr;
  ASSERT_EQ(library->GetLibAttr(&lib), S_OK);
  EXPECT_EQ(lib->wMajorVerNum, 1);
  EXPECT_EQ(lib->wMinorVerNum, 0);
  EXPECT_EQ(lib->lcid, 1033u);
  library->ReleaseTLibAttr(lib);

  const WORD kDual = TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION;
  struct Member {
    std::wstring name;
    std::wstring help;  // "" for none
  };
  const std::wstring kProgram = L"Collection of CalcProgram objects.";
  const std::wstring kVisible = L"Indicates if the Explorer window is visible or hidden.";
  const std::wstring kName = L"Name of the macro.";
  const std::wstring kDescription = L"Description of the macro as entered by the user.";
  const std::wstring kCode = L"Macro source code.";
  const std::wstring kEditor = L"Indicates if the editor window is open.";
  const std::wstring kMode = L"The current operating mode of the Basic engine.";
  const std::wstring kDefault =
      L"The default value specified by the user for this variable.  For use by Vantix.";
  const std::wstring kVarDescription = L"The description of the variable as entered by the user.";
  const std::wstring kParameter =
      L"The parameter value specified by the user for this variable.  For use by Vantix.";
  const std::wstring kUnit =
      L"The unit of measure specified by the user for this variable.  For use by Vantix.";
  const std::wstring kValue = L"The current run-time macro value for this variable.";
  const std::wstring kType =
      L"Indicates that this variable is for input from Vantix, output to Vantix, or is some "
      L"other macro variable.";
  const struct {
    const IID* iid;
    WORD flags;
    std::vector<Member> members;
  } cases[] = {
      {&IID__RedovoDedediravo,
       static_cast<WORD>(kDual | TYPEFLAG_FHIDDEN),
       {{L"ShowExplorer", L"Show the Explorer window."},
        {L"HideExplorer", L"Hide the Explorer window."},
        {L"ExplorerVisible", kVisible},
        {L"ExplorerVisible", kVisible},
        {L"Import", L"Import the specified CalcProgram objects from the specified file."},
        {L"Export", L"Export the specified CalcProgram objects to a specified file."},
        {L"CalcPrograms", kProgram}}},
      {&IID_CalcPrograms,
       kDual,
       {{L"Parent", L"Reference to the parent object - RedovoDedediravo."},
        {L"Count", L"The number of CalcProgram objects in the collection."},
        {L"Add", L"Create a new CalcProgram object."},
        {L"Remove", L"Remove a specified CalcProgram object from the collection."},
        {L"Item", L"Retrieve a specified CalcProgram object from the collection."},
        {L"CheckName", L""}}},
      {&IID_CalcProgram,
       kDual,
       {{L"Parent", L""},
        {L"Ext", L""},
        {L"Name", kName},
        {L"Name", kName},
        {L"Description", kDescription},
        {L"Description", kDescription},
        {L"Code", kCode},
        {L"Code", kCode},
        {L"SyntaxOK",
         L"Indicates if the macro code has passed a syntax check by the Basic engine."},
        {L"Save", L"Save any modifications to the macro."},
        {L"ProgramVariables", L"Collection of ProgramVariable objects."},
        {L"CheckSyntax", L"Perform a syntax check on the macro code."},
        {L"Run", L"Run the macro's Compute routine."},
        {L"EditorVisible", kEditor},
        {L"EditorVisible", kEditor},
        {L"ShowEditor", L"Display the editor window."},
        {L"HideEditor", L"Hides the editor window."},
        {L"Mode", kMode},
        {L"Mode", kMode}}},
      {&IID_ProgramVariables,
       kDual,
       {{L"CountInputs", L""},
        {L"CountOutputs", L""},
        {L"Count", L""},
        {L"Add", L"Creates a new ProgramVariable object and adds it to the collection."},
        {L"Remove", L"Remove the specified ProgramVariable object from the collection."},
        {L"Item", L"Returns the specified ProgramVariable object."},
        {L"Parent", L"Reference to the parent object - CalcProgram."},
        {L"Clear", L"Remove all ProgramVariable objects from the collection."}}},
      {&IID_ProgramVariable,
       kDual,
       {{L"Name", L"The variable name for use inside the macro as well as for use by Vantix."},
        {L"Default", kDefault},
        {L"Default", kDefault},
        {L"Description", kVarDescription},
        {L"Description", kVarDescription},
        {L"Parameter", kParameter},
        {L"Parameter", kParameter},
        {L"UnitOfMeasure", kUnit},
        {L"UnitOfMeasure", kUnit},
        {L"Value", kValue},
        {L"Value", kValue},
        {L"VariableType", kType},
        {L"VariableType", kType}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members.front().name);
    Com<ITypeInfo> info;
    ASSERT_EQ(library->GetTypeInfoOfGuid(*c.iid, info.Out()), S_OK);
    HREFTYPE vtable_ref = 0;
    Com<ITypeInfo> vtable;
    ASSERT_EQ(info->GetRefTypeOfImplType(-1, &vtable_ref), S_OK);
    ASSERT_EQ(info->GetRefTypeInfo(vtable_ref, vtable.Out()), S_OK);
    // The dispatch and vtable halves of a dual interface carry the flags between them.
    WORD flags = 0;
    TYPEATTR* own = nullptr;
    for (ITypeInfo* half : {info.get(), vtable.get()}) {
      TYPEATTR* attr = nullptr;
      ASSERT_EQ(half->GetTypeAttr(&attr), S_OK);
      flags = static_cast<WORD>(flags | attr->wTypeFlags);
      if (half == vtable.get()) {
        own = attr;
      } else {
        half->ReleaseTypeAttr(attr);
      }
    }
    EXPECT_EQ(flags & c.flags, c.flags);
    EXPECT_EQ(own->cFuncs, c.members.size());  // no member more than the list
    vtable->ReleaseTypeAttr(own);
    for (size_t i = 0; i < c.members.size(); ++i) {
      FUNCDESC* desc = nullptr;
      ASSERT_EQ(vtable->GetFuncDesc(static_cast<UINT>(i), &desc), S_OK);
      BSTR name = nullptr;
      BSTR help = nullptr;
      vtable->GetDocumentation(desc->memid, &name, &help, nullptr, nullptr);
      EXPECT_EQ(std::wstring(name), c.members[i].name) << "member " << i + 1;
      EXPECT_EQ(std::wstring(help ? help : L""), c.members[i].help) << "member " << i + 1;
      SysFreeString(name);
      SysFreeString(help);
      // Every parameter, the value of a property write included, is by reference.
      for (SHORT p = 0; p < desc->cParams; ++p) {
        EXPECT_EQ(desc->lprgelemdescParam[p].tdesc.vt, VT_PTR);
      }
      vtable->ReleaseFuncDesc(desc);
    }
  }
}

TEST_F(ComServer, DefaultMembersAndEnumerationsAreDeclared) {
  Com<_RedovoDedediravo> root = NewRoot();
  Com<::CalcPrograms> programs;
  ASSERT_EQ(root->get_CalcPrograms(programs.Out()), S_OK);
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"item"), const_cast<LPOLESTR>(L"CHECKNAME")};
  DISPID ids[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(programs->GetIDsOfNames(IID_NULL, &names[i], 1, LOCALE_USER_DEFAULT, &ids[i]), S_OK);
  }
  EXPECT_EQ(ids[0], DISPID_VALUE);
  EXPECT_NE(ids[1], DISPID_VALUE);

  Com<ITypeInfo> info;
  ASSERT_EQ(programs->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Out()), S_OK);
  Com<ITypeLib> library;
  UINT index = 0;
  ASSERT_EQ(info->GetContainingTypeLib(library.Out(), &index), S_OK);
  // Each enumeration in member order, with its values. (Its members carry no help string: the
  // IDL compiler of the cross build refuses one on an enumeration member.)
  const struct {
    const wchar_t* name;
    std::vector<std::pair<std::wstring, LONG>> members;
  } enumerations[] = {
      {L"VariableTypes", {{L"forinput", 0}, {L"ForOutput", 1}, {L"Other", 2}}},
      {L"EngineModes", {{L"Stopped", 0}, {L"Running", 1}}},
      {L"RedovoDedediravoErrors",
       {{L"errUnknown", -2147220504},
        {L"errItemNotFound", -2147220503},
        {L"errCalcProgramExists", -2147220502},
        {L"errCalcProgramDoesNotExist", -2147220501},
        {L"errProgramVariableExists", -2147220500},
        {L"errProgramVariableDoesNotExist", -2147220499},
        {L"errArrayExpected", -2147220498},
        {L"errImportFileError", -2147220497},
        {L"errSyntaxNotChecked", -2147220496},
        {L"errReadOnly", -2147220495},
        {L"errNoNameSupplied", -2147220494},
        {L"errShowExplorerFail", -2147220493}}},
  };
  for (const auto& e : enumerations) {
    SCOPED_TRACE(e.name);
    Com<ITypeInfo> types;
    MEMBERID id = 0;
    USHORT found = 1;
    ASSERT_EQ(library->FindName(const_cast<LPOLESTR>(e.name), 0, types.Out(), &id, &found), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(types->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->cVars, e.members.size());
    types->ReleaseTypeAttr(attr);
    for (UINT i = 0; i < e.members.size(); ++i) {
      VARDESC* var = nullptr;
      ASSERT_EQ(types->GetVarDesc(i, &var), S_OK);
      BSTR name = nullptr;
      types->GetDocumentation(var->memid, &name, nullptr, nullptr, nullptr);
      EXPECT_EQ(std::wstring(name), e.members[i].first);
      EXPECT_EQ(var->lpvarValue->lVal, e.members[i].second) << e.members[i].first;
      SysFreeString(name);
      types->ReleaseVarDesc(var);
    }
  }
}

TEST_F(ComServer, RootAnswersItsInterfacesOnly) {
  Com<_RedovoDedediravo> root = NewRoot();
  const struct {
    const IID* iid;
    HRESULT expected;
  } cases[] = {{&IID_IUnknown, S_OK},
               {&IID_IDispatch, S_OK},
               {&IID__RedovoDedediravo, S_OK},
               {&IID_ISupportErrorInfo, S_OK},
               {&IID_CalcPrograms, E_NOINTERFACE},
               {&IID_IClassFactory, E_NOINTERFACE}};
  for (const auto& c : cases) {
    Com<IUnknown> answer;
    EXPECT_EQ(root->QueryInterface(*c.iid, reinterpret_cast<void**>(answer.Out())), c.expected);
    EXPECT_EQ(static_cast<bool>(answer), c.expected == S_OK);
  }
  Com<ISupportErrorInfo> support;
  ASSERT_EQ(root->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(support.Out())),
            S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID__RedovoDedediravo), S_OK);
  EXPECT_EQ(Identity(support.get()), Identity(root.get()));
}

TEST_F(ComServer, FactoryMakesIndependentRootsOnly) {
  Com<IClassFactory> factory;
  ASSERT_EQ(ServerDll::Get().GetClassObject(CLSID_RedovoDedediravo, IID_IClassFactory,
                                            reinterpret_cast<void**>(factory.Out())),
            S_OK);
  Com<IUnknown> other;
  EXPECT_EQ(ServerDll::Get().GetClassObject(CLSID_CalcProgramClass, IID_IClassFactory,
                                            reinterpret_cast<void**>(other.Out())),
            CLASS_E_CLASSNOTAVAILABLE);
  Com<_RedovoDedediravo> outer = NewRoot();
  Com<IUnknown> aggregated;
  EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown,
                                    reinterpret_cast<void**>(aggregated.Out())),
            CLASS_E_NOAGGREGATION);
  Com<_RedovoDedediravo> a = NewRoot();
  Com<_RedovoDedediravo> b = NewRoot();
  Com<::CalcPrograms> pa;
  Com<::CalcPrograms> pb;
  ASSERT_EQ(a->get_CalcPrograms(pa.Out()), S_OK);
  ASSERT_EQ(b->get_CalcPrograms(pb.Out()), S_OK);
  EXPECT_NE(Identity(a.get()), Identity(b.get()));
  EXPECT_NE(Identity(pa.get()), Identity(pb.get()));
}

TEST_F(ComServer, OneComObjectPerObject) {
  Com<_RedovoDedediravo> root = NewRoot();
  SaveArea(root.get());
  Com<::CalcPrograms> first;
  Com<::CalcPrograms> second;
  ASSERT_EQ(root->get_CalcPrograms(first.Out()), S_OK);
  ASSERT_EQ(root->get_CalcPrograms(second.Out()), S_OK);
  EXPECT_EQ(first.get(), second.get());
  Com<_RedovoDedediravo> parent;
  ASSERT_EQ(first->get_Parent(parent.Out()), S_OK);
  EXPECT_EQ(Identity(parent.get()), Identity(root.get()));

  Args by_name;
  by_name.Str(L"Area");
  Args by_position;
  by_position.Long(1);
  Outcome named = Invoke(first.get(), L"Item", kGet, by_name);
  Outcome positional = Invoke(first.get(), nullptr, kGet, by_position);
  ASSERT_EQ(named.hr, S_OK);
  ASSERT_EQ(positional.hr, S_OK);
  EXPECT_EQ(Identity(named.result.pdispVal), Identity(positional.result.pdispVal));
}

TEST_F(ComServer, UnloadsOnlyWhenNothingIsAliveOrLocked) {
  const auto can_unload = ServerDll::Get().CanUnloadNow;
  ASSERT_EQ(can_unload(), S_OK);
  Com<IClassFactory> factory;
  ASSERT_EQ(ServerDll::Get().GetClassObject(CLSID_RedovoDedediravo, IID_IClassFactory,
                                            reinterpret_cast<void**>(factory.Out())),
            S_OK);
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(can_unload(), S_FALSE);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(can_unload(), S_OK);

  Com<_RedovoDedediravo> root = NewRoot();
  SaveArea(root.get());
  Com<::CalcPrograms> programs;
  ASSERT_EQ(root->get_CalcPrograms(programs.Out()), S_OK);
  VARIANT index = MakeBstr(L"Area");
  Com<::CalcProgram> program;
  ASSERT_EQ(programs->get_Item(&index, program.Out()), S_OK);
  VariantClear(&index);
  // The program holds its collection and the collection its root.
  programs.Reset();
  root.Reset();
  EXPECT_EQ(can_unload(), S_FALSE);
  Com<::CalcPrograms> parent;
  ASSERT_EQ(program->get_Parent(parent.Out()), S_OK);
  Com<_RedovoDedediravo> grandparent;
  ASSERT_EQ(parent->get_Parent(grandparent.Out()), S_OK);
  EXPECT_TRUE(grandparent);
  grandparent.Reset();
  parent.Reset();
  program.Reset();
  EXPECT_EQ(can_unload(), S_OK);
}

TEST_F(ComServer, ByReferenceVariantsReachTypedParameters) {
  Com<_RedovoDedediravo> root = NewRoot();
  SaveArea(root.get());
  Com<::CalcPrograms> programs;
  ASSERT_EQ(root->get_CalcPrograms(programs.Out()), S_OK);

  Args name;
  name.ByRef(MakeBstr(L"Area"));
  Outcome listed = Invoke(programs.get(), L"CheckName", kGet, name);
  ASSERT_EQ(listed.hr, S_OK);
  EXPECT_EQ(listed.result.vt, VT_I4);
  EXPECT_EQ(listed.result.lVal, -1);
  EXPECT_EQ(name.Target(0).vt, VT_BSTR);  // unchanged by the call

  Outcome added = [&] {
    Com<::CalcProgram> program;
    programs->Add(program.Out());
    Com<::ProgramVariables> variables;
    program->get_ProgramVariables(variables.Out());
    Args args;
    const wchar_t* texts[] = {L"Flow", L"d", L"1", L"p", L"m3/s"};
    for (const wchar_t* t : texts) args.ByRef(MakeBstr(t));
    args.ByRef(MakeI2(1));  // an Integer variable to an enumeration parameter
    Outcome out = Invoke(variables.get(), L"Add", kGet, args);
    EXPECT_EQ(args.Target(5).vt, VT_I2);
    return out;
  }();
  ASSERT_EQ(added.hr, S_OK);
  Com<IDispatch> variable = Object(added);
  ASSERT_TRUE(variable);
  Outcome unit = Invoke(variable.get(), L"UnitOfMeasure", kGet);
  EXPECT_EQ(std::wstring(unit.result.bstrVal), L"m3/s");
  Outcome type = Invoke(variable.get(), L"VariableType", kGet);
  EXPECT_EQ(type.result.lVal, 1);

  Args value;
  value.ByRef(MakeBstr(L"2.5"));
  ASSERT_EQ(Invoke(variable.get(), L"Value", DISPATCH_PROPERTYPUT, value).hr, S_OK);
  Outcome read = Invoke(variable.get(), nullptr, kGet);
  EXPECT_EQ(read.result.vt, VT_R8);
  EXPECT_EQ(read.result.dblVal, 2.5);

  Args wrong;
  wrong.ByRef(MakeBstr(L"not a number"));
  Outcome mismatch = Invoke(variable.get(), L"Value", DISPATCH_PROPERTYPUT, wrong);
  EXPECT_EQ(mismatch.hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(mismatch.arg_error, 0u);
}

TEST_F(ComServer, NamedByReferenceArgumentsReachTheirParameter) {
  Com<_RedovoDedediravo> root = NewRoot();
  SaveArea(root.get());
  Com<::CalcPrograms> programs;
  ASSERT_EQ(root->get_CalcPrograms(programs.Out()), S_OK);
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"CheckName"), const_cast<LPOLESTR>(L"name")};
  DISPID ids[2] = {};
  ASSERT_EQ(programs->GetIDsOfNames(IID_NULL, names, 2, LOCALE_USER_DEFAULT, ids), S_OK);
  Args args;
  args.ByRef(MakeBstr(L"Area"));
  DISPPARAMS params{args.Values().data(), &ids[1], 1, 1};
  Outcome out;
  out.hr = programs->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, kGet, &params, &out.result,
                            &out.exception, &out.arg_error);
  ASSERT_EQ(out.hr, S_OK);
  EXPECT_EQ(out.result.lVal, -1);
}

TEST_F(ComServer, ArgumentsBeyondAMemberIndexIntoItsValue) {
  Com<_RedovoDedediravo> root = NewRoot();
  SaveArea(root.get());
  Com<::CalcPrograms> programs;
  ASSERT_EQ(root->get_CalcPrograms(programs.Out()), S_OK);
  Args area;
  area.Str(L"Area");
  Com<IDispatch> program = Object(Invoke(programs.get(), nullptr, kGet, area));
  ASSERT_TRUE(program);

  // prog.ProgramVariables("W") = 3
  Args write;
  write.Str(L"W").Long(3);
  ASSERT_EQ(Invoke(program.get(), L"ProgramVariables", DISPATCH_PROPERTYPUT, write).hr, S_OK);
  // x = prog.ProgramVariables("W")
  Args read;
  read.Str(L"W");
  Outcome variable = Invoke(program.get(), L"ProgramVariables", kGet, read);
  ASSERT_EQ(variable.hr, S_OK);
  Outcome value = Invoke(Object(variable).get(), nullptr, kGet);
  EXPECT_EQ(value.result.vt, VT_R8);
  EXPECT_EQ(value.result.dblVal, 3.0);

  Args too_many;
  too_many.Long(1);
  EXPECT_EQ(Invoke(programs.get(), L"Count", kGet, too_many).hr, DISP_E_MEMBERNOTFOUND);
}

TEST_F(ComServer, FailuresCarryNumberSourceAndDescription) {
  Com<_RedovoDedediravo> root = NewRoot();
  Com<::CalcPrograms> programs;
  ASSERT_EQ(root->get_CalcPrograms(programs.Out()), S_OK);
  const std::wstring description = L"The requested Program does not exist or cannot be located.";

  Args missing;
  missing.Str(L"Missing");
  Outcome late = Invoke(programs.get(), nullptr, kGet, missing);
  EXPECT_EQ(late.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(late.exception.scode, kItemMissing);
  EXPECT_EQ(late.Source(), L"CalcPrograms:Item Property Get");
  EXPECT_EQ(late.Description(), description);

  VARIANT index = MakeBstr(L"Missing");
  Com<::CalcProgram> program;
  EXPECT_EQ(programs->get_Item(&index, program.Out()), kItemMissing);
  VariantClear(&index);
  EXPECT_FALSE(program);
  Com<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.Out()), S_OK);
  BSTR source = nullptr;
  BSTR text = nullptr;
  info->GetSource(&source);
  info->GetDescription(&text);
  EXPECT_EQ(std::wstring(source), L"CalcPrograms:Item Property Get");
  EXPECT_EQ(std::wstring(text), description);
  SysFreeString(source);
  SysFreeString(text);

  const std::string box =
      "ZuvezaVovozev Error: Error #  0 was generated by CalcPrograms:Item Property Get\r"
      "The requested Program does not exist or cannot be located.\r\n";
  EXPECT_EQ(Log(), box + box);  // one box per failed call
}

TEST_F(ComServer, RuntimeNumbersTravelInTheControlFacility) {
  Com<_RedovoDedediravo> root = NewRoot();
  BSTR path = SysAllocString(L"C:\\no such file.txt");
  SAFEARRAYBOUND bound{2, 0};
  VARIANT names;
  VariantInit(&names);
  names.vt = VT_ARRAY | VT_VARIANT;
  names.parray = SafeArrayCreate(VT_VARIANT, 1, &bound);
  EXPECT_EQ(root->Import(&path, &names), kFileNotFound);
  Com<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.Out()), S_OK);
  BSTR source = nullptr;
  BSTR text = nullptr;
  info->GetSource(&source);
  info->GetDescription(&text);
  EXPECT_EQ(std::wstring(source), L"RedovoDedediravo:Import Method");
  EXPECT_EQ(std::wstring(text), L"File not Found");
  SysFreeString(source);
  SysFreeString(text);
  SysFreeString(path);
  VariantClear(&names);
}

// A host thread with a small stack, as Windows gives one by default: recursion goes as deep as
// anywhere else, and the limit is error 28 the macro can handle.
TEST_F(ComServer, DeepRecursionRunsOnAOneMegabyteThread) {
  const std::string code =
      std::string(kMainBeginMarker) +
      "\r\nSimple = Sum(CLng(Depth))\r\nWide = WideSum(CLng(Depth / 10))\r\n"
      "Dim r As Long\r\nOn Error Resume Next\r\nDown r, 1\r\n"
      "Reached = r\r\nNumber = Err.Number\r\n" +
      std::string(kMainEndMarker) + "\r\n" + std::string(kSubsBeginMarker) +
      "\r\nFunction Sum(n As Long) As Double\r\n"
      "If n > 0 Then Sum = n + Sum(n - 1)\r\nEnd Function\r\n"
      "Function WideSum(n As Long) As Double\r\n"
      "Dim a1, a2, a3, a4, a5, a6, a7, a8, a9, a10\r\n"
      "Dim b1, b2, b3, b4, b5, b6, b7, b8, b9, b10\r\n"
      "a1 = n: b10 = n\r\n"
      "If n > 0 Then WideSum = a1 + WideSum(n - 1) + b10 - n\r\n"
      "End Function\r\n"
      "Sub Down(r As Long, n As Long)\r\nr = n\r\nDown r, n + 1\r\nEnd Sub\r\n" +
      std::string(kSubsEndMarker);
  struct Outcomes {
    const std::string& code;
    long run = -1;
    double simple = 0, wide = 0, reached = 0, number = 0;
  } out{code};
  const auto body = [](void* data) -> DWORD {
    auto& o = *static_cast<Outcomes*>(data);
    if (FAILED(CoInitialize(nullptr))) return 1;
    {
      Com<_RedovoDedediravo> root = NewRoot();
      Com<::CalcPrograms> programs;
      root->get_CalcPrograms(programs.Out());
      Com<::CalcProgram> program;
      programs->Add(program.Out());
      std::wstring wide_code(o.code.begin(), o.code.end());
      BSTR text = SysAllocString(wide_code.c_str());
      program->put_Code(&text);
      SysFreeString(text);
      Com<::ProgramVariables> variables;
      program->get_ProgramVariables(variables.Out());
      const struct {
        const wchar_t* name;
        ::VariableTypes type;
        double* result;
      } added[] = {{L"Depth", forinput, nullptr},
                   {L"Simple", ForOutput, &o.simple},
                   {L"Wide", ForOutput, &o.wide},
                   {L"Reached", ForOutput, &o.reached},
                   {L"Number", ForOutput, &o.number}};
      for (const auto& a : added) {
        BSTR n = SysAllocString(a.name);
        BSTR empty = SysAllocString(L"");
        ::VariableTypes type = a.type;
        Com<::ProgramVariable> variable;
        variables->Add(&n, &empty, &empty, &empty, &empty, &type, variable.Out());
        SysFreeString(n);
        SysFreeString(empty);
      }
      const auto variable = [&](const wchar_t* name) {
        VARIANT index = MakeBstr(name);
        Com<::ProgramVariable> v;
        variables->get_Item(&index, v.Out());
        VariantClear(&index);
        return v;
      };
      double depth = 10000;
      variable(L"Depth")->put_Value(&depth);
      program->CheckSyntax();
      program->Run(&o.run);
      for (const auto& a : added)
        if (a.result) variable(a.name)->get_Value(a.result);
    }
    CoUninitialize();
    return 0;
  };
  // A thread's start routine is __stdcall on 32-bit Windows, which a lambda cannot be.
  static DWORD (*run_body)(void*) = nullptr;
  run_body = body;
  struct Start {
    static DWORD WINAPI Thread(void* data) { return run_body(data); }
  };
  HANDLE thread = CreateThread(nullptr, 1024 * 1024, &Start::Thread, &out,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  DWORD exit_code = 1;
  GetExitCodeThread(thread, &exit_code);
  CloseHandle(thread);
  EXPECT_EQ(exit_code, 0u);
  EXPECT_EQ(out.run, 0) << Log();
  EXPECT_EQ(out.simple, 50005000.0);
  EXPECT_EQ(out.wide, 500500.0);
  EXPECT_EQ(out.reached, 19999.0);
  EXPECT_EQ(out.number, 28.0);
}

}  // namespace
}  // namespace zuv::testing
