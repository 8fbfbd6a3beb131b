#!/usr/bin/python3
"""kelvaro-count's batch mode over one file of 1,000,000 pairs of canonical
dates in order, up to ten years apart (within the years the holiday schedule
covers, as most working-day counts are), beside the floor (bench/count_floor.cc: read, parse, count, write, and
nothing else) and Debian's ddiff, which takes one date a line against a
fixed date and so reads the same end dates (its figure is for orientation).
Prints lines per second, best of 7 runs each, and the ratios to the floor.
The runs take turns, so a busy moment of the machine falls on all of them.
With --previous=PATH, an earlier build of kelvaro-count takes its turns too,
so that a change is measured against what it replaces in the same run.

With --bare=BIN, a bare C loop (cc -O2 of the batch floor: read in blocks,
memchr, days from civil, a hand-written print, no check of its input) runs
too, and the ratios are printed against it as well. Every run is pinned to
one core (taskset), so that the figures pair up.

Then kelvaro-count's start-up (and the previous build's): an empty input,
plain, with --workdays=cn and with --json, median of 300 runs each, in
turn, and the ratio to plain.

Usage: bench/count_batch.py build/bench/count/kelvaro-count build/bench/bench/count_floor
                            [LINES] [--previous=OLD_KELVARO_COUNT] [--bare=BIN]
"""
import datetime
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

DDIFF = "/usr/bin/dateutils.ddiff"
RUNS = 7
PIN = ["taskset", "-c", "0"]


def run_time(command, path):
    with open(path, "rb") as f:
        began = time.perf_counter()
        subprocess.run(PIN + command, stdin=f, stdout=subprocess.DEVNULL, check=False)
        return time.perf_counter() - began


def main():
    previous = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--previous=")]
    bare = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--bare=")]
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    kelvaro_count, floor = args[0:2]
    lines = int(args[2]) if len(args) > 2 else 1_000_000
    rng = random.Random(20091224)
    start = datetime.date(2009, 12, 24)
    with tempfile.TemporaryDirectory() as folder:
        pairs = os.path.join(folder, "pairs.csv")
        ends = os.path.join(folder, "ends.txt")
        with open(pairs, "w") as p, open(ends, "w") as e:
            for _ in range(lines):
                end = (start + datetime.timedelta(rng.randrange(3650))).isoformat()
                p.write(f"{start.isoformat()},{end}\n")
                e.write(end + "\n")
        runs = [("floor (count_floor)", [floor], pairs),
                ("kelvaro-count", [kelvaro_count], pairs),
                ("kelvaro-count --json", [kelvaro_count, "--json"], pairs),
                ("kelvaro-count --workdays=cn", [kelvaro_count, "--workdays=cn"], pairs),
                ("ddiff 2009-12-24", [DDIFF, start.isoformat()], ends)]
        for old in previous:
            runs[2:2] = [("previous kelvaro-count", [old], pairs),
                         ("previous --workdays=cn", [old, "--workdays=cn"], pairs)]
        for floor_c in bare:
            runs.insert(0, ("bare C loop (batch floor)", [floor_c], pairs))
        runs = [run for run in runs if os.path.exists(run[1][0])]
        best = {}
        for _ in range(RUNS):
            for name, command, path in runs:
                best[name] = min(best.get(name, float("inf")), run_time(command, path))
        floor_time = best["floor (count_floor)"]
        bare_time = best[runs[0][0]] if bare else None
        print(f"{lines} lines, best of {RUNS}           M lines/s   x floor" +
              ("  x bare C" if bare else ""))
        for name, _, _ in runs:
            line = f"{name:<32} {lines / best[name] / 1e6:9.2f} {best[name] / floor_time:9.2f}"
            if bare_time:
                line += f" {best[name] / bare_time:9.2f}"
            print(line)
    startup([("", kelvaro_count)] + [("previous ", old) for old in previous])


def startup(builds, runs=300):
    """Median milliseconds from launch to exit on an empty input, each
    build's runs taking turns with the others'."""
    asked = [("plain", []), ("--workdays=cn", ["--workdays=cn"]), ("--json", ["--json"])]
    times = {}
    for _ in range(runs):
        for label, binary in builds:
            for name, options in asked:
                began = time.perf_counter()
                subprocess.run(PIN + [binary] + options, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, check=False)
                times.setdefault((label, name), []).append(time.perf_counter() - began)
    print(f"start-up on an empty input, median of {runs}   ms   x plain")
    for label, _ in builds:
        plain = statistics.median(times[label, "plain"])
        for name, _ in asked:
            median = statistics.median(times[label, name])
            print(f"{label + name:<32} {median * 1e3:9.3f} {median / plain:9.2f}")


if __name__ == "__main__":
    main()
