' Products and quotients of two variables or constants inside larger Double expressions: every
' kind of variable, and errors raised in the order the operands are evaluated.
Dim g As Double

Function Scaled(x As Double, ByVal k As Long) As Double
    Scaled = x * x + g / 4 - k * x
End Function

Sub Main()
    Dim a As Double, b As Double, i As Long, big As Double
    g = 8: a = 3: b = 0.5: i = 2: big = 1E+200
    Debug.Print Scaled(a, i); a * b + i * a; g / a * 3; a / b - g * b   ' expect:  5  7.5  8  2
    On Error Resume Next
    a = 0
    b = big * big + g / a
    Debug.Print Err.Number; b   ' expect:  6  0.5
    Err.Clear
    b = g / a + big * big
    Debug.Print Err.Number      ' expect:  11
    Err.Clear
    b = 1 - a / a
    Debug.Print Err.Number      ' expect:  6
    Err.Clear
    b = 2 * (big * big)
    Debug.Print Err.Number      ' expect:  6
    Err.Clear
    b = i * big * big
    Debug.Print Err.Number      ' expect:  6
End Sub
