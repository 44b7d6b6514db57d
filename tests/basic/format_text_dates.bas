' Format reads a date or time held in a String as that date; other text keeps its form.
Sub Main()
    Debug.Print Format("2024-01-15", "dd.mm.yyyy"); " "; Format("1/15/2024", "yyyy-mm-dd")    ' expect: 15.01.2024 2024-01-15
    Debug.Print Format("15 Jan 2024", "mmmm d, yyyy"); " "; Format("January 15, 2024", "ddd dd/mm")  ' expect: January 15, 2024 Mon 15/01
    Debug.Print Format("14:30", "hh:nn AM/PM"); " "; Format("3:05:09 PM", "h:n:s")          ' expect: 02:30 PM 15:5:9
    Debug.Print Format("2024-01-15 14:30:05", "dd/mm/yy hh:nn:ss")                          ' expect: 15/01/24 14:30:05
    Debug.Print Format("2024-01-15", "Long Date"); " "; Format("2024-01-15", "Short Date")  ' expect: Monday, January 15, 2024 1/15/2024
    ' A numeric pattern shows the serial number, of a text date as of a Date.
    Debug.Print Format("2024-01-15", "0.00"); " "; Format(#1/15/2024#, "#,##0"); " "; Format(#1/15/2024 14:30#, "General Number")  ' expect: 45306.00 45,306 45306.6041666667
    ' No pattern, a text pattern, or text that is no date: unchanged as before.
    Debug.Print Format("2024-01-15"); " "; Format("2024-01-15", ">"); " "; Format("2024-13-45", "dd.mm.yyyy"); " "; Format("n/a", "dd")  ' expect: 2024-01-15 2024-01-15 2024-13-45 n/a
End Sub
