// Writes the page's orvane-wasm.js: the two WebAssembly modules as base64,
// so that the page needs no fetch (which a page from a local folder may
// not do).  node embed.mjs OUT.js ORVANE.wasm FILTER.wasm
import { readFileSync, writeFileSync } from 'node:fs';
const [out, orvane, filter] = process.argv.slice(2);
const b64 = (p) => readFileSync(p).toString('base64');
writeFileSync(out, '// Written by wasm/embed.mjs: orvane.wasm and orvane_filter.wasm.\n' +
  `var ORVANE_WASM = {\n  orvane: '${b64(orvane)}',\n  filter: '${b64(filter)}'\n};\n`);
