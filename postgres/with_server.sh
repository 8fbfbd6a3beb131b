#!/usr/bin/env bash
# Runs COMMAND against a PostgreSQL 15 server of its own, with the extension
# from a build or a package, then stops the server and removes everything it
# made.
# Usage: with_server.sh BUILD_DIR|PACKAGE_ROOT COMMAND [ARG]...
#
# The extension is installed (cmake --install, component postgres; or the
# usr/ of a package unpacked in PACKAGE_ROOT, copied) into a
# temporary folder, which the server reads through Debian's
# extension_destdir; the server listens on a Unix socket in that folder and
# on no TCP port, so that nothing of the machine's clusters, ports or system
# files is touched. COMMAND finds the server through PGHOST, PGPORT, PGUSER
# and PGDATABASE, and a folder the server can read files from in
# KELVARO_PG_FILES. PostgreSQL refuses to run as root: as root, the server
# runs as nobody. KELVARO_PG_OPTIONS adds server options (a benchmark's
# "-c shared_buffers=1GB").
set -euo pipefail
from=$(realpath "$1")
shift
bin=/usr/lib/postgresql/15/bin
work=$(mktemp -d /tmp/kelvaro-pg.XXXXXX)
chmod 755 "$work"
as_server=()
[[ $(id -u) != 0 ]] || as_server=(runuser -u nobody --)
stop() {
  "${as_server[@]}" "$bin/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

mkdir "$work/stage" "$work/data" "$work/run" "$work/files"
if [[ -f $from/CMakeCache.txt ]]; then
  DESTDIR="$work/stage" cmake --install "$from" --component postgres --prefix /usr >/dev/null
else
  cp -r "$from/usr" "$work/stage/"
fi
chmod -R a+rX "$work/stage"
# The server writes its data, its socket and its log in folders of its own.
[[ $(id -u) != 0 ]] || chown nobody "$work/data" "$work/run"
chmod 755 "$work/files"
here=$PWD
cd "$work"  # a folder the server's user can enter
"${as_server[@]}" "$bin/initdb" -D "$work/data" -U kelvaro --auth=trust -E UTF8 --locale=C.UTF-8 \
  >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log"; exit 1; }
# The port only names the socket, in a folder of this run's.
if ! "${as_server[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/run/server.log" -w \
    -o "-c listen_addresses= -k $work/run -p 5432 -c extension_destdir=$work/stage ${KELVARO_PG_OPTIONS:-}" \
    start >/dev/null; then
  cat "$work/run/server.log"
  exit 1
fi
export PGHOST=$work/run PGPORT=5432 PGUSER=kelvaro PGDATABASE=postgres
export KELVARO_PG_FILES=$work/files
status=0
cd "$here"
"$@" || status=$?
if [[ $status != 0 ]]; then
  echo "--- the server's log"
  cat "$work/run/server.log"
fi
exit "$status"
