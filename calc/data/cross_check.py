#!/usr/bin/python3
"""Compares lunar-years.csv, day by day over 1901-2100, with two other
tables: Debian's python3-lunardate (a copied table, to 2099) and ICU's
Chinese calendar as Node.js has it. Prints each run of days where one
differs, and the count of months. Neither is a source: lunar.md records
what this finds.

Usage: calc/data/cross_check.py
"""
import csv
import datetime
import json
import os
import subprocess

import lunardate

HERE = os.path.dirname(os.path.abspath(__file__))
FIRST, LAST = datetime.date(1901, 1, 1), datetime.date(2100, 12, 31)


def ours():
    days = {}
    with open(os.path.join(HERE, "lunar-years.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            day = datetime.date.fromisoformat(row["new_year"])
            leap = int(row["leap"])
            months = [(m, False) for m in range(1, 13)]
            if leap:
                months.insert(leap, (leap, True))
            for (month, is_leap), long in zip(months, row["months"]):
                for n in range(30 if long == "1" else 29):
                    days[day] = (int(row["year"]), month, is_leap, n + 1)
                    day += datetime.timedelta(1)
    return days


def icu():
    script = """
const f = new Intl.DateTimeFormat('en-u-ca-chinese', {year: 'numeric', month: 'numeric',
                                                     day: 'numeric', timeZone: 'UTC'});
const out = [];
for (let t = Date.UTC(1901, 0, 1); t <= Date.UTC(2100, 11, 31); t += 86400000) {
  const p = Object.fromEntries(f.formatToParts(new Date(t)).map((x) => [x.type, x.value]));
  out.push([+p.relatedYear, parseInt(p.month), p.month.endsWith('bis'), +p.day]);
}
console.log(JSON.stringify(out));
"""
    values = json.loads(subprocess.run(["node", "-e", script], capture_output=True, text=True,
                                       check=True).stdout)
    return {FIRST + datetime.timedelta(i): tuple(v) for i, v in enumerate(values)}


def copied():
    days = {}
    day = FIRST
    while day <= datetime.date(2099, 12, 31):
        d = lunardate.LunarDate.fromSolarDate(day.year, day.month, day.day)
        days[day] = (d.year, d.month, bool(d.isLeapMonth), d.day)
        day += datetime.timedelta(1)
    return days


def report(name, table, reference):
    runs = []
    for day in sorted(table):
        if table[day] != reference.get(day):
            if runs and runs[-1][1] + datetime.timedelta(1) == day:
                runs[-1][1] = day
            else:
                runs.append([day, day])
    print(f"{name}: {len(runs)} runs of days differ")
    for first, last in runs:
        print(f"  {first} to {last}: ours {reference[first]}, {name} {table[first]}")


def main():
    reference = ours()
    report("python3-lunardate", copied(), reference)
    report("ICU (Node.js)", icu(), reference)


if __name__ == "__main__":
    main()
