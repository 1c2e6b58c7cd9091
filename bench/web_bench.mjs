// Figures of the web build in headless Chromium: what a player downloads (the first visit, its
// largest parts, and a repeat visit), how soon the first frame comes, the frame rate while the bot
// plays next to an empty page's, the menu's and play's frame rates on a phone of pixel ratio 3 with
// the CPU slowed fourfold, and the CPU the whole browser spends a second on the game's screens next
// to a bare SDL2 page's, measured in one run.
//   node --experimental-websocket bench/web_bench.mjs [WEB_BUILD_DIR]
import { existsSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { get } from 'node:http';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { Browser } from '../tests/web/cdp.mjs';
import { openGame, waitForReport } from '../tests/web/game.mjs';
import { defaultRoot, siteFiles, startServer } from '../tools/web-serve.mjs';
import { treeCpuSeconds } from './web/cpu.mjs';

const buildDir = resolve(process.argv[2] ?? defaultRoot);
// The bare SDL2 page, built beside the site when there is one: the least an SDL2 frame costs here.
const bareDir = `${buildDir}-bench`;
// A build from before the page named its files by their contents has them under their plain names.
const plainNames = () => Object.fromEntries(['sumfall.js', 'sumfall.wasm', 'sumfall.data'].map((name) => [name, { name }]));
const site = (await siteFiles(buildDir)) ?? (existsSync(join(buildDir, 'sumfall.wasm')) ? plainNames() : null);
if (!site) {
  console.log(`Web tests skipped: no web build in ${buildDir} (run make web)`);
  process.exit(77);
}

// The bench has no verdict to give, but it must not hang: past this, its browsers are killed.
setTimeout(() => {
  console.log('The web bench did not finish within 600 s');
  process.exit(1);
}, 600000).unref();

const files = ['index.html', ...Object.values(site).map((f) => f.name)];
const goalBytes = 2e6;
const goalSharpFps = 50;
const sharpPhone = { width: 390, height: 844, scale: 3 };
const largest = 6;
const goalFirstFrameMs = 2000;
const loads = 5;
const measureMs = 5000;
const cpuSettleMs = 3000;
const cpuMeasureMs = 10000;
const phone = { width: 405, height: 720, scale: 2 };

const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const met = (ok) => (ok ? 'met' : 'NOT met');

// The body's length as it crosses the wire, before any decompression.
function sentBytes(url) {
  return new Promise((done, fail) => {
    get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => done({ bytes, encoding: response.headers['content-encoding'] ?? 'identity' }));
    }).on('error', fail);
  });
}

// Counts the page's animation frames for MS milliseconds; frames a second.
async function frameRate(page, ms) {
  const { frames, elapsed } = await page.evaluate(`new Promise((done) => {
    let frames = 0;
    let start = null;
    const tick = (now) => {
      if (start === null) start = now;
      else frames++;
      if (now - start < ${ms}) requestAnimationFrame(tick);
      else done({ frames, elapsed: now - start });
    };
    requestAnimationFrame(tick);
  })`, ms + 30000);
  return (1000 * frames) / elapsed;
}

