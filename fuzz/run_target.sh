#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer's arguments, keeping its chatter in a
# log beside the findings; prints the totals, and the log's end on a finding.
# Usage: run_target.sh LOG TARGET [LIBFUZZER ARGUMENTS...]
set -uo pipefail
log=$1
shift
"$@" >"$log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
if [[ $status -eq 0 ]]; then
  echo "$(basename "$1"): ${runs:-?} executions, no findings"
else
  echo "$(basename "$1"): FINDING after ${runs:-?} executions (exit $status); log $log"
  tail -40 "$log"
fi
exit $status
