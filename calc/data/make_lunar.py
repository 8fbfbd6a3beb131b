#!/usr/bin/python3
"""Computes China's lunar calendar and the 24 solar terms, 1901-2100, from
astronomy (Debian's python3-ephem), by the rules of GB/T 33661-2017, and
writes them as the data files lunar.md describes:

  lunar-years.csv   year,new_year,months,leap
  solar-terms.csv   year,days

with the months lunar-observatory.csv names starting on the Hong Kong
Observatory's day rather than the computed one.

Run it from anywhere: `calc/data/make_lunar.py [FOLDER]` writes into FOLDER
(this folder by default), and `--check` compares what it computes with the
files there instead, exiting 1 on a difference. It also prints every new
moon and principal term within ten minutes of a Beijing midnight, the days
computation alone cannot decide (lunar.md names them).
"""

import datetime
import math
import os
import sys

import ephem

# Beijing time, UTC+8, for every year (lunar.md says why).
UTC_OFFSET = datetime.timedelta(hours=8)
# Closer than this to midnight, a day is not decided by computation.
MARGIN = datetime.timedelta(minutes=10)

TERM_NAMES = ["小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满",
              "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降",
              "立冬", "小雪", "大雪", "冬至"]


def observatory_days():
    """The first days of months that lunar-observatory.csv moves: computed
    day -> the Observatory's (lunar.md says why)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lunar-observatory.csv")
    with open(path, encoding="utf-8") as f:
        rows = [line.strip().split(",") for line in f.read().splitlines()[1:] if line.strip()]
    return {datetime.date.fromisoformat(a): datetime.date.fromisoformat(b) for a, b in rows}


def beijing(date):
    """An ephem date as Beijing's local datetime."""
    return ephem.Date(date).datetime() + UTC_OFFSET


def near_midnight(local):
    since = local - datetime.datetime.combine(local.date(), datetime.time())
    return since < MARGIN or datetime.timedelta(days=1) - since < MARGIN


def sun_longitude(date):
    """The Sun's apparent geocentric ecliptic longitude, of date, in degrees."""
    sun = ephem.Sun(date)
    ecliptic = ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=date), epoch=date)
    return math.degrees(ecliptic.lon) % 360


def term_time(year, index):
    """When the Sun reaches the longitude of term `index` (0 小寒 ... 23 冬至)
    of Gregorian year `year`, as an ephem date (UTC)."""
    target = (285 + 15 * index) % 360
    # The Sun moves about a degree a day: start from a guess and bisect.
    guess = ephem.Date(datetime.datetime(year, 1, 6) + datetime.timedelta(days=15.2 * index))
    low, high = ephem.Date(guess - 4), ephem.Date(guess + 4)

    def past(date):
        return (sun_longitude(date) - target + 540) % 360 - 180 >= 0

    assert not past(low) and past(high), (year, index)
    for _ in range(50):
        middle = ephem.Date((low + high) / 2)
        if past(middle):
            high = middle
        else:
            low = middle
    return ephem.Date(high)


def new_moons(first, last):
    """Every new moon from `first` to `last` (Beijing datetimes), as ephem dates."""
    moons = []
    date = ephem.next_new_moon(ephem.Date(first - UTC_OFFSET))
    while beijing(date) <= last:
        moons.append(date)
        date = ephem.next_new_moon(ephem.Date(date + 1))
    return moons


def compute():
    """Returns the lunar years 1900-2100 and the term days 1901-2100, and the
    near-midnight cases."""
    near = []
    terms = {}  # (year, index) -> ephem date
    for year in range(1899, 2102):
        for index in range(24):
            terms[year, index] = term_time(year, index)
            if 1901 <= year <= 2100 and near_midnight(beijing(terms[year, index])):
                near.append(f"{TERM_NAMES[index]} {year}: {beijing(terms[year, index]):%Y-%m-%d %H:%M:%S}")
    moons = new_moons(datetime.datetime(1899, 11, 1), datetime.datetime(2102, 3, 1))
    moved = observatory_days()
    starts = [beijing(m).date() for m in moons]
    assert set(moved) <= set(starts), "lunar-observatory.csv names a day no new moon falls on"
    starts = [moved.get(day, day) for day in starts]
    for moon in moons:
        local = beijing(moon)
        if datetime.datetime(1901, 1, 1) <= local < datetime.datetime(2101, 1, 1) and near_midnight(local):
            near.append(f"new moon: {local:%Y-%m-%d %H:%M:%S}")
    # Principal terms (中气, the even-numbered longitudes: 大寒, 雨水, ... 冬至) by Beijing day.
    principal = sorted(beijing(terms[y, i]).date() for (y, i) in terms if i % 2 == 1)

    def month_index(day):
        """The index in `starts` of the month holding `day`."""
        return max(i for i, s in enumerate(starts) if s <= day)

    # Each month's number and leap flag, solstice to solstice.
    number = {}
    for year in range(1899, 2101):
        first = month_index(beijing(terms[year, 23]).date())      # holds 冬至 of `year`: month 11
        last = month_index(beijing(terms[year + 1, 23]).date())   # month 11 of the next year
        leap_at = None
        if last - first == 13:
            for i in range(first + 1, last):
                if not any(starts[i] <= p < starts[i + 1] for p in principal):
                    leap_at = i
                    break
        month = 11
        for i in range(first, last):
            if i == leap_at:
                number[i] = (month - 1 if month > 1 else 12, True)
                continue
            number[i] = (month, False)
            month = month % 12 + 1
    years = []
    for i in sorted(number):
        month, leap = number[i]
        if month == 1 and not leap:
            year = starts[i].year
            if 1900 <= year <= 2100:
                lengths = ""
                leap_month = 0
                j = i
                while True:
                    m, l = number[j]
                    lengths += "1" if (starts[j + 1] - starts[j]).days == 30 else "0"
                    if l:
                        leap_month = m
                    j += 1
                    if number.get(j, (1, False)) == (1, False):
                        break
                years.append((year, starts[i], lengths, leap_month))
    term_days = []
    for year in range(1901, 2101):
        term_days.append((year, [beijing(terms[year, i]).day for i in range(24)]))
    return years, term_days, near


def render(years, term_days):
    lunar = "year,new_year,months,leap\n" + "".join(
        f"{y},{start:%Y-%m-%d},{lengths},{leap}\n" for y, start, lengths, leap in years)
    terms = "year,days\n" + "".join(
        f"{y},{' '.join(str(d) for d in days)}\n" for y, days in term_days)
    return {"lunar-years.csv": lunar, "solar-terms.csv": terms}


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    folder = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    years, term_days, near = compute()
    files = render(years, term_days)
    for line in near:
        print("near midnight:", line)
    status = 0
    for name, text in files.items():
        path = os.path.join(folder, name)
        if "--check" in sys.argv:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    print(f"{path}: differs from what astronomy gives")
                    status = 1
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    return status


if __name__ == "__main__":
    sys.exit(main())
