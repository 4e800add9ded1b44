// The page: the orvane command's line filter (orvane_filter.wasm, the same
// code as the command, so the same rules and bytes) run in a Web Worker
// over pasted text or a dropped file, and the converted points drawn in
// the plane with MT (orvane.wasm). Classic scripts and the WebAssembly
// embedded in orvane-wasm.js, so that the page works offline from a
// local folder as well as from any static server.
'use strict';

function bytesOf(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// ---- the worker: the filter over the input, a piece at a time ----------

function workerMain() {
  let filter = null;
  const decoder = new TextDecoder();
  self.onmessage = (event) => convert(event.data).catch((e) =>
    self.postMessage({ failed: String((e && e.message) || e) }));
  // (A worker runs one conversion: the page starts a new one for each.)
  async function convert({ wasm, settings: s, text, file }) {
    if (!filter) {
      const { instance } = await WebAssembly.instantiate(wasm, {});
      filter = instance.exports;
      if (filter._initialize) filter._initialize();
    }
    const memory = () => filter.memory.buffer;
    filter.orvane_filter_begin(s.inverse, s.sp, s.cm, s.ellipsoid, -1, s.exact, s.delimiter,
      s.fromCsv, s.header, s.append, s.decimalComma, s.columns[0], s.columns[1]);
    const size = filter.orvane_filter_input_size();
    const parts = [];
    const take = () => {
      const n = filter.orvane_filter_text_size(0);
      if (n > 0) parts.push(new Uint8Array(memory(), filter.orvane_filter_text(0), n).slice());
      const m = filter.orvane_filter_text_size(1);
      const messages = m > 0 ? decoder.decode(new Uint8Array(memory(), filter.orvane_filter_text(1), m)) : '';
      filter.orvane_filter_clear();
      return messages;
    };
    let messages = '';
    const feed = (chunk) => {
      for (let i = 0; i < chunk.length; i += size) {
        const piece = chunk.subarray(i, i + size);
        new Uint8Array(memory(), filter.orvane_filter_input(), piece.length).set(piece);
        filter.orvane_filter_feed(piece.length);
        messages += take();
      }
    };
    const input = file || new Blob([text]);
    const step = 1 << 20;
    for (let start = 0; start < input.size; start += step) {
      feed(new Uint8Array(await input.slice(start, start + step).arrayBuffer()));
      self.postMessage({ progress: Math.min(1, (start + step) / input.size) });
    }
    const status = filter.orvane_filter_end();
    messages += take();
    const count = filter.orvane_filter_point_count();
    const points = [0, 1].map((k) =>
      new Float64Array(memory(), filter.orvane_filter_point_values(k), count).slice());
    const bad = new Uint8Array(memory(), filter.orvane_filter_bad_lines(),
      filter.orvane_filter_bad_line_limit() + 1).slice();
    self.postMessage({ done: true, status, parts, messages, points, bad,
      converted: filter.orvane_filter_points() });
  }
}

// One worker a conversion: a new one stops the one before, whose filter
// would otherwise be restarted under it while it awaits its next piece.
const workerUrl = URL.createObjectURL(
  new Blob([`(${workerMain.toString()})()`], { type: 'text/javascript' }));
let worker = null;
const filterWasm = bytesOf(ORVANE_WASM.filter);

// ---- MT in this thread, for the picture ---------------------------------

const orvane = (() => {
  const module = new WebAssembly.Module(bytesOf(ORVANE_WASM.orvane));
  const exports = new WebAssembly.Instance(module, {}).exports;
  if (exports._initialize) exports._initialize();
  const size = exports.orvane_run_size();
  const view = (k) => new Float64Array(exports.memory.buffer, exports.orvane_buffer(k), size);
  // MT over arrays of latitudes and longitudes: [eastings, northings].
  return function mt(lat, lon, sp, cm, code) {
    const n = lat.length, e = new Float64Array(n), no = new Float64Array(n);
    for (let start = 0; start < n; start += size) {
      const m = Math.min(size, n - start);
      view(0).set(lat.subarray(start, start + m));
      view(1).set(lon.subarray(start, start + m));
      view(2).fill(sp, 0, m);
      view(3).fill(cm, 0, m);
      exports.orvane_mt_run(m, code);
      e.set(view(4).subarray(0, m), start);
      no.set(view(5).subarray(0, m), start);
    }
    return [e, no];
  };
})();

// ---- the page -------------------------------------------------------------

const $ = (id) => document.getElementById(id);
let downloadUrl = null;

// A setting's number of degrees, or an error that names it: an empty or
// unreadable field (a number input gives '' for 'abc') is no 0.
function degrees(id, what) {
  const text = $(id).value.trim();
  const x = text === '' || $(id).validity.badInput ? NaN : Number(text);
  if (!Number.isFinite(x)) throw new Error(`${what}: a number of degrees, please.`);
  return x;
}

// The settings as the filter takes them; an Error for one it cannot.
function settings(fileName, text) {
  const inverse = document.querySelector('input[name=direction]:checked').value === 'inverse';
  const columns = $('columns').value.trim();
  let pair = [0, 0];
  if (columns !== '') {
    const m = /^(\d+)\s*,\s*(\d+)$/.exec(columns);
    pair = m ? [Number(m[1]), Number(m[2])] : [];
    if (!(pair.length === 2 && pair[0] >= 1 && pair[1] >= 1 && pair[0] !== pair[1] &&
          pair[0] <= 65536 && pair[1] <= 65536)) {
      throw new Error(`Columns: two different column numbers, ${inverse ? 'easting' : 'latitude'} ` +
        `first (as 3,4), not '${columns}'.`);
    }
  }
  const sp = degrees('sp', 'Standard parallel');
  if (!(Math.abs(sp) <= 90)) throw new Error('Standard parallel: it must lie in -90..90.');
  const cm = degrees('cm', 'Central meridian');
  let delimiter = $('delimiter').value === 'auto' ? 0 : Number($('delimiter').value);
  let fromCsv = 0;
  if ($('delimiter').value === 'auto' && !fileName && text !== undefined && !$('decimalComma').checked &&
      /^\s*[-+]?[0-9.]+\s*,\s*[-+]?[0-9.]/.test(text.split(/\r?\n|\r/).find((l) => l.trim() !== '') || '')) {
    // Pasted points as "31,121": comma-separated, as the README says.
    delimiter = 44;
  } else if ($('delimiter').value === 'auto' && fileName) {
    if (/\.csv$/i.test(fileName)) {
      delimiter = $('decimalComma').checked ? 59 : 44;
      fromCsv = 1;
    } else if (/\.tsv$/i.test(fileName)) {
      delimiter = 9;
    }
  }
  return {
    inverse: inverse ? 1 : 0, sp, cm,
    ellipsoid: Number($('ellipsoid').value), exact: $('exact').checked ? 1 : 0, delimiter, fromCsv,
    header: $('header').checked ? 1 : 0, append: $('append').checked ? 1 : 0,
    decimalComma: $('decimalComma').checked ? 1 : 0, columns: pair,
  };
}

// The result on screen, taken away: after an error, or when a new
// conversion starts, nothing of the one before may seem to belong to it.
function clearResult() {
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = null;
  $('download').hidden = true;
  $('download').removeAttribute('href');
  $('output').textContent = '';
  $('table').textContent = '';
  $('messages').textContent = '';
  $('progress').hidden = true;
}

function fail(message) {
  if (worker) worker.terminate();
  worker = null;
  clearResult();
  $('status').textContent = message;
  draw([new Float64Array(0), new Float64Array(0)], { inverse: 1, sp: 0, cm: 0, ellipsoid: 3 });
}

let lastInput = null;

function run(input) {
  lastInput = input;
  let s;
  try {
    s = settings(input.file && input.file.name, input.text);
  } catch (e) {
    fail(e.message);
    return;
  }
  if (worker) worker.terminate();
  worker = new Worker(workerUrl);
  clearResult();
  $('progress').hidden = false;
  $('progress').value = 0;
  $('status').textContent = 'converting…';
  $('messages').textContent = '';
  const started = performance.now();
  worker.onmessage = (event) => {
    const m = event.data;
    if (m.failed) {
      fail(`Could not read the input: ${m.failed}`);
      return;
    }
    if (!m.done) {
      $('progress').value = m.progress;
      return;
    }
    $('progress').value = 1;
    $('progress').hidden = true;
    show(m, s, (performance.now() - started) / 1000, input);
  };
  worker.postMessage({ wasm: filterWasm, settings: s, text: input.text, file: input.file });
}

// The filter's messages speak of the command's options: here, of the
// page's own controls.
const PAGE_WORDS = [
  [/see --columns/g, 'see "Columns"'],
  [/leave out --header/g, 'untick "first line is a header"'],
  [/see --delimiter '?[^'\s)]+'?/g, 'choose it under "Fields separated by"'],
  [/see --decimal-comma/g, 'tick "decimal commas"'],
  [/convert it to UTF-8 first, e\.g\. iconv -f [\w-]+/g, 'save it as UTF-8 first (in Excel: CSV UTF-8)'],
  [/convert the file, e\.g\. iconv -f CP1252 -t UTF-8/g, 'save the file as UTF-8 (in Excel: CSV UTF-8)'],
];
function pageWords(text) {
  return PAGE_WORDS.reduce((t, [from, to]) => t.replace(from, to), text);
}

