#!/usr/bin/env bash
# Builds the Debian packages from a build tree, kelvaro (the window) and
# kelvaro-count (the command line), has lintian check each (no tag at all),
# lists them, unpacks them into a temporary root and runs the window's
# end-to-end smoke test and a count from there.
# Usage: package_test.sh BUILD_DIR SMOKE_TEST_PY
set -euo pipefail
build=$(realpath "$1") smoke_test=$(realpath "$2")
project=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d /tmp/kelvaro-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
root="$work/root"
# The PostgreSQL extension's package, from a build that has it.
debs=("$work"/kelvaro_*_amd64.deb "$work"/kelvaro-count_*_amd64.deb)
extension=$(compgen -G "$work/postgresql-*-kelvaro_*_amd64.deb" || true)
[[ -z $extension ]] || debs+=("$extension")
for deb in "${debs[@]}"; do
  echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
  dpkg-deb -f "$deb" Depends Recommends | sed 's/^/  /'
  echo "lintian:"
  lintian --fail-on error,warning,info,pedantic -I --pedantic "$deb" | sed 's/^/  /'
  echo "files:"
  dpkg-deb -c "$deb" | awk '{print "  " $1, $6}'
  dpkg-deb -x "$deb" "$root"
done
# Each package says what it is, in a synopsis of its own. (sed reads the
# whole description: head would close the pipe early, and pipefail would
# take dpkg-deb's SIGPIPE for a failure.)
synopses=$(for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Description | sed -n 1p; done)
echo "synopses:"; echo "$synopses" | sed 's/^/  /'
[[ $(echo "$synopses" | sort -u | wc -l) == "${#debs[@]}" ]] ||
  { echo "FAIL: the packages share a synopsis"; exit 1; }
# A server installs kelvaro-count alone: nothing of Qt.
if dpkg-deb -f "$work"/kelvaro-count_*_amd64.deb Depends | grep -q qt; then
  echo "FAIL: kelvaro-count depends on Qt"; exit 1
fi
count=$("$root/usr/bin/kelvaro-count" --workdays=cn 2026-02-01 2026-03-01)
[[ $count == 16 ]] || { echo "FAIL: kelvaro-count from the package counts $count"; exit 1; }
echo "kelvaro-count from the package: 16 working days in February 2026"
if [[ -n $extension ]]; then
  # The extension from the package, on a server of its own.
  count=$("$project/postgres/with_server.sh" "$root" psql -XAtq \
    -c "CREATE EXTENSION kelvaro" -c "SELECT kelvaro.workdays('2026-02-01', '2026-03-01', 'cn')")
  [[ $count == 16 ]] || { echo "FAIL: the extension from the package counts $count"; exit 1; }
  echo "the extension from the package: 16 working days in February 2026"
fi
# The completion asks the program the user typed for its options.
completions=$(bash -c "source '$root/usr/share/bash-completion/completions/kelvaro-count'
  COMP_WORDS=('$root/usr/bin/kelvaro-count' --work); COMP_CWORD=1; _kelvaro_count
  echo \"\${COMPREPLY[*]}\"")
[[ $completions == "--workdays --workdays=" ]] ||
  { echo "FAIL: bash completes --work as: $completions"; exit 1; }

binary="$root/usr/bin/kelvaro"
file "$binary" | grep -q ', stripped' || { echo "FAIL: the binary is not stripped"; exit 1; }
if readelf -d "$binary" | grep -Eq 'RPATH|RUNPATH'; then
  echo "FAIL: the binary looks for libraries in a path of its own"; exit 1
fi
# Run from the unpacked root, in a folder far from the build tree.
cd "$work"
xvfb-run -a -s "-screen 0 640x480x24 -noreset" /usr/bin/python3 "$smoke_test" "$build/forms.json" "$binary" \
  "$build/artifacts/kelvaro-deb.png"
