Enum C
  h = ""
  A = 1E+20
End Enum