// The download's name: the input's, with the output's kind.
function downloadName(input, s) {
  const kind = s.delimiter === 44 || s.delimiter === 59 ? '.csv' : s.delimiter === 9 ? '.tsv' : '.txt';
  const base = input.file ? input.file.name.replace(/\.[^.]*$/, '') : 'points';
  return `${base}-converted${kind}`;
}

// One line's fields as the output has them: for a delimiter, with the
// quotes of RFC 4180 ("a, b" one field, "" a quote in it); else blanks.
function fields(line, s) {
  if (!s.delimiter) return line.trim().split(/[\t ]+/);
  const d = String.fromCharCode(s.delimiter), out = [];
  let field = '', quoted = false;
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (quoted) {
      if (c === '"' && line[i + 1] === '"') { field += '"'; i++; } else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === d) { out.push(field); field = ''; } else field += c;
  }
  out.push(field);
  return out;
}

function show(m, s, seconds, input) {
  const blob = new Blob(m.parts, { type: s.delimiter ? 'text/csv' : 'text/plain' });
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = URL.createObjectURL(blob);
  $('download').href = downloadUrl;
  $('download').download = downloadName(input, s);
  $('download').textContent = `Download the result (${downloadName(input, s)})`;
  $('download').hidden = false;
  const n = m.converted;
  $('status').textContent = `${n} point${n === 1 ? '' : 's'} in ${seconds.toFixed(2)} s` +
    (m.status === 1 ? '; some lines are bad (below)' : m.status === 2 ? '; stopped at the header' : '');
  $('messages').textContent = pageWords(m.messages);
  // The text as the command prints it (the first 200 KB), and a table of
  // its first lines, every bad one marked.
  const head = new TextDecoder().decode(concatenate(m.parts, 200000));
  $('output').textContent = head;
  const fromMessages = new Set(m.messages.split('\n').map((l) => Number(l.split(':')[0])).filter((k) => k > 0));
  const isBad = (line) => (line < m.bad.length ? m.bad[line] === 1 : fromMessages.has(line));
  const table = $('table');
  table.textContent = '';
  head.split(/\r?\n|\r/).slice(0, 200).forEach((line, i) => {
    if (!line) return;
    const row = table.insertRow();
    if (isBad(i + 1)) row.className = 'bad';
    const header = i === 0 && s.header;
    for (const field of fields(line, s)) {
      const cell = document.createElement(header ? 'th' : 'td');
      if (header) cell.scope = 'col';
      cell.textContent = field;
      row.appendChild(cell);
    }
  });
  draw(m.points, s, n);
}

