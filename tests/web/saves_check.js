// The saves in a real browser: headless Chromium opens the saves check's page (built by the
// web preset as catsalon_saves_check) from a server on the loopback address, and reloads it
// the way a player would.
//   node tests/web/saves_check.js BUILD_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require(path.join(__dirname, '../../npm/node_modules/playwright-core'));

const buildDir = path.resolve(process.argv[2] || 'build/web');
const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

function serve() {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://page').pathname);
    const file = path.join(buildDir, name);
    if (!name.startsWith('catsalon_saves_check.') || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kinds[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What the page finds of the browser's storage: all of it, none (as in some private windows),
// or a storage that fails the first time it is opened and then works.
const storageKinds = {
  whole: () => {},
  missing: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
  failsOnce: () => {
    const open = IDBFactory.prototype.open;
    let failed = false;
    IDBFactory.prototype.open = function (...args) {
      if (failed) return open.apply(this, args);
      failed = true;
      throw new DOMException('the storage is busy', 'UnknownError');
    };
  },
};

// A browser whose storage lives in `profile`, for the time of `body(browser)`.
async function withBrowser(profile, storage, body) {
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox'],
  });
  try {
    await browser.addInitScript(storageKinds[storage]);
    return await body(browser);
  } finally {
    await browser.close();
  }
}

// Opens the page in a tab of its own and waits for what it found, then for its saves to be in
// storage: a browser killed before that loses them, as a killed game loses its last frame. A
// tab that must keep nothing is given the time a copy would take.
async function openTab(browser, address, query, { keeps = true, reloads = false } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.text().startsWith('[error]')) errors.push(message.text());
  });
  await page.goto(address + '/catsalon_saves_check.html' + query);
  await page.waitForFunction(() => window.savesCheck, null, { timeout: reloads ? 60000 : 20000 });
  const seen = await page.evaluate(() => window.savesCheck);
  const kept = page.waitForFunction(() => Module.catsalonSavesKept, null, { timeout: keeps ? 10000 : 2000 });
  await (keeps ? kept : kept.catch(() => {}));
  return { ...seen, errors, page };
}

// One visit to the page in a browser of its own.
function visit(address, profile, query, { storage = 'whole', reloads = false } = {}) {
  return withBrowser(profile, storage, (browser) => openTab(browser, address, query, { keeps: storage === 'whole', reloads }));
}

const checks = [
  ['a reload right after the last commit keeps every frame', async ({ open }) => {
    const seen = await open('?reloads=5', { reloads: true });
    expect(seen.visits === 5 && seen.frame === 520, `after 5 visits: ${JSON.stringify(seen)}`);
    expect(seen.errors.length === 0, `error lines: ${seen.errors}`);
  }],
  ['a damaged save is moved aside, and the copy is kept in storage', async ({ open }) => {
    await open('');
    const damaged = await open('?damage');
    expect(damaged.visits === 1, `a fresh store after the damage: ${JSON.stringify(damaged)}`);
    expect(damaged.errors.some((line) => line.includes('moved it aside to')), 'no line says it was moved aside');
    const aside = damaged.files.filter((name) => /^settings\.db\.corrupt-\d+$/.test(name));
    expect(aside.length === 1, `the files: ${damaged.files}`);
    const after = await open('');
    expect(after.visits === 2, `the fresh store's progress after a reload: ${JSON.stringify(after)}`);
    expect(after.files.includes(aside[0]), `the damaged copy is gone from storage: ${after.files}`);
  }],
  ['storage that cannot be read is never written over', async ({ open }) => {
    await open('');
    await open('');
    for (const storage of ['missing', 'failsOnce']) {
      const unread = await open('', { storage });
      expect(unread.visits === 1, `${storage}: the visit still plays from a fresh start: ${JSON.stringify(unread)}`);
      expect(unread.errors.some((line) => line.includes("the browser's storage cannot be read")), `${storage}: no line says so`);
    }
    const after = await open('');
    expect(after.visits === 3, `the saved progress after visits that could not read it: ${JSON.stringify(after)}`);
  }],
  ['a second tab of the game does not write over the first', async ({ open, address, profile }) => {
    const { first, second } = await secondTab(address, profile);
    expect(first.visits === 2 && second.visits === 3, `the tabs counted ${first.visits} and ${second.visits}`);
    expect(second.errors.some((line) => line.includes('open in another tab')), 'no line says so');
    const after = await open('');
    expect(after.visits === 3, `the first tab's progress after both closed: ${JSON.stringify(after)}`);
  }],
];

// The second tab of the game in one browser shows the progress but writes none of its own.
async function secondTab(address, profile) {
  await visit(address, profile, '');
  return withBrowser(profile, 'whole', async (browser) => {
    const first = await openTab(browser, address, '');
    const second = await openTab(browser, address, '', { keeps: false });
    await second.page.close();
    return { first, second };
  });
}

function expect(condition, text) {
  if (!condition) throw new Error(text);
}

(async () => {
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}`;
  let passed = 0;
  let failed = 0;
  for (const [name, check] of checks) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catsalon-saves-'));
    try {
      await check({ open: (query, options) => visit(address, profile, query, options), address, profile });
      passed++;
      console.log(`ok: ${name}`);
    } catch (error) {
      failed++;
      console.log(`FAILED: ${name}: ${error.message}`);
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  server.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
