' Select Case on a Double with constant tests of every form, on a local (with a list test among
' them) and on a module variable: a test that misses goes straight on to the next one, and the
' first hit wins.
Dim g As Double

Function Which(x As Double) As String
    Select Case x
        Case Is < -1: Which = "lt-1"
        Case -1: Which = "eq-1"
        Case Is <= 0: Which = "le0"
        Case 3 To 1: Which = "never"
        Case 0.5 To 1: Which = "0.5..1"
        Case Is > 10: Which = "gt10"
        Case Is >= 10: Which = "ge10"
        Case Is = 5: Which = "is5"
        Case 3, 4: Which = "3or4"
        Case Is <> 7: Which = "ne7"
        Case Else: Which = "else"
    End Select
End Function

Function WhichModule(x As Double) As String
    g = x
    Select Case g
        Case Is < -1: WhichModule = "lt-1"
        Case -1: WhichModule = "eq-1"
        Case Is <= 0: WhichModule = "le0"
        Case 3 To 1: WhichModule = "never"
        Case 0.5 To 1: WhichModule = "0.5..1"
        Case Is > 10: WhichModule = "gt10"
        Case Is >= 10: WhichModule = "ge10"
        Case Is = 5: WhichModule = "is5"
        Case Is <> 7: WhichModule = "ne7"
        Case Else: WhichModule = "else"
    End Select
End Function

Sub Main()
    Dim values, v, a As String, b As String
    values = Array(-2, -1, -0.5, 0, 0.25, 0.5, 1, 2, 3, 4, 5, 7, 10, 10.5)
    For Each v In values
        a = a & Which(CDbl(v)) & " "
        b = b & WhichModule(CDbl(v)) & " "
    Next
    Debug.Print a   ' expect: lt-1 eq-1 le0 le0 ne7 0.5..1 0.5..1 ne7 3or4 3or4 is5 else ge10 gt10
    Debug.Print b   ' expect: lt-1 eq-1 le0 le0 ne7 0.5..1 0.5..1 ne7 ne7 ne7 is5 else ge10 gt10
    ' Without Case Else a value that no test takes runs no body.
    Dim n As Long, x As Double
    For x = 0 To 4
        Select Case x
            Case Is < 1: n = n + 1
            Case 2: n = n + 10
            Case 3 To 3: n = n + 100
        End Select
    Next
    Debug.Print n   ' expect:  111
End Sub
