#!/usr/bin/env bash
# Each executable imports only DLLs that every Windows has: the C and C++ runtimes and
# winpthreads are linked in, so copying the .exe alone is enough to run it. Screen readers reach
# the programs through MSAA, which takes oleacc (the standard objects, the answer to WM_GETOBJECT)
# and COM's ole32 and oleaut32; all three ship with every Windows since 98.
#   check_imports.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump=$1
shift
system='^(KERNEL32|USER32|GDI32|msvcrt|ADVAPI32|ole32|OLEACC|OLEAUT32)\.dll$'
status=0
for exe in "$@"; do
  imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  if [ -z "$imports" ]; then
    echo "$exe: objdump listed no imports at all" >&2
    status=1
  fi
  while read -r dll; do
    [ -z "$dll" ] && continue
    if ! [[ $dll =~ $system ]]; then
      echo "$exe imports $dll, which is not the system's (all: $(echo $imports))" >&2
      status=1
    fi
  done <<<"$imports"
done
exit $status
