' A loop whose one statement assigns + - * of elements, gathers k(m(i)), the loop variable and
' variables the statement does not write to an element: the results are the statement's own,
' bit for bit, and its errors come at the same turn with the turns before them done.
Dim failed_at As Long

Sub Main()
    Dim u(0 To 301) As Double, un(0 To 301) As Double, same(0 To 301) As Double
    Dim kc(1 To 3) As Double, mat(1 To 300) As Long, small(1 To 300) As Integer
    Dim i As Long, k As Long, r As Double, n As Long, st As Variant
    r = 0.37: n = 300
    kc(1) = 1: kc(2) = 0.5: kc(3) = 0.25
    For i = 0 To 301
        u(i) = Sin(i) * 100
    Next
    For i = 1 To n
        mat(i) = 1 + (i \ 7) Mod 3
        small(i) = i Mod 5 - 2
    Next
    ' The same statement with a second one in the loop runs turn by turn.
    For i = 1 To n
        un(i) = u(i) + r * kc(mat(i)) * (u(i - 1) - 2 * u(i) + u(i + 1))
    Next
    For i = 1 To n
        same(i) = u(i) + r * kc(mat(i)) * (u(i - 1) - 2 * u(i) + u(i + 1))
        k = k + 1
    Next
    Debug.Print i; Differences(un, same)        ' expect:  301  0
    ' Other forms, by ByRef arrays, forwards and backwards.
    For Each st In Array(1, 2, -1, -3)
        Debug.Print st; Forms(u, mat, small, CLng(st));
    Next
    Debug.Print                                 ' expect:  1  0  2  0 -1  0 -3  0
    Errors u, mat
    Aliases
End Sub

Function Differences(a() As Double, b() As Double) As Long
    Dim i As Long
    For i = LBound(a) To UBound(a)
        If a(i) <> b(i) Then Differences = Differences + 1
    Next
End Function

' Each form by blocks and turn by turn (a second statement in the loop); the differences.
Function Forms(y() As Double, m() As Long, s() As Integer, st As Long) As Long
    Dim x(0 To 301) As Double, z(0 To 301) As Double, which As Long
    For which = 1 To 5
        RunForm x, y, m, s, st, which, False
        RunForm z, y, m, s, st, which, True
        Forms = Forms + Differences(x, z)
    Next
End Function

Sub RunForm(x() As Double, y() As Double, m() As Long, s() As Integer, st As Long, which As Long, _
         plain As Boolean)
    Dim i As Long, k As Long, lo As Long, hi As Long, q As Double, c(1 To 3) As Double
    Dim g(-2 To 2) As Double
    q = 1.5: c(1) = 3: c(2) = -1: c(3) = 0.5
    For i = -2 To 2
        g(i) = i * 0.75
    Next
    lo = 1: hi = 300
    If st < 0 Then lo = 300: hi = 1
    Select Case which
    Case 1
        If plain Then
            For i = lo To hi Step st
                x(i) = -y(i) * 3 + i - q * q
                k = k + 1
            Next
        Else
            For i = lo To hi Step st
                x(i) = -y(i) * 3 + i - q * q
            Next
        End If
    Case 2
        If plain Then
            For i = lo To hi Step st
                x(i) = y(i + 1) - y(i - 1) * q + m(i)
                k = k + 1
            Next
        Else
            For i = lo To hi Step st
                x(i) = y(i + 1) - y(i - 1) * q + m(i)
            Next
        End If
    Case 3
        If plain Then
            For i = lo To hi Step st
                x(i) = (q - y(i)) * (q + y(i)) * c(m(i)) - g(s(i))
                k = k + 1
            Next
        Else
            For i = lo To hi Step st
                x(i) = (q - y(i)) * (q + y(i)) * c(m(i)) - g(s(i))
            Next
        End If
    Case 4
        ' The target read at the element it writes.
        For i = 0 To 301
            x(i) = y(i)
        Next
        If plain Then
            For i = lo To hi Step st
                x(i) = x(i) * x(i) - (-x(i)) * 0.5
                k = k + 1
            Next
        Else
            For i = lo To hi Step st
                x(i) = x(i) * x(i) - (-x(i)) * 0.5
            Next
        End If
    Case 5
        If plain Then
            For i = lo To hi Step st
                x(i) = 2 * q * y(i) + 1
                k = k + 1
            Next
        Else
            For i = lo To hi Step st
                x(i) = 2 * q * y(i) + 1
            Next
        End If
    End Select
End Sub