function concatenate(parts, most) {
  const out = new Uint8Array(Math.min(most, parts.reduce((n, p) => n + p.length, 0)));
  let at = 0;
  for (const p of parts) {
    if (at >= out.length) break;
    out.set(p.subarray(0, out.length - at), at);
    at += Math.min(p.length, out.length - at);
  }
  return out;
}

// The points in the plane, over the graticule (meridians at round
// longitudes, every 30 degrees, parallels every 15 to 75, labelled), dots
// the smaller the more there are; with `total`, the points converted, of
// which those kept for drawing are spread evenly.
function draw(points, s, total = points[0].length) {
  const canvas = $('plane'), g = canvas.getContext('2d');
  g.fillStyle = '#fff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  const [x, y] = s.inverse ? points : orvane(points[0], points[1], s.sp, s.cm, s.ellipsoid);
  const meridians = [], parallels = [];
  for (let lon = -180; lon <= 180; lon += 30) {
    const lat = Float64Array.from({ length: 61 }, (_, i) => -75 + 2.5 * i);
    meridians.push([lon, orvane(lat, new Float64Array(61).fill(lon), s.sp, s.cm, s.ellipsoid)]);
  }
  for (let lat = -75; lat <= 75; lat += 15) {
    const lon = Float64Array.from({ length: 73 }, (_, i) => -180 + 5 * i);
    parallels.push([lat, orvane(new Float64Array(73).fill(lat), lon, s.sp, s.cm, s.ellipsoid)]);
  }
  const lines = meridians.concat(parallels).map(([, line]) => line);
  // The view: the points' extent (or the graticule's, without points).
  let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity;
  const extend = (xs, ys) => xs.forEach((v, i) => {
    if (Number.isFinite(v) && Number.isFinite(ys[i])) {
      x0 = Math.min(x0, v); x1 = Math.max(x1, v); y0 = Math.min(y0, ys[i]); y1 = Math.max(y1, ys[i]);
    }
  });
  extend(x, y);
  if (!(x1 > x0 && y1 > y0)) lines.forEach(([lx, ly]) => extend(lx, ly));
  const pad = 0.08 * Math.max(x1 - x0, y1 - y0, 1000);
  x0 -= pad; x1 += pad; y0 -= pad; y1 += pad;
  const scale = Math.min(canvas.width / (x1 - x0), canvas.height / (y1 - y0));
  const px = (v) => (v - x0) * scale, py = (v) => canvas.height - (v - y0) * scale;
  g.strokeStyle = '#bbb';
  g.lineWidth = 1;
  for (const [lx, ly] of lines) {
    g.beginPath();
    lx.forEach((v, i) => (i ? g.lineTo(px(v), py(ly[i])) : g.moveTo(px(v), py(ly[i]))));
    g.stroke();
  }
  // Labels where a line crosses the view: a meridian's at the foot, a
  // parallel's at the left edge.
  g.fillStyle = '#666';
  g.font = '11px system-ui, sans-serif';
  const name = (v, plus, minus) => (v === 0 ? '0°' : `${Math.abs(v)}°${v > 0 ? plus : minus}`);
  for (const [lon, [lx]] of meridians) {
    const at = px(lx[0]);
    if (at > 12 && at < canvas.width - 24) g.fillText(name(lon, 'E', 'W'), at + 2, canvas.height - 4);
  }
  for (const [lat, [, ly]] of parallels) {
    const at = py(ly[0]);
    if (at > 12 && at < canvas.height - 16) g.fillText(name(lat, 'N', 'S'), 3, at - 2);
  }
  g.fillStyle = '#c30';
  const n = x.length, size = n > 20000 ? 1 : n > 2000 ? 2 : 3;
  x.forEach((v, i) => {
    if (Number.isFinite(v) && Number.isFinite(y[i])) g.fillRect(px(v) - size / 2, py(y[i]) - size / 2, size, size);
  });
  $('drawn').textContent = n === 0 ? '' : n < total ? `${n} of the ${total} points drawn, spread evenly over the input.`
    : `All ${n} point${n === 1 ? '' : 's'} drawn.`;
}

