// The package's example, as its README gives it; run from a folder where
// it is installed. Prints the results' bits.
import { mt, mtinv } from 'orvane';

const hex = (x) => {
  const v = new DataView(new ArrayBuffer(8));
  v.setFloat64(0, x);
  return v.getBigUint64(0).toString(16).padStart(16, '0');
};
const [easting, northing] = mt(31, 121, 30, 120, 'wgs84');
const [lat, lon] = mtinv(easting, northing, 30, 120, 'wgs84');
const [e, n] = mt([31, 45.5], Float32Array.from([121, -3.25]), 30, 120, 'WGS 84');
console.log([easting, northing, lat, lon, ...e, ...n].map(hex).join(' '));
