' Inside a block If, ElseIf and Else may carry a statement on their own line; EndIf is End If.
Function Pick(ByVal d As Long) As String
    Dim r As String
    If d = 1 Then
        r = "one"
    ElseIf d = 2 Then r = "two"
    ElseIf d = 3 Then r = "three": r = r & "!"
    ElseIf d = 4 Then r = "fo"
        r = r & "ur"
    ElseIf d = 5 Then:
        r = "five"
    Else r = "other"
    EndIf
    Pick = r
End Function

Sub Main()
    Debug.Print Pick(1); " "; Pick(2); " "; Pick(3); " "; Pick(4); " "; Pick(5); " "; Pick(9)  ' expect: one two three! four five other
    Dim n As Integer
    If n = 0 Then
        If n < 1 Then n = 10
        n = n + 1
    Endif
    Debug.Print n  ' expect:  11
    If n > 0 Then Debug.Print "single"   ' expect: single
End Sub
