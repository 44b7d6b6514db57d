' EndIf needs its If; a same-line ElseIf branch is one statement list, not a single-line If.
Sub Main()
    Dim r As Long
    EndIf
    If r = 1 Then
        r = 0
    ElseIf r = 2 Then r = 2 Else r = 3
End Sub
' expect error: 4:5: End If without block If
' expect error: 7:29: Expected: end of statement
