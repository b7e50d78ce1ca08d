#!/usr/bin/env bash
# The C++ sources of core/, game/, host/ and win32/ are as `.clang-format`
# at the tree's root makes them: each file that differs is named, with the
# command that mends it. And no line of a README runs past 500 characters,
# where a reader loses the thread (a table cell that long says too much:
# its details go below the table); each such line is named.
#
# check_format.sh [ROOT]        checks the tree at ROOT (default: this checkout)
# check_format.sh --self-test   shows a file that differs failing by its name
set -uo pipefail

check_tree() { # root
  cd "$1" || return 2
  command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps installs it)"; return 2; }
  # One run over every file; each complaint begins with the file's name.
  local differing long_lines
  long_lines=$(find . -name README.md -not -path './build*' -not -path './.git/*' -print0 2>/dev/null |
    xargs -0 -r awk 'length($0) > 500 { sub(/^\.\//, "", FILENAME); print FILENAME ":" FNR ": " length($0) " characters" }')
  differing=$(find core game host win32 -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0 2>/dev/null |
    xargs -0 -r clang-format --style=file --dry-run 2>&1 | grep -oE '^[^:[:space:]]+:[0-9]+:[0-9]+: (warning|error)' |
    cut -d: -f1 | sort -u)
  [ -z "$differing" ] && [ -z "$long_lines" ] && return 0
  if [ -n "$differing" ]; then
    echo "files that differ from .clang-format (clang-format -i FILE mends each):"
    sed 's/^/  /' <<< "$differing"
  fi
  if [ -n "$long_lines" ]; then
    echo "README lines over 500 characters (wrap them, one sentence or list item a line):"
    sed 's/^/  /' <<< "$long_lines"
  fi
  return 1
}

# A tiny tree: a formatted file passes; a badly formatted one fails by name,
# and so does a README with a line too long.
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
  rm "$tree/game/shell/Sub.cpp"
  printf '# shell\n%s\n' "$(printf 'word %.0s' {1..100})" > "$tree/game/shell/README.md"
  check_tree "$tree" >/dev/null || { echo "self-test: a README line of 500 characters fails"; return 1; }
  printf '# shell\n%sx\n' "$(printf 'word %.0s' {1..100})" > "$tree/game/shell/README.md"
  if output=$(check_tree "$tree") || [[ "$output" != *"game/shell/README.md:2: 501 characters"* ]]; then
    echo "self-test: the README line of 501 characters is not named:"; echo "$output"; return 1
  fi
  echo "self-test: the clean tree passes, and the badly formatted file and the README line too long fail by their names"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
fi
