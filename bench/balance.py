#!/usr/bin/env python3
"""How the game plays for the bot: fresh runs and careers of runs, headless, in parallel.

Fresh run I (from 0) plays alone in a new store on seed SEED+I. Career K (from 0) plays its runs one
after another in one store, so that coins, experience and level grow across them, on seed
SEED+10000+K (its later runs on the seeds the game draws from it). Each session is the game's own
`--headless --autoplay --runs N`, with the bot's human reaction time when the game has that option.

Writes into OUT: runs.txt (the game's run lines as printed, after a line naming each session),
runs.csv (one row a run), balance.md (the tables) and, with gnuplot, PNG plots of the same.
"""

import argparse
import concurrent.futures
import csv
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

FPS = 60
BAND = 5  # gates a band
CAREER_SEEDS = 10000
PLOT_SIZE = (900, 560)
LIST_FIELDS = ("bosses", "gaps")
NUMBER_FIELDS = ("run", "seed", "frames", "score", "gates", "coins", "wallet", "xp", "level")


def parse_line(line):
    """A run line as a dict: its numbers as ints, its lists of frames as lists, the cause a word."""
    words = line.split()
    if len(words) % 2 or words[:1] != ["run"]:
        raise ValueError("not a run line: " + line)
    run = dict(zip(words[0::2], words[1::2]))
    for name in NUMBER_FIELDS:
        run[name] = int(run.get(name, 0))
    for name in LIST_FIELDS:
        value = run.get(name, "-")
        run[name] = [] if value == "-" else [int(v) for v in value.split(",")]
    return run


def band_of(gates):
    low = min(gates // BAND * BAND, 6 * BAND)
    return f"{low}+" if low == 6 * BAND else f"{low}-{low + BAND - 1}"


BANDS = [band_of(g) for g in range(0, 6 * BAND + 1, BAND)]


def seconds(frames):
    return frames / FPS


def figure(x):
    """A figure as the tables print it: whole numbers as they are, others to two places."""
    if isinstance(x, int) or float(x).is_integer():
        return str(int(x))
    return f"{x:.2f}"


def spread(values):
    """n, mean, median, 10th and 90th percentiles (nearest rank), max; '-' for nothing."""
    if not values:
        return [0, "-", "-", "-", "-", "-"]
    ordered = sorted(values)

    def rank(p):
        return ordered[max(0, math.ceil(p * len(ordered)) - 1)]

    return [len(ordered), statistics.fmean(ordered), statistics.median(ordered), rank(0.1), rank(0.9), ordered[-1]]


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(figure(c) if isinstance(c, (int, float)) else str(c) for c in r) + " |" for r in rows]
    return "\n".join(lines) + "\n"


SPREAD = ["what", "runs", "mean", "median", "p10", "p90", "max"]


def summary_rows(runs):
    return [
        ["gates"] + spread([r["gates"] for r in runs]),
        ["score"] + spread([r["score"] for r in runs]),
        ["run length (s)"] + spread([seconds(r["frames"]) for r in runs]),
        ["coins picked up"] + spread([r["coins"] for r in runs]),
    ]


def cause_rows(runs):
    causes = sorted({r["cause"] for r in runs})
    rows = []
    for cause in causes:
        counts = [sum(1 for r in runs if r["cause"] == cause and band_of(r["gates"]) == b) for b in BANDS]
        rows.append([cause] + counts + [sum(counts)])
    rows.append(["all"] + [sum(1 for r in runs if band_of(r["gates"]) == b) for b in BANDS] + [len(runs)])
    return rows


def boss_rows(runs):
    rows = []
    order = max((len(r["bosses"]) for r in runs), default=0)
    for i in range(order):
        lengths = [seconds(r["bosses"][i]) for r in runs if len(r["bosses"]) > i]
        rows.append([f"fight {i + 1} of a run (s)"] + spread(lengths))
    return rows


def gap_rows(runs):
    """Times before the next gate, by the gates solved when the wait began."""
    rows = []
    for b in BANDS:
        waits = [seconds(g) for r in runs for i, g in enumerate(r["gaps"]) if band_of(i) == b]
        rows.append([f"after {b} gates (s)"] + spread(waits))
    return rows


def career_timeline(runs):
    """(minutes played when the run began, minutes when it ended, the run) for one career."""
    played, out = 0, []
    for r in runs:
        out.append((played / FPS / 60, (played + r["frames"]) / FPS / 60, r))
        played += r["frames"]
    return out


