"""The counts through the Python API, against fixed cases in years no real
schedule covers, kelvaro-count itself, and an independent prefix sum."""
import datetime
import os
import pickle
import subprocess

import numpy as np
import pandas as pd
import pytest

import kelvaro
from conftest import HOLIDAYS_CSV, TESTDATA, dates

# The words for the tool's years, as the module says them.
OUTSIDE = kelvaro._kelvaro.OUTSIDE_TOOL_YEARS

# start, end, workdays by the weekend, by cn with 2100, both ends by cn
CASES = [
    ("2100-02-01", "2100-03-01", 20, 16, 17),  # five days off, a Saturday worked
    ("2100-02-05", "2100-02-08", 1, 1, 1),  # the Friday before the week off
    ("2100-02-13", "2100-02-14", 0, 1, 1),     # the worked Saturday
    ("2100-03-01", "2100-02-01", -20, -16, -17),  # an end before the start counts back
    ("2100-02-01", "2100-02-01", 0, 0, 1),
]


def test_workdays_table(china_2100):
    start = dates(*(c[0] for c in CASES))
    end = dates(*(c[1] for c in CASES))
    assert kelvaro.workdays(start, end).tolist() == [c[2] for c in CASES]
    assert kelvaro.workdays(start, end, calendar=china_2100).tolist() == [c[3] for c in CASES]
    assert kelvaro.workdays(start, end, calendar=china_2100, both_ends=True).tolist() == \
        [c[4] for c in CASES]


def test_weekend_sets_the_ordinary_week():
    # Friday to Sunday: by a Friday-Saturday weekend only the Sunday... is the end.
    assert kelvaro.workdays(np.datetime64("2100-02-05"), np.datetime64("2100-02-07"),
                            weekend=("fri", "sat")) == 0
    assert kelvaro.workdays(np.datetime64("2100-02-05"), np.datetime64("2100-02-08"),
                            weekend="sun") == 2
    with pytest.raises(ValueError, match="weekend"):
        kelvaro.workdays(np.datetime64("2100-02-05"), np.datetime64("2100-02-08"), weekend="fr")


def test_days_add_and_ymd():
    assert kelvaro.days(datetime.date(2009, 12, 24), datetime.date(2010, 1, 1)) == 8
    assert kelvaro.days(np.datetime64("2010-01-01"), np.datetime64("2009-12-24")) == -8
    assert kelvaro.days(np.datetime64("2009-12-24T13:00"), np.datetime64("2010-01-01"),
                        both_ends=True) == 9
    assert kelvaro.add_days(np.datetime64("2009-12-24"), [0, 8, -1]).tolist() == \
        [datetime.date(2009, 12, 24), datetime.date(2010, 1, 1), datetime.date(2009, 12, 23)]
    years, months, days = kelvaro.ymd(dates("2020-02-29", "2009-12-24"),
                                      dates("2021-02-28", "2010-01-01"))
    assert (years.tolist(), months.tolist(), days.tolist()) == ([0, 0], [11, 0], [30, 8])
    with pytest.raises(ValueError, match="before the start"):
        kelvaro.ymd(np.datetime64("2010-01-01"), np.datetime64("2009-01-01"))


def test_add_workdays_counts_from_the_day_after(china_2100):
    assert kelvaro.add_workdays(np.datetime64("2100-02-05"), [0, 5, -5], calendar=china_2100
                                ).tolist() == [datetime.date(2100, 2, 5),
                                               datetime.date(2100, 2, 18),
                                               datetime.date(2100, 1, 29)]
    with pytest.raises(kelvaro.UnknownYearError, match="2101"):
        kelvaro.add_workdays(np.datetime64("2100-12-20"), 15, calendar=china_2100)


def test_unknown_years(china_2100):
    start, end = np.datetime64("2100-12-01"), np.datetime64("2101-01-29")
    with pytest.raises(kelvaro.UnknownYearError, match="2101") as raised:
        kelvaro.workdays(start, end, calendar=china_2100)
    assert isinstance(raised.value, ValueError)
    assert kelvaro.workdays(start, end, calendar=china_2100, unknown="weekend") == 43


def test_dates_keep_their_labels_past_3199():
    # Kelvaro's 3200 is a common year: no 29 February, one day fewer.
    assert kelvaro.days(np.datetime64("3200-02-28"), np.datetime64("3200-03-01")) == 1
    assert kelvaro.days(np.datetime64("3199-12-31"), np.datetime64("3201-01-01")) == 366
    assert kelvaro.add_days(np.datetime64("3200-02-28"), 1) == np.datetime64("3200-03-01")
    with pytest.raises(ValueError, match="start at position 1 is 3200-02-29"):
        kelvaro.days(dates("2000-01-01", "3200-02-29"), np.datetime64("3300-01-01"))


