' The financial functions: annuities, cash flows and depreciation, with their argument errors.
Function ErrOf(ByVal which As String) As Long
    Dim flows(2) As Double, same(1) As Double, loose(1), r As Double
    flows(0) = -100: flows(1) = 60: flows(2) = 60
    same(0) = 10: same(1) = 20
    loose(0) = -100: loose(1) = 120
    On Error Resume Next
    Select Case which
        Case "pmt nper 0": r = Pmt(0.1, 0, 1000)
        Case "ipmt per 0": r = IPmt(0.1, 0, 10, 1000)
        Case "ppmt per > nper": r = PPmt(0.1, 11, 10, 1000)
        Case "nper no payment": r = NPer(0, 0, 1000)
        Case "nper never": r = NPer(0.1, -50, 1000)
        Case "rate nper 0": r = Rate(0, -100, 1000)
        Case "rate no root": r = Rate(10, 100, 1000)
        Case "npv rate -1": r = NPV(-1, flows)
        Case "irr one sign": r = IRR(same)
        Case "irr variant array": r = IRR(loose)
        Case "irr no array": r = IRR(5)
        Case "mirr one sign": r = MIRR(same, 0.1, 0.1)
        Case "sln life 0": r = SLN(100, 10, 0)
        Case "syd period > life": r = SYD(100, 10, 5, 6)
        Case "ddb negative cost": r = DDB(-100, 10, 5, 1)
        Case "ddb period 0": r = DDB(100, 10, 5, 0)
        Case "pmt null": r = Pmt(Null, 10, 1000)
    End Select
    ErrOf = Err.Number
End Function

Sub Main()
    ' Loan of 10000 over 36 months at 10% a year: payment, interest and principal parts (to 9 places: the 15th digit follows the platform's pow).
    Debug.Print Round(Pmt(0.1 / 12, 36, 10000), 9); Round(IPmt(0.1 / 12, 1, 36, 10000), 9); Round(PPmt(0.1 / 12, 1, 36, 10000), 9)   ' expect: -322.671871938 -83.333333333 -239.338538605
    Debug.Print Pmt(0, 10, 1000); Pmt(0.05, 10, -1000, 0, 1); IPmt(0.1, 1, 2, 1000, 0, 1); IPmt(0.1, 2, 2, 1000, 0, 1)   ' expect: -100  123.337690443292  0 -47.6190476190476
    Dim k As Integer, interest As Double, principal As Double
    For k = 1 To 36
        interest = interest + IPmt(0.1 / 12, k, 36, 10000)
        principal = principal + PPmt(0.1 / 12, k, 36, 10000)
    Next
    Debug.Print Round(principal, 6); Round(interest + principal - 36 * Pmt(0.1 / 12, 36, 10000), 6)   ' expect: -10000  0
    Debug.Print Round(PV(0.08 / 12, 240, -1000), 9); Round(FV(0.06 / 12, 120, -100), 9); FV(0, 10, -100, -1000); PV(0, 10, -100)   ' expect:  119554.291702376  16387.934680646  2000  1000
    Debug.Print Round(NPer(0.12 / 12, -100, -1000, 10000, 1), 7); NPer(0, -100, 1000)   ' expect:  59.6738657  10
    Debug.Print Round(Rate(48, -200, 8000), 10); Round(Rate(36, Pmt(0.01, 36, 5000), 5000, 0, 0, 0.5), 10)   ' expect:  0.0077014725  0.01
    ' Cash flows come in an array of Double; NPV discounts the first flow by one period.
    Dim flows(5) As Double, short(4) As Double, npvs(3) As Double
    flows(0) = -120000: flows(1) = 39000: flows(2) = 30000: flows(3) = 21000: flows(4) = 37000: flows(5) = 46000
    short(0) = -70000: short(1) = 12000: short(2) = 15000: short(3) = 18000: short(4) = 21000
    npvs(0) = -10000: npvs(1) = 3000: npvs(2) = 4200: npvs(3) = 6800
    Debug.Print NPV(0.1, npvs); Round(IRR(short), 10); Round(IRR(short, -0.1), 10); Round(IRR(flows), 10)   ' expect:  1188.44341233522 -0.0212448483 -0.0212448483  0.1307355395
    Debug.Print Round(MIRR(flows, 0.1, 0.12), 10)                       ' expect:  0.1260941304
    ' Depreciation: straight line, sum of the years' digits, declining balance down to salvage.
    Debug.Print SLN(10000, 1000, 5); SYD(10000, 1000, 5, 1); SYD(10000, 1000, 5, 5)   ' expect:  1800  3000  600
    Debug.Print DDB(2400, 300, 10, 1); DDB(2400, 300, 10, 2); Round(DDB(2400, 300, 10, 10), 6); DDB(1000000, 100000, 10, 1, 1.5)   ' expect:  480  384  22.122547  150000
    Debug.Print TypeName(Pmt(0.1, 10, 1000)); TypeName(SLN(1, 0, 1))      ' expect: DoubleDouble
    ' Arguments outside a function's rules are error 5; a cash flow that is no Double array 13.
    Dim cases, c
    cases = Array("pmt nper 0", "ipmt per 0", "ppmt per > nper", "nper no payment", "nper never", "rate nper 0", "rate no root", "npv rate -1", "irr one sign", "mirr one sign", "sln life 0", "syd period > life", "ddb negative cost", "ddb period 0")
    For Each c In cases
        If ErrOf(CStr(c)) <> 5 Then Debug.Print c; ErrOf(CStr(c))
    Next
    Debug.Print ErrOf("irr variant array"); ErrOf("irr no array"); ErrOf("pmt null")   ' expect:  13  13  94
    Debug.Print DDB(100, 10, 5, 6)
End Sub
' expect error: 61:5: Invalid procedure call or argument
