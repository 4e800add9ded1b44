// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, the page served from the loopback address as a static
// site. It pastes the README's example and compares the text with the
// Linux command's --exact output; drops a 10^5-row CSV file, downloads
// the result and compares it byte for byte with the command's; checks
// that the canvas shows the points; and saves a screenshot. Then the
// faults a user met: settings that cannot be read (refused, the last
// result taken away), a header-less CSV file with the box unticked (its
// first row kept), and a second file chosen while the first converts (the
// second's result, whole); the table's quoted fields and every bad line,
// pasted commas, files that are not text, the download's name and the
// count's number, every point plotted, messages in the page's words, and
// axe-core's accessibility rules at a phone's width. And the npm
// package's module, imported by a page without a bundler, its .wasm found
// beside it.
//
//   ORVANE_WEB=build/ci/wasm/web ORVANE_CLI=build/ci/default/orvane \
//     ORVANE_SCREENSHOT=build/ci/wasm/page.png node --test tests/web/page.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import puppeteer from 'puppeteer-core';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const web = path.resolve(process.env.ORVANE_WEB || 'build/ci/wasm/web');
// (the npm package's folder: npm/ beside web/ in the wasm tree)
const npm = path.resolve(process.env.ORVANE_NPM || path.join(web, '..', 'npm'));
const cli = path.resolve(process.env.ORVANE_CLI || 'build/ci/default/orvane');
const chromium = process.env.ORVANE_CHROMIUM || '/usr/bin/chromium';
const scratch = mkdtempSync(path.join(tmpdir(), 'orvane-web-'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm' };
// A page of a developer's own that imports the package's module as its
// README shows.
const npmPage = `<!doctype html><title>orvane from npm</title><script type="module">
import { mt, mtinv } from './npm/orvane.mjs';
const [e, n] = mt(31, 121, 30, 120, 'WGS 84');
const [lat, lon] = mtinv([e, 1e6], Float32Array.from([n, 5e6]), 30, 120, 'wgs84');
window.results = [e, n, ...lat, ...lon];
</script>`;
let server, base, browser, page;

before(async () => {
  server = createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname;
    if (name === '/npm-example.html') {
      response.writeHead(200, { 'content-type': 'text/html' }).end(npmPage);
      return;
    }
    const root = name.startsWith('/npm/') ? npm : web;
    const file = path.join(root, name.replace(/^\/npm\//, '/').replace(/^\/$/, '/index.html'));
    if (!file.startsWith(root) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 1300 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base, { waitUntil: 'load' });
  assert.deepEqual(errors, []);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (!process.env.ORVANE_WEB_KEEP) rmSync(scratch, { recursive: true, force: true });
});

async function set(id, value) {
  await page.$eval(`#${id}`, (e, v) => { e.value = v; }, value);
}

async function converted(before) {
  await page.waitForFunction((b) => document.getElementById('status').textContent !== b &&
    / points? in /.test(document.getElementById('status').textContent), { timeout: 60000 }, before);
}

test("the README's example, pasted, gives the command's --exact text", async () => {
  const text = '31 121 Shanghai\n-33.8688 151.2093 Sydney\n';
  await set('sp', '30');
  await set('cm', '120');
  await page.$eval('#exact', (e) => { e.checked = true; });
  await page.type('#pasted', text);
  await page.$eval('#status', (e) => { e.textContent = ''; });
  await page.click('#convert');
  await converted('');
  const got = await page.$eval('#output', (e) => e.textContent);
  const want = execFileSync(cli, ['--exact', '--standard-parallel', '30', '--central-meridian', '120'],
    { input: text, encoding: 'utf8' });
  assert.equal(got, want);
  assert.match(want, /^96486\.28025128627\t3129617\.00942479 Shanghai\n/);
});

test("a dropped 10^5-row CSV file, downloaded, is the command's bytes; the canvas shows the points", async () => {
  await page.$eval('#exact', (e) => { e.checked = false; });
  const rows = ['id,name,lat,lon'];
  let state = 20261221;
  const random = () => ((state = (state * 1103515245 + 12345) % 2147483648) / 2147483648);
  const count = Number(process.env.ORVANE_WEB_ROWS || 100000);  // (10^6 for the timing)
  for (let i = 0; i < count; ++i) {
    rows.push(`${i},"place, ${i}",${(-80 + 160 * random()).toFixed(6)},${(-60 + 300 * random()).toFixed(6)}`);
  }
  rows.push('bad,"no number",x,1');
  const csv = path.join(scratch, 'points.csv');
  writeFileSync(csv, rows.join('\r\n') + '\r\n');
  const downloads = path.join(scratch, 'downloads');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.$eval('#status', (e) => { e.textContent = ''; });
  const input = await page.$('#file');
  await input.uploadFile(csv);
  await converted('');
  console.log(`page: ${await page.$eval('#status', (e) => e.textContent)}`);
  await page.click('#download');
  let file = null;
  for (let i = 0; i < 200 && !file; ++i) {
    await new Promise((r) => setTimeout(r, 100));
    const done = existsSync(downloads) ? readdirSync(downloads).filter((f) => !f.endsWith('.crdownload')) : [];
    if (done.length) file = path.join(downloads, done[0]);
  }
  assert.ok(file, 'the download arrived');
  assert.equal(path.basename(file), 'points-converted.csv');
  assert.equal(await page.$eval('#progress', (e) => e.hidden), true, 'the bar goes when the run ends');
  let want;
  try {
    want = execFileSync(cli, ['--header', '--standard-parallel', '30', '--central-meridian', '120', csv],
      { maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (e) {
    want = e.stdout;  // the bad line: exit status 1
  }
  if (!readFileSync(file).equals(want)) writeFileSync(path.join(tmpdir(), 'orvane-web-want'), want);
  assert.ok(readFileSync(file).equals(want), `the downloaded file ${file} is the command's output`);
  assert.equal(statSync(file).size, want.length);
  assert.match(await page.$eval('#messages', (e) => e.textContent),
    new RegExp(`${count + 2}: latitude is not a number: 'x'`));
  // Points drawn: pixels of the points' colour on the canvas.
  const red = await page.$eval('#plane', (c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 0xcc && d[i + 1] === 0x33 && d[i + 2] === 0) ++n;
    return n;
  });
  assert.ok(red > 1000, `points on the canvas: ${red} pixels`);
  assert.equal(await page.$eval('#drawn', (e) => e.textContent),
    count <= 131072 ? `All ${count} points drawn.` : await page.$eval('#drawn', (e) => e.textContent));
  if (process.env.ORVANE_SCREENSHOT) await page.screenshot({ path: process.env.ORVANE_SCREENSHOT });
});

test('settings that cannot be read are refused, and nothing of the last result stays', async () => {
  const cases = [['sp', '', /Standard parallel/], ['cm', '', /Central meridian/], ['columns', '1,1', /Columns/],
    ['columns', 'lon,lat', /Columns/], ['sp', '91', /-90\.\.90/]];
  for (const [id, value, message] of cases) {
    await set('sp', '30');
    await set('cm', '120');
    await set('columns', '');
    await set(id, value);
    await page.click('#convert');
    await page.waitForFunction((m) => new RegExp(m).test(document.getElementById('status').textContent),
      { timeout: 10000 }, message.source);
    assert.equal(await page.$eval('#download', (e) => e.hidden), true, `${id} ${value}`);
    assert.equal(await page.$eval('#output', (e) => e.textContent), '', `${id} ${value}`);
  }
  await set('sp', '30');
  await set('columns', '');
});

async function written(file, rows) {
  const name = path.join(scratch, file);
  writeFileSync(name, rows);
  return name;
}

test('a CSV file without a header keeps its first row once the box is unticked', async () => {
  if (await page.$eval('#header', (e) => e.checked)) await page.click('#header');
  const csv = await written('nohead.csv', '31,121\n-45.5,100.25\n');
  await page.$eval('#status', (e) => { e.textContent = ''; });
  await (await page.$('#file')).uploadFile(csv);
  await converted('');
  assert.equal(await page.$eval('#header', (e) => e.checked), false);
  const want = execFileSync(cli, ['--standard-parallel', '30', '--central-meridian', '120', csv], { encoding: 'utf8' });
  assert.equal(await page.$eval('#output', (e) => e.textContent), want);
  assert.match(await page.$eval('#status', (e) => e.textContent), /^2 points in /);
});

test('a second conversion while one runs gives the second its own result, whole', async () => {
  const big = path.join(scratch, 'points.csv');
  const small = await written('small.csv', '10,20\n-10,30\n5,125\n');
  await page.$eval('#status', (e) => { e.textContent = ''; });
  await (await page.$('#file')).uploadFile(big);
  await (await page.$('#file')).uploadFile(small);
  await converted('');
  await new Promise((r) => setTimeout(r, 1500));  // (nothing of the first may come after)
  const want = execFileSync(cli, ['--standard-parallel', '30', '--central-meridian', '120', small], { encoding: 'utf8' });
  assert.equal(await page.$eval('#output', (e) => e.textContent), want);
  assert.match(await page.$eval('#status', (e) => e.textContent), /^3 points in /);
});

test("the npm package's module in a page of its own, without a bundler: the bits it gives in Node.js", async () => {
  const { mt, mtinv } = await import(path.join(npm, 'orvane.mjs'));
  const [e, n] = mt(31, 121, 30, 120, 'WGS 84');
  const [lat, lon] = mtinv([e, 1e6], Float32Array.from([n, 5e6]), 30, 120, 'wgs84');
  const other = await browser.newPage();
  const errors = [];
  other.on('pageerror', (error) => errors.push(String(error)));
  await other.goto(`${base}npm-example.html`, { waitUntil: 'load' });
  await other.waitForFunction(() => window.results !== undefined, { timeout: 30000 });
  const got = await other.evaluate(() => window.results);
  await other.close();
  assert.deepEqual(errors, []);
  // (the same doubles: JSON carries every double's shortest digits)
  assert.deepEqual(got, [e, n, ...lat, ...lon]);
});

// The output of a pasted text or a chosen file, once converted; the
// header box set as given (without a change event, which would convert
// the last input again).
async function paste(text, header = false) {
  await page.$eval('#header', (e, h) => { e.checked = h; }, header);
  await page.$eval('#pasted', (e) => { e.value = ''; });
  await page.type('#pasted', text);
  // (the status emptied first: two runs in a row may end on the same text)
  await page.$eval('#status', (e) => { e.textContent = ''; });
  await page.click('#convert');
  await converted('');
  return page.$eval('#output', (e) => e.textContent);
}
async function choose(file, header = false) {
  await page.$eval('#header', (e, h) => { e.checked = h; }, header);
  await page.$eval('#status', (e) => { e.textContent = ''; });
  await (await page.$('#file')).uploadFile(file);
  await converted('');
}
const settings30 = ['--standard-parallel', '30', '--central-meridian', '120'];

test('the table keeps quoted fields whole, names its columns, and marks every bad line, past the first 100', async () => {
  const rows = ['name,lat,lon', '"Rio de Janeiro, Brazil",-22.9,-43.2'];
  for (let i = 0; i < 150; ++i) rows.push(`bad ${i},x,y`);
  rows.push('"a ""quoted"" name",10,20');
  await choose(await written('quoted.csv', rows.join('\n') + '\n'), true);
  const cells = await page.$$eval('#table tr', (trs) => trs.map((tr) => [tr.className,
    [...tr.cells].map((c) => `${c.tagName}:${c.textContent}`)]));
  assert.deepEqual(cells[0][1], ['TH:name', 'TH:northing', 'TH:easting']);
  assert.equal(cells[1][1].length, 3);
  assert.equal(cells[1][1][0], 'TD:Rio de Janeiro, Brazil');
  assert.equal(cells[152][1][0], 'TD:a "quoted" name');
  // lines 3 .. 152 bad, the 150th of them among no message
  assert.deepEqual(cells.map(([c]) => c === 'bad').map((b, i) => (b ? i : -1)).filter((i) => i >= 0),
    Array.from({ length: 150 }, (_, i) => i + 2));
});

test('pasted "31,121" lines are comma-separated points, as the README says', async () => {
  const text = '31,121,Shanghai\n-33.8688, 151.2093\n';
  const want = execFileSync(cli, [...settings30, '--delimiter', ','], { input: text, encoding: 'utf8' });
  assert.equal(await paste(text), want);
  assert.match(await page.$eval('#status', (e) => e.textContent), /^2 points in /);
});

test('a file that is not text is refused with its kind named, and nothing of the last result stays', async () => {
  const cases = [
    ['map.png', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]), /is an image/],
    ['book.xlsx', Buffer.concat([Buffer.from('PK\x03\x04'), Buffer.alloc(64)]), /spreadsheet/],
    ['old.xls', Buffer.concat([Buffer.from([0xd0, 0xcf, 0x11, 0xe0]), Buffer.alloc(64)]), /Excel 97-2003/],
    ['data.csv', Buffer.from('31,121\n\0\0\0\n'), /a binary file/],
    ['wide.csv', Buffer.from('\xff\xfe3\x001\x00', 'latin1'), /UTF-16/],
  ];
  for (const [name, bytes, message] of cases) {
    await paste('31 121\n');
    await (await page.$('#file')).uploadFile(await written(name, bytes));
    await page.waitForFunction((m) => new RegExp(m).test(document.getElementById('status').textContent),
      { timeout: 10000 }, message.source);
    assert.equal(await page.$eval('#download', (e) => e.hidden), true, name);
    assert.equal(await page.$eval('#output', (e) => e.textContent), '', name);
  }
});

test('the download is named after the input and its kind; one point is "1 point"', async () => {
  for (const [text, file, name] of [['31 121\n', null, 'points-converted.txt'],
    ['lat\tlon\n31\t121\n', 'tabs.tsv', 'tabs-converted.tsv']]) {
    if (file) await choose(await written(file, text), true);
    else await paste(text);
    assert.equal(await page.$eval('#download', (e) => e.download), name);
    assert.match(await page.$eval('#status', (e) => e.textContent), /^1 point in /);
  }
});

test('every point is plotted, or as many as are drawn, spread over the input, said', async () => {
  const rows = [];
  for (let i = 0; i < 200000; ++i) rows.push(`${(i % 1600) / 20 - 40} ${(i % 3600) / 10 - 180}`);
  await choose(await written('many.txt', rows.join('\n') + '\n'));
  assert.match(await page.$eval('#drawn', (e) => e.textContent), /^100000 of the 200000 points drawn/);
});

// The graticule's labels, as the canvas is given them: each meridian's
// and parallel's name where its line crosses the view, east and west,
// north and south, and none for a line outside it.
test('the graticule is labelled where its lines cross the view, and only there', async () => {
  await page.evaluate(() => {
    const fill = CanvasRenderingContext2D.prototype.fillText;
    window.labels = [];
    window.restoreFillText = () => { CanvasRenderingContext2D.prototype.fillText = fill; };
    CanvasRenderingContext2D.prototype.fillText = function (text, x, y) {
      window.labels.push([text, x, y, this.canvas.width, this.canvas.height]);
      return fill.call(this, text, x, y);
    };
  });
  await page.click('input[name=direction][value=forward]');
  await set('ellipsoid', '3');
  // Two views: 10-50 N by 100-150 E about the meridian 120 E; 45-10 S by
  // 80-30 W about 60 W. (The view's width follows its height here, so it
  // reaches further east of the points than west.)
  const views = [
    { cm: '120', text: '10 100\n50 150\n', has: ['120°E', '150°E', '15°N', '30°N', '45°N'],
      not: ['90°E', '60°N', '0°', '15°S'] },
    { cm: '-60', text: '-45 -80\n-10 -30\n', has: ['60°W', '30°W', '15°S', '30°S', '45°S'],
      not: ['120°W', '60°S', '0°', '15°N'] },
  ];
  try {
    for (const v of views) {
      await set('sp', '0');
      await set('cm', v.cm);
      await page.evaluate(() => { window.labels = []; });
      await paste(v.text);
      const labels = await page.evaluate(() => window.labels);
      const texts = labels.map(([t]) => t);
      for (const t of v.has) assert.ok(texts.includes(t), `${t} among ${texts}`);
      for (const t of v.not) assert.ok(!texts.includes(t), `${t} not among ${texts}`);
      assert.equal(new Set(texts).size, texts.length, `each label once: ${texts}`);
      for (const [t, x, y, w, h] of labels) {
        assert.ok(x >= 0 && x < w - 12 && y > 8 && y <= h, `${t} at ${x}, ${y} inside the canvas`);
      }
    }
  } finally {
    await page.evaluate(() => window.restoreFillText());
    await set('cm', '0');
  }
});

test("the filter's messages name the page's controls, not the command's options", async () => {
  await paste('121 31\n');
  const messages = await page.$eval('#messages', (e) => e.textContent);
  assert.match(messages, /see "Columns"/);
  assert.doesNotMatch(messages, /--/);
});

test('at a phone width nothing scrolls sideways, and axe-core finds no violation', async () => {
  await paste('31 121 Shanghai\n-33.8688 151.2093 Sydney\nx y\n');
  await page.setViewport({ width: 375, height: 800 });
  try {
    await new Promise((r) => setTimeout(r, 200));
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 375, `the page is ${width} px wide`);
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () =>
      (await window.axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
    assert.deepEqual(violations, []);
  } finally {
    await page.setViewport({ width: 1000, height: 1300 });
  }
});
