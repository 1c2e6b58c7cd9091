#!/usr/bin/env python3
"""The balance report on a few short sessions of the real program: its CSV and its tables hold the
figures of the run lines the same sessions print when played again here, and its plots are PNGs.

usage: balance_test.py PATH_TO_SUMFALL PATH_TO_BALANCE_PY
"""

import concurrent.futures
import csv
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import unittest

GAME, SCRIPT = (os.path.abspath(p) for p in sys.argv[1:3])
# Seeds and a length that give a death, a run that time ends, a boss fight that ends and a career
# whose second run starts on the first one's coins.
SEED, RUNS, CAREER_RUNS, FRAMES = 11, 2, 2, 6000
CAREER_SEED = SEED + 10000
PNG_SIZE = (900, 560)


def play(seed, runs, frames, store):
    """The game's run lines, each as a dict of its words, for a session played here."""
    shown = subprocess.run([GAME, "--help"], capture_output=True, text=True).stdout
    reaction = ["--autoplay-reaction", "250"] if "--autoplay-reaction" in shown else []
    out = subprocess.run([GAME, "--headless", "--autoplay", "--runs", str(runs), "--seed", str(seed), "--frames",
                          str(frames), "--data-dir", store] + reaction,
                         capture_output=True, text=True, check=True).stdout
    lines = []
    for line in out.splitlines():
        words = line.split()
        lines.append(dict(zip(words[0::2], words[1::2])))
    return lines


def frames_of(field):
    return [] if field == "-" else [int(v) for v in field.split(",")]


