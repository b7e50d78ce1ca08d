#!/usr/bin/env bash
# The include rule of the folders: core/ reaches host/ only through its
# interfaces (never a Linux backend or a fake) and never includes win32/ or
# game/; lua/ includes nothing outside itself but the C rand.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
status=0

offend() { # pattern folder why
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "$1" "$2")
  if [ -n "$hits" ]; then
    echo "$3:"
    echo "$hits"
    status=1
  fi
}

offend '#include "host/([^"]*/)?[^"/]*(Linux|Sdl|Xdg|Builtin|Fake|Soft|Null)[^"/]*"' core \
  'core/ includes a host backend or fake'
offend '#include "(win32|game|tests|tools)/' core 'core/ includes a layer above it'
hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' '#include "' lua |
       grep -vE '#include "(lua/[^"]*|host/system/CRand\.h)"')
if [ -n "$hits" ]; then
  echo 'lua/ includes a file outside itself other than the C rand:'
  echo "$hits"
  status=1
fi
exit $status
