' Loops of a few assignments whose targets are elements in bounds for every turn: each store
' lands on its own element whatever the bounds, step and index order, and a later statement
' reading the array by another name sees it.
Dim g(1 To 4) As Double

Sub Alias(m() As Double)
    Dim j As Long, r As Long
    For j = 4 To 1 Step -1
        r = j * 3 Mod 5
        m(j) = r * 10
        g(j) = g(j) + j
    Next
End Sub

Sub Main()
    Dim a(0 To 3, 2 To 5) As Double, i As Long, j As Long, r As Long, s As Double, t As String
    r = 3
    For i = 0 To 3
        For j = 5 To 2 Step -1
            r = (r * 7 + i) Mod 101
            a(i, j) = r + j / 10
            s = s + a(i, j)
        Next
    Next
    For j = 2 To 5 Step 2
        For i = 3 To 0 Step -2
            r = r \ 2 + j
            a(i, j) = a(i, j) - r
            s = s + a(i, j) * i
        Next
    Next
    For i = 0 To 3
        For j = 2 To 5
            t = t & " " & a(i, j)
        Next
    Next
    Debug.Print r; s   ' expect:  12  955
    Debug.Print t      ' expect:  32.2 19.3 46.4 21.5 44.2 24.3 49.4 23.5 44.2 6.3 15.4 74.5 42.2 12.3 43.4 8.5
    Alias g
    Debug.Print g(1); g(2); g(3); g(4)   ' expect:  31  12  43  24
End Sub
