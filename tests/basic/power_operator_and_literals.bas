' ^ is the power operator wherever it stands; LongLong values come from typing and arithmetic.
Sub Main()
    Dim x As Variant, a As Long, ll As LongLong
    a = 5
    Debug.Print 10^-3; 10 ^ -3; 2^31-1; 2^-1; 2^+3          ' expect:  0.001  0.001  2147483647  0.5  8
    Debug.Print a^2; a^-1; a^(1); (a)^2; 2^3^2; -2^2         ' expect:  25  0.2  5  25  64 -4
    x = 2^31-1
    Debug.Print TypeName(x); TypeName(&HFFFFFFFF)            ' expect: DoubleLong
    ll = CLngLng(2) ^ 40
    Debug.Print ll; TypeName(CLngLng(1)); TypeName(3000000000) ' expect:  1099511627776 LongLongDouble
    ll = 9223372036854775807# / 2
    Debug.Print TypeName(ll + 1)                             ' expect: LongLong
End Sub
