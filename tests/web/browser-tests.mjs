// The web page's tests in a real browser: the system's headless Chromium (WebGL 2 on
// SwiftShader), driven by puppeteer-core. scripts/test-web builds and serves the page and runs
// this; it ends with one line "N passed, M failed".
//
//   node browser-tests.mjs --serve DIR --out DIR [--chromium PATH] [--native PATH]
//
// --serve serves the page's folder on 127.0.0.1 (a free port), as a static host would, with the
// .wasm as application/wasm; --url tests a page served elsewhere instead.
// --native names the desktop program: the bot's race lines in the page are compared with its
// headless ones (a difference is reported, with the first line that differs).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';
import {decodePng} from './png.mjs';
import {chromiumArgs, serveFolder} from './serve.mjs';

const options = {url: '', serve: '', out: 'test-web-output', chromium: '/usr/bin/chromium', native: ''};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

let server = null;
if (options.serve) {
  server = await serveFolder(options.serve);
  options.url = server.url;
}
if (!options.url) throw new Error('--serve DIR or --url is required');
fs.mkdirSync(options.out, {recursive: true});

const kWidth = 540, kHeight = 960;
const kHomeTimeout = 30000;

const browser = await puppeteer.launch({
  executablePath: options.chromium,
  headless: true,
  args: chromiumArgs(kWidth, kHeight),
});

