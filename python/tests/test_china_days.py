"""China's days told apart: statutory holidays, rest days, day kinds, lunar
dates and solar terms, as the law and the lunar data give them."""
import csv
import os

import numpy as np
import pandas as pd
import pytest

import kelvaro
from conftest import dates

DATA = os.path.join(os.path.dirname(__file__), "..", "..", "calc", "data")


@pytest.mark.parametrize("start, end, statutory, rest", [
    ("2027-01-01", "2028-01-01", 13, None),
    ("2027-02-05", "2027-02-15", 4, 5),   # 除夕, 初一-初三; 初四-初八
    ("2020-10-01", "2020-10-09", 3, 5),   # 中秋节 on 国庆节's first day
    ("2027-02-15", "2027-02-05", -4, -5),  # back: negative, as workdays
])
def test_statutory_and_rest_days(start, end, statutory, rest):
    a, b = np.datetime64(start), np.datetime64(end)
    assert kelvaro.statutory_days(a, b) == statutory
    if rest is not None:
        assert kelvaro.rest_days(a, b) == rest
        assert (kelvaro.statutory_days(a, b) + kelvaro.rest_days(a, b)
                + kelvaro.workdays(a, b, calendar="cn")) == kelvaro.days(a, b)


def test_where_the_counts_are_not_known():
    with pytest.raises(ValueError, match="statutory days are known from 1950 to 2100"):
        kelvaro.statutory_days(np.datetime64("1949-12-01"), np.datetime64("1950-01-05"))
    # The law's days are known before the notice; the rest days are not (2100:
    # a year no schedule will cover soon).
    assert kelvaro.statutory_days(np.datetime64("2100-01-01"), np.datetime64("2101-01-01")) == 13
    with pytest.raises(kelvaro.UnknownYearError):
        kelvaro.rest_days(np.datetime64("2100-01-01"), np.datetime64("2100-02-01"))
    # By the weekend alone, January 2100's ten weekend days are its rest days.
    assert kelvaro.rest_days(np.datetime64("2100-01-01"), np.datetime64("2100-02-01"),
                             unknown="weekend") == 10
    # A calendar that keeps no law has none.
    acme = kelvaro.Calendar.from_file(os.path.join(DATA, "..", "testdata", "calendars", "acme.csv"))
    assert kelvaro.statutory_days(np.datetime64("2027-01-01"), np.datetime64("2028-01-01"),
                                  calendar=acme) == 0


def test_day_kinds_as_a_categorical_and_as_texts():
    days = pd.Series(pd.to_datetime(["2027-02-05", "2027-02-09", "2027-02-14", "2100-10-05",
                                     "2100-10-01"]), index=list("abcde"))
    kinds = kelvaro.day_kind(days)
    assert list(kinds.cat.categories) == ["workday", "rest", "statutory"]
    assert kinds.index.tolist() == list("abcde")
    assert kinds.tolist()[:3] == ["statutory", "rest", "workday"]
    assert pd.isna(kinds["d"]) and kinds["e"] == "statutory"
    # An array: a Categorical too; any other shape fixed-width texts.
    by_xshg = kelvaro.day_kind(dates("2027-02-14", "2100-10-05"), calendar="xshg")
    assert isinstance(by_xshg, pd.Categorical)
    assert by_xshg[0] == "rest" and pd.isna(by_xshg[1])
    square = kelvaro.day_kind(dates("2027-02-05", "2027-02-09", "2027-02-14", "2100-10-05")
                              .reshape(2, 2))
    assert square.tolist() == [["statutory", "rest"], ["workday", ""]]
    assert kelvaro.day_kind(np.datetime64("2027-02-14")) == "workday"
    assert kelvaro.day_kind(np.datetime64("2100-10-05")) is None


