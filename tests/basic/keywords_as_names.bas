' A word the grammar asks for only in some places is a name elsewhere; after a dot or a bang,
' or in brackets, every word is a name.
Type Entry
    Text As String
    Base As Integer
    Compare As Double
End Type

Sub Main()
    Dim e As Entry
    e.Text = "t": e.Base = 2: e.Compare = 1.5
    Debug.Print e.Text; e.Base; e.Compare          ' expect: t 2  1.5
    Dim binary As Integer, explicit As Integer, database As String
    binary = 3: explicit = 4: database = "db"
    Debug.Print binary + explicit; database        ' expect:  7 db
    Dim c As New Collection
    c.Add 10, "End"
    c.Add 20, "Next"
    Debug.Print c!End + c!Next                     ' expect:  30
    Dim [Dim] As Integer
    [Dim] = 5
    Debug.Print [Dim] * 2                          ' expect:  10
    With e
        .Text = "w"
        Debug.Print .Text; .Base                   ' expect: w 2
    End With
    Debug.Print .5                                 ' expect:  0.5
End Sub
