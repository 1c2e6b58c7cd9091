// What every browser test file shares: the build it loads (or a skip, exit 77, when there is none),
// the folder its screenshots go to, a watchdog so that a hung browser cannot hang the test run, and
// checks that print one line each and count what failed.
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { defaultRoot, siteFiles } from '../../tools/web-serve.mjs';

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// NAME says whose checks these are in the summary lines ("web app"); onFailure(error) may add detail.
export async function openSuite(name, { onFailure } = {}) {
  const buildDir = resolve(process.argv[2] ?? defaultRoot);
  const files = await siteFiles(buildDir);
  if (!files) {
    console.log(`The ${name} tests skipped: no web build in ${buildDir} (run make web)`);
    process.exit(77);
  }
  const screens = resolve(process.env.SUMFALL_WEB_SCREENS ?? join(buildDir, '..', 'web-screens'));
  await mkdir(screens, { recursive: true });

  const watchdogSeconds = Number(process.env.SUMFALL_WEB_TIMEOUT ?? 300);
  setTimeout(() => {
    console.log(`FAILED  the ${name} tests did not finish within ${watchdogSeconds} s`);
    process.exit(1);
  }, watchdogSeconds * 1000).unref();

  let failures = 0;
  async function check(title, body) {
    try {
      const detail = await body();
      console.log(`passed  ${title}${detail ? ` (${detail})` : ''}`);
    } catch (error) {
      failures++;
      console.log(`FAILED  ${title}: ${error.message}`);
      onFailure?.(error);
    }
  }

  function finish() {
    console.log(failures ? `${failures} ${name} check(s) FAILED; screenshots in ${screens}`
                         : `All ${name} checks passed; screenshots in ${screens}`);
    process.exit(failures ? 1 : 0);
  }

  return { buildDir, files, screens, check, finish };
}
