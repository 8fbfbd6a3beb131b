#!/usr/bin/python3
"""kelvaro's Python counts over 10,000,000 pairs of datetime64[D] within the
years the built-in schedule covers, beside numpy's own end - start,
numpy.busday_count (Monday to Friday, and given China's days off, which
cannot count a worked weekend day) and an expert's prefix sum over a day
table; best of 5, in turn; one call of a single pair, as apply() makes them,
beside one by the weekend alone. Then the Dask throughput of a LocalCluster of one
and of two worker processes over a dataframe of the same pairs.

With --against DIR, instead: this build's package beside another build's
(DIR holds its kelvaro folder, as build/bench/python does), both imported
into this process and their calls taken in turn, so that a change's speed
is told from the machine's.

Usage: PYTHONPATH=build/bench/python bench/python_bench.py [PAIRS] [--against DIR]
"""
import argparse
import importlib.util
import itertools
import os
import statistics
import sys
import time

import numpy as np

import kelvaro

RUNS = 5
HOLIDAYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "calc", "data",
                        "holidays-cn.csv")


def best(function):
    times = []
    for _ in range(RUNS):
        began = time.perf_counter()
        function()
        times.append(time.perf_counter() - began)
    return min(times)


def random_pairs(pairs):
    """`pairs` spans of up to ten years within the years cn covers."""
    years = kelvaro.calendar("cn").years
    first = np.datetime64(f"{years[0]}-01-01").astype(np.int64)
    last = np.datetime64(f"{years[-1] + 1}-01-01").astype(np.int64)
    rng = np.random.default_rng(20091224)
    a = rng.integers(first, last - 3650, pairs).astype("datetime64[D]")
    b = a + rng.integers(0, 3650, pairs).astype("timedelta64[D]")
    return a, b, first, last


def package_from(folder):
    """The kelvaro package in `folder`, imported as kelvaro_before."""
    found = importlib.util.spec_from_file_location(
        "kelvaro_before", os.path.join(folder, "kelvaro", "__init__.py"),
        submodule_search_locations=[os.path.join(folder, "kelvaro")])
    package = importlib.util.module_from_spec(found)
    sys.modules[found.name] = package
    found.loader.exec_module(package)
    return package


def compare(pairs, before):
    """This build beside `before`, call by call in turn, each first every
    other round; the best time of each and the median of the rounds'
    ratios."""
    a, b, _, _ = random_pairs(pairs)
    n = np.random.default_rng(7).integers(0, 100, pairs)
    start, end = np.datetime64("2026-12-15"), np.datetime64("2027-01-15")
    calls = 20_000
    runs = [
        ("days", lambda k: k.days(a, b)),
        ("workdays(calendar='cn')", lambda k: k.workdays(a, b, calendar="cn")),
        ("statutory_days", lambda k: k.statutory_days(a, b)),
        ("rest_days", lambda k: k.rest_days(a, b)),
        ("add_workdays(calendar='cn'), n 0-99", lambda k: k.add_workdays(a, n, calendar="cn")),
        ("day_kind (a date)", lambda k: k.day_kind(a)),
        ("solar_term (a date)", lambda k: k.solar_term(a)),
        ("lunar (a date)", lambda k: k.lunar(a)),
        (f"workdays by the weekend, one pair x{calls}",
         lambda k: [k.workdays(start, end) for _ in range(calls)]),
        (f"workdays(calendar='cn'), one pair x{calls}",
         lambda k: [k.workdays(start, end, calendar="cn") for _ in range(calls)]),
    ]
    for name, run in runs[:5]:
        assert np.array_equal(run(before), run(kelvaro)), name
    rounds = 3 * RUNS
    best_of = {}
    ratios = {name: [] for name, _ in runs}
    for r in range(rounds):
        for name, run in runs:
            took = {}
            for side in ((before, kelvaro) if r % 2 == 0 else (kelvaro, before)):
                began = time.perf_counter()
                run(side)
                took[side] = time.perf_counter() - began
                best_of[name, side] = min(best_of.get((name, side), took[side]), took[side])
            ratios[name].append(took[kelvaro] / took[before])
    print(f"{pairs} pairs, {rounds} rounds in turn        before ms   this ms  best x  median x")
    for name, _ in runs:
        was, now = best_of[name, before] * 1e3, best_of[name, kelvaro] * 1e3
        print(f"{name:<40} {was:9.1f} {now:9.1f} {now / was:7.3f} "
              f"{statistics.median(ratios[name]):8.3f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pairs", nargs="?", type=int, default=10_000_000)
    parser.add_argument("--against", metavar="DIR")
    options = parser.parse_args()
    pairs = options.pairs
    if options.against:
        compare(pairs, package_from(options.against))
        return
    a, b, first, last = random_pairs(pairs)
    with open(HOLIDAYS, encoding="utf-8") as f:
        rows = [line.strip().split(",") for line in f.readlines()[1:] if line.strip()]
    off = np.array([r[0] for r in rows if r[2] == "1"], dtype="datetime64[D]")
    day = np.arange(first, last)
    working = ((day + 3) % 7) < 5
    for date, _, o in rows:
        d = np.datetime64(date).astype(np.int64)
        if first <= d < last:
            working[d - first] = o == "0"
    before = np.concatenate([[0], np.cumsum(working)])

    def prefix_sum():
        return before[b.astype(np.int64) - first] - before[a.astype(np.int64) - first]

    runs = [
        ("numpy end - start", lambda: b - a),
        ("kelvaro.days", lambda: kelvaro.days(a, b)),
        ("kelvaro.workdays(calendar='cn')", lambda: kelvaro.workdays(a, b, calendar="cn")),
        ("kelvaro.statutory_days", lambda: kelvaro.statutory_days(a, b)),
        ("kelvaro.rest_days", lambda: kelvaro.rest_days(a, b)),
        ("kelvaro.day_kind (a date)", lambda: kelvaro.day_kind(a)),
        ("kelvaro.solar_term (a date)", lambda: kelvaro.solar_term(a)),
        ("kelvaro.lunar, numbers (a date)", lambda: kelvaro.lunar(a, text=False)),
        ("kelvaro.lunar, with text (a date)", lambda: kelvaro.lunar(a)),
        ("numpy.busday_count, Mon-Fri", lambda: np.busday_count(a, b)),
        ("numpy.busday_count, cn days off", lambda: np.busday_count(a, b, holidays=off)),
        ("prefix sum over a day table", prefix_sum),
    ]
    assert np.array_equal(kelvaro.workdays(a, b, calendar="cn"), prefix_sum())
    wrong = np.mean(np.busday_count(a, b, holidays=off) != prefix_sum())
    times = {name: best(function) for name, function in runs}
    floor = times["numpy end - start"]
    # A date's answers are per date: M pairs/s reads as M dates/s.
    print(f"{pairs} pairs, best of {RUNS}            M pairs/s   x numpy end - start")
    for name, _ in runs:
        print(f"{name:<36} {pairs / times[name] / 1e6:8.1f} {times[name] / floor:8.2f}")
    print(f"numpy.busday_count given cn's days off is wrong on {wrong:.1%} of the pairs")

    # One pair a call, as apply() and scalar code make them: what a call
    # costs beside its count.
    start, end = np.datetime64("2026-12-15"), np.datetime64("2027-01-15")
    calls = 20_000
    singles = [
        ("days, one pair", lambda: kelvaro.days(start, end)),
        ("workdays by the weekend, one pair", lambda: kelvaro.workdays(start, end)),
        ("workdays(calendar='cn'), one pair", lambda: kelvaro.workdays(start, end, calendar="cn")),
        ("add_workdays(calendar='cn'), one date", lambda: kelvaro.add_workdays(start, 5, calendar="cn")),
    ]
    each = {}
    for name, function in singles:
        def repeat(f=function):
            for _ in range(calls):
                f()
        each[name] = best(repeat) / calls
    weekend = each["workdays by the weekend, one pair"]
    print(f"one call, best of {RUNS}                     us   x by the weekend")
    for name, _ in singles:
        print(f"{name:<36} {each[name] * 1e6:8.1f} {each[name] / weekend:8.2f}")

    try:
        import dask.dataframe  # noqa: F401
        import distributed  # noqa: F401
        import pandas as pd
    except ImportError:
        return
    frame = pd.DataFrame({"start": a.astype("datetime64[ns]"), "end": b.astype("datetime64[ns]")})
    calendar = kelvaro.calendar("cn")
    partitions = 16
    dask_figures(frame, calendar, partitions, pairs)


