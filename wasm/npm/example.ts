// The package's types as a TypeScript user meets them (tsc --noEmit).
import { ELLIPSOIDS, mt, mtinv } from 'orvane';

const [easting, northing]: [number, number] = mt(31, 121, 30, 120, 'wgs84');
const [lat, lon]: [number, number] = mtinv(easting, northing, 30, 120, ELLIPSOIDS.wgs84);
const [e, n]: [Float64Array, Float64Array] = mt([31, 32], new Float32Array([121, 122]), 30);
const code: 1 | 2 | 3 = ELLIPSOIDS.iag1975;
console.log(lat + lon, e.length + n.length, code);
