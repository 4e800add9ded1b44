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

{ And a point at a time, from the library itself (ORVANE.dll, libORVANE.so). }
procedure MT(Latitude, Longitude: Double; var Easting, Northing: Double;
  StandardParallel, CentralMeridian: Double; Ellipsoid: Integer);
  stdcall; external 'ORVANE';
procedure MTinv(Easting, Northing: Double; var Latitude, Longitude: Double;
  StandardParallel, CentralMeridian: Double; Ellipsoid: Integer);
  stdcall; external 'ORVANE';

var
  Lat: array[0..3] of Double = (31, 0, -45.5, 80);
  Lon: array[0..3] of Double = (121, 120, 100.25, 170);
  E, N, BackLat, BackLon: array[0..3] of Double;
  OneE, OneN, OneLat, OneLon: Double;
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
  { A point's single calls give what the arrays gave. }
  MT(Lat[0], Lon[0], OneE, OneN, 30, 120, Wgs84);
  MTinv(OneE, OneN, OneLat, OneLon, 30, 120, Wgs84);
  if (OneE <> E[0]) or (OneN <> N[0]) or (OneLat <> BackLat[0]) or (OneLon <> BackLon[0]) then
    Halt(2);
end.