def dask_figures(frame, calendar, partitions, pairs):
    """Dask's throughput beside the same partitions counted in this process,
    and where a partition's time goes."""
    import pickle

    import dask.dataframe as dd
    import distributed

    def count(p):
        return kelvaro.workdays(p["start"], p["end"], calendar=calendar)

    parts = [frame.iloc[i * len(frame) // partitions:(i + 1) * len(frame) // partitions]
             for i in range(partitions)]
    in_process = best(lambda: [count(p).sum() for p in parts])
    print(f"in process, the same {partitions} partitions: {pairs / in_process / 1e6:.1f} M pairs/s")

    # One partition's costs, each alone, best of RUNS.
    one = parts[0]
    state = pickle.dumps(calendar)
    days = [one[c].to_numpy().astype("datetime64[D]") for c in ("start", "end")]
    costs = [
        ("the calendar pickled and unpickled", lambda: pickle.loads(pickle.dumps(calendar))),
        ("the partition pickled and unpickled", lambda: pickle.loads(pickle.dumps(one))),
        ("numpy's astype of both columns to days",
         lambda: [one[c].to_numpy().astype("datetime64[D]") for c in ("start", "end")]),
        ("Kelvaro's count, given days", lambda: kelvaro.workdays(*days, calendar=calendar)),
        ("Kelvaro's count of the Series (as a task)", lambda: count(one)),
    ]
    print(f"a partition of {len(one)} pairs ({len(state)} B of calendar state)       ms")
    for name, run in costs:
        print(f"  {name:<46} {best(run) * 1e3:8.2f}")

    for workers in (1, 2):
        with distributed.LocalCluster(n_workers=workers, threads_per_worker=1,
                                      dashboard_address=None) as cluster, \
                distributed.Client(cluster) as client:
            persisted = dd.from_pandas(frame, npartitions=partitions).persist()
            distributed.wait(persisted)
            runs = itertools.count()

            def total():
                # A new token each run, so that no result is taken from an
                # earlier one.
                return persisted.map_partitions(
                    count, meta=("workdays", "int64"),
                    token=f"workdays-{next(runs)}").sum().compute()

            total()  # the workers import kelvaro and take the calendar
            took = best(total)
            with distributed.get_task_stream(client) as stream:
                total()
            computing = sum(s["stop"] - s["start"] for task in stream.data
                            for s in task["startstops"] if s["action"] == "compute")
            print(f"Dask, {workers} worker process(es): {pairs / took / 1e6:.1f} M pairs/s, "
                  f"{pairs / took / (pairs / in_process):.0%} of in process; "
                  f"tasks computing {computing * 1e3:.0f} ms of {took * 1e3:.0f} ms wall")


if __name__ == "__main__":
    main()