def career_rows(careers):
    """At whole minutes of play: each career's wallet (after the last run ended by then) and the
    level of the run going then."""
    lines = {k: career_timeline(runs) for k, runs in careers.items()}
    total = max((t[-1][1] for t in lines.values() if t), default=0)
    step = max(1, math.ceil(total / 10))
    rows = []
    for minute in range(0, math.floor(total) + 1, step):
        row = [minute]
        for k in sorted(lines):
            ended = [r for _, end, r in lines[k] if end <= minute]
            going = [r for start, _, r in lines[k] if start <= minute]
            row += [ended[-1]["wallet"] if ended else "-", going[-1]["level"] if going else "-"]
        rows.append(row)
    return rows


def career_header(careers):
    header = ["minutes"]
    for k in sorted(careers):
        header += [f"career {k + 1} wallet", f"career {k + 1} level"]
    return header


def career_totals(careers):
    rows = []
    for k in sorted(careers):
        runs = careers[k]
        minutes = sum(r["frames"] for r in runs) / FPS / 60
        last = runs[-1]
        rows.append([k + 1, len(runs), minutes, sum(r["coins"] for r in runs), last["wallet"], last["xp"],
                     last["level"], max(r["score"] for r in runs), max(r["gates"] for r in runs)])
    return rows


CAREER_TOTALS = ["career", "runs", "minutes", "coins picked up", "wallet at the end", "xp at the end",
                 "level of the last run", "best score", "most gates"]


def report(fresh, careers, settings):
    career_runs = [r for k in sorted(careers) for r in careers[k]]
    everything = fresh + career_runs
    out = ["# Balance report\n", settings + "\n"]
    for title, runs in (("Fresh runs (a new store each)", fresh), ("Career runs", career_runs)):
        if not runs:
            continue
        out += [f"## {title}\n", table(SPREAD, summary_rows(runs)),
                "\n### What ended them, by gates solved\n",
                table(["cause"] + BANDS + ["all"], cause_rows(runs))]
    if careers:
        out += ["\n## Careers: coins and levels against minutes of play\n",
                table(CAREER_TOTALS, career_totals(careers)), "\n",
                table(career_header(careers), career_rows(careers))]
    out += ["\n## Boss fights that ended (all runs)\n",
            table(SPREAD[:1] + ["fights"] + SPREAD[2:], boss_rows(everything)),
            "\n## Time between gates (all runs; the first wait is from the start)\n",
            table(SPREAD[:1] + ["waits"] + SPREAD[2:], gap_rows(everything))]
    return "\n".join(out)


def write_csv(path, fresh, careers):
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["kind", "career", "run", "seed", "frames", "seconds", "score", "gates", "cause", "coins",
                    "wallet", "xp", "level", "bosses", "gaps"])
        rows = [("fresh", "", r) for r in fresh]
        rows += [("career", k + 1, r) for k in sorted(careers) for r in careers[k]]
        for kind, career, r in rows:
            w.writerow([kind, career, r["run"], r["seed"], r["frames"], figure(seconds(r["frames"])), r["score"],
                        r["gates"], r["cause"], r["coins"], r["wallet"], r["xp"], r["level"],
                        " ".join(map(str, r["bosses"])), " ".join(map(str, r["gaps"]))])


