' Str leaves room for the sign, drops the zero before the point and gives Booleans as words.
Sub Main()
    Dim v As Variant, sg As Single, c As Currency
    sg = 0.25: c = -0.75
    Debug.Print "[" & Str(0.24) & "|" & Str(-0.5) & "|" & Str(0) & "|" & Str(459.001) & "]"  ' expect: [ .24|-.5| 0| 459.001]
    Debug.Print "[" & Str(-459.65) & "|" & Str(sg) & "|" & Str(c) & "|" & Str(1E+20) & "]"  ' expect: [-459.65| .25|-.75| 1E+20]
    Debug.Print "[" & Str(1.5E-05) & "|" & Str("0.5") & "|" & Str(v) & "|" & Str$(-0.001) & "]"  ' expect: [ 1.5E-05| .5| 0|-.001]
    Debug.Print "[" & Str(2 > 1) & "|" & Str(False) & "|" & Str(10.5) & "]"  ' expect: [True|False| 10.5]
    Debug.Print IsNull(Str(Null))    ' expect: True
    Debug.Print Str("abc")
End Sub
' expect error: 10:5: Type mismatch
