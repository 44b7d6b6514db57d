' Texts the lexer takes apart and rebuilds: doubled quotes anywhere in a string, operators
' written back to front, EndIf, line numbers as jump targets, names in any letter case.
Enum Shade
    Pale
    DEEP
End Enum

Sub Main()
    Debug.Print "["; """"; "]["; ""; "]["; """a"""; "]["; "a""""b"; "]"  ' expect: ["][]["a"][a""b]
    Debug.Print Len(""""""); Len(""); Len("x""")                  ' expect:  2  0  2
    Dim s As String: s = "tab" & vbTab & """q"""
    Debug.Print s                                                   ' expect: tab	"q"
    Debug.Print 1 =< 2; 2 => 3; 1 >< 1; 1 <> 2                      ' expect: TrueFalseFalseTrue
    If Shade.deep = 1 Then
        Debug.Print "deep"                                          ' expect: deep
    EndIf
    Dim MixedCase As Long: mixedcase = 7
    Debug.Print MIXEDCASE; mixedCASE + Pale                         ' expect:  7  7
    On Error GoTo 200
    GoTo 100
    Debug.Print "skipped"
100 Debug.Print "at 100"                                            ' expect: at 100
    Err.Raise 5
    Exit Sub
200 Debug.Print "at 200"; Err.Number                                ' expect: at 200 5
End Sub
