' A bad pattern is error 93 when the comparison runs, at its line, even when both sides are
' constants the compiler could have folded.
Sub Main()
    On Error Resume Next
    Dim ok As Boolean
    ok = "" Like "["
    Debug.Print Err.Number; ok            ' expect:  93 False
    On Error GoTo 0
    Debug.Print "a" Like "[a-"
End Sub
' expect error: 9:5: Invalid pattern string
