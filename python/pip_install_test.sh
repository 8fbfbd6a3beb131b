#!/usr/bin/env bash
# Installs the package as the README says, offline, into a fresh venv that
# sees Debian's numpy, pandas and dask, and counts with it.
# Usage: pip_install_test.sh PYTHON_SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
# A copy, so that the build leaves nothing in the source tree.
mkdir -p "$work/src"
cp -r "$source/../calc" "$work/src/calc"
cp -r "$source/../files" "$work/src/files"
cp -r "$source" "$work/src/python"
rm -rf "$work/src/python/build" "$work/src/python"/*.egg-info
"$work/venv/bin/python" -m pip install --quiet --no-index --no-build-isolation "$work/src/python"
cd "$work"
count=$("$work/venv/bin/python" -c 'import numpy as np, kelvaro
print(kelvaro.workdays(np.datetime64("2009-12-24"), np.datetime64("2010-01-01"), calendar="cn"))')
[[ $count == 6 ]] || { echo "FAIL: the installed package counts $count"; exit 1; }
echo "ok  : pip installs the package offline and it counts 6 working days"
# And it builds as a wheel.
"$work/venv/bin/python" -m pip wheel --quiet --no-index --no-build-isolation --no-deps \
  -w "$work/dist" "$work/src/python"
ls "$work"/dist/kelvaro-1.0.0-*.whl >/dev/null || { echo "FAIL: no wheel"; exit 1; }
echo "ok  : it builds as a wheel: $(basename "$work"/dist/*.whl)"
