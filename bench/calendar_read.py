#!/usr/bin/python3
"""How the time to read a calendar file grows with its rows: CSV files of
every day of 500 to 4,000 years (each late December row belongs to the next
year's New Year holiday, the case a reader must look ahead for), read by
kelvaro-count --calendar FILE --list-calendars; best of 3. Linear reading
keeps the time per row flat as the files grow.

Usage: bench/calendar_read.py build/bench/count/kelvaro-count
"""
import datetime
import os
import subprocess
import sys
import tempfile
import time

RUNS = 3


def write_every_day(path, years):
    day = datetime.date(1000, 1, 1)
    end = datetime.date(1000 + years, 1, 1)
    one = datetime.timedelta(days=1)
    with open(path, "w") as f:
        while day < end:
            # Python's calendar has 29 February in the years divisible by
            # 3200; Kelvaro's does not.
            if not (day.month == 2 and day.day == 29 and day.year % 3200 == 0):
                f.write(f"{day.isoformat()},d,{1 if day.weekday() < 5 else 0}\n")
            day += one


def main():
    kelvaro_count = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        print("years   rows        MB   seconds   ns a row")
        for years in (500, 1000, 2000, 4000):
            path = os.path.join(folder, "acme.csv")
            write_every_day(path, years)
            rows = sum(1 for _ in open(path))
            times = []
            for _ in range(RUNS):
                began = time.perf_counter()
                done = subprocess.run([kelvaro_count, "--calendar", path, "--list-calendars"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                      env={"HOME": folder})
                times.append(time.perf_counter() - began)
                if done.returncode != 0:
                    sys.exit(done.stderr.decode())
            took = min(times)
            print(f"{years:5} {rows:8} {os.path.getsize(path) / 1e6:7.1f} {took:9.3f} {took / rows * 1e9:10.0f}")


if __name__ == "__main__":
    main()
