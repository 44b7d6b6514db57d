' Quotients by a constant, beside every kind of dividend, and the module Doubles they are
' stored into: a zero constant still fails as division by zero (0 / 0 as overflow), and a
' quotient too large still overflows, each caught by On Error.
Dim g1 As Double, g2 As Double, g3 As Double, g4 As Double, g5 As Double
Const Ten As Double = 10

Sub Scale(r As Double, ByVal k As Long)
    r = r / 4 + k / 2
End Sub

Sub Main()
    Dim a As Double, i As Long, v(1 To 3) As Double, big As Double, zero As Double
    a = 3: i = 5: v(2) = 9: big = 1E+300
    g1 = a / 2: g2 = i / 4: g3 = v(2) / 3: g4 = (a * i) / Ten: g5 = (a / i) / 0.5
    Debug.Print g1; g2; g3; g4; g5              ' expect:  1.5  1.25  3  1.5  1.2
    g2 = g1 / 0.25 / 1000
    Debug.Print g1; g2; g3; (g1 + g4) / -2       ' expect:  1.5  0.006  3 -1.5
    Scale a, i
    Debug.Print a; (a * 2) / 3; 7 / Ten           ' expect:  3.25  2.16666666666667  0.7
    On Error Resume Next
    g1 = a / 0
    Debug.Print Err.Number; g1                   ' expect:  11  1.5
    Err.Clear
    g1 = zero / 0
    Debug.Print Err.Number; g1                   ' expect:  6  1.5
    Err.Clear
    g1 = big / 1E-300
    Debug.Print Err.Number; g1                   ' expect:  6  1.5
    Err.Clear
    g1 = (big * 1E+8) / 0.001
    Debug.Print Err.Number; g1                   ' expect:  6  1.5
    On Error GoTo Failed
    g5 = v(i) / 2
    Debug.Print "not reached"
    Exit Sub
Failed:
    Debug.Print Err.Number; g5                   ' expect:  9  1.2
End Sub
