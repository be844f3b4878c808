// The browser build's figures: download size (raw and gzipped), time from navigation to the
// first frame and to the start screen, and frames per second of a level at 540x960 played by
// the greedy player, paced by the browser (60 Hz) and unpaced. Headless Chromium, software
// WebGL (SwiftShader). Run after scripts/test-web: node bench/web/figures.mjs [SECONDS]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import * as h from '../../tests/web/harness.mjs';

const seconds = Number(process.argv[2] || 20);

let raw = 0, zipped = 0;
for (const file of ['index.html', 'hatchline.js', 'hatchline.wasm', 'hatchline.data']) {
  const bytes = readFileSync(join(h.site, file));
  raw += bytes.length;
  zipped += gzipSync(bytes, { level: 9 }).length;
  console.log(`${file}: ${(bytes.length / 1024).toFixed(0)} KiB, gzipped ${(gzipSync(bytes, { level: 9 }).length / 1024).toFixed(0)} KiB`);
}
console.log(`download: ${(raw / 1048576).toFixed(2)} MiB, gzipped ${(zipped / 1048576).toFixed(2)} MiB`);

const server = await h.serve();
try {
  for (const unpaced of [false, true]) {
    const browser = await h.launch(unpaced ? ['--disable-frame-rate-limit', '--disable-gpu-vsync'] : []);
    try {
      const page = await h.openPage(browser, server.url + '?autoplay', { touch: false });
      const times = await h.until(page, 'the start screen',
        () => hlPage.times.startScreen !== undefined && hlPage.times, 60);
      if (!unpaced)
        console.log(`navigation to first frame ${times.firstFrame.toFixed(0)} ms, to the start screen ${times.startScreen.toFixed(0)} ms`);
      // Into the level: the player has launched its first dino.
      await h.until(page, 'the fight', () => hlPage.dump().objects.some(
        (o) => o.activeInHierarchy && /^LV\d/.test(o.name) && o.tag === 'Untagged'), 90);
      const count = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done(hlPage.dump().frames))));
      const f0 = await count(), t0 = Date.now();
      await new Promise((r) => setTimeout(r, seconds * 1000));
      const f1 = await count(), t1 = Date.now();
      console.log(`level at 540x960, ${unpaced ? 'unpaced' : 'paced by the browser'}: ${((f1 - f0) * 1000 / (t1 - t0)).toFixed(1)} fps over ${seconds} s`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
