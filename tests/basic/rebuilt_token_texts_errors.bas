' Where problems in rebuilt texts are reported: the column of the token as written.
Sub Main()
    Dim s As String
    s = "a""b" & "open
    s = "x""" ? 1
    GoTo 300
    s = "" & [unclosed
End Sub
' expect error: 4:18: Expected: "
' expect error: 5:15: Invalid character
' expect error: 6:10: Label not defined
' expect error: 7:14: Invalid character
