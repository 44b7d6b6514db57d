Const K = "" Like "["
Sub Main()
  Debug.Print "" Like "["
End Sub
