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

Two builds in turn, each on a server of its own (started here, through
with_server.sh), the same table in each, the runs alternating between them
so that a slow moment of the machine falls on both alike:

  bench/postgres_bench.py --build=build/bench --previous=OTHER/build/bench [ROWS]

prints each kelvaro query's best time on both and the ratio.
"""
import argparse
import os
import re
import subprocess
import sys

parser = argparse.ArgumentParser()
parser.add_argument("rows", nargs="?", type=int, default=10_000_000)
parser.add_argument("--build", help="this build, when timed against --previous")
parser.add_argument("--previous", help="another build to time against --build, in turn")
arguments = parser.parse_args()
rows = arguments.rows


def psql(*commands, server=None):
    """Runs commands in one psql session (on `server`'s environment, else
    the one with_server.sh gave); returns its output lines."""
    script = "\n".join(commands) + "\n"
    run = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1"], input=script,
                         capture_output=True, text=True, check=True, env=server)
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


def start_server(build):
    """Starts a server with `build`'s extension; returns its process (whose
    standard input, closed, stops it) and psql's environment for it."""
    here = os.path.dirname(os.path.abspath(__file__))
    process = subprocess.Popen(
        [os.path.join(here, "..", "postgres", "with_server.sh"), build, "sh", "-c",
         'echo "$PGHOST $PGPORT $PGUSER $PGDATABASE"; read _'],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    host, port, user, database = process.stdout.readline().split()
    return process, dict(os.environ, PGHOST=host, PGPORT=port, PGUSER=user, PGDATABASE=database)


def in_turn(builds, runs=5):
    """Prints each kelvaro query's best time by each build, the runs taken
    in turn between the builds' servers."""
    servers = [start_server(build) for build in builds]
    try:
        queries = {name: query for name, query in QUERIES.items() if "kelvaro" in name}
        script = ["\\timing on", "SET max_parallel_workers_per_gather = 0;"] + [
            query + ";" for query in queries.values()]
        for _, server in servers:
            psql(*SETUP, server=server)
        best = [{name: float("inf") for name in queries} for _ in servers]
        answers = [dict() for _ in servers]
        for _ in range(runs):
            for i, (_, server) in enumerate(servers):
                lines = psql(*script, server=server)
                times = [float(m.group(1)) / 1000 for line in lines
                         if (m := re.match(r"Time: ([0-9.]+) ms", line))][1:]
                values = [line for line in lines if not line.startswith("Time:")]
                for name, seconds, value in zip(queries, times, values):
                    best[i][name] = min(best[i][name], seconds)
                    answers[i][name] = value
        assert answers[0] == answers[1], ("the builds answer apart", answers)
        print(f"{rows:,} pairs of dates in 2007-2027, best of {runs}, in turn, no workers:")
        print(f"  {'':30} {'--build':>9} {'--previous':>11}  ratio")
        for name in queries:
            print(f"  {name:30} {best[0][name]:7.3f} s {best[1][name]:9.3f} s  "
                  f"{best[0][name] / best[1][name]:.3f}x")
    finally:
        for process, _ in servers:
            process.stdin.close()
            process.wait()


if arguments.previous:
    if not arguments.build:
        sys.exit("--previous needs --build, the build timed against it")
    in_turn([arguments.build, arguments.previous])
    sys.exit(0)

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
