"""Kelvaro's day counts for numpy, pandas and Dask.

Every function broadcasts like a numpy ufunc. Dates may be numpy datetime64
values or arrays of any unit (taken at day resolution), ``datetime.date``
objects, or pandas Series and Indexes of ``datetime64[ns]``; a Series in
gives a Series out, with the same index, and a time-zone-aware Series counts
by its local calendar dates.

Counts follow kelvaro-count: the start is counted, the end not (unless
``both_ends``); an end before the start gives a negative count, as
``numpy.busday_count`` does. Two Series are paired by index label, as pandas
pairs them: the same labels in another order are lined up, different labels
raise ValueError. Dates, and the dates ``add_days`` and ``add_workdays``
give, lie in the years -999 to 9999, as kelvaro-count's; others raise
ValueError naming their position. Long calls release the GIL and stop at
Ctrl-C. Dates are taken through their calendar date:
numpy's proleptic Gregorian year, month and day become Kelvaro's date, whose
calendar makes years divisible by 3200 common years, so ``3200-02-29``
raises and later dates keep their labels.

Working days follow a weekend (``("sat", "sun")`` by default) and, with
``calendar``, a calendar of working days: ``"cn"`` is China's State Council
holiday schedule, built in, with the years of the user's calendar folder
(``$XDG_DATA_HOME/kelvaro/calendars``); names stack as ``"cn+acme"``. A span
into a year the calendar does not cover raises ``UnknownYearError``, unless
``unknown="weekend"`` counts it by the weekend, or ``unknown="null"`` leaves
it out: a count then gives a masked array (a Series of pandas' nullable
``Int64``, a scalar None), a date NaT.

The calendar folder is ``$XDG_DATA_HOME/kelvaro/calendars`` (by default
``~/.local/share/kelvaro/calendars``; on Windows
``%APPDATA%\\Kelvaro\\calendars``). It is read once a process, at the first
call that names a calendar: a file added later is seen by a new process, or
at once with ``Calendar.from_file``. A file there that cannot be used is left
out with a ``CalendarFileWarning`` naming it and why; a file of ``cn`` (or
``xshg``) whose days go against China's statutory holidays counts, with a
``CalendarFileWarning`` for each such day. Each calendar builds
its table of working days once for each weekend asked, so that a call of one
pair costs about as much as a call by the weekend alone.

``weekend`` takes day names, "mon" ... "sun", as a sequence or one text
("sat,sun"), not all seven. A scalar date in gives a scalar out: a numpy
int64 count or a numpy datetime64[D] date; an array gives an array of the
same shape, a Series a Series. NaT raises ValueError naming its position.
"""

import datetime as _datetime
import warnings as _warnings

import numpy as _np

from . import _kelvaro

__version__ = "1.0.0"

Calendar = _kelvaro.Calendar


class CalendarFileWarning(UserWarning):
    """A file in the calendar folder could not be used and was left out, or a
    file used goes against China's statutory holidays on a day; the message
    names the file and says why."""


class UnknownYearError(ValueError):
    """A count reached years its calendar has no schedule for.

    ``years`` holds them, as (first, last) runs; ``left_out`` the calendar
    folder's files that could not be used, each as "PATH: why", which may be
    where the years were meant to come from."""

    def __init__(self, message, years=(), left_out=()):
        super().__init__(message)
        self.years = list(years)
        self.left_out = list(left_out)


_warned = False


def _folder_read():
    """Reads the calendar folder, once a process, and warns of each file it
    left out and each day a file it used goes against the law."""
    global _warned
    _, problems, findings = _kelvaro.calendars()
    if not _warned:
        _warned = True
        for problem in problems:
            _warnings.warn(f"calendar file left out: {problem}", CalendarFileWarning, stacklevel=3)
        # A file that goes against China's law still counts.
        for finding in findings:
            _warnings.warn(finding, CalendarFileWarning, stacklevel=3)


def _pandas():
    try:
        import pandas
    except ImportError:  # pandas is optional
        return None
    return pandas