// What a file is, by its first bytes (or its name), where it is not text
// the filter can read: the kind to name in the message, or null.
async function binaryKind(file) {
  const b = new Uint8Array(await file.slice(0, 4096).arrayBuffer());
  const starts = (...sig) => sig.every((v, i) => b[i] === v);
  if (starts(0x50, 0x4b, 0x03, 0x04) || /\.(xlsx|xlsm|ods|docx|zip)$/i.test(file.name)) {
    return 'a spreadsheet or another zip archive (.xlsx, .ods)';
  }
  if (starts(0xd0, 0xcf, 0x11, 0xe0) || /\.xls$/i.test(file.name)) return 'an Excel 97-2003 workbook (.xls)';
  if (starts(0x89, 0x50, 0x4e, 0x47) || starts(0xff, 0xd8, 0xff) || starts(0x47, 0x49, 0x46, 0x38)) return 'an image';
  if (starts(0x25, 0x50, 0x44, 0x46)) return 'a PDF document';
  // (UTF-16 text, with its byte-order mark, has NULs too: named apart)
  if (starts(0xff, 0xfe) || starts(0xfe, 0xff)) return 'UTF-16 text (save it as UTF-8: in Excel, CSV UTF-8)';
  if (b.includes(0)) return 'a binary file';
  return null;
}

// A .csv or .tsv file ticks "first line is a header" unless the user has
// set it: a file without one keeps its first row.
let headerChosen = false;
$('header').addEventListener('change', () => { headerChosen = true; });
async function runFile(file) {
  let kind;
  try {
    kind = await binaryKind(file);
  } catch (e) {
    fail(`Could not read the file: ${e.message}`);
    return;
  }
  if (kind) {
    lastInput = null;
    fail(`${file.name} is ${kind}, not text: save the table as CSV (UTF-8) and choose that file.`);
    return;
  }
  if (!headerChosen && /\.(csv|tsv)$/i.test(file.name)) $('header').checked = true;
  run({ file });
}
$('convert').addEventListener('click', () => run({ text: $('pasted').value }));
$('file').addEventListener('change', () => {
  const file = $('file').files[0];
  if (!file) return;
  // (emptied, so that choosing the same file again converts it again)
  $('file').value = '';
  runFile(file);
});
// A changed setting converts the last input again: no result on screen
// under settings it was not made with.
for (const control of document.querySelectorAll('#settings input, #settings select')) {
  if (control.id !== 'file') control.addEventListener('change', () => { if (lastInput) run(lastInput); });
}
const drop = $('drop');
drop.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
drop.addEventListener('dragleave', () => drop.classList.remove('over'));
drop.addEventListener('drop', (e) => {
  e.preventDefault();
  drop.classList.remove('over');
  const file = e.dataTransfer.files[0];
  if (!file) return;
  runFile(file);
});
draw([new Float64Array(0), new Float64Array(0)], settings());