// A page in a browser context of its own: fresh storage (IndexedDB), unless one is given.
async function openPage(query, context, prepare) {
  context = context || await browser.createBrowserContext();
  const page = await context.newPage();
  if (prepare) await prepare(page);
  await page.setViewport({width: kWidth, height: kHeight, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
  const log = {lines: [], errors: []};
  page.on('console', (m) => {
    log.lines.push(m.text());
    if (m.type() === 'error') log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  page.on('requestfailed', (r) => log.errors.push(`request failed: ${r.url()} (${r.failure() && r.failure().errorText})`));
  const started = Date.now();
  await page.goto(options.url + (query || ''), {waitUntil: 'load'});
  return {page, context, log, started};
}

async function waitFor(what, test, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const homeDrawn = (log) => log.lines.find((l) => /scene Game first drawn at (\d+) ms/.test(l));
async function waitForHome(opened) {
  const line = await waitFor('the home screen', () => homeDrawn(opened.log), kHomeTimeout);
  return Number(/at (\d+) ms/.exec(line)[1]);
}

async function screenshot(page, name) {
  const file = path.join(options.out, name);
  const png = await page.screenshot({path: file});
  return decodePng(Buffer.from(png));
}

const near = (c, want, tolerance) => c.every((v, i) => Math.abs(v - want[i]) <= tolerance);

// The play button rises in after the home screen appears: its green across the button.
const kPlay = {x: 270, y: 768};
const kPlayGreen = [51, 199, 90];
const playShown = (image) => [200, 270, 340].every((x) => near(image.at(x, kPlay.y), kPlayGreen, 40));
async function waitForPlayButton(page) {
  await waitFor('the play button', async () => playShown(decodePng(Buffer.from(await page.screenshot()))), 10000);
}

// Canvas pixels (y up) to page points (y down); the test viewport has a device pixel ratio of 1.
async function toPage(page, x, y) {
  return page.evaluate((x, y) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const c = document.getElementById('canvas');
    return {x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height};
  }, x, y);
}

// A touch drag through the DevTools protocol: one finger, in steps.
async function touchDrag(page, from, to, steps, stepMs, eachStep) {
  const cdp = await page.createCDPSession();
  const point = (p) => [{x: p.x, y: p.y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let i = 1; i <= steps; i++) {
    const p = {x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(p)});
    await new Promise((r) => setTimeout(r, stepMs));
    if (eachStep) await eachStep();
  }
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await cdp.detach();
  };
}

// Plays ?bot=1 in a fresh context; its standard output lines, and the context (for a reload).
async function botRun(levels, seed) {
  const opened = await openPage(`?bot=1&test=1&levels=${levels}&seed=${seed}`);
  await waitFor('the bot\'s summary line', () => opened.log.lines.some((l) => l.startsWith('summary')), 120000);
  await waitFor('the store\'s flush', () => opened.page.evaluate(() => window.limbrushTest.idle() &&
                                                                     window.limbrushTest.saved() > 0), 30000);
  const lines = opened.log.lines.filter((l) => /^(race|chest|summary|stopped) /.test(l));
  return {opened, lines};
}

const results = [];
const notes = [];
async function test(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({name, ok: true});
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({name, ok: false});
    console.log(`FAIL  ${name}: ${e.message}`);
  }
}
function check(condition, what) {
  if (!condition) throw new Error(what);
}

await test('the page loads without a console error and draws the home screen', async () => {
  const opened = await openPage('');
  const ms = await waitForHome(opened);
  notes.push(`navigation to the home screen's first drawn frame: ${ms} ms`);
  await waitForPlayButton(opened.page);
  const image = await screenshot(opened.page, 'home.png');
  check(image.width === kWidth && image.height === kHeight, `a ${kWidth}x${kHeight} page, got ${image.width}x${image.height}`);
  check(playShown(image), `the play button's green at (${kPlay.x}, ${kPlay.y}), got ${image.at(kPlay.x, kPlay.y)}`);
  // The title: white letters across the band where it stands.
  let white = 0;
  for (let y = 215; y <= 285; y += 2)
    for (let x = 60; x <= 480; x += 2) if (near(image.at(x, y), [255, 255, 255], 12)) white++;
  check(white > 300, `the title's white letters (${white} white probes)`);
  check(opened.log.errors.length === 0, `console errors: ${opened.log.errors.join(' | ')}`);
  await opened.context.close();
});

await test('a tap on play starts the countdown, and a drag to the right turns the runner right', async () => {
  const opened = await openPage('?test=1');
  await waitForHome(opened);
  const state = () => opened.page.evaluate(() => window.limbrushTest.state());
  check(await state() === 0, 'the home screen is in the Start state');
  await waitForPlayButton(opened.page);
  await opened.page.touchscreen.tap(kPlay.x, kPlay.y);
  // The countdown: the home panel goes, "3" is shown, the race starts (Play).
  await waitFor('the race to start', async () => await state() === 1, 15000);
  const probe = () => opened.page.evaluate(() => ({screen: window.limbrushTest.playerScreen(),
                                                     world: window.limbrushTest.playerWorld()}));
  await new Promise((r) => setTimeout(r, 1000));
  await screenshot(opened.page, 'race.png');
  const before = await probe();
  check(Number.isFinite(before.screen.x), 'the runner is on the screen');
  // Drag right; the screen x is sampled as the drag goes (the camera swings after the runner).
  let widest = before.screen.x;
  const release = await touchDrag(opened.page, {x: 270, y: 700}, {x: 420, y: 700}, 10, 40, async () => {
    widest = Math.max(widest, (await probe()).screen.x);
  });
  await new Promise((r) => setTimeout(r, 600));
  const after = await probe();
  await screenshot(opened.page, 'race-after-drag.png');
  await release();
  // How far the runner went to the right of where it headed when the drag began.
  const moved = after.world.position.map((v, i) => v - before.world.position[i]);
  const sideways = moved.reduce((sum, v, i) => sum + v * before.world.right[i], 0);
  notes.push(`a touch drag to the right: the runner ${sideways.toFixed(2)} units right of its heading; ` +
             `its screen x ${before.screen.x.toFixed(1)} -> at most ${widest.toFixed(1)} during the drag`);
  check(sideways > 0.5, `the runner turns right: ${sideways.toFixed(2)} units to the right of its heading`);
  check(opened.log.errors.length === 0, `console errors: ${opened.log.errors.join(' | ')}`);
  await opened.context.close();
});

await test('a page that goes out of sight pauses the race and saves', async () => {
  const opened = await openPage('?test=1');
  await waitForHome(opened);
  await waitForPlayButton(opened.page);
  await opened.page.touchscreen.tap(kPlay.x, kPlay.y);
  const page = opened.page;
  await waitFor('the race to start', async () => await page.evaluate(() => window.limbrushTest.state()) === 1, 15000);
  await new Promise((r) => setTimeout(r, 500));
  const savedBefore = await page.evaluate(() => window.limbrushTest.saved());
  // What a browser does when the tab goes to the background or the phone is locked.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await new Promise((r) => setTimeout(r, 300));
  const position = () => page.evaluate(() => window.limbrushTest.playerWorld().position);
  const first = await position();
  await new Promise((r) => setTimeout(r, 700));
  const second = await position();
  check(first.every((v, i) => v === second[i]), `the runner stands still: ${first} -> ${second}`);
  await waitFor('a flush after the page was hidden',
                async () => await page.evaluate(() => window.limbrushTest.saved()) > savedBefore, 5000);
  check(opened.log.errors.length === 0, `console errors: ${opened.log.errors.join(' | ')}`);
  await opened.context.close();
});

await test('a second tab plays in memory and says so', async () => {
  const first = await openPage('?test=1');
  await waitForHome(first);
  const second = await openPage('?test=1', first.context);
  await waitForHome(second);
  const warned = second.log.lines.some((l) => /in use by another running game; playing on in memory/.test(l));
  check(warned, 'the second tab\'s log says it plays in memory');
  const note = await second.page.evaluate(() => {
    const n = document.getElementById('note');
    return getComputedStyle(n).display !== 'none' ? n.textContent : '';
  });
  check(/not saved/.test(note), `the second tab shows a note: "${note}"`);
  const firstNote = await first.page.evaluate(() => getComputedStyle(document.getElementById('note')).display);
  check(firstNote === 'none', 'the first tab shows no note');
  await first.context.close();
});

await test('a browser that refuses storage plays in memory and says so', async () => {
  // As a private window may: IndexedDB refuses to open.
  const context = await browser.createBrowserContext();
  const opened = await openPage('?test=1', context, (page) => page.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new DOMException('storage refused', 'SecurityError'); };
  }));
  await waitForHome(opened);
  check(opened.log.lines.some((l) => /playing on in memory/.test(l)), 'the log says it plays in memory');
  const note = await opened.page.evaluate(() => document.getElementById('note').textContent);
  check(/no storage/.test(note), `the page shows a note: "${note}"`);
  await waitForPlayButton(opened.page);
  await opened.page.touchscreen.tap(kPlay.x, kPlay.y);
  await waitFor('the race to start', async () => await opened.page.evaluate(() => window.limbrushTest.state()) === 1, 15000);
  check(opened.log.errors.length === 0, `console errors: ${opened.log.errors.join(' | ')}`);
  await context.close();
});

