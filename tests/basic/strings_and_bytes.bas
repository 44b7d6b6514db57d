' A String's bytes are its UTF-16LE code units; StrConv goes to and from ANSI (code page 1252).
Sub Main()
    Dim b() As Byte, s As String, i As Long, v
    b = "Aé"
    Debug.Print LBound(b); UBound(b); b(0); b(1); b(2); b(3)   ' expect:  0  3  65  0  233  0
    s = b
    Debug.Print s; Len(s); LenB(s); LenB("€")   ' expect: Aé 2  4  2
    b = StrConv("Aé€", vbFromUnicode)
    Debug.Print UBound(b); b(0); b(1); b(2); LenB(StrConv("abc", vbFromUnicode))   ' expect:  2  65  233  128  3
    Debug.Print StrConv(b, vbUnicode); "|"; StrConv(StrConv("Grüße", vbFromUnicode), vbUnicode)   ' expect: Aé€|Grüße
    ' A character without an ANSI byte becomes "?"; vbUnicode of a String widens each byte.
    v = StrConv(ChrW(&H3A9), vbFromUnicode)
    Debug.Print v(0); Len(StrConv("ab", vbUnicode)); Asc(Mid(StrConv("ab", vbUnicode), 2))   ' expect:  63  4  0
    Debug.Print AscB("A"); AscB("€"); AscB(StrConv("€", vbFromUnicode)); ChrB(65) = "A"; TypeName(ChrB(66))   ' expect:  65  172  128 TrueString
    Debug.Print MidB("abc", 3, 2); "|"; MidB("abc", 3); "|"; MidB("abc", 9); "|"; AscW(MidB("abc", 2, 2))   ' expect: b|bc|| 25088
    Dim n As Integer, d As Double
    Debug.Print LenB(n); LenB(d); IsNull(LenB(Null)); IsNull(MidB(Null, 1))   ' expect:  2  8 TrueTrue
    On Error Resume Next
    i = AscB("")
    Debug.Print Err.Number   ' expect:  5
    Err.Clear
    s = ChrB(256)
    Debug.Print Err.Number   ' expect:  5
    Err.Clear
    s = MidB("abc", 0)
    Debug.Print Err.Number   ' expect:  5
    Err.Clear
    s = MidB("abc", 1, -1)
    Debug.Print Err.Number   ' expect:  5
    Err.Clear
    s = StrConv("abc", vbWide)
    Debug.Print Err.Number   ' expect:  5
End Sub
