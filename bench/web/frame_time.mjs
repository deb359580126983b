// Time per frame of the game in headless chromium against the native build, in the same run: both
// play the same headless run (the level started from the menu, seed 3, fixed 1/60 s frames, no
// drawing). Each side runs a short run (to the end of level 1's intro, frame 200) and a long one
// (frame 6200: the level played, its outro, then its end screen over the level); the difference over
// the extra frames is the time per frame with the level loaded, free of start-up and loading, whose
// time varies by more than the play of the level alone takes. Repeated, the fastest of each side
// counts.
//
//   node bench/web/frame_time.mjs [--site DIR] [--native PATH] [--short N] [--long N] [--repeat R]
// (scripts/web.sh --bench builds the browser build and runs this against the native build of
// scripts/build.sh.) Prints both figures and their ratio; the goal is
// the browser at no more than 2x the native time per frame. Exits 77 when a tool is missing.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {launchBrowser, option, requireTools, serveSite, skip} from '../../tests/web/browser.mjs';

const args = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(option(args, '--site', path.join(here, '../../build-web/site')));
const native = path.resolve(option(args, '--native', path.join(here, '../../build/app/soccer')));
const shortFrames = Number(option(args, '--short', '200'));
const longFrames = Number(option(args, '--long', '6200'));
const repeat = Number(option(args, '--repeat', '3'));
const goal = 2.0;

if (!fs.existsSync(native)) skip(`no native build at ${native} (scripts/build.sh makes it)`);
const {chromium, puppeteer} = await requireTools(site, option(args, '--chromium', process.env.CHROMIUM));

const runArgs = (frames) => ['--headless', '--autostart', '--seed', '3', '--frames', String(frames)];

// Seconds of the native run's process.
function nativeRun(frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'soccer-bench-'));
  const start = process.hrtime.bigint();
  const run = spawnSync(native, [...runArgs(frames), '--data-dir', data], {stdio: 'ignore'});
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(data, {recursive: true, force: true});
  if (run.status !== 0) throw new Error(`${native} exited with ${run.status}`);
  return seconds;
}

// Seconds of the game's main in the page (from the runtime being ready to main's return).
async function browserRun(browser, origin, frames) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.goto(`${origin}/?headless&autostart&seed=3&frames=${frames}`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.mainReturnedAt !== undefined, {timeout: 600000, polling: 100});
  const seconds = await page.evaluate(() => (window.mainReturnedAt - window.mainStartedAt) / 1000);
  await page.close();
  if (errors.length) throw new Error(`the page logged errors: ${errors.slice(0, 3).join(' | ')}`);
  return seconds;
}

const server = await serveSite(site);
const {browser, close} = await launchBrowser(puppeteer, chromium);
const best = {native: {short: Infinity, long: Infinity}, browser: {short: Infinity, long: Infinity}};
try {
  for (let r = 0; r < repeat; r++) {
    for (const [kind, frames] of [['short', shortFrames], ['long', longFrames]]) {
      best.native[kind] = Math.min(best.native[kind], nativeRun(frames));
      best.browser[kind] = Math.min(best.browser[kind], await browserRun(browser, server.origin, frames));
    }
  }
} finally {
  await close();
  server.close();
}

const perFrame = (side) => ((best[side].long - best[side].short) * 1000) / (longFrames - shortFrames);
const nativeMs = perFrame('native');
const browserMs = perFrame('browser');
const ratio = browserMs / nativeMs;
console.log(`headless frames ${shortFrames} and ${longFrames}, best of ${repeat}, load average ` +
            os.loadavg().map((l) => l.toFixed(1)).join(' '));
console.log(`native:   ${nativeMs.toFixed(3)} ms per frame (${(1000 / nativeMs).toFixed(0)} fps); ` +
            `runs ${best.native.short.toFixed(2)} s and ${best.native.long.toFixed(2)} s`);
console.log(`chromium: ${browserMs.toFixed(3)} ms per frame (${(1000 / browserMs).toFixed(0)} fps); ` +
            `runs ${best.browser.short.toFixed(2)} s and ${best.browser.long.toFixed(2)} s`);
console.log(`chromium / native time per frame: ${ratio.toFixed(2)} (goal <= ${goal}: ` +
            `${ratio <= goal ? 'met' : 'not met'})`);
