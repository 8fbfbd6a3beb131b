#!/usr/bin/env bash
# Runs the Windows build's scenarios under Wine on a virtual X server, in a
# fresh Wine prefix of its own that is removed afterwards.
# Usage: wine_test.sh KELVARO_EXE DRIVER_EXE URL_LOGGER_EXE ARTIFACT_DIR EXPECTED_URL
set -euo pipefail

kelvaro=$(realpath "$1") driver=$(realpath "$2") logger=$(realpath "$3")
artifacts=$(realpath -m "$4") expected_url=$5
mkdir -p "$artifacts"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/kelvaro-wine.XXXXXX)
export WINEARCH=win64 WINEDEBUG=-all
# No Mono, no Gecko, no desktop menu entries: none of them is needed here.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# One fixed locale for every Wine process, so the short date is known.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
url_log="$WINEPREFIX/urls.log"

cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

winpath() { echo "Z:${1//\//\\}"; }

"$wine" wineboot -i >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
for face in "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif"; do
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v "$face" /d "WenQuanYi Micro Hei" /f >/dev/null
done
handler="\"$(winpath "$logger")\" \"$(winpath "$url_log")\" \"%1\""
for scheme in http https; do
  "$wine" reg add "HKLM\\Software\\Classes\\$scheme\\shell\\open\\command" /ve /d "$handler" /f \
    >/dev/null
done
"$wineserver" -w

status=0
xvfb-run -a -s "-screen 0 640x480x24 -noreset" \
  "$wine" "$driver" "$(winpath "$kelvaro")" "$(winpath "$artifacts")" "$(winpath "$url_log")" \
  "$expected_url" || status=$?

for bmp in "$artifacts"/*.bmp; do
  [[ -e $bmp ]] && convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
exit $status
