' One array holds at most 1 GiB: a Variant element takes ten times a Double's room, and an
' array of records counts the arrays inside each record.
Type Row
    Values(1 To 1000000) As Double
End Type

Sub Main()
    On Error Resume Next
    Dim v()
    ReDim v(1 To 20000000)
    Debug.Print Err.Number                ' expect:  7
    Err.Clear
    Dim d() As Double
    ReDim d(1 To 20000000)
    Debug.Print Err.Number; UBound(d)     ' expect:  0  20000000
    Erase d
    Dim rows() As Row
    ReDim rows(1 To 200)
    Debug.Print Err.Number                ' expect:  7
    Err.Clear
    ReDim rows(1 To 2)
    Debug.Print Err.Number; UBound(rows(2).Values)   ' expect:  0  1000000
End Sub
