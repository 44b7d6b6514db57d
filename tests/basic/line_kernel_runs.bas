' Row updates, dot steps and copies along lines in bounds run many turns at once: strides and
' directions, and a turn that fails part-way leaves the loop variable and the turns before it
' as turn-by-turn running would.
Sub Main()
    Dim a(1 To 3, 1 To 8) As Double, x(1 To 8) As Double
    Dim i As Long, j As Long, k As Long, f As Double, s As Double
    Fill a
    f = 2: i = 2: k = 1
    For j = 8 To 1 Step -3
        a(i, j) = a(i, j) - f * a(k, j)
    Next
    Debug.Print j; a(2, 8); a(2, 7); a(2, 5); a(2, 2); a(2, 1)   ' expect: -1 -8  27 -5 -2  21
    ' Each turn reads the element the turn before wrote.
    Fill a
    For j = 2 To 8 Step 2
        a(1, j) = a(1, j) - f * a(1, j - 1)
    Next
    Debug.Print a(1, 2); a(1, 4); a(1, 8)      ' expect: -10 -12 -16
    For j = 1 To 8
        x(j) = j
    Next
    s = 0
    For j = 7 To 1 Step -2
        s = s - a(3, j) * x(j)
    Next
    Debug.Print j; s                           ' expect: -1 -564
    For j = 8 To 2 Step -1
        x(j) = x(j - 1)
    Next
    Debug.Print j; x(1); x(2); x(8)            ' expect:  1  1  1  7
    For j = 1 To 7 Step 3
        x(j + 1) = a(2, j)
    Next
    Debug.Print j; x(2); x(5); x(8)            ' expect:  10  21  24  27
    ' Lines of different strides; a(2, 1) is read at j = 2 before the turn j = 1 writes it.
    Fill a
    For j = 3 To 1 Step -1
        a(2, j) = x(j + 1) - f * a(j, 1)
    Next
    Debug.Print a(2, 1); a(2, 2); a(2, 3); a(2, 4)   ' expect: -1 -40 -59  24
    ' The failing turn is left to the statement: the handler sees its loop value.
    On Error GoTo Failed
    Fill a
    a(1, 5) = 1E+308: f = -10
    For j = 1 To 8
        a(2, j) = a(2, j) - f * a(1, j)
    Next
    Debug.Print "not reached"
    Exit Sub
Failed:
    Debug.Print Err.Number; j; a(2, 4); a(2, 5); a(2, 6)   ' expect:  6  5  164  25  26
    Resume Tail
Tail:
    On Error Resume Next
    s = 1E+308
    For j = 1 To 8
        x(j) = -1E+307
    Next
    x(4) = -1E+308
    For j = 1 To 8
        s = s - 1 * x(j)
    Next
    Debug.Print Err.Number; j; s               ' expect:  6  9  1.7E+308
    Err.Clear
    For j = 1 To 8
        x(j) = -1E+306
    Next
    s = 0
    For j = 1 To 8
        s = s - a(3, j) * x(j)
    Next
    Debug.Print Err.Number; s                  ' expect:  6  1.65E+308
End Sub

Sub Fill(m() As Double)
    Dim i As Long, j As Long
    For i = 1 To UBound(m, 1)
        For j = 1 To UBound(m, 2)
            m(i, j) = 10 * i + j
        Next
    Next
End Sub
