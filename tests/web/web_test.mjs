// The web build in headless Chromium at a phone's size: the menu, a tap and a held finger, saves
// that survive a reload, a shared picture, the loading bar, the page's own errors, a quiet console,
// a repeat visit that downloads only what changed, and a phone of pixel ratio 3.
//   node --experimental-websocket tests/web/web_test.mjs [WEB_BUILD_DIR]
// Exits 77 when there is no web build, 1 when a check fails.
import { copyFile, mkdtemp, readFile, readdir, rename, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../../tools/web-serve.mjs';
import { Browser } from './cdp.mjs';
import { firstFrameLine, openGame, waitForReport } from './game.mjs';
import { decodePng, near, share } from './png.mjs';
import { button, label } from './report.mjs';
import { expect, openSuite } from './suite.mjs';

const { buildDir, files, screens, check, finish } = await openSuite('web');

const phone = { width: 405, height: 720, scale: 2 };
const background = [0x05, 0x08, 0x14];
const off = (rgb) => !near(rgb, background, 40);
const centre = (r) => ({ x: (r.x + r.w / 2) / phone.scale, y: (r.y + r.h / 2) / phone.scale });
const pages = [];

async function phoneBrowser() {
  const browser = await Browser.launch();
  pages.push(browser.page);
  await browser.page.phone(phone);
  return browser;
}

const bestOf = (text) => Number(/Best\s*:\s*(\d+)/.exec(text ?? '')?.[1] ?? NaN);
const menuWithBest = (r) => r.scene === 'MainMenu' && label(r, 'Home/Best');

const server = await startServer(buildDir, 0);
try {
  let browser = null;
  let page = null;
  let menu = null;
  try {
    await check('a. the page reaches the menu at 405x720, device pixel ratio 2', async () => {
      browser = await phoneBrowser();
      page = browser.page;
      await openGame(page, server.url, 'seed=7');
      menu = await waitForReport(page, (r) => r.scene === 'MainMenu' && button(r, 'Home/Play'), 20000,
        'the report to show scene MainMenu with the Home/Play button');
      const size = await page.evaluate(`(() => {
        const c = document.getElementById('canvas');
        const at = c.getBoundingClientRect();
        const root = document.documentElement;
        return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
                 dpr: devicePixelRatio, inner: [innerWidth, innerHeight], at: [at.x, at.y],
                 scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight,
                 menuKept: !c.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
                 barGone: document.getElementById('status').hidden };
      })()`);
      expect(size.dpr === phone.scale, `devicePixelRatio is ${size.dpr}`);
      expect(size.at[0] === 0 && size.at[1] === 0, `the canvas sits at ${size.at.join(',')}, not 0,0`);
      expect(!size.scrolls, 'the page scrolls');
      expect(size.menuKept, 'the canvas lets the context menu open');
      expect(size.barGone, 'the loading bar is still up after the first frame');
      expect(size.cssWidth === phone.width && size.cssHeight === phone.height,
        `the canvas is ${size.cssWidth}x${size.cssHeight} CSS pixels on a ${size.inner.join('x')} page`);
      expect(size.width === phone.width * phone.scale && size.height === phone.height * phone.scale,
        `the canvas draws at ${size.width}x${size.height}, not ${phone.width * phone.scale}x${phone.height * phone.scale}`);
      const shot = decodePng(await page.screenshot(join(screens, 'menu.png')));
      expect(shot.width === size.width && shot.height === size.height, `menu.png is ${shot.width}x${shot.height}`);
      const play = button(menu, 'Home/Play');
      const playShare = share(shot, play, off);
      expect(playShare > 0.3, `only ${(100 * playShare).toFixed(1)}% of the PLAY button's area differs from the background`);
      const quarter = { x: shot.width / 2, y: shot.height / 2, w: shot.width / 2, h: shot.height / 2 };
      const quarterShare = share(shot, quarter, off);
      expect(quarterShare > 0.02, `the bottom-right quarter is empty (${(100 * quarterShare).toFixed(2)}% drawn)`);
      page.assertRunning('the menu\'s screenshot');
      const firstFrames = page.console.slice(page.consoleMark).filter((m) => firstFrameLine.test(m.text)).length;
      expect(firstFrames === 1, `the "First frame drawn" line came ${firstFrames} times`);
      const desktopOnly = page.console.slice(page.consoleMark).filter((m) => /^Reminders and the shared leaderboard are desktop features/.test(m.text)).length;
      expect(desktopOnly === 1, `the line on the desktop-only features came ${desktopOnly} times`);
      // A phone turned or a window resized: the canvas follows the page at the same pixel ratio, and the
      // game lays itself out in the new size.
      const smaller = { width: 360, height: 640, scale: phone.scale };
      await page.phone(smaller);
      const resized = await page.waitFor(`(() => {
        const c = document.getElementById('canvas');
        return c.width === ${smaller.width * smaller.scale} && c.height === ${smaller.height * smaller.scale} && [c.width, c.height];
      })()`, 10000, `the canvas to draw at ${smaller.width * smaller.scale}x${smaller.height * smaller.scale} after the resize`);
      const after = await waitForReport(page, (r) => {
        const b = button(r, 'Home/Play');
        return b && b.x >= 0 && b.y >= 0 && b.x + b.w <= resized[0] && b.y + b.h <= resized[1] && b.w < play.w;
      }, 10000, 'the PLAY button laid out inside the smaller canvas');
      await page.phone(phone);
      return `PLAY area ${(100 * playShare).toFixed(0)}% drawn, bottom-right quarter ${(100 * quarterShare).toFixed(1)}%; ` +
        `resized to ${resized.join('x')} with PLAY ${button(after, 'Home/Play').w.toFixed(0)} px wide`;
    });

    await check('b. a tap on PLAY opens the game and a held finger places the ship under a gate', async () => {
      expect(menu, 'the menu never showed');
      let play = button(menu, 'Home/Play');
      if (!play.on) {
        // A first launch greets the player with a card over the home; its close button is the way on.
        const close = menu.buttons.find((b) => b.on && b.path.endsWith('/Close'));
        expect(close, `PLAY is shown but would not take a tap, and no close button is on: ${menu.buttons.map((b) => `${b.path} ${b.on ? 'on' : 'off'}`).join(', ')}`);
        const at = centre(close);
        await page.tap(at.x, at.y);
        const home = await waitForReport(page, (r) => button(r, 'Home/Play')?.on, 10000,
          `PLAY to take taps after closing ${close.path}`);
        play = button(home, 'Home/Play');
        await page.screenshot(join(screens, 'home.png'));
      }
      const at = centre(play);
      await page.tap(at.x, at.y);
      await waitForReport(page, (r) => r.scene === 'MainGame', 20000, 'scene MainGame after the tap on PLAY');
      // The game's sound is open and, after a touch, running (a browser holds it until one).
      const audio = await page.evaluate('Module.SDL2?.audioContext?.state ?? "not opened"');
      expect(audio === 'running', `the game's audio is ${audio} after a tap`);

      const finger = { x: phone.width / 2, y: phone.height * 0.8 };
      await page.touch('touchStart', finger.x, finger.y);
      try {
        for (let step = 1; step <= 5; step++) {
          await page.nextFrame();
          finger.x = phone.width / 2 + 8 * step;
          finger.y = phone.height * 0.8 - 6 * step;
          await page.touch('touchMove', finger.x, finger.y);
        }
        const [fx, fy] = [finger.x * phone.scale, finger.y * phone.scale];
        const nearFinger = (s) => s && Math.abs(s.x - fx) < 0.1 * phone.width * phone.scale &&
          s.y <= fy + 0.02 * phone.height * phone.scale && s.y >= fy - 0.15 * phone.height * phone.scale;
        const placed = await waitForReport(page, (r) => nearFinger(r.ship), 10000,
          `a ship line near the finger at ${fx},${fy} (buffer px)`);
        const gateOnScreen = (r) => r.gates.find((g) => g.kind === 'box' && g.y >= 0 && g.y + g.h <= phone.height * phone.scale);
        const before = await waitForReport(page, gateOnScreen, 30000, 'a box line wholly on screen');
        const shot = decodePng(await page.screenshot(join(screens, 'gate.png')));
        const box = gateOnScreen(before);
        const colour = box.rgba.slice(0, 3).map((v) => Math.round(v * 255));
        // The report gives the box's tint; its picture shades the face below it (a grey of 0.7 to 0.8,
        // and darker still under the score's band), so a pixel of the box is the tint times a shade.
        const shadedTint = (rgb) => {
          const k = rgb.reduce((sum, v, i) => sum + v * colour[i], 0) / colour.reduce((sum, v) => sum + v * v, 0);
          return k >= 0.4 && k <= 1.05 && near(rgb, colour.map((v) => v * k), 20);
        };
        const boxShare = share(shot, box, shadedTint);
        const [sx, sy] = [Math.round(box.x + 0.2 * box.w), Math.round(box.y + 0.75 * box.h)];
        const seen = [...shot.rgba.subarray((sy * shot.width + sx) * 4, (sy * shot.width + sx) * 4 + 3)];
        expect(boxShare > 0.1, `only ${(100 * boxShare).toFixed(1)}% of box "${box.label}" at ${box.x},${box.y} ${box.w}x${box.h} ` +
          `is its tint rgb(${colour}) shaded; its face at ${sx},${sy} is rgb(${seen})`);
        return `ship at ${placed.ship.x.toFixed(0)},${placed.ship.y.toFixed(0)} for a finger at ${fx},${fy}; box "${box.label}" ${(100 * boxShare).toFixed(0)}% rgb(${colour})`;
      } finally {
        // Lifting the finger only tidies up: its failure must not hide the check's own.
        await page.touch('touchEnd').catch(() => {});
      }
    });
  } finally {
    await browser?.close();
  }

  await check('c. the best score of an autoplayed run survives a reload; a fresh profile shows 0', async () => {
    const played = await phoneBrowser();
    let saved;
    try {
      await openGame(played.page, server.url, 'seed=3&autoplay&runs=1&autoplay-miss=1');
      const args = await played.page.evaluate('Module.arguments.join(" ")');
      expect(args === '--seed 3 --autoplay --runs 1 --autoplay-miss 1', `the query became the arguments "${args}"`);
      const end = await waitForReport(played.page, (r) => r.state?.lost === 1 && label(r, 'LosePanel/Card/Best'), 120000,
        'the autoplayed run to end (state lost 1 and the lose panel\'s Best label)');
      saved = bestOf(label(end, 'LosePanel/Card/Best').text);
      expect(saved > 0, `the run's best is "${label(end, 'LosePanel/Card/Best').text}", which a fresh profile would show too`);
      await played.page.waitFor('Module.sumfallSavesIdle() === true', 30000, 'Module.sumfallSavesIdle() to be true');
      await openGame(played.page, server.url, 'seed=3');
      const home = await waitForReport(played.page, menuWithBest, 20000, 'the menu with its Best label after the reload');
      const shown = label(home, 'Home/Best').text;
      expect(bestOf(shown) === saved, `after the reload the home shows "${shown}", not Best : ${saved}`);
    } finally {
      await played.close();
    }
    const fresh = await phoneBrowser();
    try {
      await openGame(fresh.page, server.url, 'seed=3');
      const home = await waitForReport(fresh.page, menuWithBest, 20000, 'the menu with its Best label in a fresh profile');
      const shown = label(home, 'Home/Best').text;
      expect(bestOf(shown) === 0, `a fresh profile shows "${shown}", not Best : 0`);
    } finally {
      await fresh.close();
    }
    return `Best : ${saved} after the reload, Best : 0 in a fresh profile`;
  });

  await check('d. sharing the crash picture saves it as a download and copies the text', async () => {
    const sharing = await phoneBrowser();
    const folder = await mkdtemp(join(tmpdir(), 'sumfall-downloads-'));
    try {
      const { page } = sharing;
      await page.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
      await page.send('Browser.grantPermissions', {
        origin: server.url.replace(/\/$/, ''), permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
      });
      const begun = new Promise((done) => page.on('Browser.downloadWillBegin', done, { once: true }));
      const finished = new Promise((done) => page.on('Browser.downloadProgress', (p) => p.state === 'completed' && done(p)));
      await openGame(page, server.url, 'seed=3&autoplay&runs=1&autoplay-miss=1');
      // The bot hands the game back once its run's summary has shown: from then on the touches are ours.
      await page.waitForConsole(/^run 1 seed /, 120000, 'the bot\'s line for its one run');
      const end = await waitForReport(page, (r) => button(r, 'LosePanel/Card/Share')?.on, 10000,
        'the lose panel\'s Share button after the autoplayed run');
      const at = centre(button(end, 'LosePanel/Card/Share'));
      await page.tap(at.x, at.y);
      await page.waitForConsole(/^Offered \S+ as a download$/, 10000, 'the game\'s "Offered ... as a download" line');
      const download = await Promise.race([begun, page.waitFor('false', 10000, 'a download to begin after the tap on Share')]);
      expect(download.suggestedFilename.endsWith('.png'), `the download is named "${download.suggestedFilename}"`);
      await Promise.race([finished, page.waitFor('false', 10000, 'the download to complete')]);
      const picture = decodePng(await readFile(join(folder, download.suggestedFilename)));
      const drawn = share(picture, { x: 0, y: 0, w: picture.width, h: picture.height }, off);
      expect(picture.width >= 256 && drawn > 0.01, `the picture is ${picture.width}x${picture.height}, ${(100 * drawn).toFixed(2)}% drawn`);
      const clip = await page.waitFor('navigator.clipboard.readText().catch(() => "")', 10000, 'text on the clipboard');
      expect(/\d/.test(clip), `the clipboard holds "${clip}", without the score`);
      return `${download.suggestedFilename} ${picture.width}x${picture.height}; clipboard "${clip.split('\n')[0]}"`;
    } finally {
      await sharing.close();
      await rm(folder, { recursive: true, force: true });
    }
  });

  await check('e. the loading bar climbs with the download, keeping pace with it to its last byte, then goes', async () => {
    const slow = await phoneBrowser();
    try {
      // About 2 MB at half a megabyte a second: long enough to hold each step of the bar to the time.
      await slow.page.send('Network.enable');
      await slow.page.send('Network.emulateNetworkConditions', {
        offline: false, latency: 20, downloadThroughput: 5e5, uploadThroughput: 5e5,
      });
      // Each change of the bar on the page's own clock, the one its files' timings are on.
      await slow.page.send('Page.addScriptToEvaluateOnNewDocument', {
        source: `window.barSeen = [];
          new MutationObserver(() => {
            const label = document.getElementById('label');
            if (label && label.textContent !== window.barSeen.at(-1)?.[1]) window.barSeen.push([performance.now(), label.textContent]);
          }).observe(document, { subtree: true, childList: true, characterData: true });`,
      });
      await slow.page.navigate(`${server.url}index.html?seed=7`);
      const seen = [];
      await slow.page.everyFrame(`(() => {
        const status = document.getElementById('status');
        return { text: status.textContent.trim(), hidden: status.hidden, error: status.className === 'error' };
      })()`, (state) => {
        if (!state) return false;
        expect(!state.error, `the page shows "${state.text}"`);
        if (!state.hidden && seen.at(-1) !== state.text) seen.push(state.text);
        return state.hidden;
      }, 60000, 'the loading bar to go');
      const percents = seen.map((text) => Number(/^Loading (\d+)%$/.exec(text)?.[1] ?? NaN));
      expect(percents.every((p) => p >= 0 && p <= 100), `the bar read ${seen.join(', ')}`);
      expect(percents.every((p, i) => i === 0 || p >= percents[i - 1]), `the bar went back: ${seen.join(', ')}`);
      expect(new Set(percents).size >= 3, `the bar hardly moved: ${seen.join(', ')}`);
      // The bar counts the code and the data; the link is the same all along, so the share of the
      // download's time gone by is the share of its bytes in. The bar may run a little ahead (the
      // files shrink unevenly in transit), never far.
      const { bar, timings } = await slow.page.evaluate(`({
        bar: window.barSeen,
        timings: performance.getEntriesByType('resource').map((e) => ({ name: e.name.split('/').pop(), start: e.startTime, end: e.responseEnd })),
      })`);
      const counted = timings.filter((t) => t.name === files['sumfall.wasm'].name || t.name === files['sumfall.data'].name);
      expect(counted.length === 2, `the page's timings name ${timings.map((t) => t.name).join(', ')}`);
      const start = Math.min(...counted.map((t) => t.start));
      const end = Math.max(...counted.map((t) => t.end));
      const ahead = bar.map(([at, text]) => {
        const percent = Number(/^Loading (\d+)%$/.exec(text)?.[1] ?? NaN);
        return { at: Math.round(at - start), percent, by: percent - (100 * (at - start)) / (end - start) };
      }).filter((r) => r.percent > 0);
      const worst = ahead.reduce((a, b) => (b.by > a.by ? b : a), { by: -Infinity });
      expect(worst.by <= 15, `the bar read ${worst.percent}% ${worst.at} ms into a download of ${Math.round(end - start)} ms`);
      return `${percents.length} steps from ${percents[0]}% to ${percents.at(-1)}%; at most ${worst.by.toFixed(1)} points ahead of the download's time`;
    } finally {
      await slow.close();
    }
  });

  await check('f. without WebGL, or without WebAssembly, the page says so in one line', async () => {
    const cases = [
      { flags: ['--disable-webgl'], line: 'This browser cannot run Sumfall: it has no WebGL.' },
      { before: 'delete window.WebAssembly', line: 'This browser cannot run Sumfall: it has no WebAssembly.' },
    ];
    for (const { flags = [], before, line } of cases) {
      const browser = await Browser.launch({ extraFlags: flags });
      pages.push(browser.page);
      try {
        if (before) await browser.page.send('Page.addScriptToEvaluateOnNewDocument', { source: before });
        await browser.page.navigate(`${server.url}index.html?seed=7`);
        const shown = await browser.page.waitFor(`(() => {
          const status = document.getElementById('status');
          return status.className === 'error' && !status.hidden && status.textContent.trim();
        })()`, 20000, `the page's error line ("${line}")`);
        expect(shown === line, `the page says "${shown}", not "${line}"`);
        expect(await browser.page.evaluate("typeof Module === 'undefined'"), 'the game was started anyway');
      } finally {
        await browser.close();
      }
    }
  });

  await check('h. a second visit fetches only the page; after the data changes, the data and the page', async () => {
    // A copy of the site, so that a file of it can change between visits.
    const folder = await mkdtemp(join(tmpdir(), 'sumfall-site-'));
    let copy = null;
    const visitor = await phoneBrowser();
    try {
      for (const name of await readdir(buildDir)) await copyFile(join(buildDir, name), join(folder, name));
      copy = await startServer(folder, 0);
      // A visit is over once the page's worker has what it fetches after the game starts: its offline
      // copy on a first visit, a new build beside the kept one on a visit that finds one.
      const visit = async (until) => {
        const from = copy.sent.length;
        await openGame(visitor.page, copy.url, 'seed=7');
        if (until === 'kept') await visitor.page.waitFor('!!navigator.serviceWorker.controller', 20000, 'the page\'s worker to keep the game');
        if (until === 'new build') await visitor.page.waitForConsole(/^A new version of Sumfall is ready/, 20000, 'the worker to fetch the new build');
        const answers = copy.sent.slice(from);
        return { answers, bytes: answers.reduce((sum, a) => sum + a.bytes, 0) };
      };
      const show = (v) => v.answers.map((a) => `${a.path.replace(/\?.*/, '')} ${a.status} ${a.bytes} B`).join(', ');
      const first = await visit('kept');
      const second = await visit();
      const fetched = second.answers.filter((a) => a.bytes > 0 && !a.path.startsWith('/index.html'));
      expect(fetched.length === 0, `the second visit fetched ${show(second)}`);
      expect(second.answers.some((a) => a.path.startsWith('/index.html') && a.status === 304),
        `the page was not revalidated: ${show(second)}`);
      expect(second.bytes < 0.01 * first.bytes, `the second visit took ${second.bytes} B against ${first.bytes} B: ${show(second)}`);

      // A rebuild whose data changed gives the data a new name in a new page: only those come again.
      const data = files['sumfall.data'].name;
      const renamed = data.replace(/\.([0-9a-f]{16})\./, (m, hash) => `.${[...hash].reverse().join('')}.`);
      await rename(join(folder, data), join(folder, renamed));
      const page = await readFile(join(folder, 'index.html'), 'utf8');
      await writeFile(join(folder, 'index.html'), page.replace(data, renamed));
      const third = await visit('new build');
      const paths = third.answers.filter((a) => a.bytes > 0).map((a) => a.path.replace(/\?.*/, '')).sort();
      expect(paths.join(' ') === ['/index.html', `/${renamed}`].sort().join(' '), `after the change the visit fetched ${show(third)}`);
      return `${first.bytes} B, then ${second.bytes} B (${show(second)}), then ${third.bytes} B for the changed data`;
    } finally {
      await visitor.close();
      await copy?.close();
      await rm(folder, { recursive: true, force: true });
    }
  });

  await check('i. on a phone of pixel ratio 3 the canvas draws at 2.25 and a tap lands where it is aimed', async () => {
    const sharp = { width: 390, height: 844, scale: 3 };
    const kept = 2.25;
    const browser = await Browser.launch();
    pages.push(browser.page);
    try {
      const { page } = browser;
      await page.phone(sharp);
      await openGame(page, server.url, 'seed=7');
      const size = await page.evaluate(`[document.getElementById('canvas').width, document.getElementById('canvas').height]`);
      const want = [Math.floor(sharp.width * kept), Math.floor(sharp.height * kept)];
      expect(size.join('x') === want.join('x'), `the canvas draws at ${size.join('x')}, not ${want.join('x')}`);
      await page.screenshot(join(screens, 'menu-ratio-3.png'));
      // The first launch's card closes on a tap on its close button, given in the canvas's pixels.
      const menu = await waitForReport(page, (r) => r.buttons.some((b) => b.on && b.path.endsWith('/Close')), 20000,
        'the greeting card\'s close button');
      const close = menu.buttons.find((b) => b.on && b.path.endsWith('/Close'));
      const ratio = size[0] / sharp.width;
      await page.tap((close.x + close.w / 2) / ratio, (close.y + close.h / 2) / ratio);
      await waitForReport(page, (r) => button(r, 'Home/Play')?.on, 10000, `PLAY to take taps after a tap on ${close.path}`);
      return `canvas ${size.join('x')} for ${sharp.width}x${sharp.height} CSS px`;
    } finally {
      await browser.close();
    }
  });

  await check('g. no error in the console of any page above, and no sound that would not load', async () => {
    expect(pages.length > 0, 'no page was opened');
    const errors = [...new Set(pages.flatMap((p) => p.errors).map((e) => e.split('\n')[0]))];
    expect(errors.length === 0, `${errors.length} error(s): ${errors.slice(0, 5).join(' | ')}`);
    const sounds = [...new Set(pages.flatMap((p) => p.console).map((m) => m.text).filter((t) => /^(Missing|Unreadable) sound/.test(t)))];
    expect(sounds.length === 0, `${sounds.length} sound(s) did not load: ${sounds.slice(0, 3).join(' | ')}`);
  });
} finally {
  await server.close();
}
finish();
