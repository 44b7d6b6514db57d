' The row update a(i, j) = a(i, j) - f * a(k, j), the dot step s = s - a(i, j) * x(j) and an
' element copy as the one statement of a loop: aliasing, bounds, overflow and Resume Next as
' anywhere else.
Sub Main()
    Dim a(1 To 3, 1 To 4) As Double, x(1 To 4) As Double, v(1 To 4) As Variant
    Dim i As Long, j As Long, k As Long, f As Double, s As Double
    Fill a
    f = 0.5: i = 2: k = 1
    For j = 1 To 4
        a(i, j) = a(i, j) - f * a(k, j)
    Next j
    Debug.Print j; a(2, 1); a(2, 4); a(1, 4)   ' expect:  5  15.5  17  14
    ' The row updated is the row read: each element is read before it is written.
    k = 2
    For j = 4 To 1 Step -1
        a(i, j) = a(i, j) - f * a(k, j)
    Next j
    Debug.Print j; a(2, 1); a(2, 4)            ' expect:  0  7.75  8.5
    For j = 1 To 2
        a(1, j) = a(1, j) - f * a(1, j)
    Next
    Debug.Print a(1, 1); a(1, 2); a(1, 3)      ' expect:  5.5  6  13
    For i = 1 To 3
        x(i) = i
    Next
    s = 100
    i = 3
    For j = 1 To 4
        s = s - a(i, j) * x(j)
    Next
    Debug.Print j; s                           ' expect:  5 -94
    ' The vector is the row itself.
    s = 0
    For j = 1 To 3
        s = s - x(j) * x(j)
    Next
    Debug.Print s                              ' expect: -14
    ' A copy along the same vector reads what the pass before wrote.
    For j = 2 To 4
        x(j) = x(j - 1)
    Next
    Debug.Print x(1); x(4)                     ' expect:  1  1
    On Error Resume Next
    ' Out of bounds at j = 5 and 6: the passes before and after still run.
    Fill a
    k = 1: f = 1
    For j = 2 To 6
        a(2, j - 1) = a(2, j - 1) - f * a(k, j)
    Next
    Debug.Print j; Err.Number; a(2, 1); a(2, 3); a(2, 4)   ' expect:  7  9  9  9  24
    Err.Clear
    s = 0
    For j = 3 To 5
        s = s - a(1, j) * x(j)
    Next
    Debug.Print j; Err.Number; s               ' expect:  6  9 -27
    ' Overflow of the product or of the difference leaves the element as it was.
    Err.Clear
    Fill a
    a(1, 2) = 1E+308: a(2, 3) = -1E+308: a(1, 3) = 1E+308: f = 10
    For j = 1 To 4
        a(2, j) = a(2, j) - f * a(1, j)
    Next
    Debug.Print Err.Number; a(2, 1); a(2, 2); a(2, 3); a(2, 4)   ' expect:  6 -89  22 -1E+308 -116
    Err.Clear
    f = 1
    For j = 1 To 4
        a(2, j) = a(2, j) - f * a(1, j)
    Next
    Debug.Print Err.Number; a(2, 1); a(2, 3)   ' expect:  6 -100 -1E+308
    Err.Clear
    s = -1E+308
    x(2) = 1
    For j = 1 To 3
        s = s - a(1, j) * x(j)
    Next
    Debug.Print Err.Number; s                  ' expect:  6 -1E+308
    On Error GoTo 0
    ' Variant elements and an array passed ByRef take the same way as before.
    For j = 1 To 4
        v(j) = j
    Next
    s = 1
    For j = 1 To 4
        s = s - v(j) * x(j)
    Next
    Debug.Print s                              ' expect: -9
    Fill a
    Update a, 3, 1, 2
    Debug.Print a(3, 1); a(3, 4)               ' expect:  9  6
    Dim e() As Double
    For j = 1 To 2
        e(1, j) = e(1, j) - f * a(1, j)
    Next
End Sub

Sub Fill(m() As Double)
    Dim i As Long, j As Long
    For i = 1 To UBound(m, 1)
        For j = 1 To UBound(m, 2)
            m(i, j) = 10 * i + j
        Next
    Next
End Sub

Sub Update(m() As Double, ByVal i As Long, ByVal k As Long, ByVal f As Double)
    Dim j As Long
    For j = 1 To UBound(m, 2)
        m(i, j) = m(i, j) - f * m(k, j)
    Next
End Sub
' expect error: 93:9: Subscript out of range
