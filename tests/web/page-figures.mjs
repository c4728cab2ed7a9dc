// The page's figures in headless Chromium (SwiftShader): the time from navigation to the home
// screen's first drawn frame (as the page logs it), and the frame rate of a race the bot plays
// on the screen, with the time each animation frame spends in the game (update and GL calls).
// scripts/bench-web runs it.
//
//   node page-figures.mjs --serve DIR [--chromium PATH] [--size WxH] [--seconds S]
import puppeteer from 'puppeteer-core';
import {chromiumArgs, serveFolder} from './serve.mjs';

const options = {serve: '', chromium: '/usr/bin/chromium', size: '540x960', seconds: '5', loads: '3'};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const [width, height] = options.size.split('x').map(Number);
const server = await serveFolder(options.serve);
const browser = await puppeteer.launch({executablePath: options.chromium, headless: true, args: chromiumArgs(width, height)});

async function open(query) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 1});
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  // Every animation frame's callback timed: the game's share of the frame.
  await page.evaluateOnNewDocument(() => {
    const frames = window.__frames = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => raf((t) => {
      const start = performance.now();
      callback(t);
      frames.push({at: start, ms: performance.now() - start});
    });
  });
  await page.goto(server.url + query);
  return {context, page, lines};
}
const until = async (test, ms) => {
  const end = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > end) throw new Error('timed out');
    await new Promise((r) => setTimeout(r, 50));
  }
};

const homes = [];
for (let i = 0; i < Number(options.loads); i++) {
  const o = await open('');
  await until(() => o.lines.some((l) => /scene Game first drawn/.test(l)), 30000);
  homes.push(Number(/at (\d+) ms/.exec(o.lines.find((l) => /scene Game first drawn/.test(l)))[1]));
  await o.context.close();
}
homes.sort((a, b) => a - b);
console.log(`navigation to the home screen's first drawn frame: median ${homes[homes.length >> 1]} ms of ${homes.join(', ')}`);

const race = await open('?bot=window&test=1');
await until(() => race.page.evaluate(() => window.limbrushTest && window.limbrushTest.state() === 1), 60000);
await new Promise((r) => setTimeout(r, 1000));
const figures = await race.page.evaluate(async (seconds) => {
  const from = window.__frames.length, start = performance.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const frames = window.__frames.slice(from);
  const elapsed = (performance.now() - start) / 1000;
  const ms = frames.map((f) => f.ms).sort((a, b) => a - b);
  return {fps: frames.length / elapsed, median: ms[ms.length >> 1], p90: ms[Math.floor(ms.length * 0.9)],
          state: window.limbrushTest.state()};
}, Number(options.seconds));
console.log(`race at ${width}x${height}: ${figures.fps.toFixed(1)} frames per second; the game's part of a frame ` +
            `(update and GL calls) median ${figures.median.toFixed(2)} ms, 90th percentile ${figures.p90.toFixed(2)} ms` +
            (figures.state === 1 ? '' : ' (the race ended while measuring)'));
await browser.close();
server.close();
