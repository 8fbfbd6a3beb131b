#!/usr/bin/env bash
# Builds the Windows packages from a build tree and tries them as a user
# would, under Wine in a fresh prefix: the zip holds the exe, the licence
# and the README; the installer installs silently for the current user, with
# a Start-menu shortcut, an uninstall entry and its folder on the user's
# PATH; the installed exe calculates and kelvaro-count counts; the
# uninstaller leaves nothing behind. A screenshot of the installer's
# first page is kept.
# Usage: installer_test.sh BUILD_DIR DRIVER_EXE ARTIFACT_DIR
set -euo pipefail
build=$(realpath "$1") driver=$(realpath "$2") artifacts=$(realpath -m "$3")
scripts=$(dirname "$(realpath "$0")")/../../scripts
mkdir -p "$artifacts"
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok  : $what"; else echo "FAIL: $what"; failed=$((failed + 1)); fi
}

work=$(mktemp -d /tmp/kelvaro-packages.XXXXXX)
export WINEPREFIX=$work/prefix LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$scripts/wine-env"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cpack -G "ZIP;NSIS" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
zip=$work/Kelvaro-1.0.0-win64.zip setup=$work/Kelvaro-1.0.0-win64-setup.exe
echo "zip: $(stat -c %s "$zip") bytes; setup: $(stat -c %s "$setup") bytes"
contents=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")
top=Kelvaro-1.0.0-win64
check "the zip holds both programs, the licence and the README, in a folder of its own: $contents" \
  test "$contents" = "$top/LICENSE.txt $top/README.txt $top/kelvaro-count.exe $top/kelvaro.exe"
check "the texts a Windows user opens end each line with CRLF" python3 -c '
import sys, zipfile
texts = [zipfile.ZipFile(sys.argv[1]).read("Kelvaro-1.0.0-win64/" + name) for name in ("LICENSE.txt", "README.txt")]
sys.exit(not all(t.count(b"\n") > 1 and t.count(b"\n") == t.count(b"\r\n") for t in texts))' "$zip"

"$scripts/prepare-wine-prefix"
user_dir=$(ls -d "$WINEPREFIX"/drive_c/users/*/ | grep -v Public | sed -n 1p)
installed=$user_dir/AppData/Local/Programs/Kelvaro
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kelvaro 日期间隔.lnk"
# The uninstall entry, as Wine keeps it in the user's registry file (reg.exe
# would print the Chinese through the console's code page): "Kelvaro 日期间隔".
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kelvaro]'
display_name='"DisplayName"="Kelvaro \x65e5\x671f\x95f4\x9694"'

# The installer's first page, for a look.
xvfb-run -a -s "-screen 0 800x600x24" sh -c \
  "\"$wine\" \"$setup\" & sleep 8; import -window root \"$artifacts/installer.png\"; \"$wineserver\" -k" \
  >/dev/null 2>&1 || true

# A PATH of the user's own, which must come through install and uninstall.
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null
"$wine" "$setup" /S
"$wineserver" -w
check "installed for the user, without administrator rights" test -f "$installed/kelvaro.exe"
check "a Start-menu shortcut" test -f "$shortcut"
check "an uninstall entry named in Chinese" \
  sh -c "grep -qF '$uninstall_key' '$WINEPREFIX/user.reg' && grep -qF '$display_name' '$WINEPREFIX/user.reg'"
check "the entry gives the installed size" \
  sh -c "grep -A20 -F '$uninstall_key' '$WINEPREFIX/user.reg' | grep -Eq '^\"EstimatedSize\"=dword:0*[1-9a-f]'"

xvfb-run -a -s "-screen 0 640x480x24 -noreset" \
  "$wine" "$driver" "$(winpath "$installed/kelvaro.exe")" --calculates || failed=$((failed + 1))
"$wineserver" -k 2>/dev/null || true
# The user's PATH, as Wine keeps it: the installed folder, once.
user_path() { grep -A30 -F '[Environment]' "$WINEPREFIX/user.reg" | grep -m1 '^"Path"=' || true; }
check "the installer puts its folder on the user's PATH: $(user_path)" \
  sh -c "echo '$(user_path)' | grep -qiF 'Kelvaro'"
check "the installed kelvaro-count counts" \
  test "$("$wine" "$installed/kelvaro-count.exe" 20091224 2010-01-01 | tr -d '\r')" = 8

"$wine" "$installed/Uninstall.exe" /S
"$wineserver" -w
check "the uninstaller removes the program" test ! -e "$installed"
check "and the shortcut" test ! -e "$shortcut"
check "and the uninstall entry" sh -c "! grep -qF '$uninstall_key' '$WINEPREFIX/user.reg'"
check "and takes its folder off the user's PATH, keeping the user's own: $(user_path)" \
  test "$(user_path)" = '"Path"=str(2):"C:\\Tools"'

echo "$((13 - failed)) passed, $failed failed"
((failed == 0))
