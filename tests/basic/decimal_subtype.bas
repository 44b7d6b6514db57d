' The Decimal subtype: a 96-bit integer with a scale of 0 to 28, made by CDec.
Function ErrOf(ByVal text As String) As Long
    On Error Resume Next
    Dim d
    d = CDec(text)
    ErrOf = Err.Number
End Function

Function Overflows(ByVal a, ByVal b, ByVal op As String) As Long
    On Error Resume Next
    Dim r
    Select Case op
        Case "+": r = a + b
        Case "*": r = a * b
        Case "/": r = a / b
    End Select
    Overflows = Err.Number
End Function

Sub Main()
    Dim d, m
    d = CDec(1)
    Debug.Print TypeName(d); VarType(d); vbDecimal; IsNumeric(d)          ' expect: Decimal 14  14 True
    ' Text keeps every digit up to 96 bits; a Double keeps 15 significant digits, a Single 7.
    m = CDec("79228162514264337593543950335")
    Debug.Print m; -m                                  ' expect:  79228162514264337593543950335 -79228162514264337593543950335
    Debug.Print CDec("-0.0000000000000000000000000001"); CDec("12345678901234567890.123456789")   ' expect: -0.0000000000000000000000000001  12345678901234567890.123456789
    Debug.Print CDec(1 / 3); CDec(CSng(1 / 3)); CDec(0.1); CDec("1.50"); CDec("1E5"); CDec("&H10")   ' expect:  0.333333333333333  0.3333333  0.1  1.5  100000  16
    Debug.Print CDec(True); CDec(Empty); CDec(CCur(1.2345)); CDec(#1/2/1900 12:00:00 PM#)   ' expect: -1  0  1.2345  3.5
    ' Digits beyond 28 after the point round half to even.
    Debug.Print CDec("1.00000000000000000000000000005"); CDec("1.00000000000000000000000000015")   ' expect:  1  1.0000000000000000000000000002
    ' Arithmetic is exact where a Double is not, and division keeps 28 digits.
    Debug.Print CDec(0.1) + CDec(0.2) = CDec(0.3); 0.1 + 0.2 = 0.3          ' expect: TrueFalse
    Debug.Print d / 3; CDec(2) / 3; d / 4                                  ' expect:  0.3333333333333333333333333333  0.6666666666666666666666666667  0.25
    Debug.Print m - 1; CDec("7922816251426433759354395033.5") * 10         ' expect:  79228162514264337593543950334  79228162514264337593543950335
    Debug.Print CDec("0.00000000000001") * CDec("0.00000000000001"); CDec("0.00000000000001") * CDec("0.000000000000001")   ' expect:  0.0000000000000000000000000001  0
    ' Decimal with any other number is a Decimal, but a Date stays a Date; ^ \ and Mod do not keep it.
    Debug.Print TypeName(d + 1); TypeName(1.5 * d); TypeName(d - CCur(2)); TypeName(d / 2); TypeName("2" + d)   ' expect: DecimalDecimalDecimalDecimalDecimal
    Debug.Print TypeName(d + #1/1/2000#); TypeName(d ^ 2); TypeName(d \ 2); TypeName(d Mod 2); TypeName(-d)   ' expect: DateDoubleLongLongDecimal
    Dim v
    v = 7: v = v * CDec("1.1"): v = v + 0.05
    Debug.Print TypeName(v); v                                             ' expect: Decimal 7.75
    ' Conversions out of a Decimal round half to even.
    Debug.Print CLng(CDec(2.5)); CInt(CDec(3.5)); CCur(CDec("1.23455")); CDbl(CDec("0.1")); CStr(CDec(-2.5))   ' expect:  2  4  1.2346  0.1 -2.5
    Debug.Print Int(CDec(-2.5)); Fix(CDec(-2.5)); Abs(CDec(-2.5)); Round(CDec("2.345"), 2); Round(CDec("2.355"), 2); Sgn(CDec(-3))   ' expect: -3 -2  2.5  2.34  2.36 -1
    Debug.Print TypeName(Int(CDec(-2.5))); TypeName(Abs(d)); TypeName(Round(d, 1)); "x" & CDec("0.5")   ' expect: DecimalDecimalDecimalx0.5
    ' Comparisons are exact against Decimals, and against Doubles beyond Decimal's range.
    Debug.Print CDec("0.1000000000000000000000000001") > CDec("0.1"); CDec(5) > 4.5; m < 1E+30; CDec(0.1) = 0.1   ' expect: TrueTrueTrueTrue
    Dim i, total
    total = CDec(0)
    For i = CDec(0) To 1 Step CDec("0.1")
        total = total + i
    Next
    Debug.Print total; TypeName(i)                                         ' expect:  5.5 Decimal
    ' Out of range is an overflow (6); bad text a type mismatch (13); Null 94.
    Debug.Print ErrOf("79228162514264400000000000000"); ErrOf("1E29"); ErrOf("abc"); ErrOf("1E-40")   ' expect:  6  6  13  0
    Debug.Print Overflows(m, 1, "+"); Overflows(m, 2, "*"); Overflows(d, 0, "/"); Overflows(m, CDec("0.1"), "/"); Overflows(m, CDec("0.4"), "+"); Overflows(m, CDec("0.5"), "+")   ' expect:  6  6  11  6  0  6
    Debug.Print CLng(CDec(3000000000#))
End Sub
' expect error: 58:5: Overflow
