' RGB, QBColor and the colour constants are Long RGB values; Partition names a range.
Sub Main()
    Debug.Print RGB(255, 0, 0); RGB(0, 255, 0); RGB(0, 0, 255); TypeName(RGB(1, 2, 3))   ' expect:  255  65280  16711680 Long
    ' Components round as Integer and stop at 255.
    Debug.Print RGB(300, 1.5, 0); RGB(0.5, 2.5, 0)   ' expect:  767  512
    Debug.Print QBColor(0); QBColor(1); QBColor(7); QBColor(12); QBColor(15)   ' expect:  0  8388608  12632256  255  16777215
    Debug.Print vbBlack; vbRed; vbGreen; vbYellow; vbBlue; vbMagenta; vbCyan; vbWhite; TypeName(vbWhite)   ' expect:  0  255  65280  65535  16711680  16711935  16776960  16777215 Long
    Debug.Print "["; Partition(-1, 0, 99, 5); "]["; Partition(3, 0, 99, 5); "]["; Partition(99, 0, 99, 5); "]["; Partition(100, 0, 99, 5); "]"   ' expect: [   : -1][  0:  4][ 95: 99][100:   ]
    ' The last range stops at Stop; Interval 1 gives the number itself.
    Debug.Print "["; Partition(1005, 100, 1010, 20); "]["; Partition(7, 0, 99, 1); "]["; Partition(25, 20, 199, 10); "]"   ' expect: [1000:1010][  7:  7][ 20: 29]
    Debug.Print IsNull(Partition(Null, 0, 9, 1)); TypeName(Partition(1, 0, 9, 1))   ' expect: TrueString
    Debug.Print Fails("RGB(-1, 0, 0)"); Fails("QBColor(16)"); Fails("QBColor(-1)")   ' expect:  5  5  5
    Debug.Print Fails("Partition(1, -1, 9, 1)"); Fails("Partition(1, 5, 5, 1)"); Fails("Partition(1, 0, 9, 0)")   ' expect:  5  5  5
End Sub

Function Fails(what As String) As Long
    On Error Resume Next
    Dim v
    Select Case what
        Case "RGB(-1, 0, 0)": v = RGB(-1, 0, 0)
        Case "QBColor(16)": v = QBColor(16)
        Case "QBColor(-1)": v = QBColor(-1)
        Case "Partition(1, -1, 9, 1)": v = Partition(1, -1, 9, 1)
        Case "Partition(1, 5, 5, 1)": v = Partition(1, 5, 5, 1)
        Case "Partition(1, 0, 9, 0)": v = Partition(1, 0, 9, 0)
    End Select
    Fails = Err.Number
End Function
