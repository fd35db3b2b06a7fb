// The saves in a real browser: headless Chromium opens the saves' page (saves_page.cpp, built
// by the web preset as catsalon_saves_check) and visits, reloads and closes it the way a
// player would, each test in a browser profile of its own.
//   CATSALON_PAGE=build/web CATSALON_PLAYWRIGHT=npm/node_modules/playwright-core \
//     node --test tests/web/saves_test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

import { servePage } from './serve_page.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.CATSALON_PLAYWRIGHT);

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

let server;
before(async () => {
  server = await servePage(process.env.CATSALON_PAGE);
});
after(() => server.close());

// A browser whose storage lives in `profile`, for the time of `body(browser)`.
async function withBrowser(profile, storage, body) {
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.getuid() !== 0,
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
async function openTab(browser, query, { keeps = true } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.text().startsWith('[error]')) errors.push(message.text());
  });
  await page.goto(`${server.address}/catsalon_saves_check.html${query}`);
  await page.waitForFunction(() => window.savesCheck, null, { timeout: 60000 });
  const seen = await page.evaluate(() => window.savesCheck);
  const kept = page.waitForFunction(() => Module.catsalonSavesKept, null, { timeout: keeps ? 10000 : 2000 });
  await (keeps ? kept : kept.catch(() => {}));
  return { ...seen, errors, page };
}

// A test's browser profile, and one visit to the page in a browser of its own on it.
function visitor(t) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catsalon-saves-'));
  t.after(() => fs.rmSync(profile, { recursive: true, force: true }));
  const visit = (query = '', storage = 'whole') =>
    withBrowser(profile, storage, (browser) => openTab(browser, query, { keeps: storage === 'whole' }));
  return { profile, visit };
}

const said = (visit, fragment) => visit.errors.some((line) => line.includes(fragment));

test('a reload right after the last commit keeps every frame', async (t) => {
  const { visit } = visitor(t);
  const seen = await visit('?reloads=5');
  assert.deepEqual([seen.visits, seen.frame], [5, 520]);
  assert.deepEqual(seen.errors, []);
});

test('a damaged save is moved aside, and the copy is kept in storage', async (t) => {
  const { visit } = visitor(t);
  await visit();
  const damaged = await visit('?damage');
  assert.equal(damaged.visits, 1, 'a fresh store after the damage');
  assert.ok(said(damaged, 'moved it aside to'));
  const aside = damaged.files.filter((name) => /^settings\.db\.corrupt-\d+$/.test(name));
  assert.equal(aside.length, 1, `the files: ${damaged.files}`);
  const later = await visit();
  assert.equal(later.visits, 2, "the fresh store's progress after a reload");
  assert.ok(later.files.includes(aside[0]), `the damaged copy is gone from storage: ${later.files}`);
});

test('storage that cannot be read is never written over', async (t) => {
  const { visit } = visitor(t);
  await visit();
  await visit();
  for (const storage of ['missing', 'failsOnce']) {
    const unread = await visit('', storage);
    assert.equal(unread.visits, 1, `${storage}: the visit still plays, from a fresh start`);
    assert.ok(said(unread, "the browser's storage cannot be read"), `${storage}: no line says so`);
  }
  assert.equal((await visit()).visits, 3, 'the saved progress after visits that could not read it');
});

test('a second tab of the game does not write over the first', async (t) => {
  const { profile, visit } = visitor(t);
  await visit();
  await withBrowser(profile, 'whole', async (browser) => {
    const first = await openTab(browser, '');
    const second = await openTab(browser, '', { keeps: false });
    assert.deepEqual([first.visits, second.visits], [2, 3], 'both tabs show the saved progress');
    assert.ok(said(second, 'open in another tab'));
  });
  assert.equal((await visit()).visits, 3, "the first tab's progress after both closed");
});