def write_plots(out, fresh, careers):
    """PNGs through gnuplot, from data files written beside them."""
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        print("balance: gnuplot is not installed (tools/install-deps.sh installs it): no plots", file=sys.stderr)
        return []
    career_runs = [r for k in sorted(careers) for r in careers[k]]
    everything = fresh + career_runs
    data = os.path.join(out, "plots-data")
    os.makedirs(data, exist_ok=True)

    def write(name, rows):
        path = os.path.join(data, name)
        with open(path, "w") as f:
            for row in rows:
                f.write(" ".join(str(c) for c in row) + "\n")
        return path

    shown = fresh or career_runs
    causes = sorted({r["cause"] for r in everything})
    causes_dat = write("causes.dat", [["band"] + causes] + [
        [b] + [sum(1 for r in everything if r["cause"] == c and band_of(r["gates"]) == b) for c in causes]
        for b in BANDS])
    bosses_dat = write("bosses.dat", [[i + 1, figure(seconds(f))] for r in everything
                                      for i, f in enumerate(r["bosses"])] or [[0, 0]])
    gaps_by_gate = {}
    for r in everything:
        for i, g in enumerate(r["gaps"]):
            gaps_by_gate.setdefault(i, []).append(seconds(g))
    gaps_dat = write("gaps.dat", [[i, figure(statistics.fmean(v)), figure(statistics.median(v)), len(v)]
                                  for i, v in sorted(gaps_by_gate.items())] or [[0, 0, 0, 0]])
    career_dats = []
    for k in sorted(careers):
        timeline = career_timeline(careers[k])
        rows = [[figure(start), figure(end), r["wallet"], r["level"]] for start, end, r in timeline]
        # The last run's level holds until that run ends.
        rows += [[figure(timeline[-1][1]), figure(timeline[-1][1]), rows[-1][2], rows[-1][3]]] if rows else []
        career_dats.append(write(f"career{k + 1}.dat", rows))

    w, h = PLOT_SIZE

    def png(name):
        return os.path.join(out, name)

    script = [f"set terminal pngcairo noenhanced size {w},{h} font ',11'", "set grid", "set key top right",
              "set style fill solid 0.6 border -1", "set offsets 0, 0, graph 0.05, 0"]

    def histogram(name, values, label, title):
        """Some twenty bars of whole widths from 0, and whole counts up the side."""
        width = max(1, math.ceil(max(values, default=0) / 20))
        counts = {}
        for v in values:
            counts[int(v // width)] = counts.get(int(v // width), 0) + 1
        dat = write(name.replace(".png", ".dat"), [[(b + 0.5) * width, n] for b, n in sorted(counts.items())])
        script.extend([f"set output '{png(name)}'", f"set title '{title}'", f"set xlabel '{label}'",
                       "set ylabel 'runs'", "set xrange [0:*]", "set yrange [0:*]",
                       f"set ytics {max(1, math.ceil(max(counts.values(), default=1) / 8))}",
                       f"set boxwidth {width * 0.9}", f"plot '{dat}' using 1:2 with boxes notitle",
                       "set xrange [*:*]", "set yrange [*:*]", "set ytics autofreq"])

    kind = "fresh runs" if fresh else "career runs"
    histogram("gates.png", [r["gates"] for r in shown], "gates solved", f"Gates a run ({kind})")
    histogram("score.png", [r["score"] for r in shown], "score", f"Score a run ({kind})")
    histogram("length.png", [seconds(r["frames"]) for r in shown], "seconds", f"Run length ({kind})")
    script += [f"set output '{png('causes.png')}'", "set title 'Causes of death by gates solved (all runs)'",
               "set xlabel 'gates solved'", "set ylabel 'runs'", "set style data histograms",
               "set style histogram rowstacked", "set boxwidth 0.75", "set key outside right top",
               f"plot for [i=2:{len(causes) + 1}] '{causes_dat}' using i:xtic(1) title columnheader(i)",
               "set style data points", "set key top right"]
    script += [f"set output '{png('bosses.png')}'", "set title 'Boss fights that ended (all runs)'",
               "set xlabel 'fight of the run'", "set ylabel 'seconds'", "set style boxplot nooutliers",
               "set boxwidth 0.4", f"set xrange [0.5:{max(1, len(boss_rows(everything))) + 0.5}]", "set xtics 1",
               f"plot '{bosses_dat}' using (1):2:(0.4):1 with boxplot title 'quartiles', "
               f"'{bosses_dat}' using 1:2 with points pt 7 ps 0.6 title 'each fight'",
               "set xrange [*:*]", "set xtics autofreq"]
    script += [f"set output '{png('gaps.png')}'", "set title 'Time between gates (all runs)'",
               "set xlabel 'gates solved when the wait began'", "set ylabel 'seconds'",
               f"plot '{gaps_dat}' using 1:2 with linespoints title 'mean', "
               f"'{gaps_dat}' using 1:3 with linespoints title 'median'"]
    if career_dats:
        script += [f"set output '{png('careers.png')}'", "set multiplot layout 2,1 title 'Careers'",
                   "set xlabel 'minutes of play'", "set ylabel 'wallet (coins)'", "set title ''",
                   "set xrange [0:*]", "set yrange [0:*]",
                   "plot " + ", ".join(f"'{d}' using 2:3 with steps title 'career {i + 1}'"
                                        for i, d in enumerate(career_dats)),
                   "set ylabel 'level'", "set ytics 1", "set offsets 0, 0, 0.3, 0.3",
                   "plot " + ", ".join(f"'{d}' using 1:4 with steps title 'career {i + 1}'"
                                        for i, d in enumerate(career_dats)),
                   "unset multiplot"]
    gp = os.path.join(data, "plots.gp")
    with open(gp, "w") as f:
        f.write("\n".join(script) + "\n")
    # Its warnings about flat ranges, which few runs give, are no news; its errors are.
    drawn = subprocess.run([gnuplot, gp], capture_output=True, text=True)
    if drawn.returncode != 0:
        raise RuntimeError(f"gnuplot failed on {gp}: {drawn.stderr[-2000:]}")
    names = ["gates.png", "score.png", "length.png", "causes.png", "bosses.png", "gaps.png"]
    return names + (["careers.png"] if career_dats else [])


def reaction_args(game, reaction):
    """The bot's reaction time, when this build of the game has the option."""
    shown = subprocess.run([game, "--help"], capture_output=True, text=True).stdout
    return ["--autoplay-reaction", str(reaction)] if "--autoplay-reaction" in shown else []


def play(game, seed, runs, frames, extra, store):
    cmd = [game, "--headless", "--autoplay", "--runs", str(runs), "--seed", str(seed), "--frames",
           str(frames), "--data-dir", store] + extra
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed ({done.returncode}): {done.stderr[-2000:]}")
    return cmd, done.stdout


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True, help="the sumfall program")
    p.add_argument("--runs", type=int, default=200, help="fresh runs (default 200)")
    p.add_argument("--careers", type=int, default=4, help="careers (default 4)")
    p.add_argument("--career-runs", type=int, default=30, help="runs a career (default 30)")
    p.add_argument("--seed", type=int, default=1, help="the first fresh run's seed (default 1)")
    p.add_argument("--frames", type=int, default=20 * 60 * FPS,
                   help="frames a run may last at most, 1/60 s each (default 20 minutes' worth)")
    p.add_argument("--reaction", type=int, default=250,
                   help="the bot's reaction time in ms, when the game has the option (default 250)")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="sessions at once (default: nproc)")
    p.add_argument("--out", default="build/balance", help="where the report goes (default build/balance)")
    a = p.parse_args()
    if a.runs < 0 or a.careers < 0 or a.career_runs < 1 or a.frames < 1 or a.jobs < 1:
        p.error("counts must be positive")

    game = os.path.abspath(a.game)
    extra = reaction_args(game, a.reaction)
    os.makedirs(a.out, exist_ok=True)
    total = a.runs + a.careers * a.career_runs
    done = 0
    fresh, careers, logs = {}, {}, {}
    with tempfile.TemporaryDirectory(prefix="sumfall-balance-") as stores:
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            jobs = {}
            # The careers take longest: they go first, so that they do not finish alone at the end.
            for k in range(a.careers):
                job = pool.submit(play, game, a.seed + CAREER_SEEDS + k, a.career_runs, a.frames * a.career_runs,
                                  extra, os.path.join(stores, f"career-{k + 1}"))
                jobs[job] = ("career", k)
            for i in range(a.runs):
                job = pool.submit(play, game, a.seed + i, 1, a.frames, extra, os.path.join(stores, f"fresh-{i + 1}"))
                jobs[job] = ("fresh", i)
            for job in concurrent.futures.as_completed(jobs):
                kind, n = jobs[job]
                cmd, text = job.result()
                runs = [parse_line(line) for line in text.splitlines() if line.strip()]
                logs[(kind, n)] = (cmd, text)
                if kind == "career":
                    careers[n] = runs
                    done += a.career_runs
                else:
                    fresh[n] = runs
                    done += 1
                if sys.stderr.isatty():
                    print(f"\rbalance: {done} of {total} runs done", end="", file=sys.stderr, flush=True)
                else:
                    print(f"balance: {done} of {total} runs done", file=sys.stderr, flush=True)
    if sys.stderr.isatty():
        print(file=sys.stderr)

    with open(os.path.join(a.out, "runs.txt"), "w") as f:
        for key in sorted(logs):
            cmd, text = logs[key]
            f.write(f"# {key[0]} {key[1] + 1}: {' '.join(os.path.basename(c) if c == game else c for c in cmd)}\n")
            f.write(text)
    fresh_runs = [r for i in sorted(fresh) for r in fresh[i]]
    settings = (f"{a.runs} fresh runs and {a.careers} careers of {a.career_runs} runs, seeds from {a.seed}, "
                f"at most {a.frames} frames a run; the bot's reaction: "
                + (f"{a.reaction} ms" if extra else "none (this build has no --autoplay-reaction)")
                + f". Gates are counted in bands of {BAND}; times are seconds of play at {FPS} frames a second.")
    with open(os.path.join(a.out, "balance.md"), "w") as f:
        f.write(report(fresh_runs, careers, settings))
    write_csv(os.path.join(a.out, "runs.csv"), fresh_runs, careers)
    plots = write_plots(a.out, fresh_runs, careers)
    print(f"balance: {os.path.join(a.out, 'balance.md')}, runs.csv, runs.txt" + (", " + ", ".join(plots) if plots else ""),
          file=sys.stderr)


if __name__ == "__main__":
    main()
