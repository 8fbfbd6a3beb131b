"""What a careless or hostile caller sends: dates and counts past any real
one, crafted pickles and calendar files, Series that do not line up. Each
is refused with a message that says where, at once, or answered right."""
import os
import pickle

import numpy as np
import pandas as pd
import pytest

import kelvaro
from conftest import dates

# The words for the tool's years, as the module says them.
OUTSIDE = kelvaro._kelvaro.OUTSIDE_TOOL_YEARS

START = np.datetime64("2026-01-01")
FAR = np.datetime64(10**12, "D")


@pytest.mark.parametrize("call", [
    lambda: kelvaro.days(np.datetime64(0, "D"), FAR),
    lambda: kelvaro.days(dates("2026-01-01", "2026-01-02"), np.array([FAR, FAR])),
    lambda: kelvaro.workdays(np.datetime64(0, "D"), FAR, calendar="cn", unknown="weekend"),
    lambda: kelvaro.ymd(np.datetime64(0, "D"), FAR),
    lambda: kelvaro.add_days(FAR, 0),
    lambda: kelvaro.days(np.datetime64("-1000-12-31"), START),
    lambda: kelvaro.days(START, np.datetime64("10000-01-01")),
])
def test_dates_outside_the_tools_years_are_refused_with_their_position(call):
    with pytest.raises(ValueError, match="at position [01] lies " + OUTSIDE):
        call()


def test_the_tools_years_end_to_end_still_count():
    # Kelvaro's years are Gregorian but for the multiples of 3200, which are
    # common years; -999 is judged as 999.
    def leap(y):
        y = abs(y)
        return y % 4 == 0 and (y % 100 != 0 or (y % 400 == 0 and y % 3200 != 0))
    every_day = sum(366 if leap(y) else 365 for y in range(-999, 10000))
    assert kelvaro.days(np.datetime64("-0999-01-01"), np.datetime64("9999-12-31"),
                        both_ends=True) == every_day
    assert kelvaro.add_days(np.datetime64("9999-12-30"), 1) == np.datetime64("9999-12-31")


@pytest.mark.parametrize("n", [10**12, -10**12, 2**63 - 1, -2**63, 3_700_000])
def test_a_move_past_the_tools_years_is_refused_at_once(n):
    with pytest.raises(ValueError, match="result at position 0 would lie outside"):
        kelvaro.add_days(START, n)
    with pytest.raises(ValueError, match="result at position 0 would lie outside"):
        kelvaro.add_workdays(START, n)
    with pytest.raises(ValueError, match="result at position 0 would lie outside"):
        kelvaro.add_workdays(START, n, calendar="cn", unknown="weekend")


@pytest.mark.parametrize("n", [2**64 - 1, np.uint64(2**63), np.array([1, 2**64 - 1], np.uint64)])
def test_unsigned_counts_that_int64_would_wrap_are_refused(n):
    with pytest.raises(ValueError, match="n at position [01] is [0-9]{19,}: a date moved so far"):
        kelvaro.add_days(START, n)
    with pytest.raises(ValueError, match="n at position"):
        kelvaro.add_workdays(START, n, calendar="cn")
    assert kelvaro.add_days(START, np.uint64(1)) == np.datetime64("2026-01-02")


def test_series_pair_by_label_as_pandas_does():
    start = pd.Series(pd.to_datetime(["2026-01-01", "2026-12-01"]), index=["x", "z"])
    end = pd.Series(pd.to_datetime(["2026-01-31", "2027-01-01"]), index=["z", "x"])
    result = kelvaro.days(start, end)
    assert result.to_dict() == {"x": 365, "z": -304}
    assert result.to_dict() == (end - start).dt.days.to_dict()
    other = pd.Series(pd.to_datetime(["2026-01-31", "2027-01-01"]), index=["x", "y"])
    with pytest.raises(ValueError, match="different index labels"):
        kelvaro.workdays(start, other)


