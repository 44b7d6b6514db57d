' A block loop entered again finds its arrays again: after a ReDim to the same bounds (whose
' storage may come back at the same address), an array assigned over, another array passed,
' and an index local of another dimension that moved. Each entry reads and writes the arrays of
' its own turn.

Sub Scaled(w() As Double, y() As Double, ByVal by As Double)
    Dim i As Long
    For i = 1 To UBound(w)
        w(i) = y(i) * by + 1
    Next
End Sub

Sub Main()
    Dim u() As Double, w() As Double, v() As Double, s As Long, i As Long, k As Long
    Dim total As Double, m(1 To 4, 1 To 3) As Double, c(1 To 4, 1 To 3) As Double
    Dim mat(1 To 4, 1 To 2) As Long, kc(1 To 3) As Double, g(1 To 4) As Double
    For s = 1 To 5
        ReDim u(1 To 50)
        ReDim w(1 To 50)
        For i = 1 To 50
            u(i) = i * s
        Next
        For i = 1 To 50
            w(i) = u(i) * 2 + s
        Next
        total = total + w(50)
    Next
    Debug.Print total; w(1)                         ' expect:  1515  15
    ' Assigned over between two entries: the second reads the copy.
    ReDim v(1 To 50)
    For i = 1 To 50
        v(i) = -i
    Next
    For s = 1 To 2
        For i = 1 To 50
            w(i) = u(i) * 2 + s
        Next
        Debug.Print w(50);
        u = v
    Next
    Debug.Print                                     ' expect:  501 -98
    ' One loop, two arrays by turns.
    Scaled w, u, 3
    Debug.Print w(1);
    Scaled w, v, 4
    Debug.Print w(1);
    Scaled v, w, 0.5
    Debug.Print w(1); v(1)                          ' expect: -2 -3 -3 -0.5
    ' The column moves with an outer loop.
    For k = 1 To 3
        For i = 1 To 4
            m(i, k) = 10 * i + k
        Next
    Next
    For k = 1 To 3
        For i = 1 To 4
            c(i, k) = m(i, k) * k - 1
        Next
    Next
    Debug.Print c(1, 1); c(4, 1); c(1, 3); c(4, 3)  ' expect:  10  40  38  128
    ' A gather whose index element's column moves.
    kc(1) = 100: kc(2) = 200: kc(3) = 300
    For i = 1 To 4
        mat(i, 1) = 1 + i Mod 3
        mat(i, 2) = 3 - i Mod 3
    Next
    For k = 1 To 2
        For i = 1 To 4
            g(i) = kc(mat(i, k)) + i
        Next
        Debug.Print g(1); g(2); g(3); g(4);
    Next
    Debug.Print                                     ' expect:  201  302  103  204  201  102  303  204
End Sub