def test_an_array_past_the_shared_years_counts_every_element_through_its_date(china_2100):
    # One date outside 0000-03-01 .. 3200-02-28 sends the whole array through
    # the dates; the answers, and the first element that stops a call, stay
    # those of each element alone.
    start = dates("3300-01-01", "2100-02-01", "-0500-03-01", "2100-12-01")
    end = dates("3300-03-01", "2100-03-01", "-0500-03-08", "2101-01-29")
    assert kelvaro.days(start, end).tolist() == [59, 28, 7, 59]
    assert kelvaro.workdays(start, end, calendar=china_2100, unknown="weekend").tolist() == \
        [42, 16, 5, 43]
    with pytest.raises(kelvaro.UnknownYearError, match="3300"):
        kelvaro.workdays(start, end, calendar=china_2100)
    with pytest.raises(ValueError, match="position 2: the end lies before the start"):
        kelvaro.ymd(dates("3300-01-01", "2100-02-01", "2100-03-01"),
                    dates("3300-03-01", "2100-03-01", "2100-02-01"))
    assert kelvaro.ymd(start, end)[1].tolist() == [2, 1, 0, 1]
    assert kelvaro.add_days(start, 59).tolist() == end[:1].tolist() + \
        dates("2100-04-01", "-0500-04-29", "2101-01-29").tolist()


def test_bad_input_is_a_clear_exception():
    with pytest.raises(ValueError, match="end holds NaT at position 2"):
        kelvaro.days(np.datetime64("2009-12-24"), dates("2010-01-01", "2010-01-02", "NaT"))
    with pytest.raises(TypeError, match="must be dates"):
        kelvaro.days(np.array([1, 2]), np.datetime64("2010-01-01"))
    with pytest.raises(ValueError, match="broadcast"):
        kelvaro.days(dates("2009-12-24", "2009-12-25"), dates("2010-01-01", "2010-01-02", "2010-01-03"))
    with pytest.raises(ValueError, match="no calendar no-such-calendar"):
        kelvaro.workdays(np.datetime64("2009-12-24"), np.datetime64("2010-01-01"),
                         calendar="no-such-calendar")
    with pytest.raises(ValueError, match="cannot be read"):
        kelvaro.Calendar.from_file(os.path.join(TESTDATA, "no-such.csv"))


def test_pandas_series_keep_their_index_and_local_dates():
    index = pd.Index(["a", "b"])
    start = pd.Series(pd.to_datetime(["2009-12-24", "2009-12-24"]), index=index)
    end = pd.Series(pd.to_datetime(["2010-01-01", "2010-01-04"]), index=index)
    result = kelvaro.days(start, end)
    assert isinstance(result, pd.Series) and list(result.index) == ["a", "b"]
    assert result.tolist() == [8, 11]
    # 23:30 in Shanghai on the 24th is the 24th there, though the 24th 15:30 UTC.
    local = pd.Series(pd.to_datetime(["2009-12-24 23:30"]).tz_localize("Asia/Shanghai"))
    utc_next = pd.Series(pd.to_datetime(["2009-12-25 01:00"]).tz_localize("UTC"))
    assert kelvaro.days(local, pd.Series(pd.to_datetime(["2009-12-25"]))).tolist() == [1]
    assert kelvaro.days(utc_next.dt.tz_convert("America/New_York"),
                        pd.Series(pd.to_datetime(["2009-12-25"]))).tolist() == [1]
    added = kelvaro.add_days(start, 8)
    assert isinstance(added, pd.Series) and added.tolist() == [pd.Timestamp("2010-01-01")] * 2


@pytest.mark.parametrize("unit", ["ns", "us", "ms", "s", "m", "h", "10s", "3h", "W"])
def test_a_time_counts_from_its_day_as_numpy_takes_it(unit):
    """A time of any unit is its day, before 1970 (floored) too, NaT NaT:
    the module's own conversion against numpy's astype."""
    rng = np.random.default_rng(11)
    # Within 1970 +- 1900 years (pandas' nanoseconds reach 292).
    limit = min(int(700_000 * 86_400 / (np.timedelta64(1, unit) / np.timedelta64(1, "s"))),
                9 * 10 ** 18)
    times = rng.integers(-limit, limit, 10_000).astype(f"datetime64[{unit}]")
    times[[0, 1, 2]] = [np.datetime64("NaT"), np.datetime64(-1, unit), np.datetime64(0, unit)]
    days = times.astype("datetime64[D]")
    known = ~np.isnat(times)
    assert np.array_equal(kelvaro.days(times[known], times[known][::-1]),
                          kelvaro.days(days[known], days[known][::-1]))
    with pytest.raises(ValueError, match="position 0"):
        kelvaro.days(times, times)