def band(gates):
    low = min(gates // 5 * 5, 30)
    return "30+" if low == 30 else f"{low}-{low + 4}"


def tables(markdown):
    """The report's tables in order, each as (the heading above it, its rows keyed by its header)."""
    found, heading, header = [], None, None
    for line in markdown.splitlines():
        if line.startswith("|---"):
            continue
        if line.startswith("#"):
            heading, header = line.lstrip("# ").strip(), None
        elif line.startswith("|"):
            cells = [c.strip() for c in line.strip("|").split("|")]
            if header is None:
                header = cells
                found.append((heading, []))
            else:
                found[-1][1].append(dict(zip(header, cells)))
        else:
            header = None
    return found


def under(found, heading):
    """The first table under `heading`."""
    return next(rows for h, rows in found if h == heading)


def row(table, what):
    matches = [r for r in table if next(iter(r.values())) == what]
    assert len(matches) == 1, f"{what} in {table}"
    return matches[0]


class BalanceReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory(prefix="sumfall-balance-test-")
        work = cls.dir.name
        cls.out = os.path.join(work, "report")
        subprocess.run([sys.executable, SCRIPT, "--game", GAME, "--runs", str(RUNS), "--careers", "1",
                        "--career-runs", str(CAREER_RUNS), "--frames", str(FRAMES), "--seed", str(SEED), "--jobs",
                        "3", "--out", cls.out], check=True, stdout=subprocess.DEVNULL)
        with concurrent.futures.ThreadPoolExecutor() as pool:
            fresh = [pool.submit(play, SEED + i, 1, FRAMES, os.path.join(work, f"fresh-{i}")) for i in range(RUNS)]
            career = pool.submit(play, CAREER_SEED, CAREER_RUNS, FRAMES * CAREER_RUNS, os.path.join(work, "career"))
            cls.fresh = [line for f in fresh for line in f.result()]
            cls.career = career.result()
        with open(os.path.join(cls.out, "balance.md")) as f:
            cls.tables = tables(f.read())

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_the_csv_has_every_run_line_field_for_field(self):
        with open(os.path.join(self.out, "runs.csv")) as f:
            rows = list(csv.DictReader(f))
        expected = [("fresh", r) for r in self.fresh] + [("career", r) for r in self.career]
        self.assertEqual(len(rows), len(expected))
        for got, (kind, line) in zip(rows, expected):
            self.assertEqual(got["kind"], kind)
            for name in ("seed", "frames", "score", "gates", "cause", "coins", "wallet", "xp", "level"):
                self.assertEqual(got[name], line[name], name)
            self.assertEqual(got["bosses"].split(), [str(v) for v in frames_of(line["bosses"])])
            self.assertEqual(got["gaps"].split(), [str(v) for v in frames_of(line["gaps"])])
            self.assertAlmostEqual(float(got["seconds"]), int(line["frames"]) / 60, delta=0.006)

    def test_the_summaries_are_the_run_lines_figures(self):
        for title, lines in (("Fresh runs (a new store each)", self.fresh), ("Career runs", self.career)):
            table = under(self.tables, title)
            for what, values in (("gates", [int(r["gates"]) for r in lines]),
                                 ("score", [int(r["score"]) for r in lines]),
                                 ("run length (s)", [int(r["frames"]) / 60 for r in lines]),
                                 ("coins picked up", [int(r["coins"]) for r in lines])):
                with self.subTest(title=title, what=what):
                    got = row(table, what)
                    self.assertEqual(int(got["runs"]), len(values))
                    self.assertAlmostEqual(float(got["mean"]), statistics.fmean(values), delta=0.006)
                    self.assertAlmostEqual(float(got["median"]), statistics.median(values), delta=0.006)
                    self.assertAlmostEqual(float(got["max"]), max(values), delta=0.006)

    def test_causes_are_counted_by_the_band_of_gates_solved(self):
        causes = [t for h, t in self.tables if h == "What ended them, by gates solved"]
        self.assertEqual(len(causes), 2, "one for the fresh runs and one for the careers")
        for table, lines in zip(causes, (self.fresh, self.career)):
            for cause in {r["cause"] for r in lines}:
                got = row(table, cause)
                for b in ("0-4", "5-9", "10-14", "15-19", "20-24", "25-29", "30+"):
                    want = sum(1 for r in lines if r["cause"] == cause and band(int(r["gates"])) == b)
                    self.assertEqual(int(got[b]), want, f"{cause} at {b}")
            self.assertEqual(int(row(table, "all")["all"]), len(lines))

    def test_the_career_ends_with_its_last_runs_wallet_and_level(self):
        got = row(under(self.tables, "Careers: coins and levels against minutes of play"), "1")
        last = self.career[-1]
        self.assertEqual(int(got["runs"]), len(self.career))
        self.assertEqual(got["wallet at the end"], last["wallet"])
        self.assertEqual(got["xp at the end"], last["xp"])
        self.assertEqual(got["level of the last run"], last["level"])
        self.assertEqual(int(got["coins picked up"]), sum(int(r["coins"]) for r in self.career))
        self.assertAlmostEqual(float(got["minutes"]), sum(int(r["frames"]) for r in self.career) / 3600, delta=0.006)

    def test_boss_fights_and_waits_for_gates_are_those_of_the_lines(self):
        lines = self.fresh + self.career
        fights = [frames_of(r["bosses"]) for r in lines]
        table = under(self.tables, "Boss fights that ended (all runs)")
        self.assertTrue(any(fights), "the sessions are long enough for a boss fight")
        for i in range(max(len(f) for f in fights)):
            lengths = [f[i] / 60 for f in fights if len(f) > i]
            got = row(table, f"fight {i + 1} of a run (s)")
            self.assertEqual(int(got["fights"]), len(lengths))
            self.assertAlmostEqual(float(got["max"]), max(lengths), delta=0.006)
        waits = {}
        for r in lines:
            for i, g in enumerate(frames_of(r["gaps"])):
                waits.setdefault(band(i), []).append(g / 60)
        table = under(self.tables, "Time between gates (all runs; the first wait is from the start)")
        for b, values in waits.items():
            got = row(table, f"after {b} gates (s)")
            self.assertEqual(int(got["waits"]), len(values), b)
            self.assertAlmostEqual(float(got["mean"]), statistics.fmean(values), delta=0.006)

    def test_the_plots_are_pngs_of_their_size(self):
        for name in ("gates", "score", "length", "causes", "bosses", "gaps", "careers"):
            with self.subTest(plot=name), open(os.path.join(self.out, name + ".png"), "rb") as f:
                head = f.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(head[12:16], b"IHDR")
                self.assertEqual(struct.unpack(">II", head[16:24]), PNG_SIZE)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
