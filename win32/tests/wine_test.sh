#!/usr/bin/env bash
# Runs the Windows build's scenarios under Wine on virtual X servers, in a
# fresh Wine prefix of its own, prepared as a user's is by
# scripts/prepare-wine-prefix, and removed afterwards.
# Usage: wine_test.sh KELVARO_EXE DRIVER_EXE FAILURES_TEST_EXE URL_LOGGER_EXE ARTIFACT_DIR
#                     EXPECTED_URL
set -euo pipefail

kelvaro=$(realpath "$1") driver=$(realpath "$2") failures_test=$(realpath "$3")
logger=$(realpath "$4") artifacts=$(realpath -m "$5") expected_url=$6
mkdir -p "$artifacts"
scripts=$(dirname "$(realpath "$0")")/../../scripts

source "$scripts/wine-env"

export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/kelvaro-wine.XXXXXX)
# One fixed locale for every Wine process.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
url_log="$WINEPREFIX/urls.log"

cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

"$scripts/prepare-wine-prefix"
# For the tests only: no window manager's hand in the windows' places, and
# the browser replaced by a logger of the addresses it is asked to open.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
handler="\"$(winpath "$logger")\" \"$(winpath "$url_log")\" \"%1\""
for scheme in http https; do
  "$wine" reg add "HKLM\\Software\\Classes\\$scheme\\shell\\open\\command" /ve /d "$handler" /f \
    >/dev/null
done
"$wineserver" -w

status=0
xvfb-run -a -s "-screen 0 640x480x24 -noreset" "$wine" "$failures_test" || status=$?
"$wineserver" -k 2>/dev/null || true
xvfb-run -a -s "-screen 0 640x480x24 -noreset" \
  "$wine" "$driver" "$(winpath "$kelvaro")" "$(winpath "$artifacts")" "$(winpath "$url_log")" \
  "$expected_url" || status=$?
"$wineserver" -k 2>/dev/null || true
# A screen too small for the window's designed place.
xvfb-run -a -s "-screen 0 320x240x24 -noreset" \
  "$wine" "$driver" "$(winpath "$kelvaro")" --stays-on-screen || status=$?

# The window laid out at 96, 144 and 192 DPI (100 %, 150 % and 200 %).
for dpi in 96 144 192; do
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  "$wineserver" -k 2>/dev/null || true
  xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$wine" "$driver" "$(winpath "$kelvaro")" --dpi "$dpi" "$(winpath "$artifacts")" || status=$?
done

for bmp in "$artifacts"/*.bmp; do
  [[ -e $bmp ]] && convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
exit $status
