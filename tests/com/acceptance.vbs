' Drives the server as a host does: create the root, add and save a program, run it, read its
' outputs, and check that failures reach the client with their numbers, sources and texts.
Option Explicit

Dim passed, failed
passed = 0
failed = 0

' Numbers compare by value whatever their subtype; other kinds must match exactly.
Function KindOf(x)
  Select Case VarType(x)
    Case 2, 3, 4, 5, 6, 14, 17
      KindOf = "number"
    Case Else
      KindOf = TypeName(x)
  End Select
End Function

Sub Check(label, actual, expected)
  If KindOf(actual) = KindOf(expected) And actual = expected Then
    passed = passed + 1
  Else
    failed = failed + 1
    WScript.Echo "FAIL " & label & ": got [" & actual & "] (" & TypeName(actual) & _
                 "), expected [" & expected & "] (" & TypeName(expected) & ")"
  End If
End Sub

Sub CheckTrue(label, condition)
  Check label, CBool(condition), True
End Sub

Dim shell, fso, logPath, folder
Set shell = CreateObject("WScript.Shell")
Set fso = CreateObject("Scripting.FileSystemObject")
logPath = shell.Environment("PROCESS")("ZUVEZA_MESSAGE_LOG")
folder = shell.Environment("PROCESS")("ZUV_PROGRAM_FOLDER")

' The message boxes shown so far, one record per box.
Function Boxes()
  Dim text
  Boxes = Array()
  If Not fso.FileExists(logPath) Then Exit Function
  With fso.OpenTextFile(logPath, 1)
    If Not .AtEndOfStream Then text = .ReadAll
    .Close
  End With
  If Len(text) > 0 Then Boxes = Split(Left(text, Len(text) - 2), vbCrLf)
End Function

Function LastBox()
  Dim all
  all = Boxes()
  LastBox = ""
  If UBound(all) >= 0 Then LastBox = all(UBound(all))
End Function

Sub CheckError(label, number, source, description)
  Check label & " number", Err.Number, number
  Check label & " source", Err.Source, source
  Check label & " description", Err.Description, description
  Err.Clear
End Sub

Const errCalcProgramDoesNotExist = -2147220501
Const errSyntaxNotChecked = -2147220496
Const errReadOnly = -2147220495
Const errArrayExpected = -2147220498
Const forinput = 0, ForOutput = 1, Other = 2

' --- creation, identity and the collection
Dim root, root2, progs
Set root = CreateObject("ZuvezaVovozev.RedovoDedediravo")
Set root2 = CreateObject("ZuvezaVovozev.RedovoDedediravo.1")
CheckTrue "two creations give two roots", Not (root Is root2)
Set progs = root.CalcPrograms
CheckTrue "CalcPrograms twice is one collection", progs Is root.CalcPrograms
CheckTrue "Parent is the root", progs.Parent Is root
CheckTrue "second root has its own collection", Not (root2.CalcPrograms Is progs)
Check "empty folder", progs.Count, 0
Check "explorer closed", root.ExplorerVisible, False

' --- a new program with variables and code, saved
Dim prog, vars, v, name, kind
Set prog = progs.Add
prog.Name = "Area"
prog.Description = "Area of a rectangle"
Set vars = prog.ProgramVariables
vars.Add "W", "width", "1", "", "m", forinput
' Variables passed to by-reference String and enumeration parameters.
name = "H"
kind = forinput
Set v = vars.Add(name, "height", "2", "p", "m", kind)
Check "Add returns the variable", v.Name, "H"
Check "by-reference arguments keep their values", name & kind, "H0"
vars.Add "A", "area", "", "", "m2", ForOutput
vars.Add "Scratch", "", "", "", "", Other
Check "VariableType read back", vars("A").VariableType, ForOutput
Check "Count", vars.Count, 4
Check "CountInputs", vars.CountInputs, 2
Check "CountOutputs", vars.CountOutputs, 1
CheckTrue "Item twice is one variable", vars("W") Is vars(1)
CheckTrue "variables know their program", vars.Parent Is prog
prog.Code = "Scratch = W * H" & vbCrLf & "A = Scratch"
prog.Save
Check "saved program is listed", progs.Count, 1
Check "CheckName of a listed name", progs.CheckName("Area"), -1
name = "Nothing here"
Check "CheckName through a variable", progs.CheckName(name), 0
CheckTrue "program file written", fso.FileExists(folder & "\Area.ucx")

' --- a fresh collection lists the folder again and loads the stored program
Set v = Nothing
Set vars = Nothing
Set prog = Nothing
Set progs = Nothing
Set progs = root.CalcPrograms
Check "listed afresh", progs.Count, 1
Dim index
index = 1
Set prog = progs(index)
Check "Item by position", prog.Name, "Area"
Check "Description kept", prog.Description, "Area of a rectangle"
Check "variables kept", prog.ProgramVariables.Count, 4
Check "unit kept", prog.ProgramVariables("H").UnitOfMeasure, "m"
Check "parameter kept", prog.ProgramVariables("H").Parameter, "p"
Check "default kept", prog.ProgramVariables("H").Default, "2"
Check "extension object", prog.Ext.Version, "1.0.0"
Check "extension method", prog.Ext.Log10(1000), CDbl(3)
CheckTrue "extension object is one object", prog.Ext Is prog.Ext

