-- The orvane extension's promises, one block each. Values that must be
-- bit-identical are compared through float8send; the numbers themselves
-- are checked against the exact evaluation by check.py.
CREATE EXTENSION orvane;
\pset null '(null)'

-- Every function is immutable, strict and parallel safe (indexes on
-- expressions, parallel scans).
SELECT p.proname, pg_get_function_identity_arguments(p.oid) AS arguments, p.provolatile, p.proisstrict, p.proparallel
  FROM pg_proc p JOIN pg_depend d ON d.objid = p.oid
       JOIN pg_extension e ON d.refobjid = e.oid AND e.extname = 'orvane'
 ORDER BY 1, 2;

-- The defaults: standard parallel 0, central meridian 0, WGS 84, as the
-- command's; a name in any case, or the code as text or an integer.
SELECT float8send((orvane_mt(45, 10)).easting) = float8send((orvane_mt(45, 10, 0, 0, 3)).easting) AS defaults,
       float8send(orvane_mt_northing(45, 10, 0, 0, 'WGS84')) = float8send(orvane_mt_northing(45, 10, 0, 0, '3')) AS by_name,
       float8send(orvane_mt_northing(45, 10, 0, 0, 'Krassowsky')) = float8send(orvane_mt_northing(45, 10, 0, 0, 1)) AS krassowsky,
       float8send(orvane_mt_northing(45, 10, 0, 0, 'iag1975')) = float8send(orvane_mt_northing(45, 10, 0, 0, 2)) AS iag1975,
       float8send(orvane_mt_northing(45, 10, 0, 0, 'iag1975')) <> float8send(orvane_mt_northing(45, 10, 0, 0, 'wgs84')) AS ellipsoids_differ;

-- The composite as a row, and its columns.
SELECT * FROM orvane_mt(0, 0);
SELECT (orvane_mtinv(0, 0)).longitude;

-- Bad settings: an ERROR with SQLSTATE 22023, before anything is
-- converted.
\set VERBOSITY default
SELECT orvane_mt(45, 10, 0, 0, 'grs80');
\echo :LAST_ERROR_SQLSTATE
SELECT orvane_mt(45, 10, 0, 0, 4);
\echo :LAST_ERROR_SQLSTATE
SELECT orvane_mt(45, 10, 0, 0, '');
SELECT orvane_mtinv_latitude(0, 0, 0, 0, 0);
SELECT orvane_mt(45, 10, 90.5);
\echo :LAST_ERROR_SQLSTATE
SELECT orvane_mt_easting(45, 10, -91);
SELECT orvane_mtinv(0, 0, 'NaN');
SELECT orvane_mt(45, 10, 'Infinity');
SELECT orvane_mt(45, 10, 0, 'NaN');
\echo :LAST_ERROR_SQLSTATE
SELECT orvane_mtinv_longitude(0, 0, 0, '-Infinity');
SELECT orvane_mt(ARRAY[1.0], ARRAY[2.0], 100);
-- (a bad setting is refused even with no point to convert)
SELECT orvane_mt('{}'::float8[], '{}'::float8[], 0, 0, 'x');

-- A standard parallel of +-90 is in the domain (the scale is tiny and
-- negative, and MTinv undoes it).
SELECT orvane_mt_northing(45, 10, 90) < 0 AS north, orvane_mt_northing(45, 10, -90) < 0 AS south;

-- NULL in any argument: NULL out.
SELECT orvane_mt(NULL, 10) IS NULL AS a, orvane_mt_easting(45, NULL) IS NULL AS b,
       orvane_mtinv(0, 0, NULL) IS NULL AS c, orvane_mtinv_latitude(0, 0, 0, NULL) IS NULL AS d,
       orvane_mt_northing(45, 10, 0, 0, NULL::text) IS NULL AS e, orvane_mt(NULL::float8[], ARRAY[1.0]) IS NULL AS f;

-- NaN in, NaN out where it flows; the easting never depends on the
-- latitude; the poles give the infinities and back.
SELECT * FROM orvane_mt('NaN', 10);
SELECT * FROM orvane_mt(45, 'NaN');
SELECT * FROM orvane_mtinv('NaN', 1000);
SELECT orvane_mt_northing(90, 10) AS north_pole, orvane_mt_northing(-90, 10) AS south_pole,
       orvane_mt_northing(90.5, 10) AS beyond;
SELECT orvane_mtinv_latitude(0, 'Infinity') AS from_plus_infinity;

-- Arrays: 0, 1 and many elements, any shape the two share, NULL where
-- either input is.
SELECT * FROM orvane_mt('{}'::float8[], '{}'::float8[]);
SELECT array_length(easting, 1), float8send(easting[1]) = float8send((orvane_mt(45, 10)).easting) AS same
  FROM orvane_mt(ARRAY[45.0], ARRAY[10.0]);
SELECT easting IS NOT NULL AS easting, northing[2] IS NULL AS second_null, northing[3] IS NULL AS third_null,
       array_dims(northing), float8send(northing[4]) = float8send(orvane_mt_northing(5, 6)) AS fourth
  FROM orvane_mt(ARRAY[1, NULL, 3, 5]::float8[], ARRAY[2, 4, NULL, 6]::float8[]);
SELECT array_dims(latitude), array_dims(longitude),
       float8send(latitude[0][2]) = float8send(orvane_mtinv_latitude(3e5, 4e6)) AS element,
       float8send(longitude[1][1]) = float8send(orvane_mtinv_longitude(5e5, 6e6)) AS other
  FROM orvane_mtinv('[0:1][1:2]={{1e5,3e5},{5e5,7e5}}'::float8[], '[0:1][1:2]={{2e6,4e6},{6e6,8e6}}'::float8[]);
SELECT * FROM orvane_mt(ARRAY[1.0, 2.0], ARRAY[1.0]);
\echo :LAST_ERROR_SQLSTATE
SELECT * FROM orvane_mt('{{1,2}}'::float8[], '{1,2}'::float8[]);
SELECT * FROM orvane_mt('[2:3]={1,2}'::float8[], '{1,2}'::float8[]);
