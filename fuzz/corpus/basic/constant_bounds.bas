Dim A(1 To "x")
Dim B(1 To 3000000000)
Type T
  C(1 To 3000000000) As Long
End Type
