#!/usr/bin/env bash
# kelvaro-count.exe under Wine, in a fresh prefix: a count, a count of
# China's working days, a batch from standard input, the exit statuses, and
# a notice in Chinese on standard error as UTF-8 with Windows line ends.
# Usage: count_wine_test.sh KELVARO_COUNT_EXE
set -euo pipefail
exe=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/../scripts/wine-env"
export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/kelvaro-count-wine.XXXXXX)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
failed=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [[ $2 == "$3" ]]; then echo "ok  : $1"; else
    echo "FAIL: $1: $(printf %q "$2") instead of $(printf %q "$3")"
    failed=$((failed + 1))
  fi
}
run() {  # run ARGS...: prints stdout, then the status; stderr to $WINEPREFIX/err
  local status=0
  "$wine" "$exe" "$@" 2>"$WINEPREFIX/err" || status=$?
  echo "|$status"
}

check "a count" "$(run 20091224 2010-01-01)" $'8\r\n|0'
check "China's working days" "$(run --workdays=cn 2026-02-01 2026-03-01)" $'16\r\n|0'
check "a batch" "$(printf '20091224,2010-01-01\r\n2026-09-28\t2026-10-12\r\n' |
                   run --workdays=cn)" $'6\r\n6\r\n|0'
check "a date it cannot count" "$(run 2009122 20100101)" "|1"
check "its notice, in UTF-8" "$(cat "$WINEPREFIX/err")" $'kelvaro-count: 日期输入长度过短！\r'
check "a usage error" "$(run --frobnicate)" "|2"

# Calendar files: the user's folder, %APPDATA%\Kelvaro\calendars (the prefix
# exists now), and a --calendar file whose path is not ASCII.
testdata=$(dirname "$(realpath "$0")")/../calc/testdata/calendars
folder=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Kelvaro/calendars
mkdir -p "$folder" "$WINEPREFIX/日历 2100"
cp "$testdata/cn-2100.json" "$folder/"
cp "$testdata/acme.csv" "$WINEPREFIX/日历 2100/"
check "a year from the user's folder" "$(run --workdays=cn 2100-02-01 2100-03-01)" $'16\r\n|0'
check "a calendar file at a Chinese path" \
  "$(run --calendar "$(winpath "$WINEPREFIX/日历 2100/acme.csv")" --workdays=cn+acme \
     2100-02-01 2100-03-08)" $'21\r\n|0'
# A calendar file nested deeper than any stack: refused with a message, as
# a usage error, not a crash; and a Windows path prints as it is.
printf '%*s' 100000 '' | tr ' ' '[' > "$WINEPREFIX/cn-2028.json"
nested=$(winpath "$WINEPREFIX/cn-2028.json")
check "a deeply nested file" "$(run --calendar "$nested" --workdays=cn 2026-01-01 2026-02-01)" "|2"
check "its message, the path whole" "$(head -n 1 "$WINEPREFIX/err")" \
  "kelvaro-count: $nested: not holiday-cn's format: an object with year and days"$'\r'
# Windows paths print as they are, backslashes and all: in a --calendar
# error, in a file left out of the folder, in the unknown-year hint; and
# --help names the folder where Windows keeps it.
check "a --calendar path" \
  "$(run --calendar 'C:\nope.json' --workdays=cn 2020-01-01 2020-01-02; head -n 1 "$WINEPREFIX/err")" \
  $'|2\nkelvaro-count: C:\\nope.json: cannot be read\r'
printf 'not a row\n' > "$folder/cn-2099.csv"
wfolder='C:\users\'"$(whoami)"'\AppData\Roaming\Kelvaro\calendars'
check "a folder file left out" \
  "$(run --workdays=cn 2101-01-01 2101-01-02; cat "$WINEPREFIX/err")" \
  "|1"$'\n'"kelvaro-count: left out: $wfolder\\cn-2099.csv:1: not date,name,off"$'\r\n'"kelvaro-count: calendar cn has no schedule for 2101"$'\r\n'"kelvaro-count: by the weekend (sat,sun) alone: 0"$'\r\n'"kelvaro-count: a file for each such year goes in $wfolder, as cn-2101.json (holiday-cn's format) or cn-2101.csv"$'\r\n'"kelvaro-count: the folder's cn-2099.csv could not be used (left out, above): mended, it may give those years"$'\r'
rm "$folder/cn-2099.csv"
check "--help names Windows' folder" "$(run --help | grep -c '%APPDATA%\\Kelvaro\\calendars')" 1
# Standard input is bytes, as on Linux: a Ctrl-Z ends no batch, and the
# answers keep Windows' line ends.
check "a Ctrl-Z byte is a byte" \
  "$(printf '2024-01-06\x1a,2024-01-08\n2024-01-01,2024-01-05\n' | run)" \
  $'error: 日期输入长度过长！\r\n4\r\n|1'
# On a console (a pseudo-terminal here) the notice is written as UTF-16 and
# shows in Chinese; Wine's console draws spaces as cursor moves.
console=$(LANG=C.UTF-8 script -qc "$(printf '%q ' "$wine" "$exe" 2009122 20100101)" /dev/null |
          sed 's/\x1b\[?25[lh]//g; s/\x1b\[K//g; s/\x1b\[1C/ /g; s/\r//g')
check "a notice on a console, in Chinese" "$console" "kelvaro-count: 日期输入长度过短！"
echo "$((15 - failed)) passed, $failed failed"
((failed == 0))
