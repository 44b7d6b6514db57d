' Elements read and written in loops: an element as an index, element copies, ByRef arrays of
' one and two dimensions; whatever is unusual gives the general path's answer.
Sub Shift(a() As Double, b() As Double)
    Dim i As Long
    For i = 2 To UBound(a)
        a(i) = b(i - 1)
    Next i
End Sub
Function Corner(m() As Double, i As Long, j As Long) As Double
    Corner = m(i, j) + m(i + 1, j - 1)
End Function
Function Below(m() As Double, i As Long, j As Long) As Double
    Below = m(i + 1, j)
End Function
Function Biggest(m() As Double, k As Long) As Long
    Dim i As Long, big As Double
    Biggest = k
    big = Abs(m(k, k))
    For i = k + 1 To UBound(m, 1)
        If Abs(m(i, k)) > big Then
            big = Abs(m(i, k))
            Biggest = i
        End If
    Next i
End Function
Function SumTo(n As Long) As Double
    Dim a() As Double, i As Long, s As Double
    ReDim a(1 To n)
    For i = 1 To n
        a(i) = i
    Next i
    If n > 1 Then s = SumTo(n - 1)
    For i = 1 To n
        s = s + a(i)
    Next i
    SumTo = s
End Function
Sub Main()
    Dim kc(1 To 3) As Double, mat() As Long, small() As Integer, big() As LongLong
    Dim u() As Double, s As Double, i As Long, j As Long, n As Long
    kc(1) = 10: kc(2) = 20: kc(3) = 30
    On Error Resume Next
    ' An index that is an element of an array not yet dimensioned.
    s = kc(mat(1))
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    ReDim mat(1 To 4)
    ' A fresh Long array holds zeros: kc(0) is out of bounds.
    s = kc(mat(1))
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    mat(1) = 3: mat(2) = 1: mat(3) = 4: mat(4) = 2
    s = 0
    For i = 1 To 4
        s = s + kc(mat(i))
    Next i
    Debug.Print Err.Number; s                        ' expect:  9  60
    Err.Clear
    ReDim small(1 To 2)
    small(1) = 2: small(2) = 3
    Debug.Print kc(small(1)) + kc(small(2))          ' expect:  50
    ReDim big(1 To 1)
    big(1) = 5000000000#
    s = kc(big(1))
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    ' The same element read as a Double and as an index after a ReDim Preserve in the loop.
    ReDim u(1 To 3)
    For i = 1 To 6
        u(i) = kc(mat(1 + (i - 1) Mod 4)) + i
        If i = 3 Then ReDim Preserve u(1 To 5)
    Next i
    Debug.Print Err.Number; u(1); u(3); u(4); u(5)   ' expect:  9  31  0  24  35
    Err.Clear
    ' Element copies: a ByRef alias of one array shifts every element along.
    Dim x(1 To 4) As Double, y(1 To 4) As Double, v As Variant, w() As Long
    For i = 1 To 4
        x(i) = i * 1.5
    Next i
    Shift x, x
    Debug.Print x(1); x(2); x(3); x(4)               ' expect:  1.5  1.5  1.5  1.5
    For i = 1 To 4
        x(i) = i
    Next i
    For i = 4 To 2 Step -1
        x(i) = x(i - 1)
    Next i
    Debug.Print x(1); x(2); x(3); x(4)               ' expect:  1  1  2  3
    Shift x, x
    For i = 1 To 4
        y(i) = x(i + 1)
    Next i
    Debug.Print Err.Number; y(3); y(4)               ' expect:  9  1  0
    Err.Clear
    ReDim w(1 To 4)
    w(2) = 7
    For i = 1 To 4
        y(i) = w(i)
    Next i
    Debug.Print y(1); y(2)                           ' expect:  0  7
    v = Array(1, "2", 3.5, "x")
    For i = 1 To 4
        y(i) = v(i - 1)
    Next i
    Debug.Print Err.Number; y(1); y(2); y(3); y(4)   ' expect:  13  1  2  3.5  0
    Err.Clear
    Dim e() As Double
    For i = 1 To 2
        y(i) = e(i)
    Next i
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    ' Two dimensions through a ByRef parameter.
    Dim m() As Double
    ReDim m(1 To 2, 0 To 1)
    m(1, 1) = 4: m(2, 0) = 0.25
    Debug.Print Corner(m, 1, 1)                      ' expect:  4.25
    s = Corner(m, 2, 1)
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    s = Corner(m, 1, 0)
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    n = 2147483647
    s = Below(m, n, 1)
    Debug.Print Err.Number                           ' expect:  6
    Err.Clear
    ReDim m(1 To 4)
    s = Corner(m, 1, 1)
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    ReDim m(1 To 3, 1 To 3)
    m(2, 1) = -5: m(3, 1) = 4
    Debug.Print Biggest(m, 1); Biggest(m, 2)         ' expect:  2  2
    n = Biggest(m, 4)
    Debug.Print Err.Number; n                        ' expect:  9  2147483647
    Err.Clear
    Erase m
    n = Biggest(m, 1)
    Debug.Print Err.Number                           ' expect:  9
    Err.Clear
    Dim mi() As Long
    ReDim mi(1 To 2, 1 To 2)
    For i = 1 To 2
        For j = 1 To 2
            mi(i, j) = i * 10 + j
        Next j
    Next i
    Debug.Print mi(2, 1); mi(1, 2); kc(mi(1, 1) - 10) ' expect:  21  12  10
    ' An Erase in the loop: the reads after it fail one by one.
    Dim z() As Double
    ReDim z(1 To 4)
    For i = 1 To 4
        z(i) = i
    Next i
    For i = 1 To 4
        y(i) = z(i) * 2
        If i = 2 Then Erase z
    Next i
    Debug.Print Err.Number; y(1); y(2); y(3)         ' expect:  9  2  4  3.5
    ' Each frame's loop reads its own array; a ReDim Preserve between two loops is seen.
    Debug.Print SumTo(4)                             ' expect:  20
    ReDim z(1 To 2)
    For i = 1 To 2
        z(i) = i
    Next i
    ReDim Preserve z(1 To 4)
    For i = 1 To 4
        z(i) = z(i) + 10
    Next i
    Debug.Print z(2); z(4)                           ' expect:  12  10
    Dim q() As Double
    ReDim q(0 To 1, 1 To 2)
    q(1, 1) = 3: q(1, 2) = 4
    For j = 1 To 3
        q(1, j) = q(1, j) * 2
    Next j
    Debug.Print Err.Number; q(1, 1); q(1, 2)         ' expect:  9  6  8
    Err.Clear
    ' Loops whose last values leave the bounds, downwards and by steps of two.
    ReDim z(1 To 4)
    For i = 4 To 0 Step -1
        z(i) = i + 0.5
    Next i
    Debug.Print Err.Number; z(1); z(4)               ' expect:  9  1.5  4.5
    Err.Clear
    For i = 1 To 5 Step 2
        z(i) = z(i) * 2
    Next i
    Debug.Print Err.Number; z(1); z(2); z(3)         ' expect:  9  3  2.5  7
    Err.Clear
    For i = 2 To 4 Step 2
        z(i) = -z(i - 1)
    Next i
    Debug.Print Err.Number; z(2); z(4)               ' expect:  0 -3 -7
End Sub
