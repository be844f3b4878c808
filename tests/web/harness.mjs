// What the browser tests share: the page served from build/web/site on a free loopback port,
// headless Chromium (Debian's) driven by puppeteer-core, and a player's view of the page: the
// game's dump, screen points of objects, touches.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { once } from 'node:events';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
const modules = process.env.HATCHLINE_NODE_MODULES || join(root, 'build/web/npm/node_modules');
const puppeteer = createRequire(join(modules, 'x.js'))('puppeteer-core');

export const site = join(root, 'build/web/site');

/// Starts the page's server; resolves to {url, stop}.
export async function serve() {
  const server = spawn(process.execPath, [join(root, 'scripts/web-serve.mjs'), site, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [line] = await once(server.stdout, 'data');
  return { url: line.toString().trim(), stop: () => server.kill() };
}

export async function launch(extra = []) {
  const args = [...extra, '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  // Chromium's sandbox refuses to start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 120000,
  });
}

/// A phone-sized page in a context of its own (its own IndexedDB), touch screen on; `init` runs
/// in the page before its own scripts.
export async function openPage(browser, url, { width = 540, height = 960, ratio = 1, touch = true, init } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror: ' + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch });
  if (init) await page.evaluateOnNewDocument(init);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

export async function until(page, what, test, seconds = 60, arg = undefined) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(test, arg);
    if (value) return value;
    if (Date.now() > end) {
      // What the player saw, for whoever reads the failure.
      const shot = join(root, 'build/web', `failed-${what.replace(/\W+/g, '-')}.png`);
      await page.screenshot({ path: shot }).catch(() => {});
      throw new Error(`timed out after ${seconds} s waiting for ${what} (screen: ${shot}); page said:\n` +
                      page.lines.slice(-15).join('\n'));
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

export const dump = (page) => page.evaluate(() => hlPage.dump());

/// The first active object whose path ends with `path`.
export function objectAt(d, path) {
  return d.objects.find((o) => o.activeInHierarchy && (o.path === path || o.path.endsWith('/' + path)));
}

/// Where a dump's screen point (canvas pixels from the bottom-left) is on the page, in CSS pixels.
export async function pagePoint(page, screen) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height };
  }, screen);
}

/// The page point of the first active object whose path ends with `path` (found in the page,
/// so only the point crosses over).
export async function pointOf(page, path) {
  const screen = await page.evaluate((p) => {
    const o = hlPage.dump().objects.find((x) => x.activeInHierarchy && (x.path === p || x.path.endsWith('/' + p)));
    return o ? o.screen : null;
  }, path);
  if (!screen) throw new Error(`${path} is not on screen`);
  return pagePoint(page, screen);
}

/// Active objects whose name matches `pattern` (a regular expression's source), found in the page.
export function named(page, pattern) {
  return page.evaluate((source) => {
    const re = new RegExp(source);
    return hlPage.dump().objects.filter((o) => o.activeInHierarchy && re.test(o.name))
      .map(({ path, name, tag, position, screen }) => ({ path, name, tag, position, screen }));
  }, pattern);
}

const frames = (page, n) => page.evaluate((count) => new Promise((done) => {
  const step = (left) => (left <= 0 ? done() : requestAnimationFrame(() => step(left - 1)));
  step(count);
}), n);

export async function touchTap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await frames(page, 2);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

export async function touchDrag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from.x, from.y);
  await frames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await frames(page, 1);
  }
  await frames(page, 2);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

export { frames };

import { decodePng } from './png.mjs';

/// What the player sees now, as pixels (CSS pixel coordinates at device ratio 1).
export async function look(page) {
  return decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
}

/// Whether `rgb` is within `tolerance` of `want` on every channel.
export const near = (rgb, want, tolerance = 40) => rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);

/// Keeps hlPage.watched at the colour of a canvas pixel (a dump's screen point) as each frame
/// is drawn: quicker than screenshots, for what changes within a second.
export function watchPixel(page, screen) {
  return page.evaluate(([x, y]) => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const rgba = new Uint8Array(4);
    hlPage.frameDrawn = () => {
      gl.readPixels(Math.round(x), Math.round(y), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
      hlPage.watched = [rgba[0], rgba[1], rgba[2]];
    };
  }, screen);
}