def test_a_calendar_pickles_its_days_and_stacks(china_2100):
    again = pickle.loads(pickle.dumps(china_2100))
    assert again.name == "cn" and again.years == china_2100.years
    span = (np.datetime64("2100-02-01"), np.datetime64("2100-03-08"))
    assert kelvaro.workdays(*span, calendar=again) == kelvaro.workdays(*span, calendar=china_2100)
    acme = kelvaro.Calendar.from_file(os.path.join(TESTDATA, "calendars", "acme.csv"),
                                      base=china_2100)
    assert acme.name == "cn+acme"
    assert kelvaro.workdays(*span, calendar=acme) == 21  # acme's 1 March off, 6 March worked
    assert "cn" in [c.name for c in kelvaro.calendars()]


def random_pairs(count, first, last, seed=20091224):
    rng = np.random.default_rng(seed)
    a = rng.integers(first, last, count)
    b = np.minimum(a + rng.integers(0, 3650, count), last)
    return a.astype("datetime64[D]"), b.astype("datetime64[D]")


def covered_years():
    """The years the built-in data gives a day off in, read here on its own."""
    with open(HOLIDAYS_CSV, encoding="utf-8") as f:
        rows = [line.strip().split(",") for line in f.readlines()[1:] if line.strip()]
    return rows, sorted({int(r[0][:4]) for r in rows if r[2] == "1"})


def test_agrees_with_an_independent_prefix_sum_on_a_million_pairs():
    rows, years = covered_years()
    first = np.datetime64(f"{years[0]}-01-01").astype(np.int64)
    last = np.datetime64(f"{years[-1] + 1}-01-01").astype(np.int64)
    day = np.arange(first, last)
    working = ((day + 3) % 7) < 5  # 1970-01-01 was a Thursday
    for date, _, off in rows:
        d = np.datetime64(date).astype(np.int64)
        if first <= d < last:
            working[d - first] = off == "0"
    before = np.concatenate([[0], np.cumsum(working)])
    a, b = random_pairs(1_000_000, first, last)
    expected = before[b.astype(np.int64) - first] - before[a.astype(np.int64) - first]
    assert np.array_equal(kelvaro.workdays(a, b, calendar="cn"), expected)


@pytest.mark.parametrize("count", ["workdays", "statutory_days", "rest_days"])
@pytest.mark.parametrize("both_ends", [False, True])
def test_an_array_within_the_tables_counts_as_one_past_them(count, both_ends):
    """Pairs within the calendar's tables, either way round and up to its
    last day, are counted from the tables at once; one pair past them sends
    the array through the pair-by-pair loop: both give the same counts."""
    _, years = covered_years()
    first = np.datetime64(f"{years[0]}-01-01").astype(np.int64)
    last = np.datetime64(f"{years[-1] + 1}-01-01").astype(np.int64) - (1 if both_ends else 0)
    a, b = random_pairs(200_000, first, last, seed=5)
    swap = np.random.default_rng(6).random(a.size) < 0.5
    a, b = np.where(swap, b, a), np.where(swap, a, b)
    # A day to itself, back to the first day, on to the last.
    a[:3] = a[0]
    b[:3] = np.array([a[0].astype(np.int64), first, last]).astype("datetime64[D]")
    function = getattr(kelvaro, count)
    within = function(a, b, calendar="cn", both_ends=both_ends)
    beyond = np.datetime64("2100-06-01")
    through_pairs = function(np.append(a, beyond), np.append(b, beyond + 40), calendar="cn",
                             both_ends=both_ends, unknown="weekend")
    assert np.array_equal(within, through_pairs[:-1])
    assert (within < 0).any() and (within > 0).any()


