' Loops whose body is a few assignments: results, aliasing, errors part way through a pass,
' and bodies that move an index or the loop variable themselves.
Dim g(1 To 4) As Double

Sub Twice(m() As Double)
    Dim j As Long
    For j = 1 To 4
        m(j) = m(j) + 1
        g(j) = g(j) * 2
    Next
End Sub

Sub Main()
    Dim a(1 To 3, 1 To 4) As Double, x(1 To 5) As Double, i As Long, j As Long, k As Long
    Dim r As Long, s As Double, t As Double
    r = 7
    For i = 1 To 3
        s = 0
        For j = 1 To 4
            r = (r * 1103 + 12345) Mod 65536
            a(i, j) = r / 65536 - 0.5
            s = s + a(i, j) * j
        Next j
        x(i) = s
    Next i
    Debug.Print r; Round(x(1), 6); Round(x(3), 6)   ' expect:  59559  3.397491  3.411163
    ' The same array by two names: each statement sees what the one before wrote.
    For j = 1 To 4: g(j) = j: Next
    Twice g
    Debug.Print g(1); g(4)                         ' expect:  4  10
    ' A body that writes an index local, or the loop variable, still runs statement by statement.
    Erase x
    For j = 1 To 3
        k = j + 1
        x(k) = x(k) + j
    Next
    Debug.Print k; x(2); x(4)                      ' expect:  4  1  3
    For j = 1 To 5
        t = j
        x(j) = t
        j = j + 1
    Next
    Debug.Print j; x(1); x(3); x(5)                ' expect:  7  1  3  5
    On Error Resume Next
    Erase x
    For j = 1 To 5: x(j) = j * j: Next
    ' Past the end at j = 5: the statements after the failing one still run in that pass.
    s = 0
    For j = 3 To 6
        t = x(j)
        s = s + t
        x(j - 1) = j
    Next
    Debug.Print j; Err.Number; s; x(4); x(5)       ' expect:  7  9  75  5  6
    Err.Clear
    ' The index moves past the end in the body: the bounds are checked on every pass.
    Err.Clear
    Erase x
    k = 1
    For j = 1 To 4
        k = j + 2
        x(k) = x(k) + j
    Next
    Debug.Print Err.Number; x(3); x(5)             ' expect:  9  1  3
    Err.Clear
    ' Overflow in the middle of a pass: the next statement still runs, with t as it was.
    x(1) = 1: x(2) = 1E+308: x(3) = 4
    For j = 1 To 3
        t = x(j) * 10
        x(j) = t
    Next
    Debug.Print Err.Number; x(1); x(2); x(3)       ' expect:  6  10  10  40
End Sub