// The data file's parts, each gzipped on its own, as the loader in the code lists them.
async function dataParts() {
  const code = await readFile(join(buildDir, site['sumfall.js'].name), 'utf8');
  const list = /loadPackage\((\{"files":.*?\]),"remote_package_size"/.exec(code);
  if (!list) return [];
  const data = await readFile(join(buildDir, site['sumfall.data'].name));
  return JSON.parse(`${list[1]}}`).files.map((f) => ({
    name: f.filename, raw: f.end - f.start, gzip: gzipSync(data.subarray(f.start, f.end), { level: 9 }).length,
  }));
}

async function withPhone(body, metrics = phone) {
  const browser = await Browser.launch();
  try {
    await browser.page.phone(metrics);
    return await body(browser.page);
  } finally {
    await browser.close();
  }
}

const server = await startServer(buildDir, 0);
try {
  console.log(`Web build: ${buildDir}`);
  console.log('Download, as the server sends it:');
  let total = 0;
  for (const name of files) {
    if (!existsSync(join(buildDir, name))) {
      console.log(`  ${name.padEnd(30)} missing`);
      continue;
    }
    const raw = (await stat(join(buildDir, name))).size;
    const sent = await sentBytes(`${server.url}${name}`);
    total += sent.bytes;
    console.log(`  ${name.padEnd(30)} ${String(raw).padStart(10)} B raw  ${String(sent.bytes).padStart(10)} B ${sent.encoding}`);
  }
  console.log(`  total sent ${mb(total)}; goal at most ${mb(goalBytes)} compressed: ${met(total <= goalBytes)}`);
  const parts = (await dataParts()).sort((a, b) => b.gzip - a.gzip);
  console.log(`The data file's ${largest} largest parts (of ${parts.length}), each gzipped alone:`);
  for (const part of parts.slice(0, largest)) {
    console.log(`  ${part.name.padEnd(42)} ${String(part.raw).padStart(10)} B raw  ${String(part.gzip).padStart(10)} B gzip`);
  }

  // A player's second visit, in the same profile: what the server sends again.
  await withPhone(async (page) => {
    const visits = [];
    for (let i = 0; i < 2; i++) {
      const from = server.sent.length;
      await openGame(page, server.url, 'seed=7');
      visits.push(server.sent.slice(from));
    }
    const bytes = (answers) => answers.reduce((sum, a) => sum + a.bytes, 0);
    const again = visits[1].filter((a) => a.bytes > 0 || a.status !== 304);
    console.log(`Repeat visit: ${bytes(visits[1])} B sent (the first ${bytes(visits[0])} B): ` +
      `${visits[1].map((a) => `${a.path.replace(/\?.*/, '')} ${a.status}`).join(', ')}; ` +
      `goal only the page, revalidated: ${met(again.length === 0)}`);
  });

  const firstFrames = [];
  for (let i = 0; i < loads; i++) {
    firstFrames.push(await withPhone((page) => openGame(page, server.url, 'seed=7')));
  }
  const sorted = [...firstFrames].sort((a, b) => a - b);
  const median = sorted[Math.floor(loads / 2)];
  console.log(`First frame after navigation, ${loads} loads with fresh profiles: median ${median} ms, ` +
    `range ${sorted[0]}-${sorted[loads - 1]} ms (${firstFrames.join(', ')}); ` +
    `goal at most ${goalFirstFrameMs} ms: ${met(median <= goalFirstFrameMs)}`);

  // Headless Chromium paces frames at 60 a second; the CPU slowed fourfold, as on a modest phone,
  // shows how much room the game leaves under that pace.
  const bare = existsSync(join(bareDir, 'index.html')) ? await startServer(bareDir, 0) : null;
  try {
    for (const slowdown of [1, 4]) {
      await withPhone(async (page) => {
        await page.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
        await openGame(page, server.url, 'seed=7&autoplay', 120000);
        await waitForReport(page, (r) => r.scene === 'MainGame', 60000, 'the bot to start a run');
        const game = await frameRate(page, measureMs);
        const during = await waitForReport(page, (r) => r.state, 10000, 'the run\'s state line');
        const rates = [];
        if (bare) {
          for (const query of ['', '?painted']) {
            await page.navigate(`${bare.url}index.html${query}`);
            await page.waitForConsole(/^Bare frame drawn/, 60000, 'the bare page\'s first frame');
            rates.push([`bare SDL2 page${query ? ' painted' : ''}`, await frameRate(page, measureMs)]);
          }
        }
        await page.load('about:blank');
        rates.push(['empty page', await frameRate(page, measureMs)]);
        console.log(`Frame rate over ${measureMs / 1000} s at ${phone.width}x${phone.height} x${phone.scale}` +
          `${slowdown > 1 ? `, CPU slowed ${slowdown}x` : ''}: game autoplaying ${game.toFixed(1)} fps ` +
          `(the run at score ${during.state.score}, lost ${during.state.lost}); ` +
          rates.map(([name, rate]) => `${name} ${rate.toFixed(1)} fps, ratio ${(game / rate).toFixed(2)}`).join('; '));
      });
    }

    // A phone of pixel ratio 3 with the CPU slowed fourfold: the menu of a first launch and the
    // bot's play, each in a browser of its own.
    const sharp = [];
    for (const [name, query] of [['menu', 'seed=7'], ['play', 'seed=7&autoplay']]) {
      await withPhone(async (page) => {
        await page.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        await openGame(page, server.url, query, 120000);
        if (name === 'play') await waitForReport(page, (r) => r.scene === 'MainGame', 60000, 'the bot to start a run');
        const canvas = await page.evaluate(`[document.getElementById('canvas').width, document.getElementById('canvas').height]`);
        sharp.push([name, await frameRate(page, measureMs), canvas]);
      }, sharpPhone);
    }
    console.log(`Frame rate over ${measureMs / 1000} s at ${sharpPhone.width}x${sharpPhone.height} x${sharpPhone.scale}, ` +
      `CPU slowed 4x (canvas ${sharp[0][2].join('x')}):`);
    for (const [name, fps] of sharp) {
      console.log(`  ${name.padEnd(5)} ${fps.toFixed(1)} fps; goal at least ${goalSharpFps}: ${met(fps >= goalSharpFps)}`);
    }

    // The CPU of the whole browser (the game's code, the software GL that draws it, the compositor)
    // over 10 s of each screen, as a ratio to the bare page's: the browser's counterpart of the
    // desktop's side-by-side bench.
    const screens = [];
    if (bare) {
      screens.push(['bare SDL2 page', `${bare.url}index.html`, /^Bare frame drawn/]);
      screens.push(['bare SDL2 page painted', `${bare.url}index.html?painted`, /^Bare frame drawn/]);
    }
    screens.push(['game, menu of a first launch', `${server.url}index.html?seed=7`, /^First frame drawn/]);
    screens.push(['game, autoplaying', `${server.url}index.html?seed=7&autoplay`, /^First frame drawn/]);
    const costs = [];
    for (const [name, url, ready] of screens) {
      const browser = await Browser.launch();
      try {
        await browser.page.phone(phone);
        await browser.page.navigate(url);
        await browser.page.waitForConsole(ready, 60000, `the first frame of ${name}`);
        await new Promise((done) => setTimeout(done, cpuSettleMs));
        const before = treeCpuSeconds(browser.child.pid);
        await new Promise((done) => setTimeout(done, cpuMeasureMs));
        costs.push([name, ((treeCpuSeconds(browser.child.pid) - before) * 10000) / cpuMeasureMs]);
      } finally {
        await browser.close();
      }
    }
    const floor = costs.find(([name]) => name === 'bare SDL2 page')?.[1];
    console.log(`CPU of the whole browser, seconds per 10 s, at ${phone.width}x${phone.height} x${phone.scale}:`);
    for (const [name, seconds] of costs) {
      console.log(`  ${name.padEnd(30)} ${seconds.toFixed(2)}${floor ? `  (${(seconds / floor).toFixed(2)}x the bare page)` : ''}`);
    }
  } finally {
    await bare?.close();
  }
} finally {
  await server.close();
}