class _Crafted:
    """Pickles as a Calendar with the state it is given."""

    def __init__(self, state):
        reduced = kelvaro.calendar("cn").__reduce_ex__(2)
        self.reduced = (reduced[0], reduced[1], state)

    def __reduce__(self):
        return self.reduced


@pytest.mark.parametrize("state, problem", [
    (("cn", [(2101, [], ""), (2100, [], "")], []), "years must rise"),
    (("cn", [(2147483647, [], "")], []), "not a year from -999 to 9999"),
    (("cn", [(2100, [(10**15, True)], "")], []), "a day not in the year"),
    (("cn", [(2100, [(767011, True), (767011, False)], "")], []), "days must rise"),
    (("c n", [], []), "the name must be"),
    (("cn", [], [(2100, [(-(10**15), True)], "")]), "year on top 2100: a day not in the year"),
    (("cn", [], [], 7), "no law 7"),
])
def test_a_crafted_pickle_is_checked_as_a_file_is(state, problem):
    real = kelvaro.calendar("cn")
    assert pickle.loads(pickle.dumps(real)).years == real.years
    with pytest.raises(ValueError, match="not a calendar's state: .*" + problem):
        # Protocol 1 calls the reconstructor as pickle.loads would any.
        pickle.loads(pickle.dumps(_Crafted(state), protocol=1))


def test_a_pickled_calendar_keeps_its_law_and_an_older_state_takes_the_built_in_one():
    festival = (np.datetime64("2027-02-05"), np.datetime64("2027-02-15"))
    cn = kelvaro.calendar("cn")
    assert kelvaro.statutory_days(*festival, calendar=pickle.loads(pickle.dumps(cn))) == 4
    name, years, on_top, _ = cn.__reduce_ex__(2)[2]
    for older, statutory in [((name, years, on_top), 4), (("acme", years, on_top), 0)]:
        again = pickle.loads(pickle.dumps(_Crafted(older), protocol=1))
        assert kelvaro.statutory_days(*festival, calendar=again) == statutory


def test_a_deeply_nested_calendar_file_is_refused_not_a_crash(tmp_path):
    path = tmp_path / "cn-2028.json"
    path.write_text("[" * 1_000_000)
    with pytest.raises(ValueError, match="not holiday-cn's format"):
        kelvaro.Calendar.from_file(path)
    path.write_text('{"year": 2028, "days": [{"name": "x", "date": "2026-10-08", "isOffDay": true}]}')
    with pytest.raises(ValueError, match="2026-10-08 is not in 2028"):
        kelvaro.Calendar.from_file(path, base=kelvaro.calendar("cn"))


@pytest.mark.parametrize("name, problem", [
    ("cn+acme", "no calendar acme"),
    ("cn+xshg+CN", "calendar cn is stacked twice"),
    ("+".join(["cn"] * 10_000), "more than 16 calendars stacked"),
])
def test_a_stack_says_what_is_wrong_with_it(name, problem):
    span = (np.datetime64("2027-01-01"), np.datetime64("2027-02-01"))
    with pytest.raises(ValueError, match=problem):
        kelvaro.workdays(*span, calendar=name)


def test_a_date_a_pandas_series_cannot_hold_is_refused_not_wrapped():
    start = pd.Series(pd.to_datetime(["2262-01-01", "2027-01-01"]), index=["a", "b"])
    with pytest.raises(ValueError, match="the result 2262-07-20 lies outside the dates a pandas "
                                         "Series holds"):
        kelvaro.add_days(start, 200)
    # The last day it holds, and the same dates as numpy arrays.
    assert kelvaro.add_days(start, 100)["a"] == pd.Timestamp("2262-04-11")
    assert kelvaro.add_days(start.to_numpy(), 200)[0] == np.datetime64("2262-07-20")


