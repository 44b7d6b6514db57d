' One-statement inner loops entered again and again, where the first pass is the one that
' leaves, fails or changes the loop variable.
Sub Main()
    Dim a(1 To 3, 1 To 4) As Double, i As Long, j As Long, n As Long, s As Double, f As Double
    f = 1
    For i = 1 To 3
        For j = 1 To 4: a(i, j) = i * j: Next
    Next
    For i = 1 To 3
        For j = i To 4
            a(i, j) = a(i, j) - f * a(1, j)
        Next
    Next
    Debug.Print a(1, 1); a(1, 4); a(2, 1); a(2, 2); a(3, 4)   ' expect:  0  0  2  4  12
    For i = 1 To 3
        For j = 1 To 10: Exit For: Next
        n = n + j
    Next
    Debug.Print n                                  ' expect:  3
    n = 0
    For i = 1 To 3
        For j = 1 To 9: j = j + 3: Next
        n = n + j
    Next
    Debug.Print n                                  ' expect:  39
    On Error Resume Next
    ' The first pass of each entry reads past the row: the later passes still run.
    s = 0
    For i = 1 To 2
        For j = 0 To 2
            s = s - a(i, j) * a(3, j + 1)
        Next
    Next
    Debug.Print j; Err.Number; s                   ' expect:  3  9 -48
    Err.Clear
    For i = 3 To 1 Step -1
        For j = 5 - i To 4
            a(i, j) = a(i, j) - f * a(i + 1, j)
        Next
    Next
    Debug.Print j; Err.Number; a(3, 2); a(2, 4)    ' expect:  5  9  6 -4
    Err.Clear
    On Error GoTo Retry
    n = 0
    For i = 1 To 3
        For j = 0 To 0
            a(2, j) = a(2, j) - f
        Next
    Next
    Debug.Print n; j; a(2, 1)                      ' expect:  3  2 -1
    Exit Sub
Retry:
    ' Once the index is in bounds, Resume runs the failed first pass again.
    n = n + 1
    j = 1
    Resume
End Sub
