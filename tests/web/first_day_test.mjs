// The first day played in the browser page as a player plays it, in headless Chromium:
// taps with the mouse, strokes with a finger on the touch screen, through the page's own
// pointer listeners. The moves are the native autoplay's, recorded; the page is driven
// frame by frame at the same fixed step, so both play the same frames, and the page's
// picture after the first activity is held to the native one. A reload then finds the day
// and the coins the day earned.
//
// Run by tests/web/run, which says where the page and the native programs are.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

import { servePage } from './serve_page.mjs';
import { readRecording, gestures } from './recording.mjs';
import { comparePictures } from './compare_pictures.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.CATSALON_PLAYWRIGHT);

const pageDir = process.env.CATSALON_PAGE;
const native = process.env.CATSALON_NATIVE;
const reference = process.env.CATSALON_REFERENCE;
const seed = 7;
// The test's folder: the recording, the native saves, the browser's profile, the pictures.
let work = null;
const screen = { width: 540, height: 960 };
// The picture is the same drawing by other hands (the browser's font and SVG renderers),
// so edges may differ a little; a missing or misplaced piece differs by far more.
const tolerance = { meanDifference: 3, farBlocks: 0.005 };

function nativeDay(work) {
  const output = execFileSync(native, ['--autoplay', '--days', '1', '--seed', String(seed), '--record',
                                       path.join(work, 'day.rec'), '--data-dir', path.join(work, 'native')],
                              { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 64 << 20 });
  const number = (name) => Number(new RegExp(`^${name}: (\\d+)$`, 'm').exec(output)?.[1]);
  const events = fs.readFileSync(path.join(work, 'native', 'events.jsonl'), 'utf8').trim().split('\n').map(JSON.parse);
  const firstDone = events.find((event) => event.name === 'D_0_A_0_Completed');
  assert.ok(firstDone, 'the native autoplay finished the first activity');
  // The frame before the activity reports its end, when an interstitial comes over it: the
  // finished look with its Done button.
  return { day: number('day'), coins: number('coins'), finishedLookFrame: firstDone.frame - 1 };
}

function nativePicture(work, frame) {
  const file = path.join(work, 'native-frame.png');
  execFileSync(reference, [path.join(work, 'day.rec'), String(frame), file, path.join(work, 'reference')],
               { stdio: ['ignore', 'ignore', 'pipe'] });
  return fs.readFileSync(file);
}

// A canvas pixel's centre for a point on the game's screen (origin at the bottom left),
// in the page's CSS pixels: the page is laid out at one device pixel each.
function onPage(point) {
  return { x: point.x - 0.5, y: screen.height - point.y - 0.5 };
}

async function openBrowser(work) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  return chromium.launchPersistentContext(path.join(work, 'profile'), {
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.getuid() !== 0,
    args,
    viewport: screen,
    deviceScaleFactor: 1,
    hasTouch: true,
  });
}

// The page's game, once its storage is loaded and its world is made; a driven page shows
// its first frame at the first step.
async function gameStarted(page) {
  await page.waitForFunction(() => window.Module && Module.calledRun && UTF8ToString(Module._catsalon_progress()) !== '{}',
                             null, { timeout: 30000 });
  return progress(page);
}

async function progress(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._catsalon_progress())));
}

async function stepTo(page, frame) {
  const now = (await progress(page)).frame;
  assert.ok(frame >= now, `the page is at frame ${now}, past ${frame}`);
  if (frame > now) await page.evaluate((count) => Module._catsalon_step(count), frame - now);
}

// Input reaches the page's listeners by its next animation frame at the latest.
async function delivered(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
}

// The middle of a button of that name on the game's screen, when a player could press it.
async function locate(page, name) {
  return JSON.parse(await page.evaluate((button) => Module.ccall('catsalon_locate', 'string', ['string'], [button]), name));
}

// Steps the page, a tenth of a second at a time, until the button can be pressed, closing
// any full-screen ad that comes up on the way as a player does.
async function stepUntilPressable(page, hands, name, seconds) {
  for (let waited = 0; waited < seconds * 10; waited++) {
    const point = await locate(page, name);
    if (point) return point;
    const close = await locate(page, 'AdClose');
    if (close) await hands.tap(close, { byMouse: true });
    else await page.evaluate(() => Module._catsalon_step(6));
  }
  const picture = path.join(work, `no-${name}.png`);
  await page.screenshot({ path: picture });
  assert.fail(`${name} could not be pressed within ${seconds} s of game time (the page then: ${picture})`);
}

