#!/usr/bin/python3
"""kelvaro-count --ics, read back by a real iCalendar library (Debian's
python3-icalendar): the events give the schedule's days off and make-up
days of every year, the statutory holidays are named, the lines are folded
as RFC 5545 says, and the same calendar gives the same bytes.

Usage: ics_test.py KELVARO_COUNT HOLIDAYS_CSV
"""
import csv
import datetime
import subprocess
import sys

import icalendar

failed = 0


def check(ok, what):
    global failed
    failed += not ok
    print(f"{'ok  ' if ok else 'FAIL'}: {what}")


def main():
    kelvaro_count, holidays = sys.argv[1:3]
    run = subprocess.run([kelvaro_count, "--ics", "2007-2027"], capture_output=True, check=True)
    again = subprocess.run([kelvaro_count, "--ics", "2007-2027"], capture_output=True, check=True)
    check(run.stdout == again.stdout, "the same calendar gives the same bytes")
    lines = run.stdout.split(b"\r\n")
    check(lines[-1] == b"" and all(b"\n" not in line for line in lines),
          "every line ends in CRLF")
    check(all(len(line) <= 75 for line in lines), "no line is longer than 75 octets")
    def whole(line):
        try:
            line.decode("utf-8")
            return True
        except UnicodeDecodeError:
            return False
    check(all(whole(line) for line in lines), "no fold splits a UTF-8 character")

    calendar = icalendar.Calendar.from_ical(run.stdout)
    off, worked, named = set(), {}, {}
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND")
        days = {start + datetime.timedelta(n) for n in range((end - start).days)}
        if "-makeup-" in str(event["UID"]):
            worked.update(dict.fromkeys(days, str(event["SUMMARY"])))
        else:
            off |= days
            for part in str(event.get("DESCRIPTION", "")).removeprefix("法定节假日：").split("；"):
                if part:
                    date, name = part.split(" ", 1)
                    named[datetime.date.fromisoformat(date)] = name
    expected_off, expected_worked = set(), {}
    with open(holidays, encoding="utf-8") as f:
        for row in csv.DictReader(f):
            day = datetime.date.fromisoformat(row["date"])
            if 2007 <= day.year <= 2027:
                if row["off"] == "1":
                    expected_off.add(day)
                elif day.weekday() >= 5:  # a weekday worked changes nothing to show
                    expected_worked[day] = row["name"] + "补班"
    check(off == expected_off, f"the events' days off are the schedule's: {len(off)} days")
    check(worked == expected_worked,
          f"the make-up days are the schedule's weekend days worked, each named as the "
          f"holiday it serves and 补班: {len(worked)} days")
    check(named.get(datetime.date(2027, 2, 5)) == "春节" and
          named.get(datetime.date(2020, 10, 1)) == "国庆节、中秋节" and
          sum(1 for d in named if d.year == 2027) == 13,
          "the statutory days are named: 2027's 13, 除夕 among them")
    # 2100: a year no schedule will cover soon.
    error = subprocess.run([kelvaro_count, "--ics", "2100"], capture_output=True, text=True)
    check(error.returncode == 1 and
          error.stderr == "kelvaro-count: calendar cn has no schedule for 2100\n",
          "a year the calendar lacks is refused")
    print(f"{'FAILED' if failed else 'passed'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
