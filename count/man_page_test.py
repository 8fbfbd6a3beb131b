#!/usr/bin/python3
"""Every option --help lists has a paragraph of its own in the manual page:
a .TP line, then the option's line (a missing .TP runs an option into the
paragraph before it, where no reader looks for it).

Usage: man_page_test.py KELVARO_COUNT MANUAL_PAGE
"""
import re
import subprocess
import sys


def main():
    kelvaro_count, page = sys.argv[1:3]
    usage = subprocess.run([kelvaro_count, "--help"], capture_output=True, text=True,
                           check=True).stdout
    options = sorted(set(re.findall(r"^\s+(?:-\w, )?(--[a-z-]+)", usage, re.M)))
    lines = open(page, encoding="utf-8").read().splitlines()
    # The line after each .TP, with roff's escaped hyphens plain.
    items = [lines[i + 1].replace("\\-", "-") for i, line in enumerate(lines[:-1])
             if line == ".TP"]
    missing = [o for o in options if not any(re.search(rf"{o}\b", item) for item in items)]
    for option in missing:
        print(f"FAIL: {option} has no paragraph of its own in {page}")
    print(f"{len(options) - len(missing)} passed, {len(missing)} failed")
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
