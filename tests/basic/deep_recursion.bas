' Recursion deeper than the host's stack: values, locals, ByRef arguments and errors stay
' right across the stacks deep calls move to, and error 28 comes at a depth of 20,000 calls.
Dim reached As Long
Dim failed_at As Long

Function Sum(n As Long) As Double
    If n = 0 Then Sum = 0 Else Sum = n + Sum(n - 1)
End Function

' Twenty locals that must keep their values while the calls below them run.
Function Wide(n As Long) As Double
    Dim a1 As Double, a2 As Double, a3 As Double, a4 As Double, a5 As Double
    Dim a6 As Long, a7 As Long, a8 As Long, a9 As Long, a10 As Long
    Dim b1 As Variant, b2 As Variant, b3 As Variant, b4 As Variant, b5 As Variant
    Dim s1 As String, s2 As String, s3 As String, s4 As String, s5 As String
    a1 = n: a6 = n: b1 = n: s1 = CStr(n): a5 = 2 * n: b5 = -n: s5 = "x"
    If n > 0 Then Wide = Wide(n - 1)
    If a1 <> n Or a6 <> n Or b1 <> n Or s1 <> CStr(n) Or a5 <> 2 * n Or b5 <> -n Or s5 <> "x" Then
        Wide = -1E+30
    Else
        Wide = Wide + a1
    End If
End Function

Function Down(n As Long) As Long
    reached = n
    Down = Down(n + 1)
End Function

Function DownWide(n As Long) As Long
    Dim a1 As Double, a2 As Double, a3 As Double, a4 As Double, a5 As Double
    Dim a6 As Long, a7 As Long, a8 As Long, a9 As Long, a10 As Long
    Dim b1 As Variant, b2 As Variant, b3 As Variant, b4 As Variant, b5 As Variant
    Dim s1 As String, s2 As String, s3 As String, s4 As String, s5 As String
    reached = n
    DownWide = DownWide(n + 1)
End Function

' Each level takes the error of the call below it and carries on.
Function Deepest(n As Long) As Long
    On Error Resume Next
    Deepest = n
    Deepest = Deepest(n + 1)
    If Err.Number = 28 And failed_at = 0 Then failed_at = n
End Function

Sub Count(ByRef counter As Long, ByVal n As Long)
    counter = counter + 1
    If n = 15000 Then Err.Raise 1001, "Count", "deep trouble"
    Count counter, n + 1
End Sub

Function IsEven(n As Long) As Boolean
    If n = 0 Then IsEven = True Else IsEven = IsOdd(n - 1)
End Function

Function IsOdd(n As Long) As Boolean
    If n = 0 Then IsOdd = False Else IsOdd = IsEven(n - 1)
End Function

Sub Main()
    Debug.Print Sum(10000); Sum(19998)
    Debug.Print Wide(1000); Wide(10000)
    Debug.Print IsEven(19998) & " " & IsOdd(19997) & " " & IsEven(7)

    On Error Resume Next
    Down 1
    Debug.Print Err.Number; reached; Err.Description
    Err.Clear
    DownWide 1
    Debug.Print Err.Number; reached
    Err.Clear
    Down 1
    Debug.Print Err.Number; reached
    Err.Clear
    Debug.Print Deepest(1); failed_at
    Err.Clear
    Dim counter As Long
    Count counter, 1
    Debug.Print Err.Number; counter; Err.Description
    Err.Clear
    Dim total As Double
    total = -1
    total = Sum(19999)
    Debug.Print total; Err.Number
End Sub
' expect:  50005000  199970001
' expect:  500500  50005000
' expect: True True False
' expect:  28  19999 Out of stack space
' expect:  28  19999
' expect:  28  19999
' expect:  19999  19999
' expect:  1001  15000 deep trouble
' expect: -1  28
