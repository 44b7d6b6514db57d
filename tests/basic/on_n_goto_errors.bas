' The labels of On n GoTo must exist in the procedure.
Sub Main()
    On 1 GoTo Nowhere
    On 2 GoSub
End Sub
' expect error: 3:15: Label not defined
' expect error: 4:15: Expected: label
