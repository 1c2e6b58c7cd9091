// The browser build's saves and drawing when the browser works against them, on a phone (390x844,
// pixel ratio 3, touch) in headless Chromium: two tabs of the game, a reload right after a purchase,
// the saves' store deleted or full mid-session, and the drawing context lost and given back.
//   node --experimental-websocket tests/web/saves_test.mjs [WEB_BUILD_DIR]
// Exits 77 when there is no web build, 1 when a check fails.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { startServer } from '../../tools/web-serve.mjs';
import { Browser, Page } from './cdp.mjs';
import { openGame, waitForReport } from './game.mjs';
import { decodePng, near, share } from './png.mjs';
import { button, label } from './report.mjs';
import { expect, openSuite } from './suite.mjs';

const { buildDir, screens, check, finish } = await openSuite('saves web', {
  onFailure: () => {
    if (process.env.SUMFALL_WEB_DEBUG) console.log(pages.at(-1)?.console.slice(-15).map((m) => m.text).join('\n'));
  },
});

const phone = { width: 390, height: 844, scale: 3 };
const background = [0x05, 0x08, 0x14];
const drawn = (rgb) => !near(rgb, background, 40) && !near(rgb, [0, 0, 0], 12);
const unsavedText = 'Another Sumfall is running: this one does not save';
const pages = [];

// Another page of the same browser: the same profile, the same storage, the same locks.
async function newPage(browser) {
  const port = (await readFile(join(browser.profile, 'DevToolsActivePort'), 'utf8')).split('\n')[0];
  const target = await fetch(`http://127.0.0.1:${port}/json/new?about:blank`, { method: 'PUT' }).then((r) => r.json());
  const socket = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((open, fail) => {
    socket.addEventListener('open', open, { once: true });
    socket.addEventListener('error', () => fail(new Error('could not connect to the second page')), { once: true });
  });
  const page = new Page(socket);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Log.enable');
  page.close = () => fetch(`http://127.0.0.1:${port}/json/close/${target.id}`);
  pages.push(page);
  await page.phone(phone);
  return page;
}

async function phoneBrowser() {
  const browser = await Browser.launch();
  pages.push(browser.page);
  await browser.page.phone(phone);
  return browser;
}

// A tap on the middle of a button the report gives in the canvas's pixels.
async function tapButton(page, report, suffix) {
  const b = button(report, suffix);
  expect(b?.on, `no button ${suffix} that takes taps: ${report.buttons.filter((x) => x.on).map((x) => x.path).join(', ')}`);
  const ratio = await page.evaluate('document.getElementById("canvas").width / innerWidth');
  await page.tap((b.x + b.w / 2) / ratio, (b.y + b.h / 2) / ratio);
}

// Waits for the button to take taps and to hold still (a panel slides in before it settles).
function settled(page, suffix, what) {
  let last = null;
  return waitForReport(page, (r) => {
    const b = button(r, suffix);
    const still = b?.on && last && b.x === last.x && b.y === last.y;
    last = b;
    return still;
  }, 20000, what);
}

const diamondsOf = (r) => Number(label(r, 'Wallet/Diamonds/Amount')?.text ?? NaN);
const menuWallet = (r) => r.scene === 'MainMenu' && label(r, 'Wallet/Diamonds/Amount') && button(r, 'Buttons/Shop');

// The menu with the first launch's card closed, its saves copied out.
async function menuReady(page, url) {
  await openGame(page, url, 'seed=7');
  const greeting = await waitForReport(page, (r) => button(r, '/Card/Close')?.on || button(r, 'Buttons/Shop')?.on, 20000,
    'the greeting card or the menu');
  if (button(greeting, '/Card/Close')?.on) await tapButton(page, greeting, '/Card/Close');
  const menu = await settled(page, 'Buttons/Shop', 'the menu\'s Shop button');
  await page.waitFor('Module.sumfallSavesIdle()', 20000, 'the saves to be copied out');
  return menu;
}

// Buys the ship named by its card (Ship_skin3 is the Saucer, for 8 of the 10 diamonds a new player
// has); resolves to the report once the wallet shows the price paid. `beforeTap` runs just before.
async function buy(page, menu, card, beforeTap = async () => {}) {
  const before = diamondsOf(menu);
  await tapButton(page, menu, 'Buttons/Shop');
  const shop = await settled(page, `${card}/Buy`, `the shop's ${card}/Buy button`);
  const price = Number(label(shop, `${card}/Buy/Price`)?.text ?? NaN);
  await beforeTap();
  await tapButton(page, shop, `${card}/Buy`);
  return waitForReport(page, (r) => diamondsOf(r) === before - price, 20000, `the wallet to show ${before - price} diamonds`);
}

