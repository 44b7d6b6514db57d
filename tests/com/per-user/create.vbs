' A client of the user who registered the server per user.
Set root = CreateObject("ZuvezaVovozev.RedovoDedediravo")
WScript.Echo "created " & root.CalcPrograms.Count
