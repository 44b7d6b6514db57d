' Expression functions and the math of expressions in one-statement loops: results, errors in
' an argument or in the body, and handlers around them.
Function F(x As Double) As Double
    F = x * x * Exp(-x)
End Function

Function Root(x As Double) As Double
    Root = Sqr(x - 1)
End Function

Sub Main()
    Dim i As Long, s As Double, y As Double, x As Double
    For i = 1 To 3
        s = s + F(i * 1.5)
    Next
    Debug.Print Format(s, "0.000000")   ' expect: 1.175084
    x = 2
    s = F(x) + F(x)
    Debug.Print Format(s, "0.000000"); x   ' expect: 1.082682 2
    On Error Resume Next
    s = 0
    For i = 1 To 4
        s = s + Root(i - 2)
    Next
    Debug.Print s; Err.Number   ' expect:  1  5
    Err.Clear
    s = 0
    For i = 1 To 3
        s = s + F(1 / (i - 2))
    Next
    Debug.Print Format(s, "0.000000"); Err.Number   ' expect: 3.086161 11
    Err.Clear
    For i = 1 To 3
        y = Log(i - 1.5)
    Next
    Debug.Print Format(y, "0.000000"); Err.Number   ' expect: 0.405465 5
    Err.Clear
    For i = 1 To 2
        y = Exp(i * 400)
    Next
    Debug.Print Format(y, "0.0E+00"); Err.Number   ' expect: 5.2E+173 6
    Err.Clear
    y = Sqr(x - 3)
    Debug.Print Err.Number   ' expect:  5
    On Error GoTo 0
    y = Root(0)
End Sub
' expect error: 8:5: Invalid procedure call or argument
