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

Usage: bench/count_batch.py build/bench/count/kelvaro-count build/bench/bench/count_floor
                            [LINES] [--previous=OLD_KELVARO_COUNT]
"""
import datetime
import os
import random
import subprocess
import sys
import tempfile
import time

DDIFF = "/usr/bin/dateutils.ddiff"
RUNS = 7


def run_time(command, path):
    with open(path, "rb") as f:
        began = time.perf_counter()
        subprocess.run(command, stdin=f, stdout=subprocess.DEVNULL, check=False)
        return time.perf_counter() - began


def main():
    previous = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--previous=")]
    args = [a for a in sys.argv[1:] if not a.startswith("--previous=")]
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
        runs = [run for run in runs if os.path.exists(run[1][0])]
        best = {}
        for _ in range(RUNS):
            for name, command, path in runs:
                best[name] = min(best.get(name, float("inf")), run_time(command, path))
        floor_time = best[runs[0][0]]
        print(f"{lines} lines, best of {RUNS}           M lines/s   x floor")
        for name, _, _ in runs:
            print(f"{name:<32} {lines / best[name] / 1e6:9.2f} {best[name] / floor_time:9.2f}")


if __name__ == "__main__":
    main()
