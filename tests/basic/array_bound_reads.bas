' UBound and LBound of array variables of every kind, with a constant dimension or none: the
' same bounds and the same errors as always.
Dim g(2 To 9) As Long

Function Bounds(m() As Double) As String
    Bounds = LBound(m) & ":" & UBound(m) & "," & LBound(m, 2) & ":" & UBound(m, 2)
End Function

Function Spread(ParamArray items()) As Long
    Spread = UBound(items) - LBound(items)
End Function

Function Failing(ByVal which As Long) As Long
    Dim d() As Double, v As Variant, m(1 To 2, 3 To 4) As Double
    On Error GoTo Failed
    Select Case which
    Case 1
        Failing = UBound(d)
    Case 2
        Failing = LBound(v)
    Case 3
        v = 5
        Failing = UBound(v)
    Case 4
        Failing = UBound(m, 3)
    Case 5
        Failing = LBound(m, 0)
    Case 6
        Failing = UBound(m, True)
    Case 7
        ReDim d(1 To 3)
        Erase d
        Failing = UBound(d)
    End Select
    Exit Function
Failed:
    Failing = Err.Number
End Function

Sub Main()
    Dim a(1 To 3, -2 To 5) As Double, v As Variant, i As Long, n As Long
    Debug.Print Bounds(a)                          ' expect: 1:3,-2:5
    Debug.Print LBound(g); UBound(g, 1); UBound(a, 1.5)   ' expect:  2  9  5
    v = Array(4, 5, 6)
    Debug.Print UBound(v); Spread(1, 2, 3, 4)      ' expect:  2  3
    ' The limit is read once, before the loop re-dimensions the array.
    Dim d() As Double
    ReDim d(1 To 4)
    For i = 1 To UBound(d)
        ReDim Preserve d(1 To UBound(d) + 1)
        n = n + 1
    Next
    Debug.Print n; UBound(d)                       ' expect:  4  8
    For i = 1 To 7
        Debug.Print Failing(i);
    Next
    Debug.Print                                    ' expect:  9  9  13  9  9  9  9
End Sub
