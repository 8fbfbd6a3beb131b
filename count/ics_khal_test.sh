#!/usr/bin/env bash
# kelvaro-count --ics imported into khal (Debian's) year by year, as a user
# keeps a calendar app up to date: a holiday across New Year is one event
# whichever years' files are imported, and an amended year's file replaces
# the event it amends.
# Usage: ics_khal_test.sh KELVARO_COUNT
set -euo pipefail
count=$1
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {  # WHAT EXPECTED ACTUAL
  if [[ $2 == "$3" ]]; then echo "ok  : $1"; else echo "FAIL: $1: expected $2, got $3"; failed=1; fi
}
khal_() {
  rm -rf "$work/cal" "$work/khal.db"
  mkdir "$work/cal"
  cat >"$work/config" <<END
[calendars]
[[kelvaro]]
path = $work/cal
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[sqlite]
path = $work/khal.db
END
}
import() { khal -c "$work/config" import --batch -a kelvaro "$1" >/dev/null; }
listed() { khal -c "$work/config" list "$1" "$1" | grep -c "$2" || true; }

khal_
for years in 2022 2023 2022-2023; do
  "$count" --ics "$years" >"$work/$years.ics"
  import "$work/$years.ics"
done
check "New Year 2023 is listed once after importing 2022, 2023 and 2022-2023" 1 \
  "$(listed 2023-01-01 元旦)"
check "and on each of its days" 1 "$(listed 2023-01-02 元旦)"

# 2020 as its first notice gave it (2019-11-21): the Spring Festival to 30
# January; then the built-in year, amended on 2020-01-27 to 2 February.
khal_
printf '%s\n' date,name,off 2020-01-19,春节,0 2020-01-24,春节,1 2020-01-25,春节,1 \
  2020-01-26,春节,1 2020-01-27,春节,1 2020-01-28,春节,1 2020-01-29,春节,1 2020-01-30,春节,1 \
  2020-02-01,春节,0 >"$work/cn-2020.csv"
touch -d '2019-11-21 00:00:00 UTC' "$work/cn-2020.csv"
"$count" --calendar "$work/cn-2020.csv" --ics 2020 >"$work/first.ics" 2>/dev/null
import "$work/first.ics"
check "the first notice's Spring Festival ends on 30 January" 0 "$(listed 2020-02-02 春节)"
"$count" --ics 2020 >"$work/amended.ics"
import "$work/amended.ics"
check "the amended year's event replaces it, to 2 February" 1 "$(listed 2020-02-02 春节)"
check "one event, not two" 1 "$(listed 2020-01-28 春节)"
[[ $failed == 0 ]] && echo passed || echo FAILED
exit "$failed"
