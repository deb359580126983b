// The browser build in Debian's headless chromium, as a player on a phone uses it: the page loads
// with a phone's viewport and touch screen, the menu shows, a touch on play starts level 1, a
// route of touches wins it (a pass when a defender comes for the ball, then the aim dragged onto
// the goal during the shot), the win screen shows its coins, a reload keeps the progress, hiding
// the page pauses the match, and the console holds no error. The route waits for the game's own
// debug log (the console) rather than for times, so a slow machine plays the same match.
//
//   node tests/web/browser_test.mjs [--site DIR] [--shots DIR] [--chromium PATH]
// Exits 77 (skipped) when the site, chromium or puppeteer-core is missing. Screenshots of menu,
// run-up, shot and win screen go to --shots (default: <site>/../shots), in portrait (390×844)
// and landscape (844×390). Prints the figures of the run (first frame, frame rate, sizes).
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const SKIP = 77;
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(option('--site', path.join(here, '../../build-web/site')));
const shots = path.resolve(option('--shots', path.join(site, '../shots')));

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}

function findChromium() {
  const given = option('--chromium', process.env.CHROMIUM);
  if (given) return fs.existsSync(given) ? given : null;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
    if (found) return found;
  }
  return null;
}

if (!fs.existsSync(path.join(site, 'index.html')) || !fs.existsSync(path.join(site, 'index.wasm')))
  skip(`no browser build in ${site} (scripts/web.sh --build makes it)`);
const chromium = findChromium();
if (!chromium) skip('no chromium on PATH (scripts/web.sh installs it)');
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  skip('puppeteer-core is not installed in tests/web (scripts/web.sh --test installs it)');
}

// ---- a static server for the site, on this machine only -------------------------------------

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream'};
const server = http.createServer((req, res) => {
  const file = path.join(site, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    const index = path.join(site, 'index.html');
    if (new URL(req.url, 'http://x').pathname === '/') {
      res.writeHead(200, {'Content-Type': 'text/html'});
      return fs.createReadStream(index).pipe(res);
    }
    res.writeHead(404);
    return res.end();
  }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// ---- the browser --------------------------------------------------------------------------------

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'soccer-chromium-'));
// The game steps a fixed 1/30 s per frame: software rendering here may draw only a few frames a
// second, and measured frame times that long would make the match jump instead of play.
const play = '?seed=3&fixed-step&frame-time=0.0333';
const browserArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  `--user-data-dir=${profile}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required'];
if (process.geteuid && process.geteuid() === 0) browserArgs.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: browserArgs,
  defaultViewport: null, protocolTimeout: 600000});

const results = [];
const figures = {};
let failures = 0;
function check(ok, what) {
  results.push(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  return ok;
}

// A phone page: viewport, touch, the console collected (its errors counted).
const allPages = [];
async function phonePage(width, height) {
  const page = await browser.newPage();
  allPages.push(page);
  await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  page.log = [];
  page.errors = [];
  page.on('console', (m) => {
    const text = m.text();
    page.log.push(text);
    if (m.type() === 'error') page.errors.push(text);
  });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  return page;
}

// Waits until a line of the game's log matches, counting from line `from`; returns its index.
async function waitForLog(page, pattern, {from = 0, timeout = 90000} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    for (let i = from; i < page.log.length; i++) if (pattern.test(page.log[i])) return i;
    if (Date.now() > end) throw new Error(`no log line like ${pattern} within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

// Waits for n frames of the page (each one step of the game).
async function frames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

async function load(page, query = '') {
  const started = Date.now();
  await page.goto(`${origin}/${query}`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.firstFrameAt !== undefined, {timeout: 120000});
  const firstFrame = await page.evaluate(() => window.firstFrameAt);
  return {firstFrame: firstFrame / 1000, wall: (Date.now() - started) / 1000};
}

async function shot(page, name) {
  fs.mkdirSync(shots, {recursive: true});
  const file = path.join(shots, `${name}.png`);
  await page.screenshot({path: file});
  return file;
}

// Touch points in CSS pixels of the page.
async function touch(page, x, y) {
  await page.touchscreen.tap(x, y);
}
async function drag(page, from, to, steps = 8) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; i++)
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
  return async () => page.touchscreen.touchEnd();
}

// The saved record as IndexedDB holds it (the copy a reload reads).
async function storedRecord(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/userdata');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const key = '/userdata/soccer/GameData/Data/PlayerPrefsData/PlayerPrefsData.json';
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        const entry = get.result;
        resolve(entry && entry.contents ? JSON.parse(new TextDecoder().decode(entry.contents)) : null);
      };
      get.onerror = () => resolve(null);
    };
  }));
}

