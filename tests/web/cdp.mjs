// Headless Chromium driven through the DevTools protocol: one browser, one page, its console,
// touches and screenshots. Every browser gets a fresh profile that goes with it, even when the
// process ends early.
import { spawn } from 'node:child_process';
import { existsSync, rmSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';

const flags = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--remote-debugging-port=0',
];

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

const live = new Set();
let cleanupInstalled = false;

function installCleanup() {
  if (cleanupInstalled) return;
  cleanupInstalled = true;
  process.on('exit', () => {
    for (const browser of live) browser.killNow();
  });
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => process.exit(1));
}

// Waits for CONDITION to return something other than undefined/false, trying every STEP ms.
async function poll(condition, timeoutMs, what, stepMs = 50) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value !== undefined && value !== false) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await delay(stepMs);
  }
}

export class Page {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map();
    this.console = [];  // {type, text}, in order, across navigations
    this.errors = [];  // uncaught exceptions and console errors
    this.stopped = null;  // why the current document's program aborted, if it did
    socket.addEventListener('message', (event) => this.receive(JSON.parse(event.data)));
    socket.addEventListener('close', () => {
      for (const { reject } of this.pending.values()) reject(new Error('the browser closed the connection'));
      this.pending.clear();
    });
    this.on('Runtime.consoleAPICalled', ({ type, args }) => {
      const text = args.map((a) => (a.value !== undefined ? String(a.value) : a.description ?? a.type)).join(' ');
      this.console.push({ type, text });
      if (type === 'error' || type === 'assert' || /Aborted/.test(text)) this.errors.push(`console.${type}: ${text}`);
      if (/Aborted/.test(text)) this.stopped ??= text;
    });
    this.on('Runtime.exceptionThrown', ({ exceptionDetails: d }) => {
      const text = d.exception?.description ?? d.text;
      this.errors.push(`uncaught: ${text}`);
      if (/Aborted/.test(text)) this.stopped ??= text.split('\n')[0];
    });
    // The browser's own complaints: a file that did not load, a refused script.
    this.on('Log.entryAdded', ({ entry }) => {
      if (entry.level === 'error') this.errors.push(`browser: ${entry.text}${entry.url ? ` (${entry.url})` : ''}`);
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      if (!call) return;
      this.pending.delete(message.id);
      clearTimeout(call.timer);
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    for (const listener of [...(this.listeners.get(message.method) ?? [])]) listener(message.params);
  }

  send(method, params = {}, timeoutMs = 30000) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method} got no answer in ${timeoutMs} ms`));
      }, timeoutMs);
      this.pending.set(id, { method, resolve, reject, timer });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  on(method, listener, { once = false } = {}) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    const listeners = this.listeners.get(method);
    const call = once ? (params) => {
      listeners.splice(listeners.indexOf(call), 1);
      listener(params);
    } : listener;
    listeners.push(call);
  }

  // The value of EXPRESSION in the page, promises awaited; a thrown error becomes ours.
  async evaluate(expression, timeoutMs = 30000) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    }, timeoutMs);
    if (exceptionDetails) {
      throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  async phone({ width, height, scale, mobile = true }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  }

  // Opens URL; console lines from then on are what waitForConsole looks at.
  async navigate(url) {
    this.consoleMark = this.console.length;
    this.stopped = null;
    const { errorText } = await this.send('Page.navigate', { url });
    if (errorText) throw new Error(`could not open ${url}: ${errorText}`);
  }

  // Opens URL and waits for its load event.
  async load(url, timeoutMs = 30000) {
    let timer;
    const loaded = new Promise((done, fail) => {
      timer = setTimeout(() => fail(new Error(`${url} did not load in ${timeoutMs} ms`)), timeoutMs);
      this.on('Page.loadEventFired', done, { once: true });
    });
    try {
      await this.navigate(url);
      await loaded;
    } finally {
      clearTimeout(timer);
    }
  }

  // Waiting on a program that has aborted would only run into the timeout.
  assertRunning(what) {
    if (this.stopped) throw new Error(`the page stopped while waiting for ${what}: ${this.stopped}`);
  }

  waitForConsole(pattern, timeoutMs, what = `a console line matching ${pattern}`) {
    return poll(() => {
      const line = this.console.slice(this.consoleMark ?? 0).find((m) => pattern.test(m.text));
      if (!line) this.assertRunning(what);
      return line;
    }, timeoutMs, what);
  }

  // Resolves after the page has drawn one more frame; the way tests let the game run.
  nextFrame() {
    return this.evaluate('new Promise((done) => requestAnimationFrame(() => done(true)))');
  }

  // Reads EXPRESSION once a frame until TEST (given its value) returns something truthy, which
  // is returned; an expression that throws (or a page between documents) reads as null.
  async everyFrame(expression, test, timeoutMs, what) {
    const probe = `new Promise((done) => requestAnimationFrame(() => {
      try { done(${expression}); } catch { done(null); }
    }))`;
    return poll(async () => {
      this.assertRunning(what);
      const value = await this.evaluate(probe, 10000).catch(() => null);
      return test(value ?? null) || undefined;
    }, timeoutMs, what, 10);
  }

  waitFor(expression, timeoutMs, what) {
    return this.everyFrame(expression, (value) => value, timeoutMs, what);
  }

  touch(type, x, y) {
    const touchPoints = type === 'touchEnd' || type === 'touchCancel' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.nextFrame();
    await this.touch('touchEnd');
  }

  // A PNG of the page at device pixels, written to FILE; its bytes are returned.
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    await writeFile(file, png);
    return png;
  }
}

export class Browser {
  static async launch({ startTimeoutMs = 30000, extraFlags = [] } = {}) {
    if (typeof WebSocket !== 'function') throw new Error('no WebSocket: run node with --experimental-websocket');
    installCleanup();
    const profile = await mkdtemp(join(tmpdir(), 'sumfall-chromium-'));
    const args = [...flags, ...extraFlags, `--user-data-dir=${profile}`];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    args.push('about:blank');
    // A group of its own, so that its helpers go with it.
    const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    const browser = new Browser(child, profile);
    try {
      await browser.connect(startTimeoutMs);
    } catch (error) {
      await browser.close();
      throw error;
    }
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = [];
    // A browser that could not be started never exits: its 'error' stands for the exit.
    this.exited = new Promise((done) => {
      child.once('exit', done);
      child.once('error', done);
    });
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (text) => {
      this.stderr.push(...text.split('\n').filter(Boolean));
      this.stderr.splice(0, this.stderr.length - 20);
    });
    child.once('error', (error) => this.stderr.push(String(error)));
    live.add(this);
  }

  async connect(timeoutMs) {
    let gone = false;
    this.exited.then(() => { gone = true; });
    const activePort = join(this.profile, 'DevToolsActivePort');
    const port = await poll(async () => {
      if (gone) throw new Error(`chromium exited at start: ${this.stderr.slice(-5).join(' / ')}`);
      const text = await readFile(activePort, 'utf8').catch(() => '');
      return text.includes('\n') ? text.split('\n')[0] : undefined;
    }, timeoutMs, 'chromium to open its DevTools port');
    const target = await poll(async () => {
      const targets = await fetch(`http://127.0.0.1:${port}/json/list`).then((r) => r.json()).catch(() => []);
      return targets.find((t) => t.type === 'page');
    }, timeoutMs, 'the page target');
    const socket = new WebSocket(target.webSocketDebuggerUrl);
    await new Promise((open, fail) => {
      socket.addEventListener('open', open, { once: true });
      socket.addEventListener('error', () => fail(new Error('could not connect to the page')), { once: true });
    });
    this.page = new Page(socket);
    await this.page.send('Runtime.enable');
    await this.page.send('Page.enable');
    await this.page.send('Log.enable');
  }

  killNow() {
    live.delete(this);
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch {
      // already gone
    }
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 });
  }

  async close() {
    if (!live.has(this)) return;
    live.delete(this);
    this.page?.socket.close();
    try {
      process.kill(-this.child.pid, 'SIGTERM');
    } catch {
      // already gone
    }
    const timeout = delay(5000, 'timeout', { ref: false });
    if ((await Promise.race([this.exited, timeout])) === 'timeout') {
      try {
        process.kill(-this.child.pid, 'SIGKILL');
      } catch {
        // gone meanwhile
      }
      await this.exited;
    }
    await rm(this.profile, { recursive: true, force: true, maxRetries: 5 });
  }
}
