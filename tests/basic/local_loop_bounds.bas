' Loop bounds that are locals read in place: still checked against the loop variable's type.
Function Ends(ByVal which As Long) As Long
    Dim c As Integer, b As Byte, k As Long, big As Long, low As Long, t As Boolean, v As Variant
    big = 40000: low = -1: k = 2: t = True: v = 3
    On Error GoTo Failed
    Select Case which
    Case 1
        For c = 1 To big: Next
    Case 2
        For b = low To 2: Next
    Case 3
        For c = 1 To 7 Step big: Next
    Case 4
        For k = t To k: Next
        c = k
    Case 5
        For c = k To v: Next
    Case 6
        For b = k To 250 Step k: Next
        c = b
    End Select
    Ends = c
    Exit Function
Failed:
    Ends = -Err.Number
End Function

Sub Main()
    Dim which As Long
    For which = 1 To 6
        Debug.Print Ends(which);
    Next
    Debug.Print   ' expect: -6 -6 -6  3  4  252
End Sub
