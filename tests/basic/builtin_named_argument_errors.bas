' A named argument of a built-in fails to compile as VBA's do.
Sub Main()
    Debug.Print Left(Text:="abc", Length:=1)
    Debug.Print Left("abc", String:="x")
    Debug.Print Mid(Start:=2, "abc")
    Debug.Print Mid(Start:=2, Length:=1)
    Debug.Print Left("abc", Length:=1, Length:=2)
    Debug.Print Choose(1, Choice:="a")
    Debug.Print Now(Value:=1)
End Sub
' expect error: 3:22: Named argument not found
' expect error: 4:29: Named argument already specified
' expect error: 5:31: Expected: named parameter
' expect error: 6:17: Argument not optional
' expect error: 7:40: Named argument already specified
' expect error: 8:27: Named argument not found
' expect error: 9:21: Named argument not found
