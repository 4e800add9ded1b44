// orvane.mjs's time a point under Node.js, on bench/call_host.c's points
// (2^18 WGS 84 points from its linear congruential sequence, |latitude|
// <= 80, standard parallel 30, central meridian 120), best of 9: over
// Float64Arrays of all of them (the batch kernels, simd128's two lanes),
// and a call with numbers per point.
//   node bench/wasm.mjs ORVANE_MJS    prints "MT_array MTinv_array MT_call MTinv_call" (ns)
const { mt, mtinv } = await import(process.argv[2]);
const n = 1 << 18;
const a = new Float64Array(n), b = new Float64Array(n);
let s = 20261220n;
const step = () => {
  s = (s * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
  return Number(s >> 11n) * 2 ** -53;
};
for (let i = 0; i < n; i++) {
  a[i] = -80 + 160 * step();
  b[i] = -60 + 300 * step();
}
const [e, no] = mt(a, b, 30, 120, 3);
const best = (f) => {
  let t = Infinity;
  for (let k = 0; k < 9; k++) {
    const t0 = performance.now();
    f();
    t = Math.min(t, performance.now() - t0);
  }
  return (t * 1e6) / n;
};
const out = [
  best(() => mt(a, b, 30, 120, 3)),
  best(() => mtinv(e, no, 30, 120, 3)),
  best(() => { for (let i = 0; i < n; i++) mt(a[i], b[i], 30, 120, 3); }),
  best(() => { for (let i = 0; i < n; i++) mtinv(e[i], no[i], 30, 120, 3); }),
];
console.log(out.map((x) => x.toFixed(1)).join(' '));
