// ORVANE in JavaScript: MT and MTinv from the library's WebAssembly build
// (orvane.wasm, beside this file), with the same bits as the C library on
// every platform. In Node.js and in browsers alike:
//
//   import { mt, mtinv } from './orvane.mjs';
//   const [easting, northing] = mt(31, 121, 30, 120, 'wgs84');
//   const [lat, lon] = mtinv(easting, northing, 30, 120, 'wgs84');
//
// Each of the four coordinates and parameters is a number or a
// Float64Array (arrays all of one length); the results are numbers when
// every argument is a number, Float64Arrays otherwise. Angles are decimal
// degrees, plane coordinates metres. The ellipsoid is a name
// ('krassowsky', 'iag1975', 'wgs84', any case) or the code 1, 2 or 3; any
// other value is a RangeError.

/** The ellipsoid names and their codes. */
export const ELLIPSOIDS = Object.freeze({ krassowsky: 1, iag1975: 2, wgs84: 3 });

const url = new URL('./orvane.wasm', import.meta.url);

async function bytes() {
  if (url.protocol === 'file:' && typeof process !== 'undefined' && process.versions?.node) {
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`orvane: cannot load ${url}: ${response.status}`);
  return response.arrayBuffer();
}

const { instance } = await WebAssembly.instantiate(await bytes(), {});
const wasm = instance.exports;
if (wasm._initialize) wasm._initialize();
const runSize = wasm.orvane_run_size();

// The module's six buffers, as views of its memory (made again if the
// memory grows, which this module never asks for).
let views = null;
function buffers() {
  if (!views || views[0].buffer !== wasm.memory.buffer) {
    views = [0, 1, 2, 3, 4, 5].map((k) => new Float64Array(wasm.memory.buffer, wasm.orvane_buffer(k), runSize));
  }
  return views;
}

function code(ellipsoid) {
  if (typeof ellipsoid === 'string') {
    const name = ellipsoid.toLowerCase();
    if (Object.hasOwn(ELLIPSOIDS, name)) return ELLIPSOIDS[name];
    throw new RangeError(`unknown ellipsoid '${ellipsoid}': the names are krassowsky, iag1975 and wgs84 (or the codes 1, 2, 3)`);
  }
  if (ellipsoid === 1 || ellipsoid === 2 || ellipsoid === 3) return ellipsoid;
  // The C library reads every other code as Krassowsky 1940: an EPSG code
  // (4326) would silently mean the wrong ellipsoid.
  throw new RangeError(`unknown ellipsoid ${String(ellipsoid)}: the codes are 1 (krassowsky), 2 (iag1975) and 3 (wgs84)`);
}

function apply(run, names, args, ellipsoid) {
  const c = code(ellipsoid);
  let length = -1;
  args.forEach((a, i) => {
    if (a instanceof Float64Array) {
      if (length >= 0 && a.length !== length) {
        throw new RangeError(`${names[i]}: Float64Arrays of one length expected (${a.length} and ${length})`);
      }
      length = a.length;
    } else if (typeof a !== 'number') {
      throw new TypeError(`${names[i]} must be a number or a Float64Array`);
    }
  });
  const scalar = length < 0;
  const n = scalar ? 1 : length;
  const first = new Float64Array(n), second = new Float64Array(n);
  const b = buffers();
  for (let start = 0; start < n; start += runSize) {
    const m = Math.min(runSize, n - start);
    args.forEach((a, k) => {
      if (typeof a === 'number') b[k].fill(a, 0, m);
      else b[k].set(a.subarray(start, start + m));
    });
    run(m, c);
    first.set(b[4].subarray(0, m), start);
    second.set(b[5].subarray(0, m), start);
  }
  return scalar ? [first[0], second[0]] : [first, second];
}

/**
 * Latitude and longitude (degrees) to easting and northing (metres): MT.
 * The longitude difference is not reduced; latitude +-90 gives northing
 * +-Infinity.
 */
export function mt(latitude, longitude, standardParallel = 0, centralMeridian = 0, ellipsoid = 'wgs84') {
  return apply(wasm.orvane_mt_run, ['latitude', 'longitude', 'standardParallel', 'centralMeridian'],
    [latitude, longitude, standardParallel, centralMeridian], ellipsoid);
}

/** Easting and northing (metres) to latitude and longitude (degrees): MTinv. */
export function mtinv(easting, northing, standardParallel = 0, centralMeridian = 0, ellipsoid = 'wgs84') {
  return apply(wasm.orvane_mtinv_run, ['easting', 'northing', 'standardParallel', 'centralMeridian'],
    [easting, northing, standardParallel, centralMeridian], ellipsoid);
}
