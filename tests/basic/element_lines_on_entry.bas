' Inner loops over rows of arrays whose bounds do not start at 1, entered many times: each
' entry places the row anew, and a row out of bounds raises 9 at the first pass as before.
Sub Main()
    Dim a(-1 To 2, 0 To 3) As Double, x(2 To 5) As Double
    Dim i As Long, j As Long, k As Long, f As Double, s As Double
    For i = -1 To 2
        For j = 0 To 3
            a(i, j) = 10 * i + j
        Next
    Next
    For j = 2 To 5: x(j) = j: Next
    k = -1: f = 2
    For i = 0 To 2
        For j = 1 To 3
            a(i, j) = a(i, j) - f * a(k, j)
        Next
    Next
    Debug.Print a(0, 1); a(2, 3); a(2, 0); a(-1, 3)   ' expect:  19  37  20 -7
    For i = -1 To 2
        s = 0
        For j = 2 To 3
            s = s - a(i, j) * x(j + 2)
        Next
        Debug.Print s;
    Next
    Debug.Print                                    ' expect:  67 -157 -247 -337
    On Error Resume Next
    ' i = 3 lies past the first dimension: every pass fails, j runs to its end.
    i = 3: s = 0
    For j = 0 To 2
        s = s - a(i, j) * x(j + 2)
    Next
    Debug.Print j; Err.Number; s                   ' expect:  3  9  0
    Err.Clear
    For j = 1 To 2
        a(i, j) = a(i, j) - f * a(k, j)
    Next
    Debug.Print j; Err.Number                      ' expect:  3  9
    Err.Clear
    ' An empty range does not touch the row at all.
    For j = 5 To 4
        a(i, j) = a(i, j) - f * a(k, j)
    Next
    Debug.Print j; Err.Number                      ' expect:  5  0
End Sub
