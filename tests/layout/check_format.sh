#!/usr/bin/env bash
# The C++ sources of core/, game/, host/ and win32/ are as `.clang-format`
# at the tree's root makes them: each file that differs is named, with the
# command that mends it.
#
# check_format.sh [ROOT]        checks the tree at ROOT (default: this checkout)
# check_format.sh --self-test   shows a file that differs failing by its name
set -uo pipefail

check_tree() { # root
  cd "$1" || return 2
  command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps installs it)"; return 2; }
  # One run over every file; each complaint begins with the file's name.
  local differing
  differing=$(find core game host win32 -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0 2>/dev/null |
    xargs -0 -r clang-format --style=file --dry-run 2>&1 | grep -oE '^[^:[:space:]]+:[0-9]+:[0-9]+: (warning|error)' |
    cut -d: -f1 | sort -u)
  [ -z "$differing" ] && return 0
  echo "files that differ from .clang-format (clang-format -i FILE mends each):"
  sed 's/^/  /' <<< "$differing"
  return 1
}

# A tiny tree: a formatted file passes; a badly formatted one fails by name.
self_test() {
  local tree output
  tree=$(mktemp -d) || return 2
  trap "rm -rf '$tree'" EXIT
  cp "$(dirname "$0")/../../.clang-format" "$tree/"
  mkdir -p "$tree/core/base" "$tree/game/shell"
  printf 'int Add(int a, int b) { return a + b; }\n' > "$tree/core/base/Add.cpp"
  if ! output=$(check_tree "$tree"); then
    echo "self-test: the clean tree fails:"; echo "$output"; return 1
  fi
  printf 'int  Sub( int a,int b ){return a-b;}\n' > "$tree/game/shell/Sub.cpp"
  if output=$(check_tree "$tree") || [[ "$output" != *"game/shell/Sub.cpp"* ]] || [[ "$output" == *"Add.cpp"* ]]; then
    echo "self-test: the badly formatted file is not named alone:"; echo "$output"; return 1
  fi
  echo "self-test: the clean tree passes and the badly formatted file fails by its name"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
fi
