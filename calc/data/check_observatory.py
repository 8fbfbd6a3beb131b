#!/usr/bin/python3
"""Compares the lunar table (lunar-years.csv) day by day with the Hong Kong
Observatory's (hko-lunar-years.txt, lunar.md says where it comes from),
over every day the Observatory's lunar years 1901-2099 hold. Prints the
runs of days that differ, and the count; exits 1 when any do.

Usage: calc/data/check_observatory.py [FOLDER]  (this folder by default)
"""
import datetime
import os
import sys


def days_of(years):
    """Each day of `years`, (new_year, [(month, leap, length), ...]) by lunar
    year, as {date: (lunar year, month, leap, day)}."""
    days = {}
    for year, (first, months) in years.items():
        day = first
        for month, leap, length in months:
            for n in range(1, length + 1):
                days[day] = (year, month, leap, n)
                day += datetime.timedelta(days=1)
    return days


def months(lengths, leap_after):
    """Month numbers and leap flags for `lengths` (days each) in order."""
    numbered, month = [], 0
    for length in lengths:
        if leap_after and month == leap_after and not any(l for _, l, _ in numbered):
            numbered.append((month, True, length))
        else:
            month += 1
            numbered.append((month, False, length))
    return numbered


def observatory(path):
    years = {}
    with open(path, encoding="ascii") as f:
        for line in f.read().split():
            first = datetime.date(int(line[0:4]), int(line[4:6]), int(line[6:8]))
            lengths = [30 if c == "L" else 29 for c in line[9:]]
            years[first.year] = (first, months(lengths, int(line[8], 16)))
    return years


def ours(path):
    years = {}
    with open(path, encoding="ascii") as f:
        for line in f.read().splitlines()[1:]:
            year, first, lengths, leap = line.split(",")
            years[int(year)] = (datetime.date.fromisoformat(first),
                                months([30 if c == "1" else 29 for c in lengths], int(leap)))
    return years


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    theirs = days_of(observatory(os.path.join(folder, "hko-lunar-years.txt")))
    mine = days_of(ours(os.path.join(folder, "lunar-years.csv")))
    differ = sorted(day for day in theirs if mine.get(day) != theirs[day])
    runs = []
    for day in differ:
        if runs and (day - runs[-1][1]).days == 1:
            runs[-1][1] = day
        else:
            runs.append([day, day])
    for first, last in runs:
        print(f"{first} to {last}: ours {mine.get(first)}, the Observatory's {theirs[first]}")
    print(f"{len(differ)} of {len(theirs):,} days differ from the Observatory's table "
          f"({min(theirs)} to {max(theirs)})")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
