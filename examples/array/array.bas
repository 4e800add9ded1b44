' The array module from VBA (Excel, Access; 64-bit Office and 32-bit):
' a range of latitudes and longitudes converted in one call. An array is
' passed by reference to its first element, lat(1); the functions are
' __stdcall, as Declare expects. Put ORVANE_array.dll of Office's bitness
' beside the workbook or on the PATH.
Private Declare PtrSafe Function MTArray Lib "ORVANE_array.dll" ( _
    ByVal count As Long, latitude As Double, longitude As Double, _
    easting As Double, northing As Double, ByVal standardParallel As Double, _
    ByVal centralMeridian As Double, ByVal ellipsoid As Long) As Long
Private Declare PtrSafe Function MTinvArray Lib "ORVANE_array.dll" ( _
    ByVal count As Long, easting As Double, northing As Double, _
    latitude As Double, longitude As Double, ByVal standardParallel As Double, _
    ByVal centralMeridian As Double, ByVal ellipsoid As Long) As Long

' Columns A and B (latitude, longitude) of rows 2 .. n + 1 to columns C and D.
Sub ProjectColumns()
    Dim n As Long, i As Long
    n = ActiveSheet.Cells(ActiveSheet.Rows.Count, 1).End(xlUp).Row - 1
    If n < 1 Then Exit Sub
    Dim lat() As Double, lon() As Double, e() As Double, nn() As Double
    ReDim lat(1 To n): ReDim lon(1 To n): ReDim e(1 To n): ReDim nn(1 To n)
    For i = 1 To n
        lat(i) = ActiveSheet.Cells(i + 1, 1).Value
        lon(i) = ActiveSheet.Cells(i + 1, 2).Value
    Next i
    If MTArray(n, lat(1), lon(1), e(1), nn(1), 30, 120, 3) <> 0 Then
        MsgBox "MTArray refused the arrays": Exit Sub
    End If
    For i = 1 To n
        ActiveSheet.Cells(i + 1, 3).Value = e(i)
        ActiveSheet.Cells(i + 1, 4).Value = nn(i)
    Next i
End Sub
