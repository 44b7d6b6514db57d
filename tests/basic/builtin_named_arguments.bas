' Built-ins take VBA's parameter names, in any order, after the positional arguments.
Sub Main()
    Dim x As Integer, parts
    Debug.Print Left(Length:=4, String:="abcdef"); "|"; Right(String:="abcdef", length:=2)   ' expect: abcd|ef
    Debug.Print Mid("abcdefgh", start:=6); "|"; Mid$(Length:=3, Start:=2, String:="abcdef")   ' expect: fgh|bcd
    Debug.Print VarType(varname:=x); Chr(CharCode:=65); ChrW(charcode:=66); String(Character:="z", Number:=3)   ' expect:  2 ABzzz
    parts = Split(expression:="a;b;c", delimiter:=";")
    Debug.Print UBound(parts); Join(SourceArray:=parts, Delimiter:="+")   ' expect:  2 a+b+c
    Debug.Print Replace("aXbx", "x", "-", compare:=vbTextCompare); InStrRev("abcabc", "b", Compare:=vbBinaryCompare)   ' expect: a-b- 5
    Debug.Print Format$(Expression:=3.14159, Format:="0.00"); Round(2.567, NumDigitsAfterDecimal:=1)   ' expect: 3.14 2.6
    ' A left-out leading Start of InStr stays 1.
    Debug.Print InStr(String1:="abc", String2:="c"); InStr(2, "abab", "a", Compare:=1)   ' expect:  3  3
    Debug.Print Year(Date:=#1/2/2020#); Hour(Time:=#3:04:05 PM#); DateSerial(Day:=3, Month:=2, Year:=2024) = #2/3/2024#   ' expect:  2020  15 True
    Debug.Print IIf(FalsePart:="f", TruePart:="t", Expression:=False)   ' expect: f
    Debug.Print DateDiff("d", Date2:=#1/10/2024#, Date1:=#1/1/2024#); UBound(Dimension:=1, ArrayName:=parts)   ' expect:  9  2
End Sub
