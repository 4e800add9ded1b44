// The types of orvane.mjs: MT and MTinv of the ORVANE library.

/** A coordinate or setting: one number, or one per point. */
export type Values =
  | number
  | readonly number[]
  | Float64Array
  | Float32Array
  | Int8Array
  | Uint8Array
  | Uint8ClampedArray
  | Int16Array
  | Uint16Array
  | Int32Array
  | Uint32Array;

/**
 * An ellipsoid: the orvane command's names in any case ('krassowsky',
 * 'iag1975', 'wgs84', or '1'..'3'), the page's labels ('Krassowsky 1940',
 * 'IAG 1975', 'WGS 84'), or the code 1, 2 or 3. Anything else is a
 * RangeError.
 */
export type Ellipsoid = 1 | 2 | 3 | string;

/** The ellipsoid names and their codes. */
export const ELLIPSOIDS: Readonly<{ krassowsky: 1; iag1975: 2; wgs84: 3 }>;

/**
 * Latitude and longitude (degrees) to [easting, northing] (metres): MT.
 * Numbers in, numbers out; any array in, Float64Arrays out (all arrays of
 * one length). The standard parallel must be in -90..90 and the central
 * meridian finite (RangeError); an array element that is not a number is
 * a TypeError.
 */
export function mt(
  latitude: number,
  longitude: number,
  standardParallel?: number,
  centralMeridian?: number,
  ellipsoid?: Ellipsoid
): [easting: number, northing: number];
export function mt(
  latitude: Values,
  longitude: Values,
  standardParallel?: Values,
  centralMeridian?: Values,
  ellipsoid?: Ellipsoid
): [easting: Float64Array, northing: Float64Array];

/** Easting and northing (metres) to [latitude, longitude] (degrees): MTinv. */
export function mtinv(
  easting: number,
  northing: number,
  standardParallel?: number,
  centralMeridian?: number,
  ellipsoid?: Ellipsoid
): [latitude: number, longitude: number];
export function mtinv(
  easting: Values,
  northing: Values,
  standardParallel?: Values,
  centralMeridian?: Values,
  ellipsoid?: Ellipsoid
): [latitude: Float64Array, longitude: Float64Array];