@pytest.mark.parametrize("call, shown", [
    (lambda span: kelvaro.workdays(*span, calendar="cn\x00acme"), r"no calendar cn\\x00acme"),
    (lambda span: kelvaro.workdays(*span, weekend=("sat\x00",)), r"or none: sat\\x00"),
    (lambda span: kelvaro.deadline(span[0], 1, unit="d\x00"), r"not 'd\\x00'"),
])
def test_a_nul_in_a_text_is_shown_not_cut_off(call, shown):
    span = (np.datetime64("2027-01-01"), np.datetime64("2027-02-01"))
    with pytest.raises(ValueError, match=shown):
        call(span)


def test_many_weekends_and_calendars_are_counted_alike_as_the_kept_ones_turn_over():
    span = (np.datetime64("2027-01-01"), np.datetime64("2027-03-01"))
    days = ["mon", "tue", "wed", "thu", "fri", "sat", "sun"]
    weekends = [(a, b) for i, a in enumerate(days) for b in days[i + 1:]][:12]
    first = [kelvaro.workdays(*span, calendar="cn", weekend=w) for w in weekends]
    again = [kelvaro.workdays(*span, calendar="cn", weekend=w) for w in weekends]
    assert first == again and len(set(first)) > 1


def test_an_n_series_is_paired_by_label_as_pandas_pairs():
    date = pd.Series(pd.to_datetime(["2027-01-01", "2027-06-01"]), index=["a", "b"])
    n = pd.Series([10, 1], index=["b", "a"])
    moved = kelvaro.add_days(date, n)
    assert moved.index.tolist() == ["a", "b"]
    assert moved.tolist() == [pd.Timestamp("2027-01-02"), pd.Timestamp("2027-06-11")]
    with pytest.raises(ValueError, match="date and n are Series with different index labels"):
        kelvaro.add_days(date, pd.Series([1, 2], index=["a", "c"]))


class Alarm(Exception):
    pass


def test_a_signal_stops_a_long_read_and_the_read_works_after(tmp_path):
    """Ctrl-C, or any signal whose handler raises, stops reading a large
    calendar file in the middle, the handler's exception raised by the call;
    a read after it runs whole. The handler runs during the read, each time
    the signal came: the third time, it raises."""
    import datetime
    import signal
    path = tmp_path / "every.csv"
    day, end, one = datetime.date(1801, 1, 1), datetime.date(2601, 1, 1), datetime.timedelta(1)
    with open(path, "w") as out:
        out.write("date,name,off\n")
        while day < end:
            out.write(f"{day.isoformat()},,{int(day.weekday() == 2)}\n")
            day += one
    calls = []

    def alarm(signum, frame):
        calls.append(signum)
        if len(calls) == 3:
            raise Alarm()

    before = signal.signal(signal.SIGALRM, alarm)
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.005, 0.005)
        with pytest.raises(Alarm):
            kelvaro.Calendar.from_file(path)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, before)
    assert len(calls) >= 3  # another may come before the timer is stopped
    assert len(kelvaro.Calendar.from_file(path).years) == 800


def test_a_file_against_the_law_counts_with_a_warning_for_each_day(tmp_path):
    """A stray row of 2026 in a 2028 file replaces cn's 2026, and every
    statutory weekday of 2026 it leaves a working day is named."""
    path = tmp_path / "cn-2028.csv"
    path.write_text("date,name,off\n2028-01-01,元旦,1\n2026-06-15,x,1\n", encoding="utf-8")
    with pytest.warns(kelvaro.CalendarFileWarning) as caught:
        calendar = kelvaro.Calendar.from_file(path, "cn")
    texts = [str(warning.message) for warning in caught]
    assert f"{path}: 2026-10-01 is a statutory holiday (国庆节) and not a day off" in texts
    assert len([t for t in texts if ": 2026-" in t]) == 10
    assert kelvaro.workdays(np.datetime64("2026-01-01"), np.datetime64("2027-01-01"),
                            calendar=calendar) == 260
