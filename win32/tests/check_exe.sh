#!/usr/bin/env bash
# kelvaro.exe must run on a bare Windows, so it may import only DLLs that ship
# with the system, and it must stay small: one file a user downloads.
# Usage: check_exe.sh OBJDUMP KELVARO_EXE MAX_BYTES
set -euo pipefail
objdump=$1 exe=$2 max_bytes=$3
failed=0

allowed='^(KERNEL32|USER32|GDI32|SHELL32|COMCTL32|msvcrt)\.dll$'
imports=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
if echo "$imports" | grep -Eiv "$allowed"; then
  echo "FAIL: imports beyond the system's"
  failed=$((failed + 1))
fi

size=$(stat -c %s "$exe")
echo "size: $size bytes (budget $max_bytes)"
if ((size > max_bytes)); then
  echo "FAIL: over the budget"
  failed=$((failed + 1))
fi

echo "$((2 - failed)) passed, $failed failed"
((failed == 0))
