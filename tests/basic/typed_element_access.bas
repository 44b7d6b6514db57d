' Elements of typed array variables: whatever is unusual gives the general path's answer.
Private a As Double, b As Double
Sub Take(v() As Double)
    a = v(1)
    b = v(2)
End Sub
Sub Give(v() As Double)
    v(1) = a
    v(2) = b
End Sub
Function Total(m() As Double, w() As Long) As Double
    Dim i As Long, j As Long
    For i = 1 To UBound(m, 1)
        For j = 1 To UBound(m, 2)
            Total = Total + m(i, j) * w(j)
        Next j
    Next i
End Function
Sub Main()
    Dim x(0 To 2) As Double, y(1 To 1) As Double, z(1 To 2) As Double
    x(1) = 1.5: x(2) = 2.5
    Take x
    Debug.Print a; b                       ' expect:  1.5  2.5
    Give z
    Debug.Print z(1); z(2)                 ' expect:  1.5  2.5
    y(1) = 7: a = 0: b = 0
    On Error Resume Next
    Take y
    Debug.Print Err.Number; a; b           ' expect:  9  7  0
    Err.Clear
    Dim d() As Double, n() As Long, i As Long, t As Double
    t = d(1)
    Debug.Print Err.Number                 ' expect:  9
    Err.Clear
    ReDim d(1 To 2, 1 To 3)
    ReDim n(1 To 3)
    t = d(3, 1)
    Debug.Print Err.Number                 ' expect:  9
    Err.Clear
    t = d(1)
    Debug.Print Err.Number                 ' expect:  9
    Err.Clear
    i = 2147483647
    t = n(i + 1)
    Debug.Print Err.Number                 ' expect:  6
    Err.Clear
    n(1) = 2.5: n(2) = 3.5: n(3) = -1
    Debug.Print n(1); n(2); n(3); n(n(1))  ' expect:  2  4 -1  4
    n(3) = 3000000000#
    Debug.Print Err.Number; n(3)           ' expect:  6 -1
    Err.Clear
    d(2, 3) = 4: d(1, 1) = 0.5
    Debug.Print Total(d, n)                ' expect: -3
    Dim c(1 To 2) As Integer
    c(2) = 40000
    Debug.Print Err.Number; c(2)           ' expect:  6  0
End Sub
