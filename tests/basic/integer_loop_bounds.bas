' Integer loop bounds and Long arithmetic on locals and constants: the range of the loop
' variable's type, the order the bounds are read in, and the errors of the operators.
Function Noted(ByVal v As Long, ByVal name As String) As Long
    Debug.Print name;
    Noted = v
End Function

Sub Report(ByVal what As String)
    Debug.Print what; Err.Number
    Err.Clear
End Sub

' The error number a loop raises, or the loop variable where it ends.
Function Failing(ByVal which As Long) As Long
    Dim c As Integer, b As Byte, k As Long, n As Long
    k = 3: n = 10
    On Error GoTo Failed
    Select Case which
    Case 1
        For c = 1 To n * 4000: Next
    Case 2
        For b = k - 4 To 2: Next
    Case 3
        For c = 32760 To 32767 Step k - 4: Next
    Case 4
        For c = 32766 To 32767: Next
    End Select
    Failing = c
    Exit Function
Failed:
    Failing = Err.Number
End Function

Sub Main()
    Dim i As Long, n As Long, k As Long, c As Integer, s As Long
    Dim d As Double, v As Variant
    ' Start, limit and step are read once, in that order.
    For i = Noted(1, "start ") To Noted(3, "limit ") Step Noted(1, "step ")
        s = s + i
    Next
    Debug.Print s                                ' expect: start limit step  6
    n = 10: k = 3: s = 0
    For i = k + 1 To n - 1 Step k - 1
        s = s + i
    Next
    Debug.Print i; s                             ' expect:  10  18
    ' Bounds of other types convert as before: Double rounds half to even, a text converts.
    s = 0: d = 2.5: v = "3"
    For i = 1 To d: s = s + 1: Next
    For i = 1 To v: s = s + 10: Next
    Debug.Print s                                ' expect:  32
    Debug.Print Failing(1); Failing(2); Failing(3); Failing(4)   ' expect:  6  6  32760  6
    On Error Resume Next
    ' The operators on locals and constants keep their checks.
    n = 70000
    s = n * 40000
    Report "product"                             ' expect: product 6
    s = (n * 1103 + 12345) Mod 65536
    Debug.Print s                                ' expect:  20937
    k = 0
    s = n Mod k
    Report "mod by zero"                         ' expect: mod by zero 11
    s = n \ k
    Report "divide by zero"                      ' expect: divide by zero 11
    ' Integer times Integer stays an Integer; with a Long it is a Long.
    c = 300
    s = c * c
    Report "integer product"                     ' expect: integer product 6
    s = c * n + c - 7 \ 2
    Debug.Print s                                ' expect:  21000297
    s = 2147483647
    s = s + 1
    Report "sum"                                 ' expect: sum 6
End Sub