// Plays the recorded changes of one frame as the page's input: a tap by the mouse, every
// other gesture by a finger on the touch screen.
class Hands {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.touches = new Map();  // finger id -> point on the page
    this.presses = 0;
  }

  async play(change) {
    const at = change.kind === 'cancel' ? null : onPage(change.position);
    if (change.byMouse) {
      if (change.kind === 'down') {
        await this.page.mouse.move(at.x, at.y);
        await this.page.mouse.down();
      } else if (change.kind === 'up') {
        await this.page.mouse.move(at.x, at.y);
        await this.page.mouse.up();
      }
    } else if (change.kind === 'cancel') {
      this.touches.delete(change.finger);
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    } else {
      const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' }[change.kind];
      if (change.kind === 'up') this.touches.delete(change.finger);
      else this.touches.set(change.finger, at);
      const touchPoints = [...this.touches].map(([id, point]) => ({ id, x: point.x, y: point.y }));
      await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    }
    if (change.kind !== 'move') this.presses++;
  }

  // A press and a lift one frame apart, as a quick player taps.
  async tap(point, { byMouse }) {
    for (const kind of ['down', 'up']) {
      await this.play({ kind, finger: 0, position: point, byMouse });
      await delivered(this.page);
      await this.page.evaluate(() => Module._catsalon_step(1));
    }
    assert.equal(await this.page.evaluate(() => Module.catsalonPresses), this.presses, 'the tap reached the page');
  }
}

test('the first day plays in the browser by mouse and by touch, looks as it does natively and is kept over a reload',
     { timeout: 180000 }, async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'catsalon-web-test-'));
  const server = await servePage(pageDir);
  const browser = await openBrowser(work);
  try {
    const day = nativeDay(work);
    const recording = readRecording(path.join(work, 'day.rec'));
    const changes = gestures(recording);
    assert.ok(changes.some((c) => c.byMouse) && changes.some((c) => !c.byMouse), 'the day has taps and strokes');

    const page = browser.pages()[0] ?? await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // The game's warnings go to the console's error stream too; only its errors count.
    page.on('console', (message) => {
      if (message.type() === 'error' && !/^\[(warning|info)\]/.test(message.text())) errors.push(message.text());
    });
    const cdp = await browser.newCDPSession(page);
    const address = `${server.address}/?seed=${seed}&driven`;
    await page.goto(address);
    // The page's own title card is there from its first paint, before the game has loaded.
    assert.equal(await page.locator('#loading h1').textContent(), 'Cat Salon');
    assert.equal((await gameStarted(page)).frame, 0);

    const hands = new Hands(page, cdp);
    let pictured = false;
    for (const frame of recording.frames.keys()) {
      const frameChanges = changes.filter((change) => change.frame === frame);
      if (frameChanges.length === 0) continue;
      if (!pictured && frame >= day.finishedLookFrame) {
        await stepTo(page, day.finishedLookFrame);
        const shot = await page.screenshot({ clip: { x: 0, y: 0, ...screen } });
        fs.writeFileSync(path.join(work, 'page-frame.png'), shot);
        const difference = await comparePictures(browser, shot, nativePicture(work, day.finishedLookFrame));
        console.log(`the page's picture after the first activity, against the native one: ${JSON.stringify(difference)}`);
        assert.ok(difference.meanDifference <= tolerance.meanDifference &&
                  difference.farBlocks <= tolerance.farBlocks,
                  `the page's picture after the first activity differs from the native one: ${JSON.stringify(difference)}` +
                  ` (pictures in ${work})`);
        pictured = true;
      }
      await stepTo(page, frame);
      for (const change of frameChanges) await hands.play(change);
      await delivered(page);
      assert.equal(await page.evaluate(() => Module.catsalonPresses), hands.presses,
                   `every press and lift up to frame ${frame} reached the page`);
      await stepTo(page, frame + 1);
    }
    await stepTo(page, recording.frames.length);
    assert.ok(pictured, 'the first activity ended while the day was played');
    const played = await progress(page);
    assert.deepEqual({ day: played.day, coins: played.coins }, { day: day.day, coins: day.coins },
                     'the page ends the day where the native game does');
    assert.ok(day.day === 2 && day.coins > 0, `the first day was finished and paid: ${JSON.stringify(day)}`);

    // Copies to the browser's storage run after each write; the reload comes once they
    // are through.
    await page.waitForTimeout(500);
    await page.reload();
    const reloaded = await gameStarted(page);
    assert.deepEqual({ day: reloaded.day, coins: reloaded.coins }, { day: day.day, coins: day.coins },
                     'the reloaded page keeps the day and the coins');

    // The reloaded page goes on with the next day's level; a player who goes home from it
    // finds the title, and the title's play button starts the level again.
    const handsAgain = new Hands(page, cdp);
    await handsAgain.tap(await stepUntilPressable(page, handsAgain, 'HomeButton', 40), { byMouse: true });
    await handsAgain.tap(await stepUntilPressable(page, handsAgain, 'PlayButton', 30), { byMouse: false });
    await stepUntilPressable(page, handsAgain, 'HomeButton', 30);
    assert.equal(await locate(page, 'PlayButton'), null, 'the title went once play was pressed');
    assert.deepEqual(errors, [], 'the page logged no errors');
  } finally {
    await browser.close();
    server.close();
  }
  // CATSALON_WEB_TEST_KEEP=1 keeps the pictures, the recording and the saves to look at.
  if (process.env.CATSALON_WEB_TEST_KEEP) console.log(`the test's files are in ${work}`);
  else fs.rmSync(work, { recursive: true, force: true });
});
