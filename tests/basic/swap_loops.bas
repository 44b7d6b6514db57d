' A loop whose body swaps two elements through a local: t = x: x = y: y = t.
Sub Main()
    Dim a(1 To 3, 1 To 4) As Double, w(0 To 4) As Double, v(1 To 4) As Variant
    Dim j As Long, k As Long, p As Long, t As Double
    Fill a
    k = 1: p = 3
    For j = 1 To 4
        t = a(k, j)
        a(k, j) = a(p, j)
        a(p, j) = t
    Next j
    Debug.Print j; t; a(1, 1); a(1, 4); a(3, 1); a(3, 4)   ' expect:  5  14  31  34  11  14
    ' The same row: nothing moves.
    p = 1
    For j = 4 To 2 Step -2
        t = a(k, j)
        a(k, j) = a(p, j)
        a(p, j) = t
    Next
    Debug.Print j; t; a(1, 2); a(1, 4)         ' expect:  0  32  32  34
    ' Along a vector, the two ends meeting.
    For j = 0 To 4
        w(j) = j
    Next
    For j = 0 To 4
        t = w(j)
        w(j) = w(4 - 0 - j + 0)
        w(4 - j) = t
    Next
    Debug.Print w(0); w(1); w(4)               ' expect:  0  1  4
    For j = 0 To 1
        t = w(j)
        w(j) = w(j + 3)
        w(j + 3) = t
    Next
    Debug.Print t; w(0); w(1); w(3); w(4)      ' expect:  1  3  4  0  1
    ' Out of bounds at j = 4: Resume Next goes on with the following statement.
    On Error Resume Next
    For j = 1 To 5
        t = w(j)
        w(j) = w(j - 1)
        w(j - 1) = t
    Next
    Debug.Print j; Err.Number; t; w(0); w(4)   ' expect:  6  9  1  4  1
    On Error GoTo 0
    For j = 1 To 4
        v(j) = j * 2
    Next
    For j = 1 To 2
        t = v(j)
        v(j) = v(j + 2)
        v(j + 2) = t
    Next
    Debug.Print t; v(1); v(3)                  ' expect:  4  6  2
    Fill a
    SwapRows a, 2, 3
    Debug.Print a(2, 1); a(3, 4)               ' expect:  31  24
    SwapRows a, 2, 4
End Sub

Sub Fill(m() As Double)
    Dim i As Long, j As Long
    For i = 1 To UBound(m, 1)
        For j = 1 To UBound(m, 2)
            m(i, j) = 10 * i + j
        Next
    Next
End Sub

Sub SwapRows(m() As Double, ByVal k As Long, ByVal p As Long)
    Dim j As Long, t As Double
    For j = 1 To UBound(m, 2)
        t = m(k, j)
        m(k, j) = m(p, j)
        m(p, j) = t
    Next
End Sub
' expect error: 74:9: Subscript out of range