// Frames per second over `seconds` of play, counted by the page's own frame callbacks.
async function measureFps(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function tick(now) {
      frames++;
      if (now - start < s * 1000) requestAnimationFrame(tick);
      else resolve(frames / ((now - start) / 1000));
    }
    requestAnimationFrame(tick);
  }), seconds);
}

// ---- one phone, one orientation: menu, play, win, reload ----------------------------------------

async function playLevelOne(width, height, label, playAt, {measure = false} = {}) {
  const page = await phonePage(width, height);
  const timing = await load(page, play);
  if (measure) figures.firstFrameSeconds = timing.firstFrame;
  await waitForLog(page, /^Active scene: MainMenu$/);
  await frames(page, 45);  // the menu's entrance
  check(!(await page.$eval('#loading', (e) => getComputedStyle(e).display !== 'none')),
        `${label}: the loading bar is gone once the game runs`);
  await shot(page, `menu-${label}`);

  // The play button, where the menu's portrait and landscape layouts put it.
  const before = page.log.length;
  await touch(page, width / 2, height * playAt);
  const levelLine = await waitForLog(page, /^Active scene: Level_1_1$/, {from: before, timeout: 60000})
      .then(() => true, () => false);
  if (!check(levelLine, `${label}: a touch on play starts level 1`)) return page;

  // The run-up: whenever a defender sets off for the ball, a tap passes it away from him, until the
  // carrier reaches the penalty area and the shot begins.
  const intro = await waitForLog(page, /^Intro ends$/, {from: before});
  if (measure) figures.browserFps = await measureFps(page, 2.0);
  const events = /^(MakeTransition: from NPCIdleAction to NPCChaseTheBall|goal shoot action|Outro starts)$/;
  let from = intro;
  let shotLine = -1;
  let passes = 0;
  for (const end = Date.now() + 240000; Date.now() < end;) {
    const i = page.log.findIndex((l, k) => k >= from && events.test(l));
    if (i < 0) {
      await new Promise((r) => setTimeout(r, 20));
      continue;
    }
    if (page.log[i] === 'Outro starts') break;
    if (page.log[i] === 'goal shoot action') {
      shotLine = i;
      break;
    }
    if (passes === 0) await shot(page, `run-up-${label}`);
    await touch(page, width / 2, height / 2);
    passes++;
    from = i + 1;
  }
  if (!check(shotLine >= 0, `${label}: ${passes} pass(es) past the defenders bring the ball to the shot`)) return page;

  // The shot: time slows down, the keeper picks his save (the log names it) and the marker shows;
  // drag the aim up into the goal's other side. The keeper faces the field, so his right is the
  // screen's left.
  const save = page.log[await waitForLog(page, /^Goalkeeper save: /, {from: intro, timeout: 240000})];
  const towards = /Right$/.test(save) ? 1 : -1;
  const unit = Math.min(width, height);
  const release = await drag(page, [width / 2, height * 0.5], [width / 2 + towards * 0.15 * unit, height * 0.5 - 0.17 * unit]);
  await frames(page, 8);
  await shot(page, `shot-${label}`);
  await release();
  await waitForLog(page, /^Outro ends$/, {from: shotLine, timeout: 240000}).catch(() => {});

  // The win screen pays 50 coins and counts them up; the record in the browser's storage holds them.
  let record = null;
  for (let i = 0; i < 40 && !(record && record.currency === 50); i++) {
    await frames(page, 5);
    record = await storedRecord(page);
  }
  await frames(page, 60);  // the count-up
  await shot(page, `win-${label}`);
  check(record && record.currency === 50, `${label}: the route of touches wins level 1 (${save}, aimed ` +
        `${towards > 0 ? 'right' : 'left'}) and the win screen pays 50 coins into the stored record ` +
        `(currency ${record ? record.currency : 'missing'})`);

  // A reload (and so a closed tab: the same storage) keeps the progress.
  const reloaded = page.log.length;
  await load(page, play);
  await waitForLog(page, /^Active scene: MainMenu$/, {from: reloaded});
  const wroteDefault = page.log.slice(reloaded).some((l) => /^Wrote the default progress record/.test(l));
  const after = await storedRecord(page);
  check(!wroteDefault && after && after.currency === 50,
        `${label}: after a reload the game reads the saved record (${after ? after.currency : 'no'} coins)`);
  await frames(page, 45);
  await shot(page, `menu-after-reload-${label}`);
  return page;
}

