' A loop that looks along a line of Double elements for the largest or smallest value and where
' it lies: comparisons, directions, indexes of every kind, and lines that leave their bounds.
Dim g(1 To 6) As Double, gk As Long

Function PivotRow(m() As Double, k As Long) As Long
    Dim i As Long, best As Long, big As Double
    best = k
    big = Abs(m(k, k))
    For i = k + 1 To UBound(m, 1)
        If Abs(m(i, k)) > big Then
            big = Abs(m(i, k))
            best = i
        End If
    Next i
    PivotRow = best
End Function

Sub Fill(a() As Double)
    Dim i As Long, j As Long
    For i = LBound(a, 1) To UBound(a, 1)
        For j = LBound(a, 2) To UBound(a, 2)
            a(i, j) = ((i * 7 + j * 3) Mod 11) - 5
        Next
    Next
End Sub

Sub Main()
    Dim a() As Double, v(1 To 6) As Double, i As Long, best As Long, big As Double, k As Long
    Dim perm(1 To 3) As Long
    ReDim a(1 To 5, 1 To 5)
    Fill a
    Debug.Print PivotRow(a, 1); PivotRow(a, 2); PivotRow(a, 4); PivotRow(a, 5)   ' expect:  1  2  4  5
    ' A ReDim between entries: the line is placed again.
    ReDim a(0 To 8, 2 To 3)
    Fill a
    Debug.Print PivotRow(a, 2); PivotRow(a, 3)   ' expect:  7  5
    ' A ByRef index bound to an element of another array.
    perm(2) = 3
    Debug.Print PivotRow(a, perm(2))             ' expect:  5
    ' Ties: > keeps the first, >= the last; < and <= look for the smallest, signs kept.
    v(1) = 2: v(2) = -4: v(3) = 4: v(4) = -4: v(5) = 1: v(6) = 4
    best = 0: big = 0
    For i = 1 To 6
        If Abs(v(i)) > big Then big = Abs(v(i)): best = i
    Next
    Debug.Print i; best; big                     ' expect:  7  2  4
    best = 0: big = 0
    For i = 1 To 6
        If Abs(v(i)) >= big Then big = Abs(v(i)): best = i
    Next
    Debug.Print best; big                        ' expect:  6  4
    best = 0: big = 100
    For i = 6 To 1 Step -1
        If v(i) < big Then big = v(i): best = i
    Next
    Debug.Print i; best; big                     ' expect:  0  4 -4
    best = 0: big = 100
    For i = 1 To 6 Step 2
        If v(i) <= big Then big = v(i): best = i
    Next
    Debug.Print i; best; big                     ' expect:  7  5  1
    ' No value passes: best and big stay as they were; an empty loop runs no pass.
    best = -1: big = 9
    For i = 1 To 6
        If v(i) > big Then big = v(i): best = i
    Next
    For i = 5 To 4
        If v(i) < big Then big = v(i): best = i
    Next
    Debug.Print i; best; big                     ' expect:  5 -1  9
    ' A module array, and a module index along the other dimension.
    For i = 1 To 6: g(i) = i Mod 4: Next
    best = 0: big = -1
    For i = 2 To 6
        If g(i) > big Then big = g(i): best = i
    Next
    Debug.Print best; big                        ' expect:  3  3
    gk = 2
    Debug.Print PivotRow(a, gk)                  ' expect:  7
    ' An index that reads best follows it from turn to turn.
    ReDim a(1 To 4, 1 To 4)
    Fill a
    best = 1: big = -100
    For i = 1 To 4
        If a(best, i) > big Then big = a(best, i): best = i
    Next
    Debug.Print best; big                        ' expect:  1  5
    ' Past the bounds part-way: the statements raise 9 at that turn, or go on under Resume Next.
    On Error Resume Next
    best = 0: big = 0
    For i = 3 To 7
        If Abs(v(i)) > big Then big = Abs(v(i)): best = i
    Next
    Debug.Print Err.Number; i; best; big         ' expect:  9  8  7  4
    Err.Clear
    ' The Next after the last Long overflows, past the turns the search ran.
    Dim top(2147483645 To 2147483647) As Double
    top(2147483646) = 3: big = 0
    For i = 2147483645 To 2147483647
        If top(i) > big Then big = top(i): best = i
    Next
    Debug.Print Err.Number; i; best; big         ' expect:  6  2147483647  2147483646  3
    Err.Clear
    On Error GoTo 0
    k = 1
    For i = 4 To 6
        If Abs(v(i)) > big Then
            big = Abs(v(i))
            best = i
        End If
        k = k + 1
    Next
    Debug.Print k; best                          ' expect:  4  4
    best = 0
    For i = 5 To 7
        If Abs(a(i, 1)) > big Then
            big = Abs(a(i, 1))
            best = i
        End If
    Next i
End Sub
' expect error: 116:9: Subscript out of range