@pytest.mark.skipif("KELVARO_COUNT" not in os.environ, reason="needs kelvaro-count")
def test_agrees_with_kelvaro_count():
    _, years = covered_years()
    first = np.datetime64(f"{years[0]}-01-01").astype(np.int64)
    last = np.datetime64(f"{years[-1] + 1}-01-01").astype(np.int64)
    a, b = random_pairs(20_000, first, last - 1, seed=7)  # -b reaches the day after
    lines = "".join(f"{x},{y}\n" for x, y in zip(a.astype(str), b.astype(str)))
    for args, ours in [([], kelvaro.days(a, b)), (["-b"], kelvaro.days(a, b, both_ends=True)),
                       (["--workdays"], kelvaro.workdays(a, b)),
                       (["--workdays=cn"], kelvaro.workdays(a, b, calendar="cn")),
                       (["--workdays=cn", "-b"], kelvaro.workdays(a, b, calendar="cn", both_ends=True))]:
        answer = subprocess.run([os.environ["KELVARO_COUNT"], *args], input=lines, text=True,
                                capture_output=True, check=True).stdout.split()
        assert list(map(int, answer)) == ours.tolist(), args


def test_unknown_null_leaves_out_what_the_calendar_cannot_give(china_2100):
    # The second pair reaches 2101, which the calendar lacks.
    start, end = dates("2100-02-01", "2100-12-01"), dates("2100-03-01", "2101-01-29")
    counted = kelvaro.workdays(start, end, calendar=china_2100, unknown="null")
    assert isinstance(counted, np.ma.MaskedArray)
    assert counted.mask.tolist() == [False, True] and counted[0] == 16
    assert kelvaro.rest_days(start, end, calendar=china_2100, unknown="null").mask.tolist() == \
        [False, True]
    series = kelvaro.workdays(pd.Series(start, index=["a", "b"]), pd.Series(end, index=["a", "b"]),
                              calendar=china_2100, unknown="null")
    assert str(series.dtype) == "Int64" and series.isna().tolist() == [False, True]
    assert kelvaro.workdays(start[1], end[1], calendar=china_2100, unknown="null") is None
    assert kelvaro.workdays(start[0], end[0], calendar=china_2100, unknown="null") == 16
    # Statutory days before 1950 are not known: null too, never the weekend's.
    before_law = (dates("1949-12-01", "2027-01-01"), dates("1950-02-01", "2028-01-01"))
    assert kelvaro.statutory_days(*before_law, unknown="null").tolist() == [None, 13]
    with pytest.raises(ValueError, match="position 0: statutory days are known from 1950"):
        kelvaro.statutory_days(*before_law, unknown="weekend")
    # A date moved: NaT.
    moved = kelvaro.add_workdays(dates("2100-02-05", "2100-12-20"), [5, 15], calendar=china_2100,
                                 unknown="null")
    assert moved[0] == np.datetime64("2100-02-18") and np.isnat(moved[1])
    with pytest.raises(ValueError, match="unknown must be raise, weekend or null"):
        kelvaro.workdays(start, end, calendar=china_2100, unknown="skip")


def test_deadline_by_the_civil_code():
    # The worked examples, checked by hand against arts. 201-203 and the
    # State Council's 2027 schedule: 02-12 is off for the Spring Festival,
    # 02-14 a make-up working day; 10-01 to 10-07 off for National Day.
    assert kelvaro.deadline(np.datetime64("2027-01-28"), 15) == np.datetime64("2027-02-14")
    assert kelvaro.deadline(np.datetime64("2027-09-01"), 1, unit="m") == \
        np.datetime64("2027-10-08")
    assert kelvaro.deadline(dates("2026-02-28", "2024-02-29"), 1, unit="y").tolist() == \
        [datetime.date(2027, 3, 1), datetime.date(2025, 2, 28)]
    series = kelvaro.deadline(pd.Series(dates("2027-01-31", "2027-01-15")), [1, 1], unit="m")
    assert series.tolist() == [pd.Timestamp("2027-03-01"), pd.Timestamp("2027-02-15")]
    # A last day in a year cn lacks (Saturday 2101-01-01).
    late = np.datetime64("2100-12-01")
    with pytest.raises(kelvaro.UnknownYearError, match="2101"):
        kelvaro.deadline(late, 1, unit="m")
    assert kelvaro.deadline(late, 1, unit="m", unknown="weekend") == np.datetime64("2101-01-03")
    assert np.isnat(kelvaro.deadline(late, 1, unit="m", unknown="null"))
    with pytest.raises(ValueError, match="unit must be 'd', 'm' or 'y', not 'w'"):
        kelvaro.deadline(late, 1, unit="w")
    with pytest.raises(ValueError, match="n at position 1 is 0: a period is 1 or more"):
        kelvaro.deadline(dates("2027-01-01", "2027-01-01"), [1, 0])
    with pytest.raises(ValueError, match="position 0 would lie " + OUTSIDE):
        kelvaro.deadline(np.datetime64("9999-06-01"), 1, unit="y")
