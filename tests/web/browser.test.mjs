// The browser build played in headless Chromium as a player would: touches on the canvas,
// the page's own messages, what the save keeps across reloads, the colours on screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const kSave = 'hatchline/save.db';
let server, browser;

before(async () => {
  server = await h.serve();
  browser = await h.launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const startScreen = (page) => h.until(page, 'the start screen', () => hlPage.times.startScreen !== undefined);
const store = async (page) => (await h.dump(page)).store;

test('the page loads, shows its progress and reaches the start screen', async () => {
  const page = await h.openPage(browser, server.url);
  await startScreen(page);
  const times = await page.evaluate(() => hlPage.times);
  assert.ok(times.firstFrame <= times.startScreen);
  assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'none');
  assert.ok(h.objectAt(await h.dump(page), 'FullscreenButton/StartButton'), 'the start button shows');
  const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
  assert.deepEqual(size, [540, 960], 'the canvas fills the portrait screen');
  console.log(`figure: first frame ${times.firstFrame.toFixed(0)} ms, start screen ${times.startScreen.toFixed(0)} ms after navigation`);
  await page.browserContext().close();
});

test('the canvas draws at the device pixel ratio inside a tall phone screen', async () => {
  const page = await h.openPage(browser, server.url, { width: 390, height: 844, ratio: 3 });
  await startScreen(page);
  const [w, height] = await page.$eval('#canvas', (c) => [c.width, c.height]);
  assert.deepEqual([w, height], [1170, 2532]);
  const d = await h.dump(page);
  assert.ok(h.objectAt(d, 'FullscreenButton/StartButton').screen[0] > 390, 'the game sees the pixel size');
  await page.browserContext().close();
});

test('scripted touches buy two eggs, merge them and launch the dino', async () => {
  // A player past the guide (the guide would hold the second egg back).
  const page = await h.openPage(browser, server.url + '?set=tutControl=int:10');
  await startScreen(page);
  await h.touchTap(page, await h.pointOf(page, 'FullscreenButton/StartButton'));
  await h.frames(page, 10);
  for (let n = 1; n <= 2; ++n) {
    await h.touchTap(page, await h.pointOf(page, 'Canvas/BuyDino'));
    await h.until(page, `egg ${n}`, (count) => hlPage.dump().objects.filter(
      (o) => o.activeInHierarchy && /^LV1\b/.test(o.name)).length === count, 10, n);
  }
  assert.equal((await store(page)).Money.value, 80, 'two eggs at 10');
  const sound = await page.evaluate(() => ({ sounds: Module.hlAudio.buffers.size, state: Module.hlAudio.ctx.state }));
  assert.ok(sound.sounds > 0, 'the presses made sounds');
  assert.equal(sound.state, 'running', 'sound is on after the first touch');

  const eggs = (await h.named(page, '^LV1\\b'));
  await h.touchDrag(page, await h.pagePoint(page, eggs[1].screen), await h.pagePoint(page, eggs[0].screen));
  await h.until(page, 'the merge', () => {
    const d = hlPage.dump().objects.filter((o) => o.activeInHierarchy);
    return d.some((o) => /^LV2\b/.test(o.name)) && !d.some((o) => /^LV1\b/.test(o.name));
  }, 10);

  // The new egg stands, then goes out. The launch point is grey while an enemy is near it,
  // which is most of the time once the first one is on its way: the player holds the egg over
  // it and lets go when it turns green.
  const merged = await page.evaluate(() => hlPage.dump().gameTime);
  await h.until(page, 'the egg standing', (t) => hlPage.dump().gameTime > t + 0.4, 10, merged);
  const point = await page.evaluate(() => hlPage.dump().objects.find((o) => o.path === 'StartPoint').screen);
  await h.watchPixel(page, point);
  const launch = await h.pagePoint(page, point);
  const dino = (await h.named(page, '^LV2\\b'))[0];
  const from = await h.pagePoint(page, dino.screen);
  let launched;
  for (let attempt = 0; !launched; ++attempt) {
    assert.ok(attempt < 5, 'the dino is launched');
    await page.touchscreen.touchStart(from.x, from.y);
    await h.frames(page, 2);
    for (let i = 1; i <= 6; ++i) {
      await page.touchscreen.touchMove(from.x + (launch.x - from.x) * i / 6, from.y + (launch.y - from.y) * i / 6);
      await h.frames(page, 1);
    }
    await h.frames(page, 2);
    await h.until(page, 'the launch point green', () => {
      const c = hlPage.watched;
      return c && c[1] > c[0] + 60 && c[1] > c[2] + 60;
    }, 90);
    await page.touchscreen.touchEnd();
    launched = await h.until(page, 'the launch', () => hlPage.dump().objects.find(
      (o) => o.activeInHierarchy && /^LV2\b/.test(o.name) && o.tag !== 'drag'), 2).catch(() => undefined);
  }
  await h.frames(page, 60);
  const later = (await h.named(page, '^LV2\\b'))[0];
  assert.notDeepEqual(later.position, launched.position, 'the dino marches');
  await page.browserContext().close();
});

test('the card panel shows a met dino as a lit picture of its model', async () => {
  const page = await h.openPage(browser, server.url + '?set=tutControl=int:10&set=isUnlocked1=int:1');
  await startScreen(page);
  await h.touchTap(page, await h.pointOf(page, 'FullscreenButton/StartButton'));
  await h.frames(page, 10);
  await h.touchTap(page, await h.pointOf(page, 'Canvas/CardButton'));
  await h.frames(page, 40);
  const picture = h.objectAt(await h.dump(page), 'Card1/Portrait/Picture');
  assert.equal(picture.picture, 'Dino1');
  const at = await h.pagePoint(page, picture.screen);
  const shot = await h.look(page);
  // The pale dino over its dark green backdrop, in many shades where a flat drawing has one.
  const shades = new Set();
  let bright = 0;
  for (let y = at.y - 30; y <= at.y + 30; ++y)
    for (let x = at.x - 50; x <= at.x + 50; ++x) {
      const c = shot.at(x, y);
      if (c[0] > 150 && c[1] > 130) ++bright, shades.add(c.join());
    }
  assert.ok(bright > 300, `the dino is drawn (${bright} bright pixels)`);
  assert.ok(shades.size > 20, `and lit (${shades.size} shades)`);
  assert.deepEqual(page.lines.filter((l) => /pageerror|WebGL|GL_INVALID/.test(l)), []);
  await page.browserContext().close();
});

// Browsers allow sound only after a gesture; a browser with no sound at all still plays.
const kSound = [
  ['with WebAudio', undefined],
  ['without WebAudio', () => { delete window.AudioContext; delete window.webkitAudioContext; }],
];
for (const [what, init] of kSound) {
  test(`sound starts with the first touch, and the game plays on ${what}`, async () => {
    const page = await h.openPage(browser, server.url + '?set=tutControl=int:10', { init });
    await startScreen(page);
    const sound = () => page.evaluate(() => {
      const a = Module.hlAudio;
      return a ? { context: a.ctx !== null, buffers: a.buffers.size } : null;
    });
    assert.deepEqual(await sound(), init ? null : { context: false, buffers: 0 }, 'no context before a gesture');
    await h.touchTap(page, await h.pointOf(page, 'FullscreenButton/StartButton'));
    await h.frames(page, 10);
    await h.touchTap(page, await h.pointOf(page, 'Canvas/BuyDino'));
    await h.until(page, 'the egg', () => hlPage.dump().objects.some((o) => o.activeInHierarchy && /^LV1\b/.test(o.name)), 10);
    assert.equal((await store(page)).Money.value, 90, 'the egg is bought');
    const after = await sound();
    if (init) assert.equal(after, null);
    else assert.ok(after.context && after.buffers > 0, 'the touches made the context and a sound played in it');
    assert.deepEqual(page.lines.filter((l) => /pageerror/.test(l)), []);
    await page.browserContext().close();
  });
}

test('a touch the browser cancels keeps the egg carried until the next release', async () => {
  const page = await h.openPage(browser, server.url + '?set=tutControl=int:10');
  await startScreen(page);
  await h.touchTap(page, await h.pointOf(page, 'FullscreenButton/StartButton'));
  await h.frames(page, 10);
  await h.touchTap(page, await h.pointOf(page, 'Canvas/BuyDino'));
  await h.until(page, 'an egg', () => hlPage.dump().objects.some((o) => o.activeInHierarchy && /^LV1\b/.test(o.name)), 10);
  await h.frames(page, 30);
  const egg = (await h.named(page, '^LV1\\b'))[0];
  const from = await h.pagePoint(page, egg.screen);
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // Sideways along the board, away from the launch point.
  await touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
  await h.frames(page, 2);
  await touch('touchMove', [{ x: from.x + 60, y: from.y - 20, id: 1 }]);
  await h.frames(page, 5);
  await touch('touchCancel', []);
  await h.frames(page, 30);
  const held = (await h.named(page, '^LV1\\b'))[0];
  assert.equal(held.tag, 'drag', 'not launched');
  assert.ok(Math.hypot(held.screen[0] - egg.screen[0], held.screen[1] - egg.screen[1]) > 30, 'still carried where the finger left it');
  // The next release lets it go: over its own platform, back onto it.
  await h.touchTap(page, from);
  await h.frames(page, 30);
  const back = (await h.named(page, '^LV1\\b'))[0];
  assert.ok(Math.hypot(back.screen[0] - egg.screen[0], back.screen[1] - egg.screen[1]) < 5, 'back on its platform');
  await page.browserContext().close();
});

test('autoplay fights and wins a level in the colours of the game; a reload keeps Level and Money', async () => {
  // A desktop browser: the scripted player presses as a mouse does.
  const page = await h.openPage(browser, server.url + '?autoplay', { touch: false });
  await startScreen(page);
  await h.until(page, 'a dino marching', () => hlPage.dump().objects.some(
    (o) => o.activeInHierarchy && /^LV\d/.test(o.name) && o.tag === 'Untagged'), 90);
  await h.frames(page, 45); // off the launch pad
  const d = await h.dump(page);
  const shot = await h.look(page);
  const at = async (path) => shot.at(...Object.values(await h.pagePoint(page, h.objectAt(d, path).screen)));
  assert.ok(h.near(await at('Canvas/BuyDino'), [240, 140, 40], 25), 'the buy button is orange');
  const around = (p, test) => {
    for (let y = p.y - 40; y <= p.y + 10; y += 2)
      for (let x = p.x - 12; x <= p.x + 12; x += 2) if (test(shot.at(x, y))) return true;
    return false;
  };
  const pad = await h.pagePoint(page, h.objectAt(d, 'StartPoint').screen);
  assert.ok(around(pad, (c) => h.near(c, [149, 149, 152], 20) || h.near(c, [40, 222, 64], 25)), 'the launch pad is grey or green');
  // The dino marches on the sand of the path.
  const dino = d.objects.find((o) => o.activeInHierarchy && /^LV\d/.test(o.name) && o.tag === 'Untagged');
  assert.ok(around(await h.pagePoint(page, dino.screen), (c) => h.near(c, [239, 208, 143], 30)), 'sand under the marching dino');
  // The boss stands on the path: its body (purple, red or dark violet) above the point at its feet.
  const boss = await h.pagePoint(page, h.objectAt(d, 'BossPoint1/Bosses/Boss1').screen);
  assert.ok(around(boss, ([r, g, b]) => Math.max(r, b) > 60 && g < 0.7 * Math.max(r, b)), 'the boss shows where the dump puts it');

  const end = Date.now() + 240000;
  while (!page.lines.some((l) => /^autoplay: level 1 won/.test(l))) {
    assert.ok(Date.now() < end, 'level 1 won within 4 minutes; page said:\n' + page.lines.slice(-10).join('\n'));
    await new Promise((r) => setTimeout(r, 250));
  }
  await h.until(page, 'the next level', () => hlPage.dump().store.Level.value >= 2, 30);
  // Hold the game still, then leave the page as a player closing the tab would.
  await page.evaluate(() => Module.pauseMainLoop());
  const saved = await store(page);
  await page.goto(server.url, { waitUntil: 'load' });
  await startScreen(page);
  const reloaded = await store(page);
  assert.equal(reloaded.Level.value, saved.Level.value);
  assert.equal(reloaded.Money.value, saved.Money.value);
  assert.deepEqual(await page.evaluate(() => hlPage.messages), [], 'nothing was set aside');
  await page.browserContext().close();
});

test('a damaged save is set aside with a message the player sees', async () => {
  const page = await h.openPage(browser, server.url + '?set=Level=int:4');
  await startScreen(page);
  await page.evaluate(() => Module.pauseMainLoop());
  await page.evaluate(() => Module._hatchline_flush());
  await new Promise((r) => setTimeout(r, 300));
  // Another program (or a broken write) leaves a record the game never writes.
  await page.evaluate((name) => new Promise((done, fail) => {
    const open = indexedDB.open('hatchline', 1);
    open.onsuccess = () => {
      const tx = open.result.transaction('kv', 'readwrite');
      tx.objectStore('kv').put({ t: 1, v: 'lots' }, [name, 'Money']);
      tx.oncomplete = () => { open.result.close(); done(); };
      tx.onerror = () => fail(tx.error);
    };
  }), kSave);
  await page.goto(server.url, { waitUntil: 'load' });
  await startScreen(page);
  const text = await page.$eval('#message', (e) => (getComputedStyle(e).display === 'block' ? e.textContent : ''));
  assert.match(text, /could not be used/);
  assert.match(text, /hatchline\/save\.db is damaged \(key 'Money' holds .*lots.*\).*; kept it as hatchline\/save\.db\.damaged-\d{8}-\d{6} and started a new save/);
  const fresh = await store(page);
  assert.equal(fresh.Level.value, 1, 'a new save');
  // The damaged copy is kept whole under its new name.
  const aside = await page.evaluate(() => new Promise((done) => {
    const open = indexedDB.open('hatchline', 1);
    open.onsuccess = () => {
      const req = open.result.transaction('kv').objectStore('kv').getAll(IDBKeyRange.bound(['hatchline/save.db.', ''], ['hatchline/save.db.\uffff', []]));
      req.onsuccess = () => done(req.result);
    };
  }));
  assert.ok(aside.some((r) => r.t === 1 && r.v === 'lots'), 'the bad record is in the copy');
  assert.ok(aside.some((r) => r.t === 1 && r.v === 4), 'so is the level it held');
  await page.click('#message button');
  assert.equal(await page.$eval('#message', (e) => getComputedStyle(e).display), 'none');
  await page.browserContext().close();
});
