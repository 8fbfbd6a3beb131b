#!/usr/bin/env bash
# kelvaro.exe must run on a bare Windows: it may import only DLLs that ship
# with the system.
# Usage: check_imports.sh OBJDUMP KELVARO_EXE
set -euo pipefail
allowed='^(KERNEL32|USER32|GDI32|SHELL32|msvcrt)\.dll$'
imports=$("$1" -p "$2" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
if echo "$imports" | grep -Eiv "$allowed"; then
  echo "1 failed: imports beyond the system's"
  exit 1
fi
echo "1 passed, 0 failed"