def test_day_kinds_over_every_day_are_the_counts_days():
    """A date's kind is the count of its one-day span that is 1, for every
    day the calendars cover and past them: the kinds' tables and the counts'
    agree."""
    every = np.arange(np.datetime64("2006-12-01"), np.datetime64("2029-01-01"))
    after = every + np.timedelta64(1, "D")
    for calendar in ("cn", "xshg"):
        kinds = np.asarray(kelvaro.day_kind(every, calendar=calendar).codes)
        workday = kelvaro.workdays(every, after, calendar=calendar, unknown="null")
        statutory = kelvaro.statutory_days(every, after, calendar=calendar)
        rest = kelvaro.rest_days(every, after, calendar=calendar, unknown="null")
        known = ~np.ma.getmaskarray(workday)
        expected = np.where(statutory == 1, 2, np.where(rest == 1, 1, 0))
        assert np.array_equal(kinds[known], expected[known]), calendar
        assert np.array_equal(kinds[~known] == 2, statutory[~known] == 1), calendar
        assert (kinds[~known] != 0).all() and (kinds[~known] != 1).all(), calendar


def test_lunar_dates_and_terms():
    days = dates("2027-02-05", "2023-03-22", "1900-01-01")
    lunar = kelvaro.lunar(days)
    assert lunar["text"].tolist() == ["丙午年腊月廿九", "癸卯年闰二月初一", ""]
    assert lunar[1]["leap"] and lunar[1]["month"] == 2 and lunar[2]["year"] == 0
    frame = kelvaro.lunar(pd.Series(days[:2], index=[7, 8]))
    assert frame.loc[8, "text"] == "癸卯年闰二月初一" and list(frame.columns) == [
        "year", "month", "leap", "day", "text"]
    assert isinstance(frame["text"].dtype, pd.CategoricalDtype)
    assert kelvaro.lunar(np.datetime64("2027-02-05"))["text"] == "丙午年腊月廿九"
    # The numbers alone.
    numbers = kelvaro.lunar(days, text=False)
    assert numbers.dtype.names == ("year", "month", "leap", "day")
    assert numbers[0].tolist() == (2026, 12, False, 29)
    assert list(kelvaro.lunar(pd.Series(days), text=False).columns) == [
        "year", "month", "leap", "day"]
    terms = kelvaro.solar_term(dates("2027-02-04", "2027-04-05", "2027-04-06"))
    assert terms.tolist()[:2] == ["立春", "清明"] and pd.isna(terms[2])
    assert kelvaro.solar_term(np.datetime64("2027-04-05")) == "清明"


def test_a_lunar_text_sixty_years_apart_is_one_category():
    """The year is named by its 干支, so 1924's and 1984's Spring Festivals
    share a text, which a Categorical lists once."""
    frame = kelvaro.lunar(pd.Series(dates("1924-02-05", "1984-02-02", "1984-02-03")))
    assert frame["text"].tolist() == ["甲子年正月初一", "甲子年正月初一", "甲子年正月初二"]
    assert len(frame["text"].cat.categories) == 2


def test_lunar_over_every_day_is_the_generators_data():
    """kelvaro.lunar over 1901-2100 against lunar-years.csv, read here."""
    first = np.datetime64("1901-01-01")
    every = np.arange(first, np.datetime64("2101-01-01"))
    lunar = kelvaro.lunar(every)
    expected_year = np.zeros(every.size, np.int32)
    expected_month = np.zeros(every.size, np.int8)
    expected_leap = np.zeros(every.size, bool)
    expected_day = np.zeros(every.size, np.int8)
    with open(os.path.join(DATA, "lunar-years.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            day = int((np.datetime64(row["new_year"]) - first).astype(np.int64))
            leap = int(row["leap"])
            numbers = [(m, False) for m in range(1, 13)]
            if leap:
                numbers.insert(leap, (leap, True))
            for (month, is_leap), long in zip(numbers, row["months"]):
                length = 30 if long == "1" else 29
                start, stop = max(day, 0), min(day + length, every.size)
                if start < stop:
                    expected_year[start:stop] = int(row["year"])
                    expected_month[start:stop] = month
                    expected_leap[start:stop] = is_leap
                    expected_day[start:stop] = np.arange(start, stop) - day + 1
                day += length
    assert np.array_equal(lunar["year"], expected_year)
    assert np.array_equal(lunar["month"], expected_month)
    assert np.array_equal(lunar["leap"], expected_leap)
    assert np.array_equal(lunar["day"], expected_day)
