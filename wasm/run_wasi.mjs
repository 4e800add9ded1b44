// Runs a WASI command (the module's print program) under Node.js:
//   node run_wasi.mjs PROGRAM.wasm [ARGS...]
// Its standard output is opened anew from /dev/stdout where that is a
// pipe or a file: Node's own may be non-blocking, and a WASI write to a
// full pipe would then be cut short. (A caller that hands it a socket
// gets Node's own; the tests give it a file.)
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { openSync } from 'node:fs';
import { argv, execArgv, execPath, versions } from 'node:process';

// Node.js before 20 (Debian 12's own is 18) has WASI only behind a flag:
// run again with it.
const flag = '--experimental-wasi-unstable-preview1';
if (Number(versions.node.split('.')[0]) < 20 && !execArgv.includes(flag)) {
  const child = spawnSync(execPath, [flag, ...execArgv, ...argv.slice(1)], { stdio: 'inherit' });
  process.exit(child.status ?? 1);
}
// WASI's "experimental" notice, which Node.js 18 gives as the module loads.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');

let stdout = 1;
try {
  stdout = openSync('/dev/stdout', 'w');
} catch {
  // not a pipe or a file: Node's own
}
const wasi = new WASI({ version: 'preview1', args: argv.slice(2), env: {}, returnOnExit: true, stdout });
const module = await WebAssembly.compile(await readFile(argv[2]));
// The import object spelt out: getImportObject() came with Node.js 19.8,
// and Debian 12's 18 has only wasiImport.
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