' --- check and run: the default member sets Value, outputs are read back
prog.CheckSyntax
Check "SyntaxOK", prog.SyntaxOK, True
prog.ProgramVariables("W") = 3
Dim height
height = 4.5
prog.ProgramVariables("H").Value = height
Check "input Value through the default member", prog.ProgramVariables("W").Value, CDbl(3)
Check "Run", prog.Run, 0
Check "output", prog.ProgramVariables("A").Value, 13.5
Check "output through the default member", prog.ProgramVariables("A") + 0, 13.5
prog.ProgramVariables("W") = "2"
Check "Run again", prog.Run, 0
Check "output again", prog.ProgramVariables("A").Value, CDbl(9)

' --- failures arrive with their numbers, sources and descriptions; one box each
On Error Resume Next
Dim before
before = UBound(Boxes())
Set prog = progs("No such program")
CheckError "Item of an unknown name", errCalcProgramDoesNotExist, "CalcPrograms:Item Property Get", _
           "The requested Program does not exist or cannot be located."
Check "one box for an own check", UBound(Boxes()) - before, 1
Check "box text", LastBox(), "ZuvezaVovozev Error: Error #  0 was generated by " & _
      "CalcPrograms:Item Property Get" & vbCr & _
      "The requested Program does not exist or cannot be located."
Set prog = progs("Area")
prog.Name = "Renamed"
CheckError "Name of a stored program", errReadOnly, "CalcProgram:Name Property Let", _
           "This property is read only."
Dim fresh
Set fresh = progs.Add
Check "Run of an unchecked program", fresh.Run, Empty
CheckError "Run of an unchecked program", errSyntaxNotChecked, "CalcProgram:Run Method", _
           "This Program cannot be run because it has not passed a syntax check since the last modification."
root.Export "C:\export.txt", "Area"
CheckError "Export of a non-array", errArrayExpected, "RedovoDedediravo:Export Method", _
           "A scalar variant array is expected as an argument to this method."
' A root of its own shows the studio: this script pumps no messages, so its pages would get no
' answer, and only the address the studio wrote is checked.
Dim studioRoot, urlFile
Set studioRoot = CreateObject("ZuvezaVovozev.RedovoDedediravo")
studioRoot.ShowExplorer
Check "ShowExplorer starts the studio", Err.Number, 0
Check "explorer open", studioRoot.ExplorerVisible, True
urlFile = shell.Environment("PROCESS")("ZUVEZA_STUDIO_URL_FILE")
CheckTrue "the studio's address is in its file", fso.FileExists(urlFile)
If fso.FileExists(urlFile) Then
  With fso.OpenTextFile(urlFile, 1)
    Check "the studio listens on the loopback address", Left(.ReadLine, 17), "http://127.0.0.1:"
    .Close
  End With
End If
Set studioRoot = Nothing
root.Import "C:\no such file.txt", Array("a", "b")
CheckError "Import of a missing file", 53, "RedovoDedediravo:Import Method", "File not Found"
On Error GoTo 0
Set fresh = Nothing

' --- export writes the chosen programs
Dim exportPath
exportPath = fso.GetSpecialFolder(2) & "\zuv-export.txt"
root.Export exportPath, Array("Area")
CheckTrue "export file written", fso.FileExists(exportPath)
If fso.FileExists(exportPath) Then
  Dim exported
  With fso.OpenTextFile(exportPath, 1)
    exported = .ReadAll
    .Close
  End With
  CheckTrue "export holds the program", InStr(exported, "Area of a rectangle") > 0
  CheckTrue "export holds its code", InStr(exported, "A = Scratch") > 0
End If

' --- text beyond ASCII (the code page's own characters) survives the program file
Dim accented
accented = "D" & Chr(233) & "bit " & Chr(224) & " 20 " & Chr(176) & "C"
Set prog = progs.Add
prog.Name = "Accents"
prog.Description = accented
prog.ProgramVariables.Add "X", accented, "", "", Chr(181) & "m", forinput
prog.Save
Set prog = Nothing
Set progs = Nothing
Set progs = root.CalcPrograms
Check "accented description", progs("Accents").Description, accented
Check "accented variable text", progs("Accents").ProgramVariables("X").UnitOfMeasure, Chr(181) & "m"

' --- removal through a by-reference index
name = "Accents"
progs.Remove name
Check "Remove drops the row", progs.Count, 1
CheckTrue "Remove deletes the file", Not fso.FileExists(folder & "\Accents.ucx")
Set vars = progs("Area").ProgramVariables
vars.Remove "Scratch"
Check "variable removed", vars.Count, 3
vars.Clear
Check "variables cleared", vars.Count, 0

WScript.Echo passed & " passed, " & failed & " failed"
