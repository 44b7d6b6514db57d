' Filter keeps the elements holding a text; CVDate is CDate in a Variant; DateDiff is a Long.
Sub Main()
    Dim fruit, kept
    fruit = Array("apple", "Banana", "cherry")
    kept = Filter(fruit, "an")
    Debug.Print LBound(kept); UBound(kept); kept(0); TypeName(kept)   ' expect:  0  0 BananaString()
    Debug.Print Join(Filter(fruit, "an", False), ","); "|"; Join(Filter(fruit, "A", Compare:=vbTextCompare), ",")   ' expect: apple,cherry|apple,Banana
    Debug.Print UBound(Filter(fruit, "x")); Join(Filter(Split("1 2 12"), "1"), ",")   ' expect: -1 1,12
    Dim numbers(1 To 3) As Double
    numbers(1) = 1.5: numbers(2) = 2: numbers(3) = 15
    Debug.Print Join(Filter(numbers, "5"), ",")   ' expect: 1.5,15
    Debug.Print TypeName(CVDate("2024-01-15")); CVDate(45306) = #1/15/2024#; IsNull(CVDate(Null))   ' expect: DateTrueTrue
    Debug.Print TypeName(DateDiff("d", #1/1/2020#, #1/1/2021#)); DateDiff("d", #1/1/2020#, #1/1/2021#)   ' expect: Long 366
    On Error Resume Next
    Dim n
    n = DateDiff("s", #1/1/100#, #12/31/9999#)
    Debug.Print Err.Number   ' expect:  6
    Err.Clear
    n = Filter("abc", "a")
    Debug.Print Err.Number   ' expect:  13
    Err.Clear
    n = Filter(fruit, Null)
    Debug.Print Err.Number   ' expect:  94
    Err.Clear
    n = CVDate("no date")
    Debug.Print Err.Number   ' expect:  13
End Sub
