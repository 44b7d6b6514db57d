' No literal becomes an infinity or a type character of LongLong.
Sub Main()
    Dim x As Variant
    x = 1E400
    x = 4E38!
    x = 1E15@
    x = -1D309
    Dim n^
    x = 1.7976931348623157E+308 + 3.4E38! + 922337203685477@
End Sub
' expect error: 4:9: Overflow
' expect error: 5:9: Overflow
' expect error: 6:9: Overflow
' expect error: 7:10: Overflow
' expect error: 8:10: Expected: end of statement
