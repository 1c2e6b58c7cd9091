// The game's side of the page: opening it with options, its first-frame line, its scene report.
import { parseReport } from './report.mjs';

export const firstFrameLine = /^First frame drawn (\d+) ms after navigation$/;

const reportExpression = "typeof Module === 'object' && typeof Module.sumfallReport === 'function' ? Module.sumfallReport() : null";

// Opens the page with QUERY (as in "seed=7&autoplay") and waits for the game's first frame;
// resolves to the milliseconds from navigation that the game logged.
export async function openGame(page, baseUrl, query, timeoutMs = 60000) {
  await page.navigate(`${baseUrl}index.html?${query}`);
  const line = await page.waitForConsole(firstFrameLine, timeoutMs, `the game's "First frame drawn" line (?${query})`);
  return Number(firstFrameLine.exec(line.text)[1]);
}

// Reads the report once a frame until TEST accepts it; resolves to the accepted report.
export function waitForReport(page, test, timeoutMs, what) {
  let last = null;
  return page.everyFrame(reportExpression, (text) => {
    if (typeof text !== 'string') return null;
    last = parseReport(text);
    return test(last) ? last : null;
  }, timeoutMs, what).catch((error) => {
    const seen = last ? `; the last report had: ${[last.lines.find((l) => l.startsWith('scene')), last.lines.find((l) => l.startsWith('state'))].filter(Boolean).join(', ')}` : '; no report was read';
    throw new Error(`${error.message}${seen}`);
  });
}
