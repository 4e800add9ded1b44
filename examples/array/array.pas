{ The array module from Delphi (or Free Pascal in Delphi mode): the same
  four WGS 84 points as array.c. An array is passed as a pointer to its
  first element, @a[0]; on 32-bit Windows the functions are stdcall. }
program ArrayExample;

{$mode delphi}

uses SysUtils;

const
  OrvaneArray = 'ORVANE_array'; { ORVANE_array.dll, libORVANE_array.so }
  Wgs84 = 3;

function MTArray(Count: Integer; Latitude, Longitude, Easting, Northing: PDouble;
  StandardParallel, CentralMeridian: Double; Ellipsoid: Integer): Integer;
  stdcall; external OrvaneArray;
function MTinvArray(Count: Integer; Easting, Northing, Latitude, Longitude: PDouble;
  StandardParallel, CentralMeridian: Double; Ellipsoid: Integer): Integer;
  stdcall; external OrvaneArray;

var
  Lat: array[0..3] of Double = (31, 0, -45.5, 80);
  Lon: array[0..3] of Double = (121, 120, 100.25, 170);
  E, N, BackLat, BackLon: array[0..3] of Double;
  I: Integer;
  Fmt: TFormatSettings;
begin
  Fmt := DefaultFormatSettings;
  Fmt.DecimalSeparator := '.';
  if MTArray(4, @Lat[0], @Lon[0], @E[0], @N[0], 30, 120, Wgs84) <> 0 then Halt(1);
  for I := 0 to 3 do
    WriteLn(Format('%.4f %.4f', [E[I], N[I]], Fmt));
  if MTinvArray(4, @E[0], @N[0], @BackLat[0], @BackLon[0], 30, 120, Wgs84) <> 0 then Halt(1);
  for I := 0 to 3 do
    WriteLn(Format('%.10f %.10f', [BackLat[I], BackLon[I]], Fmt));
end.
