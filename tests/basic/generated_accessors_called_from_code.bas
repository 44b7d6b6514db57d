' Accessors of the generated shape called from macro code: as statements and functions, with
' copies of other types, the module variable itself as the argument, an aliased ByRef caller,
' a conversion error and an overflow caught by On Error, and inside a handler of their own.
Private dblFlow As Double
Private dblRate As Double

Public Property Get Flow() As Double
Flow = dblFlow
End Property

Public Property Let Flow(NewValue As Double)
dblFlow = NewValue
End Property

Public Function GetFlow() As Double
GetFlow = dblFlow
End Function

Public Sub LetFlow(NewValue As Double)
dblFlow = NewValue
End Sub

Public Function GetRate() As Double
GetRate = dblRate
End Function

Public Sub LetRate(NewValue As Double)
dblRate = NewValue
End Sub

Sub Twice(ByRef x As Double)
    LetRate x
    x = x * 2
    Debug.Print x; GetRate
End Sub

Function Guarded(v As Variant) As Double
    On Error GoTo bad
    LetFlow CDbl(v)
    Guarded = GetFlow
    Exit Function
bad:
    Guarded = -Err.Number
End Function

Sub Main()
    Dim v As Variant, n As Long, d As Double
    LetFlow 2.5
    Debug.Print Flow; GetFlow(); GetFlow
    Call LetFlow(3)
    Debug.Print Flow
    v = "4.5"
    LetFlow CDbl(v)
    Debug.Print GetFlow
    n = 7
    LetFlow (n)
    Debug.Print Flow
    Flow = Flow * 2
    Debug.Print dblFlow
    LetRate dblFlow
    LetFlow GetRate() + 1
    Debug.Print dblRate; dblFlow
    d = 0.125
    LetRate d
    d = 9
    Debug.Print GetRate
    Twice dblRate
    Debug.Print dblRate
    Debug.Print Guarded("1.5"); Guarded("abc"); GetFlow
    On Error Resume Next
    v = 1E+308
    Flow = v * 10
    Debug.Print Err.Number; GetFlow
    Err.Clear
    LetRate "x"
    Debug.Print Err.Number; GetRate
    On Error GoTo 0
End Sub
' expect:  2.5  2.5  2.5
' expect:  3
' expect:  4.5
' expect:  7
' expect:  14
' expect:  14  15
' expect:  0.125
' expect:  0.25  0.25
' expect:  0.25
' expect:  1.5 -13  1.5
' expect:  6  1.5
' expect:  13  0.25
