// What the browser test and the browser benchmark share: the site served on this machine, Debian's
// chromium found and started headless (software WebGL2), and the exit status of a skipped run.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const SKIP = 77;

export function option(args, name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

export function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}

export function findChromium(given) {
  if (given) return fs.existsSync(given) ? given : null;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
    if (found) return found;
  }
  return null;
}

// Everything a run needs, or a skip naming what is missing: the site, chromium and puppeteer-core
// (resolved from this folder's node_modules, wherever the caller lives).
export async function requireTools(site, chromiumGiven) {
  if (!fs.existsSync(path.join(site, 'index.html')) || !fs.existsSync(path.join(site, 'index.wasm')))
    skip(`no browser build in ${site} (scripts/web.sh --build makes it)`);
  const chromium = findChromium(chromiumGiven);
  if (!chromium) skip('no chromium on PATH (scripts/web.sh installs it)');
  try {
    return {chromium, puppeteer: (await import('puppeteer-core')).default};
  } catch {
    skip('puppeteer-core is not installed in tests/web (scripts/web.sh --test installs it)');
  }
  return null;
}

// A static server for the site on 127.0.0.1 at a free port. Any other address answers with an empty
// page of the site's origin.
export async function serveSite(site) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream'};
  const server = http.createServer((req, res) => {
    const pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, pathname === '/' ? 'index.html' : pathname);
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      // A page of its own (not the browser's error page): the tests reach the site's storage from it.
      res.writeHead(404, {'Content-Type': 'text/html'});
      return res.end('<!doctype html><title>Not found</title>');
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close()};
}

// Headless chromium with a profile of its own (removed by close), drawing WebGL2 in software.
export async function launchBrowser(puppeteer, chromium) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'soccer-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
    defaultViewport: null, protocolTimeout: 600000});
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}
