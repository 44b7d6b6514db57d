' Loops whose one statement adds an element to a Double local, s = s + x(..): the sum is made in
' turn order, one IEEE addition a turn, and a sum that overflows fails at its own turn with the
' sum of the turns before it kept.
Function ColumnSum(m() As Double, ByVal j As Long) As Double
    Dim i As Long, s As Double
    For i = LBound(m, 1) To UBound(m, 1)
        s = s + m(i, j)
    Next
    ColumnSum = s
End Function

Function RowSum(m() As Double, ByVal i As Long) As Double
    Dim j As Long, s As Double
    For j = LBound(m, 2) To UBound(m, 2)
        s = s + m(i, j)
    Next
    RowSum = s
End Function

Sub Main()
    Dim x(1 To 10) As Double, m(1 To 3, 1 To 4) As Double, i As Long, j As Long, s As Double
    Dim big(1 To 5) As Double, t As Double
    For i = 1 To 10: x(i) = 1 / i: Next
    For i = 1 To 3
        For j = 1 To 4: m(i, j) = 10 * i + j: Next
    Next
    For i = 1 To 10
        s = s + x(i)
    Next
    Debug.Print s; i                                  ' expect:  2.92896825396825  11
    ' The order of the additions shows in the last bits.
    s = 0
    For i = 10 To 1 Step -1
        s = s + x(i)
    Next
    Debug.Print s = 2.9289682539682538; i             ' expect: True 0
    ' Each 1 is lost on its own; added together first, they would show.
    s = 1E+16
    For i = 1 To 10 Step 3
        s = s + x(1)
    Next
    Debug.Print s = 1E+16; i                          ' expect: True 13
    For i = 1 To 9 Step 2
        t = t + x(i)
    Next
    Debug.Print t; i                                  ' expect:  1.78730158730159  11
    Debug.Print ColumnSum(m, 2); RowSum(m, 3)         ' expect:  66  130
    big(1) = 1: big(2) = 1E+308: big(3) = 1E+308: big(4) = 1
    s = 0
    On Error Resume Next
    For i = 1 To 5
        s = s + big(i)
    Next
    Debug.Print Err.Number; s; i                      ' expect:  6  1E+308  6
End Sub