let firstBot = null;
await test('the bot plays two races in the page, and the same seed prints the same bytes', async () => {
  firstBot = await botRun(2, 1);
  const second = await botRun(2, 1);
  await second.opened.context.close();
  fs.writeFileSync(path.join(options.out, 'bot-page.txt'), firstBot.lines.join('\n') + '\n');
  check(firstBot.lines.filter((l) => l.startsWith('race ')).length === 2, `two race lines, got:\n${firstBot.lines.join('\n')}`);
  check(firstBot.lines.join('\n') === second.lines.join('\n'),
        `two runs differ:\n${firstBot.lines.join('\n')}\n--\n${second.lines.join('\n')}`);
  check(firstBot.opened.log.errors.length === 0, `console errors: ${firstBot.opened.log.errors.join(' | ')}`);
  if (options.native) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'limbrush-web-'));
    const native = execFileSync(options.native, ['--headless', '--levels', '2', '--seed', '1', '--data-dir', folder],
                                {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}).trimEnd().split('\n');
    fs.rmSync(folder, {recursive: true, force: true});
    fs.writeFileSync(path.join(options.out, 'bot-native.txt'), native.join('\n') + '\n');
    const first = native.findIndex((l, i) => l !== firstBot.lines[i]);
    if (first < 0 && native.length === firstBot.lines.length) notes.push('the page\'s bot lines are the desktop program\'s, byte for byte');
    else notes.push(`the page's bot lines differ from the desktop program's from line ${first + 1}:\n  page:    ${firstBot.lines[first]}\n  desktop: ${native[first]}`);
  }
});

await test('after the two races a reload shows level 3 (the store persisted in IndexedDB)', async () => {
  check(firstBot, 'the bot run came first');
  const {page, context} = firstBot.opened;
  const reopened = await openPage('?test=1', context);
  await page.close();
  await waitForHome(reopened);
  await waitForPlayButton(reopened.page);
  await reopened.page.touchscreen.tap(kPlay.x, kPlay.y);
  const level = await waitFor('the level text', () => reopened.page.evaluate(() => window.limbrushTest.text('Level Text')), 5000);
  check(level === 'LEVEL 3', `the HUD shows "${level}"`);
  check(reopened.log.errors.length === 0, `console errors: ${reopened.log.errors.join(' | ')}`);
  await context.close();
});

await browser.close();
if (server) server.close();
for (const n of notes) console.log(`note: ${n}`);
const passed = results.filter((r) => r.ok).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.length === passed ? 0 : 1);