// The reloaded page owns the saves again: its own last document let go of them as it went.
function owning(report) {
  expect(!label(report, 'UnsavedNotice/Text'), 'the reloaded page says that another Sumfall is running');
  return report;
}

async function reopenedWallet(page, url) {
  await openGame(page, url, 'seed=7');
  return diamondsOf(owning(await waitForReport(page, menuWallet, 20000, 'the menu with its wallet after the reload')));
}

const server = await startServer(buildDir, 0);
const origin = server.url.replace(/\/$/, '');
try {
  await check('a. two tabs: the second says so and plays without saving; the first one\'s purchase is kept', async () => {
    const browser = await phoneBrowser();
    try {
      const first = browser.page;
      const menu = await menuReady(first, server.url);
      expect(!label(menu, 'UnsavedNotice/Text'), 'the first tab says it does not save');
      await buy(first, menu, 'Ship_skin3');
      await first.waitFor('Module.sumfallSavesIdle()', 20000, 'the first tab\'s purchase to be copied out');

      const second = await newPage(browser);
      await openGame(second, server.url, 'seed=7');
      const other = await waitForReport(second, (r) => label(r, 'UnsavedNotice/Text') && label(r, 'Wallet/Diamonds/Amount'), 20000,
        'the second tab\'s notice');
      expect(label(other, 'UnsavedNotice/Text').text === unsavedText, `the second tab says "${label(other, 'UnsavedNotice/Text').text}"`);
      await second.screenshot(join(screens, 'second-tab.png'));
      // What the second tab does stays there: a purchase of its own, then the tab goes.
      const close = await waitForReport(second, (r) => button(r, '/Card/Close')?.on || button(r, 'Buttons/Shop')?.on, 20000, 'the second tab\'s menu');
      if (button(close, '/Card/Close')?.on) await tapButton(second, close, '/Card/Close');
      const secondMenu = await settled(second, 'Buttons/Shop', 'the second tab\'s Shop button');
      await buy(second, secondMenu, 'Ship_skin3');
      await second.close();

      const kept = await reopenedWallet(first, server.url);
      expect(kept === diamondsOf(menu) - 8, `after the second tab went, the first one reloaded shows ${kept} diamonds, not ${diamondsOf(menu) - 8}`);
      const asked = first.console.filter((m) => /^Persistent storage (granted|not granted)/.test(m.text)).length;
      expect(asked >= 2, `the page asked for persistent storage ${asked} times over two loads`);
      return `the second tab said "${unsavedText}"; the first kept ${kept} diamonds`;
    } finally {
      await browser.close();
    }
  });

  // A phone's pace: the copy's own work takes long enough there for a reload to cut it.
  const throttled = 20;
  for (const delay of [0, 10, 25, 50]) {
    await check(`b. a reload ${delay} ms after a purchase keeps it, on a CPU slowed ${throttled}-fold`, async () => {
      const browser = await phoneBrowser();
      try {
        const { page } = browser;
        const menu = await menuReady(page, server.url);
        // The reload is timed from the commit itself: the game hands each commit to the page's saves.
        const reloading = new Promise((done) => page.on('Page.frameNavigated', done, { once: true }));
        await buy(page, menu, 'Ship_skin3', async () => {
          await page.evaluate(`(() => {
            const soon = Module.sumfallSaveSoon;
            Module.sumfallSaveSoon = function () {
              soon();
              if (!window.reloadAfterCommit) window.reloadAfterCommit = setTimeout(() => location.reload(), ${delay});
            };
            return true;
          })()`);
          await page.send('Emulation.setCPUThrottlingRate', { rate: throttled });
        }).catch((error) => {
          // The reload may come before the wallet is read: the report says nothing then.
          if (!/timed out/.test(error.message)) throw error;
        });
        await reloading;
        await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        await page.waitForConsole(/^First frame drawn/, 60000, 'the reloaded game\'s first frame');
        const kept = diamondsOf(owning(await waitForReport(page, menuWallet, 20000, 'the menu with its wallet after the reload')));
        expect(kept === diamondsOf(menu) - 8, `after the reload the wallet shows ${kept} diamonds, not ${diamondsOf(menu) - 8}`);
        return `${kept} diamonds after the reload`;
      } finally {
        await browser.close();
      }
    });
  }

  const deletions = [
    { how: 'cleared with the site\'s data', run: (page) => page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' }) },
    { how: 'deleted', run: (page) => page.send('IndexedDB.deleteDatabase', { securityOrigin: origin, databaseName: '/saves' }) },
  ];
  for (const { how, run } of deletions) {
    await check(`c. the saves' store ${how} mid-session is made again, and a later purchase survives a reload`, async () => {
      const browser = await phoneBrowser();
      try {
        const { page } = browser;
        const menu = await menuReady(page, server.url);
        await run(page);
        await page.waitForConsole(/^The saves' store went away/, 20000, 'the page to see its store go');
        await page.waitFor('Module.sumfallSavesIdle()', 20000, 'the saves to be copied into the new store');
        await buy(page, menu, 'Ship_skin3');
        await page.waitFor('Module.sumfallSavesIdle()', 20000, 'the purchase to be copied out');
        const kept = await reopenedWallet(page, server.url);
        expect(kept === diamondsOf(menu) - 8, `after the reload the wallet shows ${kept} diamonds, not ${diamondsOf(menu) - 8}`);
        const told = await page.evaluate('!!document.getElementById("saves-notice")');
        expect(!told, 'the player was told that saving is not possible');
        return `${kept} diamonds after the reload`;
      } finally {
        await browser.close();
      }
    });
  }

  await check('d. a store cleared mid-session with no room to make it again: the player is told once; saves resume with room', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      const menu = await menuReady(page, server.url);
      await page.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
      await page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
      const notice = await page.waitFor(`(() => {
        const n = document.getElementById('saves-notice');
        if (!n) return false;
        const at = n.getBoundingClientRect();
        return at.width > 0 && at.height > 0 && at.top >= 0 && at.bottom <= innerHeight && n.textContent;
      })()`, 20000, 'a notice on the page that saving is not possible');
      await page.screenshot(join(screens, 'saving-not-possible.png'));
      // A later failed save (a purchase) tells the player nothing more.
      await page.evaluate('document.getElementById("saves-notice").remove(), true');
      const shopped = await buy(page, menu, 'Ship_skin3');
      await page.waitForConsole(/^Saves still cannot be stored in this browser/, 20000, 'the purchase\'s copy to fail');
      const shown = await page.evaluate('document.querySelectorAll("#saves-notice").length');
      expect(shown === 0, `the notice came ${shown} more time(s) after a second failed save`);
      const told = page.console.slice(page.consoleMark).filter((m) => /^Saves could not be stored in this browser/.test(m.text)).length;
      expect(told === 1, `the console said ${told} times that saves could not be stored`);
      // With room again, the next save (the ship put to use) stores everything.
      await page.send('Storage.overrideQuotaForOrigin', { origin });
      const shop = await settled(page, 'Ship_skin3/Select', 'the Saucer\'s USE button');
      await tapButton(page, shop, 'Ship_skin3/Select');
      await page.waitForConsole(/^Saves are stored in this browser again$/, 20000, 'the saves to be stored again');
      const kept = await reopenedWallet(page, server.url);
      expect(kept === diamondsOf(shopped), `after the reload the wallet shows ${kept} diamonds, not ${diamondsOf(shopped)}`);
      return `"${notice}"; ${kept} diamonds kept once there was room again`;
    } finally {
      await browser.close();
    }
  });

  // A run the player has started with a finger, its context lost through the browser's own extension
  // for it. (A bot's run would not take the player's taps.)
  const lose = `(() => {
    window.loseContext ??= Module.ctx.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
    return true;
  })()`;
  async function runInProgress(page) {
    await openGame(page, server.url, 'seed=7&scene=MainGame');
    const finger = { x: phone.width / 2, y: phone.height * 0.8 };
    await page.touch('touchStart', finger.x, finger.y);
    try {
      for (let step = 1; step <= 5; step++) {
        await page.nextFrame();
        await page.touch('touchMove', finger.x + 4 * step, finger.y - 4 * step);
      }
      await waitForReport(page, (r) => r.ship, 20000, 'the ship placed under the finger');
    } finally {
      await page.touch('touchEnd').catch(() => {});
    }
    return waitForReport(page, (r) => r.scene === 'MainGame' && r.state?.score > 0 && r.state?.paused === 0, 60000,
      'a run in progress (score above 0, not paused)');
  }
  const pausePanel = (r) => r.state?.paused === 1 && button(r, 'PausePanel/Card/Resume')?.on && label(r, 'PausePanel/Card/Title');

  await check('e. a lost drawing context pauses the run; given back, the game is drawn again and takes taps', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      await runInProgress(page);
      const before = decodePng(await page.screenshot(join(screens, 'context-before.png')));
      const whole = { x: 0, y: 0, w: before.width, h: before.height };
      const drawnBefore = share(before, whole, drawn);
      await page.evaluate(lose);
      await page.waitForConsole(/^The drawing context was lost/, 10000, 'the game to see its context go');
      const paused = await waitForReport(page, pausePanel, 10000, 'the run paused while the context is away');
      await page.screenshot(join(screens, 'context-lost.png'));
      await page.evaluate('window.loseContext.restoreContext(), true');
      await page.waitForConsole(/^The drawing context is back/, 10000, 'the game to see its context back');
      // Drawn again: the pause card where the report puts it, and as much of the screen as before.
      const resume = button(paused, 'PausePanel/Card/Resume');
      const after = await page.everyFrame('true', async () => {
        const shot = decodePng(await page.screenshot(join(screens, 'context-restored.png')));
        return share(shot, resume, drawn) > 0.5 && shot;
      }, 20000, 'the pause card\'s RESUME button drawn again');
      const drawnAfter = share(after, whole, drawn);
      expect(drawnAfter > 0.5 * drawnBefore, `after the restore ${(100 * drawnAfter).toFixed(1)}% of the screen is drawn, against ${(100 * drawnBefore).toFixed(1)}% before`);
      // The canvas takes taps again: RESUME goes on with the run.
      await tapButton(page, paused, 'PausePanel/Card/Resume');
      await waitForReport(page, (r) => r.state?.paused === 0, 10000, 'the run resumed by a tap on RESUME');
      return `${(100 * drawnBefore).toFixed(0)}% of the screen drawn before, ${(100 * drawnAfter).toFixed(0)}% after; resumed by a tap`;
    } finally {
      await browser.close();
    }
  });

  await check('f. a drawing context that does not come back is replaced by an offer to reload, which a tap takes', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      await runInProgress(page);
      await page.evaluate(lose);
      await waitForReport(page, pausePanel, 10000, 'the run paused while the context is away');
      const offer = await page.waitFor(`(() => {
        const o = document.getElementById('reload-offer');
        if (!o) return false;
        const at = o.getBoundingClientRect();
        return at.width > 0 && at.height > 0 && { x: at.x + at.width / 2, y: at.y + at.height / 2, text: o.textContent };
      })()`, 20000, 'the offer to reload');
      await page.screenshot(join(screens, 'context-reload-offer.png'));
      page.consoleMark = page.console.length;
      await page.tap(offer.x, offer.y);
      await page.waitForConsole(/^First frame drawn/, 30000, 'the game reloaded by the tap');
      return `"${offer.text}"`;
    } finally {
      await browser.close();
    }
  });

  await check('g. a browser without Web Locks keeps its saves as before, with a line saying it cannot guard them', async () => {
    const browser = await phoneBrowser();
    try {
      const { page } = browser;
      await page.send('Page.addScriptToEvaluateOnNewDocument', { source: 'delete Navigator.prototype.locks' });
      const menu = owning(await menuReady(page, server.url));
      await page.waitForConsole(/^This browser cannot tell whether the game is open in another tab/, 10000, 'the line on the missing guard');
      await buy(page, menu, 'Ship_skin3');
      await page.waitFor('Module.sumfallSavesIdle()', 20000, 'the purchase to be copied out');
      const kept = await reopenedWallet(page, server.url);
      expect(kept === diamondsOf(menu) - 8, `after the reload the wallet shows ${kept} diamonds, not ${diamondsOf(menu) - 8}`);
      return `${kept} diamonds after the reload`;
    } finally {
      await browser.close();
    }
  });

  await check('h. no error in the console of any page above', async () => {
    const errors = [...new Set(pages.flatMap((p) => p.errors).map((e) => e.split('\n')[0]))];
    expect(errors.length === 0, `${errors.length} error(s): ${errors.slice(0, 5).join(' | ')}`);
  });
} finally {
  await server.close();
}
finish();
