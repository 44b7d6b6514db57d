' Block loops over gathers k(m(i)) whose index fails at any turn of a block, through index
' arrays of each integer type, and loops entered again after ReDim changed their arrays: each
' the same, turn for turn, as the statement run turn by turn beside a second statement.

Sub Main()
    Dim mat(1 To 300) As Long, blocks(1 To 300) As Double, turns(1 To 300) As Double
    Dim i As Long, bad As Variant
    For i = 1 To 300
        mat(i) = 1 + i Mod 3
    Next
    ' Out of range above and below in the middle of a block, at the last turn of a full block,
    ' at the first of the next, and at the last turn of the loop: the failing turn, the turns
    ' before it done and none after.
    For Each bad In Array(100, 256, 257, 300)
        mat(bad) = 4
        Debug.Print bad; Gathered(blocks, mat, False); Gathered(turns, mat, True);
        Debug.Print Differences(blocks, turns);
        mat(bad) = 0
        Debug.Print Gathered(blocks, mat, False); Gathered(turns, mat, True);
        Debug.Print Differences(blocks, turns);
        mat(bad) = 1 + bad Mod 3
    Next
    Debug.Print
    ' expect:  100  100  100  0  100  100  0  256  256  256  0  256  256  0  257  257  257  0  257  257  0  300  300  300  0  300  300  0
    Narrow
    Again
End Sub

' w(i) = y(i) * 2 + kc(m(i)) by blocks, or turn by turn; the failing turn, or 0.
Function Gathered(w() As Double, m() As Long, plain As Boolean) As Long
    Dim y(1 To 300) As Double, kc(1 To 3) As Double, i As Long, k As Long
    kc(1) = 0.5: kc(2) = -1.25: kc(3) = 3
    For i = 1 To 300
        y(i) = i
        w(i) = -1
    Next
    On Error GoTo failed
    If plain Then
        For i = 1 To 300
            w(i) = y(i) * 2 + kc(m(i))
            k = k + 1
        Next
    Else
        For i = 1 To 300
            w(i) = y(i) * 2 + kc(m(i))
        Next
    End If
    Exit Function
failed:
    Gathered = i
End Function

Function Differences(a() As Double, b() As Double) As Long
    Dim i As Long
    For i = LBound(a) To UBound(a)
        If a(i) <> b(i) Then Differences = Differences + 1
    Next
End Function

' Integer and Byte index arrays, an index never written (Empty, read as 0) and one out of range.
Sub Narrow()
    Dim small(1 To 300) As Integer, tiny(1 To 300) As Byte, unset(1 To 300) As Long
    Dim kc(0 To 3) As Double, w(1 To 300) As Double, v(1 To 300) As Double, i As Long, k As Long
    kc(0) = 7: kc(1) = 0.5: kc(2) = -1.25: kc(3) = 3
    For i = 1 To 300
        small(i) = i Mod 4
        tiny(i) = 3 - i Mod 4
        If i <> 150 Then unset(i) = 1 + i Mod 3
    Next
    For i = 1 To 300
        w(i) = kc(small(i)) * i - kc(tiny(i)) + kc(unset(i))
    Next
    For i = 1 To 300
        v(i) = kc(small(i)) * i - kc(tiny(i)) + kc(unset(i))
        k = k + 1
    Next
    Debug.Print Differences(w, v); w(150); w(299)      ' expect:  0 -181  893
    tiny(200) = 4
    On Error Resume Next
    For i = 1 To 300
        w(i) = kc(tiny(i)) + 1
    Next
    Debug.Print Err.Number; w(199); w(200); w(201)  ' expect:  9  8  1400 -0.25
    On Error GoTo 0
End Sub

' The same loop entered again after ReDim gave its arrays other bounds or other storage.
Sub Again()
    Dim w() As Double, y() As Double, kc() As Double, m() As Long, i As Long
    ReDim w(1 To 300): ReDim y(1 To 300): ReDim kc(1 To 3): ReDim m(1 To 300)
    For i = 1 To 300
        y(i) = i
        m(i) = 1 + i Mod 3
    Next
    kc(1) = 1: kc(2) = 2: kc(3) = 3
    Debug.Print Doubled(w, y, kc, m); w(300)       ' expect:  0  601
    ReDim Preserve y(1 To 150)
    Debug.Print Doubled(w, y, kc, m); w(150); w(151)   ' expect:  151  301  304
    ReDim y(1 To 300)
    Debug.Print Doubled(w, y, kc, m); w(300)       ' expect:  0  1
    ReDim Preserve kc(1 To 2)
    Debug.Print Doubled(w, y, kc, m); w(1); w(2)   ' expect:  2  2  3
    ReDim kc(-1 To 3)
    kc(3) = 5
    Debug.Print Doubled(w, y, kc, m); w(2); w(3)   ' expect:  0  5  0
    ReDim w(0 To 100)
    Debug.Print Doubled(w, y, kc, m); w(100)       ' expect:  101  0
    ReDim m(2 To 301)
    For i = 2 To 301
        m(i) = 3
    Next
    ReDim w(1 To 300)
    Debug.Print Doubled(w, y, kc, m); w(1)         ' expect:  1  0
    ReDim m(1 To 300)
    m(1) = 3
    Debug.Print Doubled(w, y, kc, m); w(1); w(300) ' expect:  0  5  0
End Sub

Function Doubled(w() As Double, y() As Double, kc() As Double, m() As Long) As Long
    Dim i As Long
    On Error GoTo failed
    For i = 1 To 300
        w(i) = y(i) * 2 + kc(m(i))
    Next
    Exit Function
failed:
    Doubled = i
End Function
