' Long arithmetic trees over locals and constants: results, the operator each error comes
' from, constant divisors of every kind, and operands that take the general path.
Dim calls As String

Function F(ByVal n As Long) As Long
    calls = calls & n
    F = n
End Function

Sub Main()
    Dim x(1 To 8) As Long, k As Long, r As Long, t As String, u As String, w As String
    Dim d As Long, q As Integer, v As Variant, c As Currency, e As Double
    Dim y(1 To 4) As Double, z(1 To 4) As Double
    x(1) = 7: x(2) = -7: x(3) = 8: x(4) = -8: x(5) = 0: x(6) = 2147483647
    x(7) = -2147483647 - 1: x(8) = 65535
    ' Constant divisors: powers of two, others, 1 and -1, against a local divisor.
    For k = 1 To 8
        d = 4
        t = t & " " & (x(k) Mod 4) & "/" & (x(k) Mod d) & "/" & (x(k) Mod 1)
        d = 3
        u = u & " " & (x(k) Mod 3) & "/" & (x(k) \ 3) & "/" & (x(k) \ d) & "/" & (x(k) \ 2)
        w = w & " " & (x(k) Mod -1) & "/" & (x(k) Mod 65536) & "/" & (x(k) Mod -4)
    Next
    Debug.Print t   ' expect:  3/3/0 -3/-3/0 0/0/0 0/0/0 0/0/0 3/3/0 0/0/0 3/3/0
    Debug.Print u   ' expect:  1/2/2/3 -1/-2/-2/-3 2/2/2/4 -2/-2/-2/-4 0/0/0/0 1/715827882/715827882/1073741823 -2/-715827882/-715827882/-1073741824 0/21845/21845/32767
    Debug.Print w   ' expect:  0/7/3 0/-7/-3 0/8/0 0/-8/0 0/0/0 0/65535/3 0/0/0 0/65535/3
    ' A chain and a tree with right-hand subtrees, deeper than the steps keep in one program.
    r = 7
    For k = 1 To 5
        r = (r * 1103 + 12345) Mod 65536
    Next
    d = 3
    Debug.Print r; (r - (d * (r \ (d + 1)))) Mod 1000; 1 - (2 - (3 - (4 - (5 - (6 - (7 - (8 - (9 - (10 - d)))))))))
    ' expect:  14722  682 -2
    ' A tree longer than one program: its parts keep programs of their own.
    r = d * 1 + d * 2 + d * 3 + d * 4 + d * 5 + d * 6 + d * 7 + d * 8 + d * 9 + d * 10 + d * 11 + d * 12 + d * 13 + d * 14 + d * 15 + d * 16 + d * 17 + d * 18 + d * 19 + d * 20 + d * 21 + d * 22 + d * 23 + d * 24 + d * 25 + d * 26 + d * 27 + d * 28 + d * 29 + d * 30 + d * 31 + d * 32 + d * 33 + d * 34 + d * 35 + d * 36 + d * 37 + d * 38 + d * 39 + d * 40
    Debug.Print r   ' expect:  2460
    ' Operands are evaluated left to right, before their operator.
    r = F(1) - F(2) * (F(3) + F(4) \ F(5))
    Debug.Print r; calls   ' expect: -5 12345
    On Error Resume Next
    ' Each error leaves r as it was and names the operator's own error.
    r = 1
    d = 0
    r = (x(6) - 1) * 2 + 5: Debug.Print Err.Number; r: Err.Clear          ' expect:  6  1
    r = (x(7) + 1) - 2 \ d: Debug.Print Err.Number; r: Err.Clear          ' expect:  11  1
    r = x(7) \ -1: Debug.Print Err.Number; r: Err.Clear                   ' expect:  6  1
    r = (x(7) \ (d - 1)) Mod 3: Debug.Print Err.Number; r: Err.Clear      ' expect:  6  1
    r = x(7) Mod (d - 1): Debug.Print Err.Number; r: Err.Clear            ' expect:  0  0
    r = 5: r = (r + 3) Mod d: Debug.Print Err.Number; r: Err.Clear        ' expect:  11  5
    r = 5: r = (r + 3) Mod 0: Debug.Print Err.Number; r: Err.Clear        ' expect:  11  5
    r = x(6) + 1 - 1: Debug.Print Err.Number; r: Err.Clear                ' expect:  6  5
    r = x(6) - 1 + 1: Debug.Print Err.Number; r: Err.Clear                ' expect:  0  2147483647
    r = x(7) * -1 + 1: Debug.Print Err.Number; r: Err.Clear               ' expect:  6  2147483647
    d = 3000000: r = 5
    r = d * 1 + d * 2 + d * 3 + d * 4 + d * 5 + d * 6 + d * 7 + d * 8 + d * 9 + d * 10 + d * 11 + d * 12 + d * 13 + d * 14 + d * 15 + d * 16 + d * 17 + d * 18 + d * 19 + d * 20 + d * 21 + d * 22 + d * 23 + d * 24 + d * 25 + d * 26 + d * 27 + d * 28 + d * 29 + d * 30 + d * 31 + d * 32 + d * 33 + d * 34 + d * 35 + d * 36 + d * 37 + d * 38 + d * 39 + d * 40: Debug.Print Err.Number; r: Err.Clear   ' expect:  6  5
    d = 0
    ' Integer, Variant, Currency and Double operands keep their own rules.
    q = 32767
    r = 1
    r = q + 1: Debug.Print Err.Number; r: Err.Clear                       ' expect:  6  1
    r = (q + d) * 2: Debug.Print Err.Number; r: Err.Clear                 ' expect:  0  65534
    v = 2147483647
    r = 7: r = (r + v) Mod 5: Debug.Print Err.Number; r: Err.Clear        ' expect:  6  7
    c = 2.5: e = 3.5
    r = 7: r = (r * 3) Mod c: Debug.Print Err.Number; r: Err.Clear        ' expect:  0  1
    r = 7: r = (r + e) \ 2: Debug.Print Err.Number; r: Err.Clear          ' expect:  0  5
    r = 7: r = (r * 1103 + 12345) Mod e: Debug.Print Err.Number; r: Err.Clear   ' expect:  0  2
    ' In a loop of a few assignments: a turn that fails goes on with the statement after the
    ' failing one, and the loop with its next turn.
    r = 46
    For k = 1 To 4
        r = r * 1000 + k
        y(k) = r
    Next
    Debug.Print Err.Number; k; r; y(1); y(2); y(3); y(4)   ' expect:  6  5  46001002  46001  46001002  46001002  46001002
    Err.Clear
    r = 10: d = 2
    For k = 1 To 4
        z(k) = r
        r = (r + k) Mod d - 1
        y(k) = r * 2
        d = d - 1
    Next
    Debug.Print Err.Number; k; r; d; z(1); z(2); z(3); z(4); y(1); y(2); y(3); y(4)
    ' expect:  11  5 -1 -2  10  0 -1 -1  0 -2 -2 -2
    Err.Clear
    ' A left operand beside a tree: read before the tree runs, and the same overflow.
    r = 5
    r = r + (Bumped(r) * 2 + 3): Debug.Print Err.Number; r                ' expect:  0  10
    k = 715827882
    r = 1 + (k * 3): Debug.Print Err.Number; r                            ' expect:  0  2147483647
    r = 7: r = 2 + (k * 3): Debug.Print Err.Number; r: Err.Clear          ' expect:  6  7
    r = 7: r = 1 + ((k + 1) * 3): Debug.Print Err.Number; r: Err.Clear    ' expect:  6  7
    r = 7: r = -3 * (k \ 2 - 1): Debug.Print Err.Number; r               ' expect:  0 -1073741820
    r = 7: r = k * (k \ k + 3): Debug.Print Err.Number; r: Err.Clear     ' expect:  6  7
End Sub

Function Bumped(n As Long) As Long
    n = n + 100
    Bumped = 1
End Function
