Option Explicit
' Names compare without letter case beyond ASCII: variables, procedures, types, members.
Type Maß
    Länge As Double
End Type

Function Fläche(ByVal Breite As Double, ByVal Höhe As Double) As Double
    FLÄCHE = Breite * HÖHE
End Function

Sub Main()
    Dim Größe As Long, Абв As Long, Ωmega As Long, Œuvre As String, Šum As Long
    größe = 3: абв = 4: ωMEGA = 5: œUVRE = "x": šUM = 6
    Debug.Print GRÖßE; АБВ; Ωmega; ŒUVRE; ŠUM                      ' expect:  3  4  5 x 6
    Debug.Print fläche(2, 3); FLÄCHE(höhe:=4, breite:=1)          ' expect:  6  4
    Dim m As MAß
    m.LÄNGE = 1.5
    Debug.Print m.länge                                            ' expect:  1.5
    Dim ß As Long, SS As Long
    ß = 1: SS = 2
    Debug.Print ß; ss                                             ' expect:  1  2
End Sub