Sub Errors(u() As Double, mat() As Long)
    Dim w(1 To 300) As Double, y(1 To 300) As Double, i As Long, n As Long
    n = 300
    For i = 1 To n
        y(i) = i
    Next
    ' Out of bounds at the first, a middle and the last turn: nothing, the turns before, all
    ' but the last.
    Clear w
    failed_at = Target(w, 0, 10)
    Debug.Print failed_at; w(1)                 ' expect:  0  0
    failed_at = Shifted(w, y, 150)
    Debug.Print failed_at; w(150); w(151)       ' expect:  151  300  0
    Clear w
    failed_at = Target(w, 1, 301)
    Debug.Print failed_at; w(299); w(300)       ' expect:  301  598  600
    ' A gathered index out of range in the second block of turns.
    Clear w
    mat(150) = 4
    failed_at = Gathered(w, y, mat)
    Debug.Print failed_at; w(149); w(150)       ' expect:  150  149.5  0
    mat(150) = 1
    ' Overflow at turn 200: error 6 there, the turns before done, the rest not.
    Clear w
    y(200) = 1E+308
    failed_at = Overflowing(w, y)
    Debug.Print failed_at; w(199); w(200); w(201)   ' expect:  200  1990  0  0
    ' Under Resume Next the turn that fails is skipped and the loop goes on.
    On Error Resume Next
    Clear w
    For i = 1 To n
        w(i) = y(i) * 10 + 1
    Next
    Debug.Print Err.Number; i; w(199); w(200); w(201)   ' expect:  6  301  1991  0  2011
    Err.Clear
    ' The loop variable past the last Long: every turn done, then the overflow.
    Clear w
    For i = 2147483638 To 2147483647
        w(i - 2147483637) = y(i - 2147483637) * 2 + 0.5
    Next
    Debug.Print Err.Number; i; w(1); w(10); w(11)   ' expect:  6  2147483647  2.5  20.5  0
    On Error GoTo 0
    ' No turn at all.
    Clear w
    For i = 5 To 1
        w(i) = y(i) * 2 + 1
    Next
    Debug.Print i; w(1)                         ' expect:  5  0
    For i = 1 To 10 Step 2
        w(i) = y(i) * 2 + 1
    Next
    Debug.Print i; w(9); w(10)                  ' expect:  11  19  0
End Sub

Sub Clear(w() As Double)
    Dim i As Long
    For i = LBound(w) To UBound(w)
        w(i) = 0
    Next
End Sub

Function Target(w() As Double, lo As Long, hi As Long) As Long
    Dim i As Long
    On Error GoTo failed
    For i = lo To hi
        w(i) = i * 2 - 0
    Next
    Exit Function
failed:
    Target = i
End Function

Function Shifted(w() As Double, y() As Double, by As Long) As Long
    Dim i As Long
    On Error GoTo failed
    For i = 1 To 300
        w(i) = y(i + by) * 1 + 0
    Next
    Exit Function
failed:
    Shifted = i
End Function

Function Gathered(w() As Double, y() As Double, mat() As Long) As Long
    Dim i As Long, kc(1 To 3) As Double
    kc(1) = 0.5: kc(2) = 0.5: kc(3) = 0.5
    On Error GoTo failed
    For i = 1 To 300
        w(i) = y(i) + kc(mat(i)) * 1
    Next
    Exit Function
failed:
    Gathered = i
End Function

Function Overflowing(w() As Double, y() As Double) As Long
    Dim i As Long
    On Error GoTo failed
    For i = 1 To 300
        w(i) = y(i) * 10 + 0
    Next
    Exit Function
failed:
    Overflowing = Err.Number * 0 + i
    If Err.Number <> 6 Then Overflowing = -Err.Number
End Function

Sub Aliases()
    Dim u(0 To 200) As Double, v(1 To 5) As Variant, w(1 To 5) As Double, i As Long, k As Long
    ' A recurrence: each turn reads what the turn before wrote.
    For i = 1 To 200
        u(i) = u(i - 1) + 1
    Next
    Debug.Print u(200)                          ' expect:  200
    ' One element for every turn: read, it is a recurrence; written only, the last turn's stays.
    k = 1: w(k) = 0.5
    For i = 1 To 200
        w(k) = w(k) + u(i) * 2
    Next
    Debug.Print w(1)                            ' expect:  40200.5
    k = 2
    For i = 1 To 200
        w(k) = u(i) * 2 - 1
    Next
    Debug.Print w(2)                            ' expect:  399
    ' The same array under two names.
    Shift u, u
    Debug.Print u(1); u(200)                    ' expect:  2  400
    ' A ByRef Double that is an element the loop writes.
    For i = 1 To 5
        w(i) = i
    Next
    Scale w, w(3), 5
    Debug.Print w(1); w(2); w(3); w(4); w(5)    ' expect:  3  6  9  36  45
    ' One the loop does not write stays as it is.
    Scale w, w(5), 4
    Debug.Print w(1); w(4); w(5)                ' expect:  135  1620  45
    ' Variant arrays, as target and as operand.
    For i = 1 To 5
        v(i) = w(i) * 2 + 1
    Next
    Debug.Print v(5)                            ' expect:  91
    For i = 1 To 5
        w(i) = v(i) * 2 - 1
    Next
    Debug.Print w(5)                            ' expect:  181
End Sub

Sub Shift(a() As Double, b() As Double)
    Dim i As Long
    For i = 1 To 200
        a(i) = b(i - 1) * 1 + 2
    Next
End Sub

Sub Scale(a() As Double, f As Double, n As Long)
    Dim i As Long
    For i = 1 To n
        a(i) = a(i) * f - 0
    Next
End Sub
