' Variant arithmetic grows Integer to Long and Long to Double; LongLong overflows with 6.
Function Tried(ByVal a As Variant, ByVal b As Variant) As String
    On Error GoTo Failed
    Dim r As Variant
    r = a * b
    Tried = TypeName(r) & Str(r)
    Exit Function
Failed:
    Tried = "error" & Str(Err.Number)
End Function

Sub Main()
    Dim v As Variant, w As Variant, by As Variant
    v = CLng(2147483647)
    w = v + 1
    Debug.Print TypeName(w); w; TypeName(v * v); TypeName(-v - 2)   ' expect: Double 2147483648 DoubleDouble
    v = CLng(-2147483647) - 1
    Debug.Print TypeName(v); TypeName(-v); -v                       ' expect: LongDouble 2147483648
    v = CInt(32767)
    Debug.Print TypeName(v + 1); TypeName(v * v); TypeName(v * v * 4) ' expect: LongLongDouble
    by = CByte(255)
    Debug.Print TypeName(by + 1); TypeName(by * by * by * by)         ' expect: IntegerDouble
    Debug.Print Tried(CLng(65536), CLng(65536)); " "; Tried(CLngLng(65536), 65536)  ' expect: Double 4294967296 LongLong 4294967296
    Debug.Print Tried(CLngLng(4294967296#), CLngLng(4294967296#)); " "; Tried(CLngLng(2), 1E+18)  ' expect: error 6 Double 2E+18
    Dim l As Long
    l = 2147483647
    l = l + 1
End Sub
' expect error: 27:5: Overflow
