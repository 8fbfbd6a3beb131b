"""Prints how soon PostgreSQL ends a query that Kelvaro is busy in, once
pg_cancel_backend asks it to:

  postgres/with_server.sh build/bench /usr/bin/python3 bench/postgres_cancel.py

A calendar of every day of 0001-3199 (1,168,410 rows) is loaded; a query
then counts by it again and again, each statement reading its rows and
building its schedule afresh. Cancelled at moments spread over its work,
the query's end is timed from the cancel: the figures are how long
Kelvaro's own loops run on before they stop (PostgreSQL's own stop within
a few milliseconds).
"""
import statistics
import subprocess
import sys
import time


def psql(*arguments, **options):
    return subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", *arguments],
                          capture_output=True, text=True, **options)


setup = psql("-c", "CREATE EXTENSION IF NOT EXISTS kelvaro",
             "-c", "DELETE FROM kelvaro.calendar_day WHERE calendar = 'every'",
             "-c", "INSERT INTO kelvaro.calendar_day SELECT 'every', d::date, "
                   "extract(dow FROM d) = 3, NULL FROM generate_series("
                   "'0001-01-01'::timestamp, '3199-12-31', '1 day') d")
if setup.returncode != 0:
    sys.exit(setup.stderr)

LOOP = """DO $$ BEGIN
  FOR i IN 1..1000 LOOP
    PERFORM kelvaro.workdays('2027-01-01', '2027-02-01', 'every');
  END LOOP;
END $$"""

one = time.perf_counter()
psql("-c", "SELECT kelvaro.workdays('2027-01-01', '2027-02-01', 'every')", check=True)
one = time.perf_counter() - one
print(f"one count by the calendar, its rows read: {one * 1000:.0f} ms")

waits = []
for k in range(12):
    query = subprocess.Popen(["psql", "-X", "-q", "-c", "SELECT pg_backend_pid()", "-A", "-t",
                              "-c", LOOP], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True)
    pid = query.stdout.readline().strip()
    time.sleep(0.3 + one * k / 12)  # a moment of the k-th twelfth of a count
    asked = time.perf_counter()
    psql("-c", f"SELECT pg_cancel_backend({pid})", check=True)
    _, error = query.communicate(timeout=60)
    waits.append(time.perf_counter() - asked)
    if "canceling statement due to user request" not in error:
        sys.exit("the query did not end by the cancel: " + error)
print(f"{len(waits)} cancels, the query's end after: median {statistics.median(waits) * 1000:.1f} ms,"
      f" longest {max(waits) * 1000:.1f} ms")
