#!/usr/bin/env bash
# Builds the Debian package from a build tree, has lintian check it (no error,
# no warning), lists it, unpacks it into a temporary root and runs the
# end-to-end smoke test on the binary from there.
# Usage: package_test.sh BUILD_DIR SMOKE_TEST_PY
set -euo pipefail
build=$(realpath "$1") smoke_test=$(realpath "$2")
work=$(mktemp -d /tmp/kelvaro-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/kelvaro_*_amd64.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends | sed 's/^/  /'

echo "lintian:"
lintian --fail-on error,warning,info,pedantic -I --pedantic "$deb" | sed 's/^/  /'

echo "files:"
dpkg-deb -c "$deb" | awk '{print "  " $1, $6}'

root="$work/root"
dpkg-deb -x "$deb" "$root"
binary="$root/usr/bin/kelvaro"
file "$binary" | grep -q ', stripped' || { echo "FAIL: the binary is not stripped"; exit 1; }
if readelf -d "$binary" | grep -Eq 'RPATH|RUNPATH'; then
  echo "FAIL: the binary looks for libraries in a path of its own"; exit 1
fi
# Run from the unpacked root, in a folder far from the build tree.
cd "$work"
xvfb-run -a -s "-screen 0 640x480x24 -noreset" /usr/bin/python3 "$smoke_test" "$build/forms.json" "$binary" \
  "$build/artifacts/kelvaro-deb.png"
