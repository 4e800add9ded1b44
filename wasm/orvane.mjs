// ORVANE in JavaScript: MT and MTinv from the library's WebAssembly build
// (orvane.wasm, beside this file), with the same bits as the C library on
// every platform. In Node.js and in browsers alike:
//
//   import { mt, mtinv } from './orvane.mjs';
//   const [easting, northing] = mt(31, 121, 30, 120, 'wgs84');
//   const [lat, lon] = mtinv(easting, northing, 30, 120, 'wgs84');
//
// Each of the four coordinates and parameters is a number, an array of
// numbers or a typed array of numbers (Float64Array, Float32Array, the
// integer ones; arrays all of one length); the results are numbers when
// every argument is a number, Float64Arrays otherwise. An array element
// that is not a number (a string, null, undefined) is a TypeError: nothing
// is converted silently. Angles are decimal degrees, plane coordinates
// metres. The settings are checked as the orvane command checks them:
// the standard parallel in -90..90, the central meridian finite, and the
// ellipsoid a name ('krassowsky', 'iag1975', 'wgs84', in any case, or the
// page's 'Krassowsky 1940', 'IAG 1975', 'WGS 84') or the code 1, 2 or 3;
// anything else is a RangeError.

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

// The names the command takes, and the page's labels.
const NAMES = Object.freeze({
  krassowsky: 1, 'krassowsky 1940': 1, 1: 1,
  iag1975: 2, 'iag 1975': 2, 2: 2,
  wgs84: 3, 'wgs 84': 3, 3: 3,
});

function code(ellipsoid) {
  if (typeof ellipsoid === 'string') {
    const name = ellipsoid.toLowerCase();
    if (Object.hasOwn(NAMES, name)) return NAMES[name];
    throw new RangeError(`unknown ellipsoid '${ellipsoid}': the names are krassowsky, iag1975 and wgs84 (or the codes 1, 2, 3)`);
  }
  if (ellipsoid === 1 || ellipsoid === 2 || ellipsoid === 3) return ellipsoid;
  // The C library reads every other code as Krassowsky 1940: an EPSG code
  // (4326) would silently mean the wrong ellipsoid.
  throw new RangeError(`unknown ellipsoid ${String(ellipsoid)}: the codes are 1 (krassowsky), 2 (iag1975) and 3 (wgs84)`);
}

// An argument as a number or a Float64Array: typed arrays of numbers
// widened (exactly), arrays of numbers taken element by element.
function column(a, name) {
  if (typeof a === 'number' || a instanceof Float64Array) return a;
  if (ArrayBuffer.isView(a) && !(a instanceof DataView) && !(a instanceof BigInt64Array) && !(a instanceof BigUint64Array)) {
    return Float64Array.from(a);
  }
  if (Array.isArray(a)) {
    const out = new Float64Array(a.length);
    for (let i = 0; i < a.length; i++) {
      if (typeof a[i] !== 'number') {
        throw new TypeError(`${name}[${i}] is ${a[i] === null ? 'null' : typeof a[i]}, not a number`);
      }
      out[i] = a[i];
    }
    return out;
  }
  throw new TypeError(`${name} must be a number, an array of numbers or a typed array`);
}

// The command's checks of its settings, on every value given.
function check(a, name, ok, what) {
  const bad = typeof a === 'number' ? (ok(a) ? -1 : 0) : a.findIndex((x) => !ok(x));
  if (bad >= 0) {
    const value = typeof a === 'number' ? a : a[bad];
    throw new RangeError(`${typeof a === 'number' ? name : `${name}[${bad}]`} is ${value}: ${what}`);
  }
}

function apply(run, names, given, ellipsoid) {
  const c = code(ellipsoid);
  if (given.every((a) => typeof a === 'number')) {
    // One point: straight through the module's buffers, nothing allocated
    // but the pair returned.
    check(given[2], names[2], (x) => Math.abs(x) <= 90, 'a standard parallel is -90 to 90 degrees');
    check(given[3], names[3], Number.isFinite, 'a central meridian is a finite number of degrees');
    const b = buffers();
    for (let k = 0; k < 4; k++) b[k][0] = given[k];
    run(1, c);
    return [b[4][0], b[5][0]];
  }
  const args = given.map((a, i) => column(a, names[i]));
  check(args[2], names[2], (x) => Math.abs(x) <= 90, 'a standard parallel is -90 to 90 degrees');
  check(args[3], names[3], Number.isFinite, 'a central meridian is a finite number of degrees');
  let length = -1;
  args.forEach((a, i) => {
    if (typeof a !== 'number') {
      if (length >= 0 && a.length !== length) {
        throw new RangeError(`${names[i]}: arrays of one length expected (${a.length} and ${length})`);
      }
      length = a.length;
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