// ---- hiding the page pauses the match ------------------------------------------------------------

async function hidingPauses() {
  const page = await phonePage(390, 844);
  await load(page, play + '&autostart');
  await waitForLog(page, /^Intro ends$/);
  await frames(page, 10);
  // The page goes to the background as a phone's home button sends it there.
  const client = await page.createCDPSession();
  await client.send('Emulation.setFocusEmulationEnabled', {enabled: false}).catch(() => {});
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const line = page.log.length;
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'visible'});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});
  });
  await frames(page, 60);
  await shot(page, 'paused-after-hiding-portrait');
  const paused = await waitForLog(page, /^Match paused$/, {from: 0, timeout: 5000}).then(() => true, () => false);
  const matchWentOn = page.log.slice(line).some((l) => /^(goal was made|Outro starts)$/.test(l));
  check(paused && !matchWentOn, 'hiding the page during play opens the pause screen and the match stops');
  return page;
}

// ---- the same headless run of the game in the browser and natively -------------------------------

// Seconds of the game's main for `frames` headless frames from the menu (the level autostarted).
async function browserHeadless(frames) {
  const page = await phonePage(390, 844);
  await page.goto(`${origin}/?headless&autostart&seed=3&frames=${frames}`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.mainReturnedAt !== undefined, {timeout: 300000, polling: 200});
  const seconds = await page.evaluate(() => (window.mainReturnedAt - window.mainStartedAt) / 1000);
  await page.close();
  return seconds;
}

function nativeHeadless(frames) {
  const binary = path.resolve(option('--native', path.join(here, '../../build/app/soccer')));
  if (!fs.existsSync(binary)) return null;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'soccer-native-'));
  const start = process.hrtime.bigint();
  const run = spawnSync(binary, ['--headless', '--autostart', '--seed', '3', '--frames', String(frames),
    '--data-dir', data], {stdio: 'ignore'});
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(data, {recursive: true, force: true});
  return run.status === 0 ? seconds : null;
}

// ---- the run ---------------------------------------------------------------------------------------

const pages = [];
try {
  pages.push(await playLevelOne(390, 844, 'portrait', 0.785, {measure: true}));
  // A fresh profile's worth of storage for the second orientation: clear what the first one saved.
  const fresh = await phonePage(844, 390);
  await fresh.goto(`${origin}/`, {waitUntil: 'domcontentloaded'});
  await fresh.evaluate(() => new Promise((r) => { const q = indexedDB.deleteDatabase('/userdata'); q.onsuccess = q.onerror = q.onblocked = r; }));
  await fresh.close();
  pages.push(await playLevelOne(844, 390, 'landscape', 0.53));
  pages.push(await hidingPauses());
  const headlessFrames = 600;
  const web = await browserHeadless(headlessFrames);
  const native = nativeHeadless(headlessFrames);
  figures.headlessFrames = headlessFrames;
  figures.browserHeadlessMsPerFrame = +(web * 1000 / headlessFrames).toFixed(3);
  if (native) {
    figures.nativeHeadlessMsPerFrame = +(native * 1000 / headlessFrames).toFixed(3);
    figures.browserToNativeTimePerFrame = +(web / native).toFixed(2);
  }
} catch (e) {
  check(false, `the run stopped: ${e.message}`);
}
for (const page of pages) {
  if (!page) continue;
  check(page.errors.length === 0, `the console of ${page.url()} holds no error` +
        (page.errors.length ? `: ${page.errors.slice(0, 5).join(' | ')}` : ''));
}

// Each page's console, for reading after a failure.
fs.mkdirSync(shots, {recursive: true});
allPages.forEach((page, i) => fs.writeFileSync(path.join(shots, `console-${i + 1}.log`), page.log.join('\n') + '\n'));

// Sizes of what a phone downloads.
let raw = 0, gzip = 0;
for (const f of ['index.wasm', 'index.data', 'index.js']) {
  const bytes = fs.readFileSync(path.join(site, f));
  raw += bytes.length;
  gzip += zlib.gzipSync(bytes, {level: 9}).length;
  figures[`${f} raw MB`] = +(bytes.length / 1048576).toFixed(2);
}
figures['download raw MB'] = +(raw / 1048576).toFixed(2);
figures['download gzip MB'] = +(gzip / 1048576).toFixed(2);
console.log('figures: ' + JSON.stringify(figures));
console.log(`screenshots in ${shots}`);

await browser.close();
server.close();
fs.rmSync(profile, {recursive: true, force: true});
const passed = results.filter((r) => r.startsWith('ok')).length;
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
