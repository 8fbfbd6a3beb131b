"""Prints how fast the PostgreSQL extension counts working days, beside the
way users count them in SQL today and beside PostgreSQL's own date
arithmetic, in one run on one server:

  KELVARO_PG_OPTIONS="-c shared_buffers=1GB" \
    postgres/with_server.sh build/bench /usr/bin/python3 bench/postgres_bench.py [ROWS]

On a table of ROWS (10,000,000) random pairs of dates in 2007-2027, held in
the server's buffers, each query is timed five times and its best time
kept:
- end - start: PostgreSQL's own sum(b - a), the floor;
- kelvaro.workdays(a, b, 'cn'), and by the weekend alone;
- the users' way: a calendar table of every day with a running count of
  working days before it, joined twice (sum(c2.n - c1.n));
each without parallel workers; then kelvaro.workdays and end - start with
two workers, the second the machine's own gain from them.
The answers are checked equal before any figure is printed.
"""
import re
import subprocess
import sys

rows = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000


def psql(*commands):
    """Runs commands in one psql session; returns its output lines."""
    script = "\n".join(commands) + "\n"
    run = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1"], input=script,
                         capture_output=True, text=True, check=True)
    return run.stdout.splitlines()


SETUP = [
    "CREATE EXTENSION IF NOT EXISTS kelvaro;",
    "DROP TABLE IF EXISTS pairs, calendar;",
    "SELECT setseed(0.2027);",
    f"""CREATE TABLE pairs AS
        SELECT least(x, y) AS a, greatest(x, y) AS b
        FROM (SELECT date '2007-01-01' + floor(random() * 7670)::int AS x,
                     date '2007-01-01' + floor(random() * 7670)::int AS y
              FROM generate_series(1, {rows})) AS random_dates;""",
    # The users' calendar table: every day, and the working days before it.
    """CREATE TABLE calendar AS
        SELECT day::date, (count(*) FILTER (WHERE kelvaro.day_kind(day::date) = 'workday')
                           OVER (ORDER BY day) - (kelvaro.day_kind(day::date) = 'workday')::int)::int AS n
        FROM generate_series(date '2007-01-01', date '2027-12-31', '1 day') AS day;""",
    "ALTER TABLE calendar ADD PRIMARY KEY (day);",
    "VACUUM ANALYZE pairs;",
    "VACUUM ANALYZE calendar;",
]

QUERIES = {
    "end - start": "SELECT sum(b - a) FROM pairs",
    "kelvaro.workdays(a, b, 'cn')": "SELECT sum(kelvaro.workdays(a, b, 'cn')) FROM pairs",
    "kelvaro.workdays(a, b)": "SELECT sum(kelvaro.workdays(a, b)) FROM pairs",
    "calendar table joined twice": """SELECT sum(c2.n - c1.n) FROM pairs
        JOIN calendar c1 ON c1.day = pairs.a JOIN calendar c2 ON c2.day = pairs.b""",
}


def timed(queries, runs=5):
    """Returns: each (query, workers)'s answer and best time in seconds,
    the queries taken in turn run after run, so that a slow moment of the
    machine falls on all of them alike."""
    script = ["\\timing on", "SET parallel_setup_cost = 0;"]
    for _ in range(runs):
        for query, workers in queries:
            script += [f"SET max_parallel_workers_per_gather = {workers};", query + ";"]
    lines = psql(*script)
    answers = [line for line in lines if not line.startswith("Time:")]
    times = [float(m.group(1)) / 1000 for line in lines
             if (m := re.match(r"Time: ([0-9.]+) ms", line))]
    # The first SET's time, then for each query of each run a SET's time
    # and the query's.
    per_query = len(queries)
    results = {}
    for i, key in enumerate(queries):
        mine = [times[1 + (run * per_query + i) * 2 + 1] for run in range(runs)]
        got = {answers[run * per_query + i] for run in range(runs)}
        assert len(got) == 1, (key, got)
        results[key] = (got.pop(), min(mine))
    return results


psql(*SETUP)
cn = QUERIES["kelvaro.workdays(a, b, 'cn')"]
floor = QUERIES["end - start"]
timings = timed([(query, 0) for query in QUERIES.values()] + [(cn, 2), (floor, 2)])
results = {name: timings[(query, 0)] for name, query in QUERIES.items()}
parallel = timings[(cn, 2)]
floor_parallel = timings[(floor, 2)]
assert results["kelvaro.workdays(a, b, 'cn')"][0] == results["calendar table joined twice"][0] \
    == parallel[0], "the counts differ"

print(f"{rows:,} pairs of dates in 2007-2027, best of 5, no parallel workers:")
for name, (answer, seconds) in results.items():
    print(f"  {name:30} {seconds:7.3f} s  ({rows / seconds / 1e6:5.1f} M rows/s)  sum {answer}")
kelvaro = results["kelvaro.workdays(a, b, 'cn')"][1]
print(f"  kelvaro.workdays(a, b, 'cn'), 2 workers {parallel[1]:7.3f} s")
print(f"  end - start, 2 workers         {floor_parallel[1]:7.3f} s")
print("ratios:")
print(f"  the calendar table joined twice / kelvaro.workdays: "
      f"{results['calendar table joined twice'][1] / kelvaro:.2f}x (goal: at least 3)")
print(f"  kelvaro.workdays / end - start:                    "
      f"{kelvaro / results['end - start'][1]:.2f}x (goal: at most 2)")
print(f"  no workers / 2 workers:                            "
      f"{kelvaro / parallel[1]:.2f}x (goal: at least 1.6; end - start: "
      f"{results['end - start'][1] / floor_parallel[1]:.2f}x)")
