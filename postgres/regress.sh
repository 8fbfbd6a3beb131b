#!/usr/bin/env bash
# pg_regress over the extension's SQL tests (sql/NAME.sql, whose output must
# be expected/NAME.out), on the server that with_server.sh started. First
# writes kelvaro-count's answers for a table of spans, which the counts test
# compares with the functions' answers.
# Usage: with_server.sh BUILD_DIR regress.sh SOURCE_DIR KELVARO_COUNT OUTPUT_DIR
set -euo pipefail
src=$1 count=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
/usr/bin/python3 "$src/spans.py" "$count" "$KELVARO_PG_FILES"
if ! /usr/lib/postgresql/15/lib/pgxs/src/test/regress/pg_regress --inputdir="$src" \
    --outputdir="$out" --dbname=kelvaro_regress setup counts calendar_table security errors parallel update; then
  cat "$out/regression.diffs"
  exit 1
fi
