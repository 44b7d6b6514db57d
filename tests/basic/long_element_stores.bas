' A Long expression stored into an element of a Long array: the value is read before the
' element is placed, and every failure is the one the general store raises.
Dim q() As Long

Function Noted(ByVal v As Long) As Long
    Debug.Print "value";
    Noted = v
End Function

Function Grown() As Long
    ReDim q(1 To 4)
    Grown = 7
End Function

Sub Swap(x() As Long, ByVal i As Long, ByVal j As Long)
    Dim r As Long
    r = x(i)
    x(i) = x(j)
    x(j) = r
End Sub

Function Fails(ByVal which As Long) As Long
    Dim p(1 To 3) As Long, k As Long, e() As Long
    On Error GoTo Failed
    k = 4
    Select Case which
    Case 1
        p(k) = Noted(1)              ' the value, then 9
    Case 2
        p(k) = 2147483647 + k        ' 6 before the element is placed
    Case 3
        e(1) = 1                     ' not dimensioned
    Case 4
        p(k - 1) = 2147483647
        Fails = p(3)
    End Select
    Exit Function
Failed:
    Fails = -Err.Number
End Function

Sub Main()
    Dim perm(1 To 3) As Long, k As Long, p As Long, i As Long
    For i = 1 To 3: perm(i) = 10 * i: Next
    k = 1: p = 3
    perm(k) = perm(p)
    perm(p) = 10
    Debug.Print perm(1); perm(2); perm(3)        ' expect:  30  20  10
    ' The same element on both sides, and an index read from the array itself.
    perm(k) = perm(k) + 1
    perm(perm(3) \ 5) = perm(1)
    Debug.Print perm(1); perm(2)                 ' expect:  31  31
    Swap perm, 1, 3
    Debug.Print perm(1); perm(3)                 ' expect:  10  31
    ' A value that re-dimensions the array: the element is placed in the new one.
    ReDim q(1 To 2)
    q(3) = Grown()
    Debug.Print UBound(q); q(3)                  ' expect:  4  7
    Debug.Print Fails(1); Fails(2); Fails(3); Fails(4)   ' expect: value-9 -6 -9  2147483647
    On Error Resume Next
    perm(4) = 5
    Debug.Print Err.Number; perm(3)              ' expect:  9  31
End Sub
