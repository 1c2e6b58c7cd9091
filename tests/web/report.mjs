// The game's scene report (Module.sumfallReport()) read into objects. Positions are in the
// canvas's drawing-buffer pixels from its top left.
const rect = (f) => ({ x: Number(f[0]), y: Number(f[1]), w: Number(f[2]), h: Number(f[3]) });

export function parseReport(text) {
  const report = { scene: null, state: null, gates: [], ship: null, labels: [], buttons: [], lines: [] };
  for (const line of text.split('\n')) {
    if (!line || line.startsWith('#')) continue;
    report.lines.push(line);
    const [kind, ...f] = line.split(' ');
    if (kind === 'scene') {
      report.scene = f[0];
    } else if (kind === 'state') {
      report.state = {};
      for (let i = 0; i + 1 < f.length; i += 2) report.state[f[i]] = Number(f[i + 1]);
    } else if (kind === 'box' || kind === 'banner' || kind === 'ship') {
      const item = { kind, label: f[0], ...rect(f.slice(1, 5)), rgba: f.slice(5, 9).map(Number) };
      if (kind === 'ship') report.ship = item;
      else report.gates.push(item);
    } else if (kind === 'label') {
      report.labels.push({ path: f[0], ...rect(f.slice(1, 5)), text: f.slice(5).join(' ') });
    } else if (kind === 'button') {
      report.buttons.push({ path: f[0], ...rect(f.slice(1, 5)), on: f[5] === 'on' });
    }
  }
  return report;
}

export const label = (report, suffix) => report.labels.find((l) => l.path.endsWith(suffix));
export const button = (report, suffix) => report.buttons.find((b) => b.path.endsWith(suffix));
