' On n GoTo / GoSub picks the n-th label; 0 or past the list goes on with the next statement.
Sub Main()
    Dim n
    For Each n In Array(1, 2, 3, 0, 4, 2.5, 1.5)
        On n GoTo One, Two, 30
        Debug.Print "none";
        GoTo Done
One:
        Debug.Print "one";
        GoTo Done
Two:
        Debug.Print "two";
        GoTo Done
30
        Debug.Print "three";
Done:
        Debug.Print ",";
    Next
    Debug.Print   ' expect: one,two,three,none,none,two,two,
    Dim i As Integer
    For i = 0 To 3
        On i GoSub A, B: Debug.Print "<"; i; ">";
    Next
    Debug.Print   ' expect: < 0 >A< 1 >B< 2 >< 3 >
    Debug.Print Fails(-1); Fails(256); Fails(255); Fails(Null)   ' expect:  5  5  0  94
    Exit Sub
A:
    Debug.Print "A";
    Return
B:
    Debug.Print "B";
    Return
End Sub

Function Fails(n) As Long
    On Error Resume Next
    On n GoSub Here
    Fails = Err.Number
    Exit Function
Here:
    Return
End Function
