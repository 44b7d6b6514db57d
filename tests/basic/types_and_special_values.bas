' The value types and Empty, Null and Nothing.
Sub Main()
    Dim b As Byte, c As Currency, ll As LongLong, sg As Single, dt As Date
    b = 255
    c = 1.23456
    ll = CLngLng("2147483648")
    sg = 1 / 3
    dt = #12/31/2026#
    Debug.Print b; c; ll; sg    ' expect:  255  1.2346  2147483648  0.3333333
    Debug.Print dt; Year(dt); Month(dt); Day(dt)   ' expect: 12/31/2026 2026  12  31
    Debug.Print TypeName(c); VarType(ll); TypeName(dt)   ' expect: Currency 20 Date
    Dim v As Variant, o As Object
    Debug.Print IsEmpty(v); IsNull(Null); o Is Nothing    ' expect: TrueTrueTrue
    v = Null
    Debug.Print IsNull(v + 1); "x" & v & "y"            ' expect: Truexy
    ' A Null condition counts as False.
    If v > 1 Then Debug.Print "then" Else Debug.Print "else"   ' expect: else
    Dim n As Integer
    Do While v = 1: n = n + 1: Loop
    While v: n = n + 1: Wend
    Debug.Print n                          ' expect:  0
    Debug.Print DateSerial(2026, 2, 29) - DateSerial(2026, 2, 1)   ' expect:  28
    Debug.Print DateAdd("d", 1, dt)        ' expect: 1/1/2027
    Debug.Print Format(1234.5, "#,##0.00"); " "; FormatNumber(0.5, 1); " "; Format(0.25, "0%")   ' expect: 1,234.50 0.5 25%
    b = b + 1
End Sub
' expect error: 25:5: Overflow
