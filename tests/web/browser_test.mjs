// The browser build in Debian's headless chromium, as a player on a phone uses it: the page loads
// with a phone's viewport and touch screen, the menu shows, the first touch takes the page to
// fullscreen, a touch on play starts level 1, a route of touches wins it (a pass when a defender
// comes for the ball, then the aim dragged onto the goal during the shot), the win screen shows
// its coins, a reload keeps the progress, hiding the page pauses the match, a full or refused
// storage shows the save-failed notice and loses nothing, and the console holds no error. The route
// waits for the game's own debug log (the console) rather than for times, so a slow machine plays
// the same match.
//
//   node tests/web/browser_test.mjs [--site DIR] [--shots DIR] [--chromium PATH] [--only PARTS]
// PARTS: some of portrait,landscape,hiding,storage (all by default).
// Exits 77 (skipped) when the site, chromium or puppeteer-core is missing. Screenshots of menu,
// run-up, shot and win screen go to --shots (default: <site>/../shots), in portrait (390×844)
// and landscape (844×390). Prints the figures of the run (first frame, frame rate, sizes); the
// time per frame against the native build is measured by bench/web/frame_time.mjs.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {launchBrowser, option, requireTools, serveSite} from './browser.mjs';

const args = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(option(args, '--site', path.join(here, '../../build-web/site')));
const shots = path.resolve(option(args, '--shots', path.join(site, '../shots')));
const {chromium, puppeteer} = await requireTools(site, option(args, '--chromium', process.env.CHROMIUM));
const server = await serveSite(site);
const origin = server.origin;
const {browser, close: closeBrowser} = await launchBrowser(puppeteer, chromium);

// The game steps a fixed 1/30 s per frame: software rendering here may draw only a few frames a
// second, and measured frame times that long would make the match jump instead of play.
const play = '?seed=3&fixed-step&frame-time=0.0333';
const recordKey = '/userdata/soccer/GameData/Data/PlayerPrefsData/PlayerPrefsData.json';
const notSaved = /The progress was not saved/;

const figures = {};
let failures = 0, passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++;
  else failures++;
  return ok;
}

// ---- pages --------------------------------------------------------------------------------------

// A phone page in front (a page behind others gets no frames): viewport, touch, the console kept.
const consoles = [];
async function phonePage(width, height, {allowedErrors = null} = {}) {
  const page = await browser.newPage();
  await page.bringToFront();
  await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  page.log = [];
  page.errors = [];
  page.allowedErrors = allowedErrors;
  consoles.push(page.log);
  page.on('console', (m) => {
    const text = m.text();
    page.log.push(text);
    if (m.type() === 'error') page.errors.push(text);
  });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  return page;
}

// Closes a page once its console holds no error but the expected ones.
async function finish(page, label) {
  const unexpected = page.errors.filter((e) => !(page.allowedErrors && page.allowedErrors.test(e)));
  check(unexpected.length === 0, `${label}: the console holds no error` +
        (unexpected.length ? `: ${unexpected.slice(0, 5).join(' | ')}` : ''));
  await page.close();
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
const logged = (page, pattern, options) => waitForLog(page, pattern, options).then(() => true, () => false);

// Waits for n frames of the page (each one step of the game).
async function frames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

async function load(page, query = '') {
  await page.goto(`${origin}/${query}`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.firstFrameAt !== undefined, {timeout: 120000});
  return (await page.evaluate(() => window.firstFrameAt)) / 1000;
}

async function shot(page, name) {
  fs.mkdirSync(shots, {recursive: true});
  await page.screenshot({path: path.join(shots, `${name}.png`)});
}

// Touch points in CSS pixels of the page; `at` as fractions of the page's size.
async function touch(page, x, y) {
  await page.touchscreen.tap(x, y);
}
async function touchAt(page, at) {
  const {width, height} = page.viewport();
  await touch(page, width * at[0], height * at[1]);
}
async function drag(page, from, to, steps = 8) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; i++)
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
  return async () => page.touchscreen.touchEnd();
}

// The saved record as IndexedDB holds it (the copy a reload reads), read by the page.
async function storedRecord(page) {
  return page.evaluate((key) => new Promise((resolve) => {
    const open = indexedDB.open('/userdata');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      const done = (record) => (db.close(), resolve(record));
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        const entry = get.result;
        done(entry && entry.contents ? JSON.parse(new TextDecoder().decode(entry.contents)) : null);
      };
      get.onerror = () => done(null);
    };
  }), recordKey);
}

// Reads the stored record until `wanted` holds for it (a commit lands a few frames after a save).
async function storedWhen(page, wanted, tries = 40) {
  let record = null;
  for (let i = 0; i < tries; i++) {
    record = await storedRecord(page);
    if (record && wanted(record)) break;
    await frames(page, 5);
  }
  return record;
}

// The site's storage emptied, as a new player's browser has it (from a page that runs no game).
async function freshStorage() {
  const page = await browser.newPage();
  await page.goto(`${origin}/no-game-here`);
  await page.evaluate(() => new Promise((r) => {
    const q = indexedDB.deleteDatabase('/userdata');
    q.onsuccess = q.onerror = q.onblocked = r;
  }));
  await page.close();
}

