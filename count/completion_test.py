#!/usr/bin/python3
"""Bash completion offers every option --help lists, and only those, with
"=" where a value must follow: bash sources the completion and completes a
lone "--" as a user's Tab would.

Usage: completion_test.py KELVARO_COUNT COMPLETION
"""
import re
import subprocess
import sys


def main():
    kelvaro_count, completion = sys.argv[1:3]
    usage = subprocess.run([kelvaro_count, "--help"], capture_output=True, text=True,
                           check=True).stdout
    options = set(re.findall(r"^\s+(?:-\w, )?(--[a-z-]+)", usage, re.M))
    # The program as the user typed it: the completion asks it for --help.
    script = (f'source "{completion}"; COMP_WORDS=("{kelvaro_count}" --); COMP_CWORD=1; '
              '_kelvaro_count; printf "%s\\n" "${COMPREPLY[@]}"')
    offered = subprocess.run(["bash", "-c", script], capture_output=True, text=True,
                             check=True).stdout.split()
    # --weekend= and the like complete the option ready for its value.
    names = {re.sub(r"=.*", "", word) for word in offered} - {"--"}
    failures = [f"FAIL: --help lists {o}, which the completion does not offer"
                for o in sorted(options - names)]
    failures += [f"FAIL: the completion offers {o}, which --help does not list"
                 for o in sorted(names - options)]
    valued = set(re.findall(r"^\s+(?:-\w, )?(--[a-z-]+)=", usage, re.M))
    failures += [f"FAIL: {o} takes a value, but the completion does not offer {o}="
                 for o in sorted(valued) if o + "=" not in offered]
    for failure in failures:
        print(failure)
    print(f"{len(options) - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
