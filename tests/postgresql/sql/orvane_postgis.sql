-- PostGIS geometries in and out: the plain functions' bits, points and
-- multipoints, Z and M kept, geographic SRIDs in, the caller's SRID out.
CREATE EXTENSION postgis;
CREATE EXTENSION orvane_postgis;
\pset null '(null)'
\set SHOW_CONTEXT never

-- A point's X is the longitude, Y the latitude; the result has the
-- plain function's bits and the SRID given (0 by default).
SELECT float8send(ST_X(g)) = float8send(p.easting) AS easting, float8send(ST_Y(g)) = float8send(p.northing) AS northing,
       ST_SRID(g) AS srid, ST_SRID(orvane_mt(ST_SetSRID(ST_MakePoint(10, 45), 4326), 30, 120, 'wgs84', 3395)) AS given
  FROM orvane_mt(ST_SetSRID(ST_MakePoint(10, 45), 4326), 30, 120) AS g, orvane_mt(45, 10, 30, 120) AS p;
SELECT float8send(ST_X(g)) = float8send(p.longitude) AS longitude, float8send(ST_Y(g)) = float8send(p.latitude) AS latitude,
       ST_SRID(g) AS srid
  FROM orvane_mtinv(ST_SetSRID(ST_MakePoint(1e6, 5e6), 3395), 30, 120, 2, 4326) AS g,
       orvane_mtinv(1e6, 5e6, 30, 120, 2) AS p;

-- Any geographic SRID (4284: Pulkovo 1942, on Krassowsky's ellipsoid).
SELECT ST_AsText(orvane_mt(ST_SetSRID(ST_MakePoint(0, 0), 4284), 0, 0, 'krassowsky'));

-- Multipoints in order, Z and M through, an empty point stays empty.
SELECT ST_GeometryType(m) AS kind, ST_NumGeometries(m) AS points,
       float8send(ST_X(ST_GeometryN(m, 2))) = float8send(orvane_mt_easting(3, 4)) AS second,
       ST_Z(ST_GeometryN(m, 2)) AS z
  FROM orvane_mt(ST_SetSRID('MULTIPOINT Z ((2 1 10), (4 3 20), (6 5 30))'::geometry, 4326)) AS m;
SELECT ST_AsText(orvane_mt(ST_SetSRID('POINT ZM (0 0 7 8)'::geometry, 4326))) AS zm,
       ST_AsText(orvane_mt(ST_SetSRID('POINT M (0 0 8)'::geometry, 4326))) AS m,
       ST_AsText(orvane_mt(ST_SetSRID('POINT EMPTY'::geometry, 4326))) AS empty;
SELECT ST_GeometryType(orvane_mt(ST_SetSRID('MULTIPOINT ((2 1))'::geometry, 4326))) AS one_point;

-- Arrays of points, NULL kept.
SELECT array_length(a, 1) AS length, a[2] IS NULL AS second_null,
       float8send(ST_Y(a[3])) = float8send(orvane_mt_northing(5, 6)) AS third
  FROM orvane_mt(ARRAY[ST_SetSRID(ST_MakePoint(2, 1), 4326), NULL, ST_SetSRID(ST_MakePoint(6, 5), 4326)]) AS a;
SELECT orvane_mt('{}'::geometry[]) AS empty;

-- Refused: other kinds, other SRIDs (0 too: say which it is), geographic
-- coordinates given to the inverse, bad settings.
SELECT orvane_mt(ST_SetSRID('LINESTRING (0 0, 1 1)'::geometry, 4326));
\echo :LAST_ERROR_SQLSTATE
SELECT orvane_mt(ST_MakePoint(10, 45));
\echo :LAST_ERROR_SQLSTATE
SELECT orvane_mt(ST_SetSRID(ST_MakePoint(1e6, 5e6), 3395));
SELECT orvane_mtinv(ST_SetSRID(ST_MakePoint(10, 45), 4326));
SELECT orvane_mt(ST_SetSRID(ST_MakePoint(10, 45), 4326), 95);
\echo :LAST_ERROR_SQLSTATE
SELECT orvane_mt(ST_SetSRID('POINT EMPTY'::geometry, 4326), 0, 0, 'grs80');
