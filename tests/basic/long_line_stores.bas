' Loops whose one statement stores a Long expression into a Long array along the loop: every
' value lands in its own element, in turn order, and a value that fails stops at its own turn,
' with the turns before it stored and the error on the statement's line.

Function Total(a() As Long) As Long
    Dim i As Long
    For i = LBound(a) To UBound(a)
        Total = Total + a(i)
    Next
End Function

Function Recurrence(third As Long) As Long
    Dim i As Long, v() As Long
    ReDim v(0 To 10)
    v(0) = 1
    ' Each turn reads what the one before it wrote.
    For i = 1 To 10
        v(i) = v(i - 1) * 2 + i
    Next
    Recurrence = v(10)
    third = v(3)
End Function

Function FailsAt(ByVal which As Long) As String
    Dim i As Long, v() As Long
    ReDim v(1 To 8)
    On Error GoTo Failed
    If which = 1 Then
        For i = 1 To 8
            v(i) = 100 \ (i - 5)
        Next
    End If
    For i = 1 To 8
        v(i) = 1000000000 * (i - 2) + 7
    Next
    FailsAt = "none"
    Exit Function
Failed:
    FailsAt = Err.Number & " at" & Str(i) & ":" & Str(v(1)) & Str(v(2)) & Str(v(3)) & Str(v(4))
End Function

Sub Main()
    Dim mat() As Long, i As Long, n As Long, back(1 To 9) As Long, odd(1 To 9) As Long
    Dim third As Long, v() As Long
    n = 200
    ReDim mat(1 To n)
    For i = 1 To n
        mat(i) = 1 + (i \ 20) Mod 3
    Next i
    Debug.Print mat(1); mat(19); mat(20); mat(40); mat(60); mat(200); Total(mat) ' expect:  1  1  2  3  1  2  381
    ' Negative dividends and divisors truncate toward zero, with the dividend's sign kept.
    For i = 1 To 9
        back(i) = (i - 5) * 7 \ -3 + (i - 5) * 7 Mod 4
    Next
    Debug.Print back(1); back(2); back(5); back(8); back(9)   ' expect:  9  6  0 -6 -9
    For i = 9 To 1 Step -2
        odd(i) = i * i - i
    Next
    Debug.Print odd(1); odd(2); odd(3); odd(9); i            ' expect:  0  0  6  72 -1
    Debug.Print Recurrence(third); third                   ' expect:  3060  19
    Debug.Print FailsAt(1)                                 ' expect: 11 at 5:-25-33-50-100
    Debug.Print FailsAt(2)                                 ' expect: 6 at 5:-999999993 7 1000000007 2000000007
    ' Under Resume Next the failing turn stores nothing and the loop goes on.
    ReDim v(1 To 6)
    On Error Resume Next
    For i = 1 To 6
        v(i) = 1000000000 * i
    Next
    Debug.Print Err.Number; i; v(1); v(2); v(3); v(6)      ' expect:  6  7  1000000000  2000000000  0  0
End Sub
