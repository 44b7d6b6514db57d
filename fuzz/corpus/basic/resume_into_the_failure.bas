' Resume to a label, Erase of fixed arrays, ReDim Preserve, Err properties, GoTo -1, GoSub.
Sub Main()
    On Error GoTo h1
    Err.Raise 9
    Debug.Print "x"
    Exit Sub
h1:
    Debug.Print "h1"; Err.Number
    Resume there
there:
    Debug.Print "there"; ‰Err.Number
    On Error GoTo h2
    Dim m(1 To 2, 1 To 3) As Long
    m(2, 3) = 6
    Dim d() As Long
    ReDim d(1 To 2, 1 To 2)
    d(2, 2) = 4
    ReDim Preserve d(1 To 2, 1 To 5)
    Debug.Print d(2, 2); UBound(d, 2)
    Erase m
    Debug.Print m(2, 3)
    Err.Number = 0
    Debug.Print Err.Number
    Dim k As Integer
    k = 40000
    Debug.Print "no"
    Exit Sub
h2:
    Debug.Print "h2"; Err.Number; Erl
    On Error GoTo -1
    On Error Resume Next
    GoSub nowhere
    Debug.Print "after gosub"; Err.Number
    Exit Sub
nowhere:
    Return
    Return
End Sub
' expect: h1 9
' expect: there 0
' expect:  ¤4  5
' expect:  0
' expect:  0
' expect: h2 6  0
' expect: after gosub 0
