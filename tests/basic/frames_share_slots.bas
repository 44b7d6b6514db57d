' Frames of procedures with only numeric locals and of procedures with texts and Variants take
' turns on the same storage: each frame starts from its declared initial values, whatever the
' last one left there, and recursion keeps every frame's own numbers.
Function Texts() As String
    Dim a As String, b As Variant, c As String
    If a <> "" Or Not IsEmpty(b) Or c <> "" Then Texts = "dirty": Exit Function
    a = "left": b = 3.5: c = "over"
    Texts = a & b & c
End Function

Function Numbers(depth As Long) As Double
    Dim x As Double, n As Long, k As Integer
    If x <> 0 Or n <> 0 Or k <> 0 Then Debug.Print "dirty"
    x = depth * 1.5: n = depth: k = depth
    If depth > 0 Then x = x + Numbers(depth - 1)
    Numbers = x + n + k
End Function

Sub Main()
    Debug.Print Texts(); Numbers(3); Texts(); Numbers(1)   ' expect: left3.5over 21 left3.5over 3.5
End Sub
