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
    # An event is stamped with the notice its days come from: 2020's Spring
    # Festival with its amendment of 2020-01-27, once amended; New Year 2023,
    # begun on 2022-12-31, with 2023's notice of 2022-12-08, whole in 2022's
    # file too.
    def events(years):
        text = subprocess.run([kelvaro_count, "--ics", years], capture_output=True,
                              check=True).stdout
        return {str(e["UID"]): e for e in icalendar.Calendar.from_ical(text).walk("VEVENT")}
    spring = events("2020")["20200124-off-cn@kelvaro"]
    check(spring.decoded("LAST-MODIFIED") == datetime.datetime(2020, 1, 27,
                                                               tzinfo=datetime.timezone.utc)
          and spring["SEQUENCE"] == 1 and spring.decoded("DTEND") == datetime.date(2020, 2, 3),
          "2020's amended Spring Festival: LAST-MODIFIED 2020-01-27, SEQUENCE 1")
    year_2022, year_2023 = events("2022"), events("2023")
    new_year = "20221231-off-cn@kelvaro"
    check(new_year in year_2022 and new_year in year_2023 and
          year_2022[new_year].to_ical() == year_2023[new_year].to_ical() and
          year_2022[new_year].decoded("DTEND") == datetime.date(2023, 1, 3) and
          year_2022[new_year].decoded("LAST-MODIFIED").date() == datetime.date(2022, 12, 8) and
          not any(uid.startswith("20230101-off") for uid in year_2023),
          "New Year 2023 is one event, whole, in 2022's file and 2023's")
    # 2100: a year no schedule will cover soon.
    error = subprocess.run([kelvaro_count, "--ics", "2100"], capture_output=True, text=True)
    check(error.returncode == 1 and
          error.stderr == "kelvaro-count: calendar cn has no schedule for 2100\n",
          "a year the calendar lacks is refused")
    print(f"{'FAILED' if failed else 'passed'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
