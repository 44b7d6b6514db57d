' A Long local loop variable set up in place: bounds of every type still convert, round and
' fail as the variable's type asks.
Function Ends(ByVal which As Long) As Long
    Dim i As Long, d As Double, t As Boolean, v As Variant, s As String, c As Integer
    t = True: s = "4"
    On Error GoTo Failed
    Select Case which
    Case 1
        d = 2.5
        For i = 1 To d: Next          ' rounds half to even: 2
    Case 2
        d = 3.5
        For i = d To 1 Step -1: Next  ' 4 down to 1
    Case 3
        For i = t To 1: Next          ' True is -1
    Case 4
        For i = 1 To s: Next
    Case 5
        v = 2
        For i = 1 To 5 Step v: Next
    Case 6
        d = 3000000000#
        For i = 1 To d: Next
    Case 7
        v = "x"
        For i = v To 2: Next
    Case 8
        c = 32767
        For i = c To c + 1: Next
    Case 9
        For i = 2147483647 To 2147483647: Next
    End Select
    Ends = i
    Exit Function
Failed:
    Ends = -Err.Number
End Function

Sub Main()
    Dim which As Long
    For which = 1 To 8
        Debug.Print Ends(which);
    Next
    Debug.Print   ' expect:  3  0  2  5  7 -6 -13 -6
    Debug.Print Ends(9)   ' expect: -6
End Sub
