#!/usr/bin/python3
"""Two sessions load the same calendar's year at once, the first holding
its transaction open: the second waits, then replaces the first's rows
whole, so that the table holds the second's days alone.

Usage: with_server.sh BUILD_DIR concurrent_load.py
"""
import subprocess
import sys
import time


def year(*days):
    """holiday-cn's JSON of acme's 2100, these days off."""
    listed = ", ".join(f'{{"date": "2100-{day}", "isOffDay": true}}' for day in days)
    return f'{{"year": 2100, "days": [{listed}]}}'


def psql(script):
    return subprocess.Popen(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-c", script],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


setup = psql("CREATE EXTENSION IF NOT EXISTS kelvaro")
setup.communicate()
first = psql("BEGIN; SELECT kelvaro.load_calendar('%s', 'acme'); SELECT pg_sleep(2); COMMIT;"
             % year("01-04", "01-05"))
time.sleep(0.5)
second = psql("SELECT kelvaro.load_calendar('%s', 'acme')"
              % year("02-01", "02-02"))
for session in (first, second):
    output, _ = session.communicate(timeout=60)
    if session.returncode != 0:
        sys.exit("FAIL: a load failed:\n" + output)
rows = subprocess.run(["psql", "-X", "-A", "-t", "-c",
                       "SELECT string_agg(day::text, ' ' ORDER BY day) FROM kelvaro.calendar_day "
                       "WHERE calendar = 'acme'"], capture_output=True, text=True, check=True)
days = rows.stdout.strip()
if days != "2100-02-01 2100-02-02":
    sys.exit(f"FAIL: after two loads of acme's 2100 at once the table holds {days}")
print("passed: the second load replaced the first's year whole: " + days)
