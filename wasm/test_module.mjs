// orvane.mjs under Node.js: on the three shared tables (the fixed cases,
// the random sample and the hostile calls, as orvane_print.wasm lists
// them), every output of the module -- called with numbers, and with
// Float64Arrays of a run of calls -- has the bits orvane_print.wasm
// prints (a NaN matching any NaN), for every call whose settings the
// module takes; the settings it refuses, as the command does; and the
// kinds of arrays it takes, with nothing converted silently. Run: ORVANE_WASM_DIR=build/ci/wasm node --test wasm/test_module.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const dir = process.env.ORVANE_WASM_DIR;
assert.ok(dir, 'ORVANE_WASM_DIR names the build tree of the wasm preset');
const { mt, mtinv, ELLIPSOIDS } = await import(path.join(path.resolve(dir), 'orvane.mjs'));
const runner = fileURLToPath(new URL('./run_wasi.mjs', import.meta.url));
const node = process.env.ORVANE_NODE || process.execPath;

// The print program's lines, through a file: a WASI program's writes to
// a pipe may be cut short.
function print(...args) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'orvane-wasm-'));
  const out = path.join(scratch, 'out.txt');
  const fd = openSync(out, 'w');
  try {
    execFileSync(node, [runner, path.join(dir, 'orvane_print.wasm'), ...args], {
      stdio: ['ignore', fd, 'inherit'],
    });
  } finally {
    closeSync(fd);
  }
  const lines = readFileSync(out, 'utf8').trim().split('\n');
  rmSync(scratch, { recursive: true });
  return lines;
}

const view = new DataView(new ArrayBuffer(8));
function fromHex(h) {
  view.setBigUint64(0, BigInt('0x' + h));
  return view.getFloat64(0);
}
function toHex(x) {
  if (Number.isNaN(x)) return 'nan';
  view.setFloat64(0, x);
  return view.getBigUint64(0).toString(16).padStart(16, '0');
}

for (const table of ['cases', 'sample', 'hostile']) {
  test(`${table}: the module's bits are the print program's`, () => {
    let calls = print(table, 'inputs').map((line) => {
      const [i, inverse, code, ...a] = line.split(' ');
      return { i: Number(i), inverse: inverse === '1', code: Number(code), a: a.map(fromHex) };
    });
    const all = print(table);
    assert.equal(all.length, calls.length);
    // (the calls whose settings the module takes; the rest are refused,
    // below)
    const taken = (c) => Math.abs(c.a[2]) <= 90 && Number.isFinite(c.a[3]);
    const want = all.filter((line, i) => taken(calls[i]));
    calls = calls.filter(taken);
    // One call at a time, with numbers. Codes outside 1..3 are the C
    // library's Krassowsky 1940, which the module takes only as 1.
    const known = (c) => (c === 2 || c === 3 ? c : 1);
    const got = calls.map(({ i, inverse, code, a }) => {
      const [x, y] = (inverse ? mtinv : mt)(a[0], a[1], a[2], a[3], known(code));
      return `${i} ${toHex(x)} ${toHex(y)}`;
    });
    assert.deepEqual(got, want);
    // Runs of calls of one direction and code, as Float64Arrays.
    const batched = [];
    for (const inverse of [false, true]) {
      for (const code of [1, 2, 3]) {
        const group = calls.filter((c) => c.inverse === inverse && known(c.code) === code);
        if (group.length === 0) continue;
        const column = (k) => Float64Array.from(group, (c) => c.a[k]);
        const [x, y] = (inverse ? mtinv : mt)(column(0), column(1), column(2), column(3), code);
        group.forEach((c, j) => { batched.push([c.i, `${c.i} ${toHex(x[j])} ${toHex(y[j])}`]); });
      }
    }
    assert.deepEqual(batched.sort((p, q) => p[0] - q[0]).map((p) => p[1]), want);
  });
}

test("ellipsoids: the command's names in any case, the page's labels, the codes 1, 2, 3; nothing else", () => {
  assert.deepEqual(Object.keys(ELLIPSOIDS), ['krassowsky', 'iag1975', 'wgs84']);
  for (const [names, code] of [[['WGS84', 'wgs 84', 'WGS 84', '3'], 3], [['IAG1975', 'IAG 1975', '2'], 2],
    [['Krassowsky', 'Krassowsky 1940', '1'], 1]]) {
    for (const name of names) assert.deepEqual(mt(31, 121, 30, 120, name), mt(31, 121, 30, 120, code), name);
  }
  assert.notDeepEqual(mt(31, 121, 30, 120, 2), mt(31, 121, 30, 120, 3));
  for (const bad of [0, 4, 84, 4326, -1, 2.5, 'mars', 'constructor', null]) {
    assert.throws(() => mt(31, 121, 30, 120, bad), RangeError, String(bad));
  }
  assert.throws(() => mt(new Float64Array(2), new Float64Array(3)), RangeError);
  assert.throws(() => mt('31', 121), TypeError);
});

test('settings: the standard parallel in -90..90 and the central meridian finite, as the command checks them', () => {
  for (const sp of [90.5, -91, NaN, Infinity, 1e300]) {
    assert.throws(() => mt(31, 121, sp, 120), RangeError, String(sp));
    assert.throws(() => mtinv(0, 0, new Float64Array([0, sp]), 120), /standardParallel\[1\]/, String(sp));
  }
  for (const cm of [NaN, Infinity, -Infinity]) assert.throws(() => mt(31, 121, 30, cm), RangeError, String(cm));
  // +-90 is in the domain (a tiny negative scale, which MTinv undoes).
  assert.ok(mt(31, 121, 90, 120)[1] < 0);
});

test('inputs: arrays of numbers and typed arrays, widened exactly; anything else refused', () => {
  const lat = [31, 32.5, -45.25], lon = [121, 122, -60];
  const want = mt(Float64Array.from(lat), Float64Array.from(lon), 30, 120);
  assert.deepEqual(mt(lat, lon, 30, 120), want);
  assert.deepEqual(mt(Float32Array.from(lat), Int32Array.from([121, 122, -60]), [30, 30, 30], 120), want);
  // A Float32Array's values are its floats, exactly (0.1f is not 0.1).
  const f = Float32Array.from([0.1]);
  assert.deepEqual(mt(f, 0)[0], mt(Float64Array.from(f), 0)[0]);
  assert.notDeepEqual(mt(f, 0)[1], mt([0.1], 0)[1]);
  for (const bad of [['31', 32], [31, null], [31, undefined], [31, , 33]]) {
    assert.throws(() => mt(bad, [1, 2, 3]), TypeError, String(bad));
  }
  assert.throws(() => mt(new BigInt64Array(1), 0), TypeError);
  assert.throws(() => mt(31, new DataView(new ArrayBuffer(8))), TypeError);
  assert.throws(() => mt([1, 2], new Float32Array(3)), RangeError);
});