def _as_days(value, what):
    """`value` as int64 days since 1970-01-01, and the index of a Series."""
    pd = _pandas()
    index = None
    if pd is not None and isinstance(value, (pd.Series, pd.Index)):
        index = value.index if isinstance(value, pd.Series) else None
        if getattr(value.dtype, "tz", None) is not None:
            # The local calendar date, not UTC's.
            value = value.dt.tz_localize(None) if isinstance(value, pd.Series) else value.tz_localize(None)
        value = value.to_numpy()
    if isinstance(value, _datetime.datetime):
        value = value.date()
    if isinstance(value, _datetime.date):
        value = _np.datetime64(value, "D")
    array = _np.asarray(value)
    if array.dtype.kind != "M":
        raise TypeError(f"{what} must be dates (numpy datetime64, datetime.date or a pandas "
                        f"Series of datetime64), not {array.dtype}")
    # NaT stays NaT, which the module refuses naming its position.
    if array.dtype == _DAYS:
        return array.view(_np.int64), index
    unit, count = _np.datetime_data(array.dtype)
    if unit in _PER_DAY:
        # A time: its day, as astype gives it, in one pass of the module's.
        times = _np.ascontiguousarray(array).view(_np.int64).ravel()
        days = _kelvaro.days_of(times, _PER_DAY[unit] // count) if _PER_DAY[unit] % count == 0 \
            else array.astype("datetime64[D]").view(_np.int64).ravel()
        return days.reshape(array.shape), index
    return array.astype("datetime64[D]", copy=False).view(_np.int64), index


_DAYS = _np.dtype("datetime64[D]")
# The units of a day finer than a day, as numpy names them.
_PER_DAY = {"h": 24, "m": 1440, "s": 86_400, "ms": 86_400_000, "us": 86_400_000_000,
            "ns": 86_400_000_000_000}


def _result(values, mask, shape, index, kind="count"):
    """The module's values as the caller's kind of value; `mask` (or None),
    where unknown="null" was asked of a count, is true where one was left
    out."""
    pd = _pandas()
    values = values.reshape(shape)
    if kind == "date":
        values = values.view("datetime64[D]")  # the days as they are, no copy
    if index is not None and pd is not None:
        if mask is not None:
            return pd.Series(pd.arrays.IntegerArray(values, mask), index=index)
        if kind == "date":
            values = _in_pandas_range(values)
        return pd.Series(values, index=index)
    if mask is not None:
        mask = mask.reshape(shape)
        if not values.shape:
            return None if mask[()] else values[()]
        return _np.ma.masked_array(values, mask)
    return values if values.shape else values[()]



# The whole days pandas' datetime64[ns] holds.
_NS_DAYS = (_np.datetime64("1677-09-22"), _np.datetime64("2262-04-11"))


def _in_pandas_range(days):
    """Days as datetime64[ns], which would wrap a day outside its range
    round to another: such a day is refused."""
    known = days[~_np.isnat(days)]
    if known.size and (known.min() < _NS_DAYS[0] or known.max() > _NS_DAYS[1]):
        outside = known[(known < _NS_DAYS[0]) | (known > _NS_DAYS[1])][0]
        raise ValueError(f"the result {outside} lies outside the dates a pandas Series holds "
                         f"({_NS_DAYS[0]} to {_NS_DAYS[1]}); pass numpy arrays for such dates")
    return days.astype("datetime64[ns]")


def _aligned(start, end, names=("start", "end")):
    """Two Series paired by index label, as pandas pairs them: the same
    labels in another order are put in start's order; other labels are
    refused."""
    pd = _pandas()
    if pd is None or not (isinstance(start, pd.Series) and isinstance(end, pd.Series)):
        return start, end
    if start.index.equals(end.index):
        return start, end
    if not (start.index.is_unique and end.index.is_unique
            and start.index.sort_values().equals(end.index.sort_values())):
        raise ValueError(f"{names[0]} and {names[1]} are Series with different index labels; "
                         "pair them first (Series.align, or .to_numpy() to pair by position)")
    return start, end.reindex(start.index)


def _pair(start, end):
    start, end = _aligned(start, end)
    a, index_a = _as_days(start, "start")
    b, index_b = _as_days(end, "end")
    try:
        a, b = _np.broadcast_arrays(a, b)
    except ValueError:
        raise ValueError(f"start and end do not broadcast: {a.shape} and {b.shape}") from None
    shape = a.shape
    return (_np.ascontiguousarray(a).ravel(), _np.ascontiguousarray(b).ravel(), shape,
            index_a if index_a is not None else index_b)


def _rules(calendar, weekend):
    if isinstance(calendar, str):
        _folder_read()
        calendar = _kelvaro.calendar(calendar)
    elif calendar is not None and not isinstance(calendar, Calendar):
        raise TypeError("calendar must be None, a calendar's name or a kelvaro.Calendar")
    if isinstance(weekend, str):
        weekend = (weekend,)
    return _kelvaro.Rules(calendar, ",".join(weekend))


_BY_WEEKEND = None


def _by_weekend():
    """The rules of a count that needs no calendar."""
    global _BY_WEEKEND
    if _BY_WEEKEND is None:
        _BY_WEEKEND = _kelvaro.Rules(None, "sat,sun")
    return _BY_WEEKEND


def days(start, end, both_ends=False):
    """The days from start to end: the start counted, the end not (both with
    both_ends). An end before the start gives a negative count."""
    a, b, shape, index = _pair(start, end)
    return _result(*_kelvaro.days(a, b, _by_weekend(), bool(both_ends), "raise"), shape, index)


def workdays(start, end, calendar=None, weekend=("sat", "sun"), both_ends=False,
             unknown="raise"):
    """The working days from start to end, the start counted and the end not
    (both with both_ends): the days outside ``weekend``, and with
    ``calendar`` its days off left out and its worked weekend days counted.
    An end before the start gives a negative count. A span into a year the
    calendar does not cover raises UnknownYearError, or with
    unknown="weekend" is counted by the weekend alone, with unknown="null"
    left out."""
    a, b, shape, index = _pair(start, end)
    return _result(*_kelvaro.workdays(a, b, _rules(calendar, weekend), bool(both_ends),
                                      unknown), shape, index)


def _date_and_count(date, n):
    date, n = _aligned(date, n, ("date", "n"))
    a, index = _as_days(date, "date")
    count = _np.asarray(n)
    if count.dtype.kind not in "iu":
        raise TypeError(f"n must be whole numbers, not {count.dtype}")
    largest = _np.uint64(_np.iinfo(_np.int64).max)
    if count.dtype.kind == "u" and count.size and count.max() > largest:
        # int64 would wrap it round to a small or negative count.
        at = int(_np.argmax(count.ravel() > largest))
        raise ValueError(f"n at position {at} is {count.ravel()[at]}: a date moved so far "
                         f"would lie {_kelvaro.OUTSIDE_TOOL_YEARS}")
    a, count = _np.broadcast_arrays(a, count.astype(_np.int64, copy=False))
    return _np.ascontiguousarray(a).ravel(), _np.ascontiguousarray(count).ravel(), a.shape, index


def add_days(date, n):
    """The date n days after date (before it, for a negative n)."""
    a, count, shape, index = _date_and_count(date, n)
    return _result(_kelvaro.add_days(a, count, _by_weekend(), "raise"), None, shape, index,
                   kind="date")


def add_workdays(date, n, calendar=None, weekend=("sat", "sun"), unknown="raise"):
    """The date n working days after date (before it, for a negative n),
    counted from the day after, as kelvaro-count --add counts: n = 0 gives
    date itself. A walk into a year the calendar lacks raises
    UnknownYearError, or gives the weekend's date (unknown="weekend") or NaT
    (unknown="null")."""
    a, count, shape, index = _date_and_count(date, n)
    return _result(_kelvaro.add_workdays(a, count, _rules(calendar, weekend), unknown),
                   None, shape, index, kind="date")


def deadline(start, n, unit="d", unknown="raise"):
    """The last day of a legal period (法定期间) of n days ("d"), months
    ("m") or years ("y") from start, by China's Civil Code, arts. 200-204,
    as kelvaro-count --deadline counts it: start itself is not counted; a
    period of months or years ends on the day of its last month that has
    start's number, or on that month's last day; and a last day that is a
    statutory holiday or a rest day (a weekend day not worked) moves to the
    next working day. Counted by "cn" (with the calendar folder's cn files)
    and Saturday and Sunday: no other calendar's days off are the law's. n is
    1 or more. A period that ends in a year "cn" lacks raises
    UnknownYearError, or gives the weekend's date (unknown="weekend") or NaT
    (unknown="null")."""
    a, count, shape, index = _date_and_count(start, n)
    _folder_read()
    return _result(_kelvaro.deadline(a, count, str(unit), unknown), None, shape, index,
                   kind="date")


def ymd(start, end, both_ends=False):
    """Whole years, months and days from start to end, by kelvaro-count's
    --ymd rule, as three int64 arrays. Raises ValueError for an end before
    the start."""
    a, b, shape, index = _pair(start, end)
    return tuple(_result(part, None, shape, index) for part in _kelvaro.ymd(a, b, bool(both_ends)))


def statutory_days(start, end, both_ends=False, calendar="cn", weekend=("sat", "sun"),
                   unknown="raise"):
    """China's statutory holidays (法定节假日) from start to end, counted as
    workdays counts: the days off the law names (by date, lunar date and solar
    term, as in force each day), by a calendar that keeps China's law ("cn",
    "xshg" and the calendars stacked on them; none by any other), known from
    1950 to 2100 even in a year the calendar lacks; other years raise
    ValueError, or with unknown="null" are left out."""
    a, b, shape, index = _pair(start, end)
    return _result(*_kelvaro.statutory_days(a, b, _rules(calendar, weekend), bool(both_ends),
                                            unknown), shape, index)


def rest_days(start, end, both_ends=False, calendar="cn", weekend=("sat", "sun"),
              unknown="raise"):
    """The rest days (休息日) from start to end, counted as workdays counts:
    the days off that are not statutory. A span into a year the calendar
    lacks raises UnknownYearError, or with unknown="weekend" counts the
    weekend's days off, with unknown="null" leaves it out."""
    a, b, shape, index = _pair(start, end)
    return _result(*_kelvaro.rest_days(a, b, _rules(calendar, weekend), bool(both_ends),
                                       unknown), shape, index)


_KINDS = list(_kelvaro.DAY_KINDS)  # "workday", "rest", "statutory"
_TERMS = _kelvaro.solar_term_names()  # 小寒 ... 冬至


def _texts(codes, categories, index, shape):
    """Codes into ``categories`` (-1 for none) as texts, with no Python
    string made per date: for a Series a Series of a pandas Categorical; for
    a one-dimensional array a Categorical (without pandas, and for other
    shapes, a fixed-width numpy text array, "" for none); for a scalar a
    text or None."""
    if not shape:
        return categories[codes[0]] if codes[0] >= 0 else None
    pd = _pandas()
    if pd is not None and len(shape) == 1:
        texts = pd.Categorical.from_codes(codes, categories=categories)
        return texts if index is None else pd.Series(texts, index=index)
    fixed = _np.array([""] + list(categories))
    return fixed[codes.astype(_np.intp) + 1].reshape(shape)


def day_kind(dates, calendar="cn", weekend=("sat", "sun")):
    """Each date's kind by the calendar: "workday", "rest" or "statutory",
    none where the calendar lacks the year (a statutory day is known there
    too). A Series gives a Series of a pandas Categorical, an array a
    Categorical (see the README for other shapes and numpy alone), a scalar
    a text or None. One table lookup a date."""
    a, index = _as_days(dates, "dates")
    codes = _kelvaro.day_kind(_np.ascontiguousarray(a).ravel(), _rules(calendar, weekend))
    return _texts(codes, _KINDS, index, a.shape)


_LUNAR_NUMBERS = [("year", _np.int32), ("month", _np.int8), ("leap", _np.bool_),
                  ("day", _np.int8)]


def lunar(dates, text=True):
    """Each date's lunar date (农历), 1901 to 2100: year (the Gregorian year
    its 正月 begins in), month (1-12), leap (a leap month), day (1-30) and,
    unless ``text=False``, text (丙午年腊月廿九); year 0 and no text outside
    those years. A Series gives a DataFrame with the Series' index, its text
    a pandas Categorical; an array a structured array of those fields, its
    text fixed-width ("" for none); a scalar one record. One table lookup a
    date; the numbers alone (``text=False``) are the fastest."""
    a, index = _as_days(dates, "dates")
    shape = a.shape
    columns = _kelvaro.lunar(_np.ascontiguousarray(a).ravel(), text)
    names = [name for name, _ in _LUNAR_NUMBERS]
    numbers = dict(zip(names, columns[:4]))
    pd = _pandas()
    if index is not None and pd is not None:
        frame = pd.DataFrame(numbers, index=index, copy=False)
        if text:
            frame["text"] = pd.Categorical.from_codes(columns[4], categories=columns[5])
        return frame
    fields = list(_LUNAR_NUMBERS)
    if text:
        texts = _np.array([""] + columns[5])[columns[4].astype(_np.intp) + 1]
        numbers["text"] = texts
        fields.append(("text", texts.dtype))
    records = _np.empty(a.size, dtype=fields)
    for name, column in numbers.items():
        records[name] = column
    records = records.reshape(shape)
    return records if records.shape else records[()]


def solar_term(dates):
    """The solar term (节气) each date is, by name (立春, 清明, ...), or none:
    1901 to 2100. Returned as day_kind's kinds are. One table lookup a
    date."""
    a, index = _as_days(dates, "dates")
    codes = _kelvaro.solar_term(_np.ascontiguousarray(a).ravel())
    return _texts(codes, _TERMS, index, a.shape)


def calendar(name):
    """The calendar ``name`` ("cn", or names stacked as "cn+acme"; case does
    not count): the built-in data with the user's calendar folder on top.
    Raises ValueError for a name no calendar has."""
    _folder_read()
    return _kelvaro.calendar(name)


def calendars():
    """Every calendar, by name."""
    _folder_read()
    return list(_kelvaro.calendars()[0])


def _from_file(path, base=None):
    """Reads one calendar file (our CSV or holiday-cn's JSON, named by the
    rule of kelvaro-count --help). With ``base`` (a Calendar, or a calendar's
    name), a file of the same calendar (cn-2028.json on cn) replaces or adds
    its years, and another calendar's file (acme.csv on cn) puts its days on
    top, as "cn+acme" does. Raises ValueError for a file that cannot be read
    or used, saying why."""
    if isinstance(base, str):
        base = calendar(base)
    return _kelvaro.calendar_from_file(str(path), base)


Calendar.from_file = staticmethod(_from_file)

__all__ = ["Calendar", "CalendarFileWarning", "UnknownYearError", "__version__", "add_days",
           "add_workdays", "calendar", "calendars", "day_kind", "days", "deadline", "lunar", "rest_days",
           "solar_term", "statutory_days", "workdays", "ymd"]
