"""Writes kelvaro-count's answers as tables for the counts test, which
loads them and compares every function's answer with them:
- spans.csv: start, end, then each count kelvaro-count gives for the pair;
- days.csv: a date, what kelvaro-count --day --json says of it (kind,
  lunar date, solar term), a number n, and the dates n working days after
  it by cn and by the weekend (kelvaro-count --add).
A field is empty where kelvaro-count refuses, as SQL's NULL.

Usage: spans.py KELVARO_COUNT FOLDER
"""
import csv
import datetime
import json
import os
import random
import subprocess
import sys

count, folder = sys.argv[1], sys.argv[2]

# The spans that catch faults: holidays and their make-up days, New Year
# holidays that begin in December, the ends of the schedule's years, a leap
# day, years without statutory days known, and a span of one day.
pairs = [
    ("2026-12-15", "2027-01-15"), ("2027-02-04", "2027-02-18"), ("2008-01-01", "2008-12-31"),
    ("2007-12-29", "2008-01-02"), ("2006-12-31", "2007-01-02"), ("2027-12-31", "2028-01-01"),
    ("2024-02-28", "2024-03-01"), ("1949-12-31", "1950-01-03"), ("2026-02-14", "2026-02-14"),
    ("2026-09-27", "2026-10-10"), ("1999-09-17", "1999-10-05"), ("2100-12-30", "2101-01-02"),
    ("1000-01-01", "9999-12-31"), ("2007-01-01", "2027-12-31"),
]
rng = random.Random(2027)
base = datetime.date(1995, 1, 1).toordinal()
for _ in range(400):
    a = base + rng.randrange(36 * 366)
    b = a + rng.choice([rng.randrange(15), rng.randrange(400), rng.randrange(4000)])
    pairs.append((datetime.date.fromordinal(a).isoformat(),
                  datetime.date.fromordinal(b).isoformat()))

stdin = "".join(f"{a} {b}\n" for a, b in pairs)
columns = {
    "days": [], "days_both": ["-b"], "weekend": ["-w"], "cn": ["--workdays=cn"],
    "cn_both": ["--workdays=cn", "-b"], "xshg": ["--workdays=xshg"],
    "fri_sat": ["--workdays=cn", "--weekend=fri,sat"], "statutory": ["--statutory=cn"],
    "rest": ["--rest=cn"], "ymd": ["--ymd"],
}
answers = {}
for name, options in columns.items():
    run = subprocess.run([count, *options], input=stdin, capture_output=True, text=True)
    lines = run.stdout.splitlines()
    assert len(lines) == len(pairs), (name, run.stderr)
    # A refused pair is answered "error: ...": NULL in the table.
    answers[name] = ["" if line.startswith("error:") else line for line in lines]

with open(os.path.join(folder, "spans.csv"), "w", newline="") as out:
    table = csv.writer(out, lineterminator="\n")
    table.writerow(["start", "end"] + [name for name in columns if name != "ymd"]
                   + ["years", "months", "days_left"])
    for i, (a, b) in enumerate(pairs):
        ymd = answers["ymd"][i].split() or ["", "", ""]
        table.writerow([a, b] + [answers[name][i] for name in columns if name != "ymd"] + ymd)

# Days: every start above, and the days around the 2027 Spring Festival,
# whose new moon falls four minutes before midnight.
dates = sorted({a for a, _ in pairs} | {f"2027-02-{d:02}" for d in range(1, 20)}
               | {"1900-12-31", "1901-01-01", "2100-12-31", "2101-01-01"})
described = subprocess.run([count, "--day=cn", "--json", *dates], capture_output=True, text=True,
                           check=True).stdout.splitlines()


def added(options, n, date):
    run = subprocess.run([count, *options, f"--add={n}", date], capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else ""


with open(os.path.join(folder, "days.csv"), "w", newline="") as out:
    table = csv.writer(out, lineterminator="\n")
    table.writerow(["day", "kind", "lunar_year", "lunar_month", "leap", "lunar_day", "lunar_text",
                    "solar_term", "n", "add_cn", "add_weekend"])
    for i, (date, line) in enumerate(zip(dates, described)):
        day = json.loads(line)
        lunar = day["lunar"] or {}
        n = [0, 1, -1, 5, -5, 30, 250, -250][i % 8]
        table.writerow([date, day["kind"] or "", lunar.get("year", ""), lunar.get("month", ""),
                        {True: "t", False: "f"}.get(lunar.get("leap"), ""), lunar.get("day", ""),
                        lunar.get("text", ""), day["solar_term"] or "", n,
                        added(["--workdays=cn"], n, date), added(["-w"], n, date)])
