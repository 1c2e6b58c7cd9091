// The web build as an app on a phone (390x844 at pixel ratio 3, touch) in headless Chromium: it can
// be installed, starts offline after a first visit and updates to a new build, takes a shared link's
// tracking keys in its stride, keeps the screen on and full screen only while a run plays, buzzes on
// a crash, shares the crash picture through the share sheet, keeps clear of a notch, asks a phone on
// its side to be turned, and keeps the console quiet when a touch is taken back.
//   node --experimental-websocket tests/web/pwa_test.mjs [WEB_BUILD_DIR]
// Exits 77 when there is no web build, 1 when a check fails.
import { copyFile, mkdtemp, readFile, readdir, rename, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../../tools/web-serve.mjs';
import { Browser } from './cdp.mjs';
import { firstFrameLine, openGame, waitForReport } from './game.mjs';
import { decodePng, near, share } from './png.mjs';
import { button } from './report.mjs';
import { expect, openSuite } from './suite.mjs';

const { buildDir, files, screens, check, finish } = await openSuite('web app');

const phone = { width: 390, height: 844, scale: 3 };
const background = [0x05, 0x08, 0x14];
const pages = [];

// Waits for CONDITION (checked here, not in the page) to hold.
async function until(condition, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// A phone's browser whose every console and browser line is kept, warnings included.
async function phoneBrowser(size = phone) {
  const browser = await Browser.launch();
  const { page } = browser;
  pages.push(page);
  page.logs = [];
  page.on('Log.entryAdded', ({ entry }) => page.logs.push(`${entry.level}: ${entry.text}`));
  await page.phone(size);
  return browser;
}

// A copy of the site on a server of its own, which a check may stop or change.
async function siteCopy() {
  const folder = await mkdtemp(join(tmpdir(), 'sumfall-site-'));
  for (const name of await readdir(buildDir)) await copyFile(join(buildDir, name), join(folder, name));
  const server = await startServer(folder, 0);
  return {
    folder, server,
    async close() {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    },
  };
}

const kept = (page) => page.waitFor('!!navigator.serviceWorker.controller', 30000, 'the page\'s worker to keep the game');

// Taps the middle of the report's button whose path ends in SUFFIX, wherever the canvas sits.
async function tapButton(page, report, suffix) {
  const b = button(report, suffix);
  expect(b, `no button ${suffix} in the report: ${report.buttons.map((x) => x.path).join(', ')}`);
  const at = await page.evaluate(`(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, ratio: c.width / r.width };
  })()`);
  await page.tap(at.x + (b.x + b.w / 2) / at.ratio, at.y + (b.y + b.h / 2) / at.ratio);
}

// From the first launch's greeting to the run's screen, by taps.
async function tapIntoARun(page) {
  const greeted = await waitForReport(page, (r) => r.buttons.some((b) => b.on && b.path.endsWith('/Close')), 20000,
    'the greeting card\'s close button');
  await tapButton(page, greeted, '/Close');
  const home = await waitForReport(page, (r) => button(r, 'Home/Play')?.on, 10000, 'PLAY to take taps');
  await tapButton(page, home, 'Home/Play');
  return waitForReport(page, (r) => r.scene === 'MainGame' && button(r, '/PauseButton')?.on, 20000,
    'the run with its pause button');
}

// Every wake lock the page takes and every buzz it asks for, as the browser's own calls answer them.
const spies = `
  window.wakeLocks = [];
  window.buzzes = [];
  if (navigator.wakeLock) {
    const request = navigator.wakeLock.request.bind(navigator.wakeLock);
    navigator.wakeLock.request = (type) => request(type).then((lock) => (wakeLocks.push(lock), lock));
  }
  const vibrate = navigator.vibrate.bind(navigator);
  navigator.vibrate = (pattern) => (buzzes.push(pattern), vibrate(pattern));`;
const manners = `({
  awake: wakeLocks.some((lock) => !lock.released),
  locks: wakeLocks.length,
  fullScreen: document.fullscreenElement === document.documentElement,
  buzzes,
})`;

const server = await startServer(buildDir, 0);
const origin = server.url.replace(/\/$/, '');
try {
  await check('a. the page is an installable app, with its icons at their sizes', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url, 'seed=7');
      const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
      expect(installabilityErrors.length === 0,
        `Chromium says: ${installabilityErrors.map((e) => `${e.errorId} ${JSON.stringify(e.errorArguments)}`).join('; ')}`);
      const { url, errors, data } = await page.send('Page.getAppManifest');
      expect(errors.length === 0, `the manifest's errors: ${errors.map((e) => e.message).join('; ')}`);
      const manifest = JSON.parse(data);
      expect(manifest.name === 'Sumfall' && manifest.short_name === 'Sumfall', `named "${manifest.name}" / "${manifest.short_name}"`);
      expect(['standalone', 'fullscreen'].includes(manifest.display), `display ${manifest.display}`);
      expect(manifest.orientation === 'portrait', `orientation ${manifest.orientation}`);
      for (const key of ['theme_color', 'background_color']) {
        expect(/^#[0-9a-f]{6}$/i.test(manifest[key] ?? ''), `${key} is ${manifest[key]}`);
      }
      const theme = await page.evaluate(`document.querySelector('meta[name="theme-color"]').content`);
      expect(theme === manifest.theme_color, `the page's theme colour ${theme} is not the manifest's ${manifest.theme_color}`);
      const picture = async (href) => {
        const response = await fetch(new URL(href, url));
        expect(response.ok, `${href}: HTTP ${response.status}`);
        return decodePng(Buffer.from(await response.arrayBuffer()));
      };
      // A maskable icon and the home screen's own are full bleed (a phone cuts their shape); the
      // others are the rounded square, clear in the corners.
      const corner = (png) => png.rgba[3];
      const apple = await page.evaluate(`document.querySelector('link[rel="apple-touch-icon"]')?.getAttribute('href')`);
      expect(apple, 'the page has no apple-touch-icon');
      const icons = [
        ...['192x192', '512x512'].map((sizes) => ({ sizes, purpose: 'any', bleeds: false })),
        { sizes: '512x512', purpose: 'maskable', bleeds: true },
      ];
      const seen = [];
      for (const want of icons) {
        const icon = manifest.icons.find((i) => i.sizes === want.sizes && (i.purpose ?? 'any').split(' ').includes(want.purpose));
        expect(icon, `no ${want.purpose} icon of ${want.sizes}: ${JSON.stringify(manifest.icons)}`);
        const png = await picture(icon.src);
        expect(`${png.width}x${png.height}` === want.sizes, `${icon.src} is ${png.width}x${png.height}, not ${want.sizes}`);
        expect((corner(png) === 255) === want.bleeds, `${icon.src}'s corner has alpha ${corner(png)}`);
        seen.push(`${want.purpose} ${want.sizes}`);
      }
      const touchIcon = await picture(apple);
      expect(touchIcon.width === 180 && touchIcon.height === 180 && corner(touchIcon) === 255,
        `the apple-touch-icon is ${touchIcon.width}x${touchIcon.height} with corner alpha ${corner(touchIcon)}`);
      return `no installability error; icons ${seen.join(', ')}, apple-touch-icon 180x180`;
    } finally {
      await browser.close();
    }
  });

  await check('b. after a first visit the game starts from the page\'s worker, and with the server gone', async () => {
    const site = await siteCopy();
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      await openGame(page, site.server.url, 'seed=7');
      await kept(page);
      const from = site.server.sent.length;
      await openGame(page, site.server.url, 'seed=7');
      const asked = site.server.sent.slice(from).filter((a) => a.bytes > 0 || /\.[0-9a-f]{16}\./.test(a.path));
      expect(asked.length === 0, `the repeat visit asked the server for ${asked.map((a) => `${a.path} ${a.status}`).join(', ')}`);
      const fromWorker = await page.evaluate(`performance.getEntriesByType('navigation')[0].workerStart > 0`);
      expect(fromWorker, 'the repeat visit\'s page did not come through the worker');
      await site.server.close();
      const stopped = await fetch(site.server.url).then(() => false, () => true);
      expect(stopped, 'the server still answers');
      await openGame(page, site.server.url, 'seed=7');
      const home = await waitForReport(page, (r) => button(r, 'Home/Play'), 20000, 'the menu with no server');
      await page.screenshot(join(screens, 'pwa-offline.png'));
      return `offline the game reached ${home.scene}`;
    } finally {
      await browser.close();
      await site.close();
    }
  });

  await check('c. a new build on the server is fetched beside the kept one and starts on the next visit', async () => {
    const site = await siteCopy();
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      const build = () => page.evaluate(`JSON.parse(document.getElementById('files').textContent)['sumfall.data'].name`);
      await openGame(page, site.server.url, 'seed=7');
      await kept(page);
      const data = files['sumfall.data'].name;
      const renamed = data.replace(/\.([0-9a-f]{16})\./, (m, hash) => `.${[...hash].reverse().join('')}.`);
      const html = await readFile(join(site.folder, 'index.html'), 'utf8');
      await writeFile(join(site.folder, 'index.html'), html.replace(data, renamed));
      // A new page whose data cannot be had yet (a deploy half done, a network lost midway): the
      // kept build stays whole and keeps starting.
      const before = site.server.sent.length;
      await openGame(page, site.server.url, 'seed=7');
      await until(() => site.server.sent.slice(before).some((a) => a.path === `/${renamed}` && a.status === 404), 30000,
        'the worker to ask for the new data');
      const keptPage = await page.evaluate(`caches.match('index.html').then((r) => r.text())`);
      expect(keptPage.includes(data) && !keptPage.includes(renamed), 'a build whose data could not be fetched took the kept one\'s place');
      await rename(join(site.folder, data), join(site.folder, renamed));

      const from = site.server.sent.length;
      await openGame(page, site.server.url, 'seed=7');
      expect(await build() === data, 'the visit that finds a new build does not start the kept one');
      await page.waitForConsole(/^A new version of Sumfall is ready: it starts next time$/, 30000, 'the line that the new build is ready');
      // The page came on the visit before (its data did not), so only the data comes now.
      const fetched = site.server.sent.slice(from).filter((a) => a.bytes > 0).map((a) => a.path.replace(/\?.*/, ''));
      expect(fetched.join(' ') === `/${renamed}`, `the worker fetched ${fetched.join(', ')}`);

      const next = site.server.sent.length;
      await openGame(page, site.server.url, 'seed=7');
      expect(await build() === renamed, `the next visit still runs the build with ${await build()}`);
      const again = site.server.sent.slice(next).filter((a) => a.bytes > 0);
      expect(again.length === 0, `the next visit downloaded ${again.map((a) => a.path).join(', ')}`);
      const cached = await page.evaluate(`caches.open('sumfall').then((c) => c.keys()).then((k) => k.map((r) => new URL(r.url).pathname))`);
      expect(!cached.includes(`/${data}`) && cached.includes(`/${renamed}`), `the worker keeps ${cached.join(', ')}`);
      const names = Object.values(await page.evaluate(`JSON.parse(document.getElementById('files').textContent)`)).map((f) => `/${f.name}`);
      expect(names.every((n) => cached.includes(n)), `the worker lacks ${names.filter((n) => !cached.includes(n)).join(', ')}`);
      return `${cached.length} files kept, the old data gone`;
    } finally {
      await browser.close();
      await site.close();
    }
  });

  await check('d. a link\'s tracking keys are left out with one line; the game\'s own options still hold', async () => {
    const cases = [
      { query: 'seed=7&fbclid=IwAR2x_Zk9', ignored: 'fbclid', seed: 7 },
      { query: 'utm_source=chat&seed=11&utm_medium=social&gclid', ignored: 'utm_source, utm_medium, gclid', seed: 11 },
      { query: 'seed=x&fbclid=1', ignored: 'fbclid', stop: 'Sumfall stopped: --seed needs a whole number from 0 to 4294967295, not x' },
    ];
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      for (const c of cases) {
        if (c.stop) {
          await page.navigate(`${server.url}index.html?${c.query}`);
          const shown = await page.waitFor(`(() => {
            const s = document.getElementById('status');
            return s.className === 'error' && s.textContent.trim();
          })()`, 20000, `the page's error line for ?${c.query}`);
          expect(shown === c.stop, `?${c.query} shows "${shown}"`);
        } else {
          await openGame(page, server.url, c.query);
          await page.waitForConsole(new RegExp(`^Random seed: ${c.seed}$`), 1000, `the seed ${c.seed} of ?${c.query}`);
        }
        const lines = page.console.slice(page.consoleMark).map((m) => m.text).filter((t) => /^Ignored .* in the page's address/.test(t));
        expect(lines.length === 1 && lines[0] === `Ignored ${c.ignored} in the page's address: not options of the game`,
          `?${c.query} logged ${JSON.stringify(lines)}`);
      }
    } finally {
      await browser.close();
    }
    return `${cases.length} addresses`;
  });

  await check('e. a run keeps the screen on and takes the full screen; a pause hands both back, resuming takes them again', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      await page.send('Browser.grantPermissions', { origin, permissions: ['wakeLockScreen'] });
      await page.send('Page.addScriptToEvaluateOnNewDocument', { source: spies });
      await openGame(page, server.url, 'seed=7');
      const outside = await page.evaluate(manners);
      expect(!outside.awake && !outside.fullScreen, `the menu holds ${JSON.stringify(outside)}`);
      const run = await tapIntoARun(page);
      await page.waitFor(`(() => { const m = ${manners}; return m.awake && m.fullScreen; })()`, 10000, 'a wake lock and the full screen in the run');
      await page.screenshot(join(screens, 'pwa-run.png'));
      await tapButton(page, run, '/PauseButton');
      const paused = await waitForReport(page, (r) => r.state?.paused === 1 && button(r, '/Resume')?.on, 10000, 'the pause panel');
      await page.waitFor(`(() => { const m = ${manners}; return !m.awake && !m.fullScreen; })()`, 10000, 'the wake lock and the full screen let go in the pause');
      await tapButton(page, paused, '/Resume');
      await waitForReport(page, (r) => r.state?.paused === 0, 10000, 'the run to resume');
      const back = await page.waitFor(`(() => { const m = ${manners}; return m.awake && m.fullScreen && m; })()`, 10000, 'a wake lock and the full screen again');
      expect(back.locks === 2, `${back.locks} wake locks were taken for one run and one resume`);
      expect(back.buzzes.length === 0, `the phone buzzed ${JSON.stringify(back.buzzes)} with no crash`);
      return 'held, let go, held again';
    } finally {
      await browser.close();
    }
  });

  await check('f. a crash buzzes once, the summary lets the screen sleep, and Share hands the picture to the share sheet, or to the downloads when the sheet takes no files', async () => {
    const cases = [
      { sheetTakesFiles: true, line: /^Handed sharedImage\.png to the share sheet$/, status: 'shared' },
      { sheetTakesFiles: false, line: /^Offered sharedImage\.png as a download$/, status: 'saved to your downloads' },
    ];
    const results = [];
    for (const c of cases) {
      const browser = await phoneBrowser();
      const folder = await mkdtemp(join(tmpdir(), 'sumfall-downloads-'));
      try {
        const { page } = browser;
        await page.send('Browser.grantPermissions', { origin, permissions: ['wakeLockScreen', 'clipboardReadWrite', 'clipboardSanitizedWrite'] });
        await page.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
        const downloads = [];
        page.on('Browser.downloadWillBegin', (d) => downloads.push(d.suggestedFilename));
        // A share sheet of the test's own: it keeps what it is given and whether a tap had just come.
        await page.send('Page.addScriptToEvaluateOnNewDocument', {
          source: `${spies}
            window.sheet = [];
            navigator.canShare = (data) => ${c.sheetTakesFiles} && Array.isArray(data?.files);
            navigator.share = (data) => {
              const tapped = navigator.userActivation.isActive;
              return Promise.all(data.files.map((f) => f.arrayBuffer().then((b) => {
                let text = '';
                const bytes = new Uint8Array(b);
                for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
                return { name: f.name, type: f.type, png: btoa(text) };
              }))).then((files) => { sheet.push({ tapped, title: data.title, text: data.text, files }); });
            };`,
        });
        await openGame(page, server.url, 'seed=3&autoplay&runs=1&autoplay-miss=1');
        // The bot plays by touches of its own, which the browser does not count as the player's: the
        // player has touched the page once before, as anyone who opened the game has.
        await page.send('Runtime.evaluate', { expression: '0', userGesture: true });
        await page.waitForConsole(/^run 1 seed /, 120000, 'the bot\'s line for its one run');
        const end = await waitForReport(page, (r) => button(r, 'LosePanel/Card/Share')?.on, 10000, 'the summary\'s Share button');
        const after = await page.waitFor(`(() => { const m = ${manners}; return !m.awake && m; })()`, 10000, 'the wake lock let go on the summary');
        expect(after.locks >= 1, 'no wake lock was taken during the run');
        expect(after.buzzes.length === 1 && after.buzzes[0] > 0 && after.buzzes[0] <= 200, `the crash buzzed ${JSON.stringify(after.buzzes)}`);
        await tapButton(page, end, 'LosePanel/Card/Share');
        await page.waitForConsole(c.line, 10000, `the line ${c.line}`);
        await waitForReport(page, (r) => r.labels.some((l) => l.text.endsWith(`\\n${c.status}`)), 10000, `the summary to say "${c.status}"`);
        const sheet = await page.evaluate('window.sheet');
        if (c.sheetTakesFiles) {
          expect(sheet.length === 1, `the share sheet was opened ${sheet.length} times`);
          const [given] = sheet;
          expect(given.tapped, 'the share sheet was asked for without the tap that allows it');
          expect(given.files.length === 1 && given.files[0].type === 'image/png' && given.files[0].name === 'sharedImage.png',
            `the sheet got ${JSON.stringify(given.files.map((f) => [f.name, f.type]))}`);
          expect(/\d/.test(given.text ?? '') && given.title, `the sheet's title "${given.title}" and text "${given.text}"`);
          const picture = decodePng(Buffer.from(given.files[0].png, 'base64'));
          const drawn = share(picture, { x: 0, y: 0, w: picture.width, h: picture.height }, (rgb) => !near(rgb, background, 40));
          expect(picture.width >= 256 && drawn > 0.01, `the picture is ${picture.width}x${picture.height}, ${(100 * drawn).toFixed(2)}% drawn`);
          expect(downloads.length === 0, `the picture was downloaded too: ${downloads.join(', ')}`);
          results.push(`sheet: ${picture.width}x${picture.height}, "${given.title}"`);
        } else {
          expect(sheet.length === 0, 'a sheet that takes no files was asked to share one');
          await until(() => downloads.length > 0, 10000, 'a download to begin');
          expect(downloads.length === 1 && downloads[0].endsWith('.png'), `the downloads: ${JSON.stringify(downloads)}`);
          results.push(`download: ${downloads[0]}`);
        }
      } finally {
        await browser.close();
        await rm(folder, { recursive: true, force: true });
      }
    }
    return results.join('; ');
  });

  await check('g. the canvas keeps inside a notch and a home bar, and the game lays itself out there', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      const insets = { top: 47, bottom: 34, left: 0, right: 0 };
      await page.send('Emulation.setSafeAreaInsetsOverride', {
        insets: { ...insets, topMax: insets.top, bottomMax: insets.bottom, leftMax: 0, rightMax: 0 },
      });
      await openGame(page, server.url, 'seed=7');
      const viewport = await page.evaluate(`document.querySelector('meta[name="viewport"]').content`);
      expect(/viewport-fit=cover/.test(viewport), `the viewport is "${viewport}"`);
      const at = await page.evaluate(`(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { x: r.x, y: r.y, w: r.width, h: r.height, width: c.width, height: c.height };
      })()`);
      const want = { x: insets.left, y: insets.top, w: phone.width - insets.left - insets.right, h: phone.height - insets.top - insets.bottom };
      expect(at.x === want.x && at.y === want.y && at.w === want.w && at.h === want.h,
        `the canvas is at ${at.x},${at.y} ${at.w}x${at.h}, not ${want.x},${want.y} ${want.w}x${want.h}`);
      const menu = await waitForReport(page, (r) => r.buttons.length > 0 && r.buttons.every((b) => b.y >= 0 && b.y + b.h <= at.height), 10000,
        `every button inside the ${at.width}x${at.height} canvas`);
      const shot = decodePng(await page.screenshot(join(screens, 'pwa-notch.png')));
      // Nothing is drawn over the notch or the home bar: those strips are the page's own background.
      const strip = (y, h) => share(shot, { x: 0, y: y * phone.scale, w: shot.width, h: h * phone.scale }, (rgb) => !near(rgb, background, 6));
      expect(strip(0, insets.top) === 0 && strip(phone.height - insets.bottom, insets.bottom) === 0,
        `the game draws over the notch (${(100 * strip(0, insets.top)).toFixed(1)}%) or the home bar (${(100 * strip(phone.height - insets.bottom, insets.bottom)).toFixed(1)}%)`);
      return `canvas ${at.w}x${at.h} from y ${at.y}; ${menu.buttons.length} buttons inside it`;
    } finally {
      await browser.close();
    }
  });

  await check('h. a phone on its side is asked to turn, over the letterboxed game; upright, or on a desktop, it is not', async () => {
    const cases = [
      { name: 'phone upright', size: phone, hint: false },
      { name: 'phone on its side', size: { width: phone.height, height: phone.width, scale: phone.scale }, hint: true },
      { name: 'desktop window', size: { width: 1280, height: 720, scale: 1, mobile: false }, touch: false, hint: false },
    ];
    const seen = [];
    for (const c of cases) {
      const browser = await phoneBrowser(c.size);
      try {
        const { page } = browser;
        if (c.touch === false) await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });
        await openGame(page, server.url, 'seed=7');
        await waitForReport(page, (r) => r.scene === 'MainMenu', 20000, 'the menu');
        const hint = await page.evaluate(`(() => {
          const t = document.getElementById('turn');
          const r = t.getBoundingClientRect();
          const shown = getComputedStyle(t).display !== 'none';
          const card = t.firstElementChild.getBoundingClientRect();
          return { shown, text: t.textContent.trim(), covers: r.width >= innerWidth && r.height >= innerHeight,
                   corner: [card.x + 10, card.y + card.height / 2] };
        })()`);
        expect(hint.shown === c.hint, `${c.name}: the hint is ${hint.shown ? 'shown' : 'hidden'}`);
        if (c.hint) {
          expect(hint.text === 'Turn your phone upright to play', `the hint says "${hint.text}"`);
          expect(hint.covers, `the hint lies ${JSON.stringify(hint)}`);
        }
        const shot = decodePng(await page.screenshot(join(screens, `pwa-${c.name.replace(/ /g, '-')}.png`)));
        if (c.hint) {
          // The hint's card is drawn over the game, in its own colour.
          const [x, y] = hint.corner.map((v) => Math.round(v * c.size.scale));
          const seenColour = [...shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
          expect(near(seenColour, [0x0c, 0x13, 0x30], 6), `the hint's card shows rgb(${seenColour}) on the screen`);
        }
        seen.push(`${c.name} ${hint.shown ? 'asked' : 'not asked'}`);
      } finally {
        await browser.close();
      }
    }
    return seen.join(', ');
  });

  await check('i. a touch the phone takes back leaves the console quiet and the next tap works', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url, 'seed=7');
      const greeted = await waitForReport(page, (r) => r.buttons.some((b) => b.on && b.path.endsWith('/Close')), 20000, 'the greeting');
      await tapButton(page, greeted, '/Close');
      const home = await waitForReport(page, (r) => button(r, 'Home/Play')?.on, 10000, 'PLAY to take taps');
      const ratio = await page.evaluate(`document.getElementById('canvas').width / innerWidth`);
      // Somewhere no button is: the game takes a touch taken back for a lifted finger.
      const inside = (b, x, y) => x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
      let spot = null;
      for (let y = 0.3; !spot && y < 0.9; y += 0.05) {
        for (let x = 0.1; !spot && x < 0.9; x += 0.1) {
          const at = [x * phone.width, y * phone.height];
          if (!home.buttons.some((b) => inside(b, at[0] * ratio, at[1] * ratio))) spot = at;
        }
      }
      expect(spot, 'no spot of the menu is free of buttons');
      const logs = page.logs.length;
      for (let i = 0; i < 3; i++) {
        await page.touch('touchStart', spot[0], spot[1]);
        await page.nextFrame();
        await page.touch('touchCancel');
        await page.nextFrame();
      }
      await tapButton(page, home, 'Home/Play');
      await waitForReport(page, (r) => r.scene === 'MainGame', 20000, 'the run after a tap');
      const noisy = page.logs.slice(logs).filter((l) => /cancel/i.test(l));
      expect(noisy.length === 0, `the console says: ${noisy.slice(0, 2).join(' | ')}`);
      return `three touches taken back at ${spot.map(Math.round).join(',')}, then a tap on PLAY`;
    } finally {
      await browser.close();
    }
  });

  await check('j. no error and no complaint of a touch in the console of any page above', async () => {
    expect(pages.length > 0, 'no page was opened');
    const errors = [...new Set(pages.flatMap((p) => p.errors).map((e) => e.split('\n')[0]))];
    expect(errors.length === 0, `${errors.length} error(s): ${errors.slice(0, 5).join(' | ')}`);
    const touches = [...new Set(pages.flatMap((p) => p.logs).filter((l) => /Ignored attempt to cancel/.test(l)))];
    expect(touches.length === 0, touches.join(' | '));
    const firstFrames = pages.flatMap((p) => p.console).filter((m) => firstFrameLine.test(m.text)).length;
    return `${pages.length} pages, ${firstFrames} game starts`;
  });
} finally {
  await server.close();
}
finish();
