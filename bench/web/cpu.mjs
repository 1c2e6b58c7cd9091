// CPU time of a browser: its own process and every process it started (renderer, GPU, utilities),
// read from /proc, in seconds.
import { readFileSync, readdirSync } from 'node:fs';

const ticksPerSecond = 100;  // USER_HZ, the unit of /proc/PID/stat on Linux

function processes() {
  const table = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      // After the command's name in parentheses: state, ppid, ..., utime (14th) and stime (15th).
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      table.set(name, { parent: fields[1], ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // The process ended while the table was read.
    }
  }
  return table;
}

export function treeCpuSeconds(rootPid) {
  const table = processes();
  const inTree = new Set([String(rootPid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, { parent }] of table) {
      if (!inTree.has(pid) && inTree.has(parent)) {
        inTree.add(pid);
        grew = true;
      }
    }
  }
  let ticks = 0;
  for (const pid of inTree) ticks += table.get(pid)?.ticks ?? 0;
  return ticks / ticksPerSecond;
}
