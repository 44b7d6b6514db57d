' A constant the compiler cannot evaluate is a compile error at its line, never a crash.
Enum Colours
    Red = ""
    Green = 1E+20
    Blue = 2147483647
    Past
End Enum
Const Wide As Long = 1E+20
Const Huge = 1E+400
Const Many = &HFFFFFFFFFFFFFFFFFF
Const Tiny = 1E+39!
Const Money = 1E+20@
Const Size = 1E+20
Dim Text As String * Size
Dim Letters(1 To "x")
Dim Beyond(1 To 3000000000)
Dim Before(3000000000 To 1)
Dim Vast(1 To 50000, 1 To 50000) As Double
Type Record
    Cells(1 To 3000000000) As Long
    Grid(1 To 50000, 1 To 50000) As Long
End Type
Const Pattern = "" Like "["
' What the module sets up when it loads counts nested records and all its arrays together.
Type Row
    Values(1 To 1000000) As Double
End Type
Dim Rows(1 To 200) As Row
Dim Part1(1 To 6000000), Part2(1 To 6000000)
Dim Part3(1 To 10000000)
Dim Padded(1 To 100000) As String * 60000

Sub Main()
    Const Local As Integer = 40000
End Sub
' expect error: 3:11: Type mismatch
' expect error: 4:13: Overflow
' expect error: 6:5: Overflow
' expect error: 8:22: Overflow
' expect error: 9:14: Overflow
' expect error: 10:14: Overflow
' expect error: 11:14: Overflow
' expect error: 12:15: Overflow
' expect error: 14:22: Overflow
' expect error: 15:18: Type mismatch
' expect error: 16:17: Overflow
' expect error: 17:12: Overflow
' expect error: 18:5: Out of memory
' expect error: 20:16: Overflow
' expect error: 21:5: Out of memory
' expect error: 23:17: Constant expression required
' expect error: 28:5: Out of memory
' expect error: 30:5: Out of memory
' expect error: 31:5: Out of memory
' expect error: 34:30: Overflow