// Frames per second over `seconds` of play, counted by the page's own frame callbacks.
async function measureFps(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let n = 0;
    const start = performance.now();
    function tick(now) {
      n++;
      if (now - start < s * 1000) requestAnimationFrame(tick);
      else resolve(n / ((now - start) / 1000));
    }
    requestAnimationFrame(tick);
  }), seconds);
}

// ---- one phone, one orientation: menu, play, win, reload ----------------------------------------

async function playLevelOne(width, height, label, playAt, {measure = false} = {}) {
  await freshStorage();
  const page = await phonePage(width, height);
  const firstFrame = await load(page, play);
  if (measure) figures.firstFrameSeconds = +firstFrame.toFixed(2);
  await waitForLog(page, /^Active scene: MainMenu$/);
  await frames(page, 45);  // the menu's entrance
  check(!(await page.$eval('#loading', (e) => getComputedStyle(e).display !== 'none')),
        `${label}: the loading bar is gone once the game runs`);
  await shot(page, `menu-${label}`);

  // The play button, where the menu's portrait and landscape layouts put it. A phone's first touch
  // also takes the page to fullscreen.
  const before = page.log.length;
  await touch(page, width / 2, height * playAt);
  check(await page.waitForFunction(() => document.fullscreenElement === document.documentElement,
                                   {timeout: 10000}).then(() => true, () => false),
        `${label}: the first touch takes the page to fullscreen`);
  if (!check(await logged(page, /^Active scene: Level_1_1$/, {from: before, timeout: 60000}),
             `${label}: a touch on play starts level 1`))
    return finish(page, label);

  // The run-up: whenever a defender sets off for the ball, a tap passes it away from him, until the
  // carrier reaches the penalty area and the shot begins.
  const intro = await waitForLog(page, /^Intro ends$/, {from: before});
  if (measure) figures.browserLevelFps = +(await measureFps(page, 2.0)).toFixed(1);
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
  if (!check(shotLine >= 0, `${label}: ${passes} pass(es) past the defenders bring the ball to the shot`))
    return finish(page, label);

  // The shot: time slows down, the keeper picks his save and the marker is placed over the goal
  // mouth (the log names both). The keeper faces the field, so his right is the screen's left: the
  // finger drags the marker from the goal's middle past the post on the other side and up, scaled
  // to the goal's size on screen, and is held until the kick. The marker stops just inside the post
  // and stays there while the camera moves in.
  const save = page.log[await waitForLog(page, /^Goalkeeper save: /, {from: intro, timeout: 240000})];
  const towards = /Right$/.test(save) ? 1 : -1;
  const mouthLine = page.log[await waitForLog(page, /^Aim marker over the goal mouth: /, {from: shotLine})];
  const dpr = await page.evaluate(() => window.devicePixelRatio);
  const [x0, y0, x1, y1] = mouthLine.match(/-?\d+/g).map((v) => Number(v) / dpr);
  const middle = [(x0 + x1) / 2, (y0 + y1) / 2];
  const half = [(x1 - x0) / 2, (y1 - y0) / 2];
  const release = await drag(page, middle, [middle[0] + towards * 1.3 * half[0], middle[1] - 0.6 * half[1]]);
  await frames(page, 8);
  await shot(page, `shot-${label}`);
  await waitForLog(page, /^We striked!$/, {from: shotLine, timeout: 120000}).catch(() => {});
  await release();
  await waitForLog(page, /^Outro ends$/, {from: shotLine, timeout: 240000}).catch(() => {});

  // The win screen pays 50 coins and counts them up; the record in the browser's storage holds them.
  const record = await storedWhen(page, (r) => r.currency === 50);
  await frames(page, 60);  // the count-up
  await shot(page, `win-${label}`);
  check(record && record.currency === 50, `${label}: the route of touches wins level 1 (${save}, aimed ` +
        `${towards > 0 ? 'right' : 'left'} into a goal mouth of ${Math.round(x1 - x0)}x${Math.round(y1 - y0)} ` +
        `px) and the win screen pays 50 coins into the stored record (currency ${record ? record.currency : 'missing'})`);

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
  return finish(page, label);
}

// ---- hiding the page pauses the match ------------------------------------------------------------

async function hidingPauses() {
  const page = await phonePage(390, 844);
  await load(page, play + '&autostart');
  await waitForLog(page, /^Intro ends$/);
  await frames(page, 10);
  // The page goes to the background as a phone's home button sends it there.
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
  const paused = await logged(page, /^Match paused$/, {timeout: 5000});
  const matchWentOn = page.log.slice(line).some((l) => /^(goal was made|Outro starts)$/.test(l));
  check(paused && !matchWentOn, 'hiding the page during play opens the pause screen and the match stops');
  return finish(page, 'hiding');
}

// ---- a full or refused storage -------------------------------------------------------------------

// The settings screen of the portrait menu: its button, the sound and vibration switches.
const settingsButton = [0.654, 0.871];
const soundSwitch = [0.723, 0.407];
const vibrationSwitch = [0.723, 0.475];

