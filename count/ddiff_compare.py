#!/usr/bin/python3
"""kelvaro-count against a peer nobody here wrote: Debian's ddiff (dateutils)
on random pairs within 1601-3199, where both calendars agree. The day count
against ddiff's days; the Monday-to-Friday count against ddiff's business
days (-f '%db', asked on its own). ddiff counts business days with the start
left out and the end in, so ours for A -> B is ddiff's for A-1 -> B-1.

Usage: ddiff_compare.py KELVARO_COUNT [STARTS] [ENDS_EACH]
"""
import datetime
import random
import re
import subprocess
import sys

DDIFF = "/usr/bin/dateutils.ddiff"


def ddiff(start, ends, business):
    """ddiff's counts from `start` to each of `ends`."""
    args = [DDIFF] + (["-f", "%db"] if business else []) + [start.isoformat()]
    lines = subprocess.run(args, input="".join(e.isoformat() + "\n" for e in ends),
                           capture_output=True, text=True, check=True).stdout.split()
    return [int(re.match(r"-?\d+", line).group()) for line in lines]


def ours(kelvaro_count, start, ends, workdays):
    args = [kelvaro_count] + (["--workdays"] if workdays else [])
    pairs = "".join(f"{start.isoformat()},{e.isoformat()}\n" for e in ends)
    out = subprocess.run(args, input=pairs, capture_output=True, text=True, check=True).stdout
    return [int(line) for line in out.split()]


def main():
    kelvaro_count = sys.argv[1]
    starts = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    ends_each = int(sys.argv[3]) if len(sys.argv) > 3 else 250
    rng = random.Random(20091224)
    first, last = datetime.date(1601, 1, 2), datetime.date(3199, 12, 31)
    span = (last - first).days
    pairs = days_off = business_off = 0
    for _ in range(starts):
        start = first + datetime.timedelta(rng.randrange(span))
        ends = [start + datetime.timedelta(rng.randrange((last - start).days + 1))
                for _ in range(ends_each)]
        day = datetime.timedelta(1)
        days_off += sum(a != b for a, b in zip(ours(kelvaro_count, start, ends, False),
                                               ddiff(start, ends, False)))
        business_off += sum(a != b for a, b in zip(
            ours(kelvaro_count, start, ends, True),
            ddiff(start - day, [e - day for e in ends], True)))
        pairs += len(ends)
    print(f"{pairs} random pairs in 1601-3199: {days_off} disagreements on the day count, "
          f"{business_off} on Monday-to-Friday against ddiff's business days")
    return 0 if days_off == 0 and business_off == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
