#!/usr/bin/env bash
# A calendar folder that is there but cannot be read is said, not passed
# over: run as a user who cannot read it (as root, nobody; root reads any
# folder).
# Usage: unreadable_folder_test.sh KELVARO_COUNT
set -euo pipefail
exe=$(realpath "$1")
home=$(mktemp -d)
trap 'chmod -R u+rwx "$home"; rm -rf "$home"' EXIT
chmod 755 "$home"
mkdir -p "$home/kelvaro/calendars"
chmod 000 "$home/kelvaro/calendars"
as=()
[[ $(id -u) != 0 ]] || as=(runuser -u nobody --)
status=0
out=$(cd / && "${as[@]}" env XDG_DATA_HOME="$home" "$exe" --workdays=cn 2027-01-01 2027-02-01 2>&1) ||
  status=$?
expected="kelvaro-count: left out: $home/kelvaro/calendars: cannot be read
21"
if [[ $out != "$expected" || $status != 0 ]]; then
  printf 'FAIL: status %s, said:\n%s\nnot:\n%s\n' "$status" "$out" "$expected"
  exit 1
fi
echo "passed: the unreadable folder is named, and the count by the built-in years stands"