async function openSettings(page, query = play) {
  await load(page, query);
  await waitForLog(page, /^Active scene: MainMenu$/);
  await frames(page, 45);
  await touchAt(page, settingsButton);
  await frames(page, 30);
}

// Taps a switch (its change is saved at once); returns the log line to look for the save's result from.
async function toggle(page, at) {
  const from = page.log.length;
  await touchAt(page, at);
  await frames(page, 10);
  return from;
}

// The storage fills up during play, in the two ways browsers report it: a write refused at once,
// or the whole write aborted when it is committed (IndexedDB then answers no request). Either way
// the save after a switch shows the notice, the stored record stays as it was, and once there is
// room the next save stores everything, the refused change too.
const fullStorageCases = [
  {name: 'a write refused', fill: () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
    window.makeRoom = () => { IDBObjectStore.prototype.put = put; };
  }},
  {name: 'the write aborted', fill: () => {
    const put = IDBObjectStore.prototype.put;
    const aborted = new WeakSet();
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      const transaction = this.transaction;
      if (!aborted.has(transaction)) {
        aborted.add(transaction);
        Promise.resolve().then(() => transaction.abort());
      }
      return request;
    };
    window.makeRoom = () => { IDBObjectStore.prototype.put = put; };
  }},
];

async function fullStorage({name, fill}) {
  const label = `full storage, ${name}`;
  await freshStorage();
  const page = await phonePage(390, 844, {allowedErrors: notSaved});
  await openSettings(page);
  await toggle(page, soundSwitch);
  const saved = await storedWhen(page, (r) => r.sound === 0);
  check(saved && saved.sound === 0 && saved.vibration === 1, `${label}: a switch saves the record ` +
        `into the browser's storage (sound ${saved && saved.sound}, vibration ${saved && saved.vibration})`);

  await page.evaluate(fill);
  const from = await toggle(page, vibrationSwitch);
  const reported = await logged(page, notSaved, {from, timeout: 30000});
  await shot(page, `save-failed-${name.replace(/ /g, '-')}-portrait`);
  const kept = await storedRecord(page);
  check(reported && kept && kept.sound === 0 && kept.vibration === 1,
        `${label}: the refused save shows the save-failed notice and leaves the stored record whole ` +
        `(${reported ? 'reported' : 'not reported'}; sound ${kept && kept.sound}, vibration ${kept && kept.vibration})`);

  await page.evaluate(() => window.makeRoom());
  await toggle(page, soundSwitch);
  const after = await storedWhen(page, (r) => r.sound === 1 && r.vibration === 0);
  check(after && after.sound === 1 && after.vibration === 0, `${label}: with room again the next ` +
        `save stores the refused change as well (sound ${after && after.sound}, vibration ${after && after.vibration})`);
  return finish(page, label);
}

// The browser refuses the storage altogether (as a private window or a blocked site may): the game
// starts and plays without it, each save shows the notice, and what an earlier visit stored is
// neither read over nor replaced.
async function refusedStorage() {
  await freshStorage();
  const setUp = await phonePage(390, 844);
  await openSettings(setUp);
  await toggle(setUp, soundSwitch);
  const before = await storedWhen(setUp, (r) => r.sound === 0);
  await finish(setUp, 'refused storage (the earlier visit)');

  const page = await phonePage(390, 844, {allowedErrors: notSaved});
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  });
  await openSettings(page);
  const from = await toggle(page, vibrationSwitch);
  const reported = await logged(page, notSaved, {from, timeout: 30000});
  await shot(page, 'save-failed-refused-storage-portrait');
  await page.close();
  const reader = await phonePage(390, 844);
  await reader.goto(`${origin}/no-game-here`);
  const kept = await storedRecord(reader);
  await reader.close();
  check(before && before.sound === 0 && reported && kept && kept.sound === 0 && kept.vibration === 1,
        'refused storage: the game plays without it, a save shows the save-failed notice, and the ' +
        `record stored earlier stays (${reported ? 'reported' : 'not reported'}; sound ${kept && kept.sound}, ` +
        `vibration ${kept && kept.vibration})`);
}

// ---- the run ---------------------------------------------------------------------------------------

const parts = {
  portrait: () => playLevelOne(390, 844, 'portrait', 0.785, {measure: true}),
  landscape: () => playLevelOne(844, 390, 'landscape', 0.53),
  hiding: hidingPauses,
  storage: async () => {
    for (const storageCase of fullStorageCases) await fullStorage(storageCase);
    await refusedStorage();
  },
};
const only = option(args, '--only', Object.keys(parts).join(',')).split(',');
try {
  for (const name of only) {
    if (!parts[name]) throw new Error(`--only: no part "${name}" (${Object.keys(parts).join(', ')})`);
    await parts[name]();
  }
} catch (e) {
  check(false, `the run stopped: ${e.stack || e.message}`);
}

// Each page's console, for reading after a failure.
fs.mkdirSync(shots, {recursive: true});
consoles.forEach((log, i) => fs.writeFileSync(path.join(shots, `console-${i + 1}.log`), log.join('\n') + '\n'));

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

await closeBrowser();
server.close();
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
