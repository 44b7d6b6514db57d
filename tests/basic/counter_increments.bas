' k = k + 1 on a Long local, alone and as the counter of a transfer: the transfer's steps
' when the array is too short, the Long range, loops, and the forms that stay statements.
Private dblA As Double
Private dblB As Double
Private dblC As Double

Sub TakeInputs(inputs() As Double)
Dim k As Long
k = 1
dblA = inputs(k)
k = k + 1
dblB = inputs(k)
k = k + 1
dblC = inputs(k)
k = k + 1
End Sub

Sub GiveOutputs(outputs() As Double)
Dim k As Long
k = 1
outputs(k) = dblA
k = k + 1
outputs(k) = dblB
k = k + 1
outputs(k) = dblC
k = k + 1
End Sub

Sub GiveOutputsResuming(outputs() As Double)
    On Error Resume Next
    Dim k As Long
    k = 1
    outputs(k) = dblA
    k = k + 1
    outputs(k) = dblB
    k = k + 1
    outputs(k) = dblC
    k = k + 1
    Debug.Print "resumed"; Err.Number; k
End Sub

Sub Bump(n As Long)
    n = n + 1
End Sub

Sub Main()
    Dim three(1 To 3) As Double, two(1 To 2) As Double, wide(0 To 5) As Double
    three(1) = 1: three(2) = 2: three(3) = 3
    TakeInputs three
    Debug.Print dblA; dblB; dblC                    ' expect:  1  2  3
    two(1) = 10: two(2) = 20
    On Error Resume Next
    TakeInputs two
    Debug.Print Err.Number; dblA; dblB; dblC        ' expect:  9  10  20  3
    Err.Clear
    wide(1) = 7: wide(2) = 8: wide(3) = 9
    TakeInputs wide
    Debug.Print Err.Number; dblA; dblB; dblC        ' expect:  0  7  8  9
    Dim back(1 To 3) As Double, short(1 To 2) As Double, low(0 To 3) As Double
    GiveOutputs back
    Debug.Print Err.Number; back(1); back(2); back(3)   ' expect:  0  7  8  9
    GiveOutputs short
    Debug.Print Err.Number; short(1); short(2)          ' expect:  9  7  8
    Err.Clear
    GiveOutputs low
    Debug.Print low(0); low(1); low(3)                  ' expect:  0  7  9
    Dim one(1 To 1) As Double
    GiveOutputsResuming one                             ' expect: resumed 9  4
    Debug.Print one(1)                                  ' expect:  7
    Err.Clear
    Dim k As Long
    k = 2147483646
    k = k + 1
    Debug.Print Err.Number; k                       ' expect:  0  2147483647
    k = k + 1
    Debug.Print Err.Number; k                       ' expect:  6  2147483647
    Err.Clear
    On Error GoTo 0
    Dim i As Long, n As Long
    For i = 1 To 10
        n = n + 1
    Next i
    Debug.Print n                                   ' expect:  10
    Do While n < 15: n = n + 1: Loop
    Debug.Print n                                   ' expect:  15
    n = 1 + n: Debug.Print n                        ' expect:  16
    n = n + 2: Debug.Print n                        ' expect:  18
    Bump n: Bump n
    Debug.Print n                                   ' expect:  20
    Dim s As Integer
    s = 32766
    s = s + 1
    Debug.Print s                                   ' expect:  32767
    Dim v As Variant
    v = 2147483647
    v = v + 1
    Debug.Print TypeName(v); v                      ' expect: Double 2147483648
    k = -2147483648#
    k = k + 1
    Debug.Print k                                   ' expect: -2147483647
    k = 2147483647
    k = k + 1
End Sub
' expect error: 102:5: Overflow
