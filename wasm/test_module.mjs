// orvane.mjs under Node.js: on the three shared tables (the fixed cases,
// the random sample and the hostile calls, as orvane_print.wasm lists
// them), every output of the module -- called with numbers, and with
// Float64Arrays of a run of calls -- has the bits orvane_print.wasm
// prints (a NaN matching any NaN); and the ellipsoid codes other than
// 1, 2, 3 are refused. Run: ORVANE_WASM_DIR=build/ci/wasm node --test wasm/test_module.mjs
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
    const calls = print(table, 'inputs').map((line) => {
      const [i, inverse, code, ...a] = line.split(' ');
      return { i: Number(i), inverse: inverse === '1', code: Number(code), a: a.map(fromHex) };
    });
    const want = print(table);
    assert.equal(want.length, calls.length);
    // One call at a time, with numbers. Codes outside 1..3 are the C
    // library's Krassowsky 1940, which the module takes only as 1.
    const known = (c) => (c === 2 || c === 3 ? c : 1);
    const got = calls.map(({ i, inverse, code, a }) => {
      const [x, y] = (inverse ? mtinv : mt)(a[0], a[1], a[2], a[3], known(code));
      return `${i} ${toHex(x)} ${toHex(y)}`;
    });
    assert.deepEqual(got, want);
    // Runs of calls of one direction and code, as Float64Arrays.
    const batched = new Array(calls.length);
    for (const inverse of [false, true]) {
      for (const code of [1, 2, 3]) {
        const group = calls.filter((c) => c.inverse === inverse && known(c.code) === code);
        if (group.length === 0) continue;
        const column = (k) => Float64Array.from(group, (c) => c.a[k]);
        const [x, y] = (inverse ? mtinv : mt)(column(0), column(1), column(2), column(3), code);
        group.forEach((c, j) => { batched[c.i] = `${c.i} ${toHex(x[j])} ${toHex(y[j])}`; });
      }
    }
    assert.deepEqual(batched, want);
  });
}

test('ellipsoids: names in any case and the codes 1, 2, 3; nothing else', () => {
  assert.deepEqual(Object.keys(ELLIPSOIDS), ['krassowsky', 'iag1975', 'wgs84']);
  assert.deepEqual(mt(31, 121, 30, 120, 'WGS84'), mt(31, 121, 30, 120, 3));
  assert.deepEqual(mt(31, 121, 30, 120, 'Krassowsky'), mt(31, 121, 30, 120, 1));
  for (const bad of [0, 4, 84, 4326, -1, 2.5, 'mars', 'constructor', null]) {
    assert.throws(() => mt(31, 121, 30, 120, bad), RangeError, String(bad));
  }
  assert.throws(() => mt(new Float64Array(2), new Float64Array(3)), RangeError);
  assert.throws(() => mt('31', 121), TypeError);
});
