#!/usr/bin/env bash
# Every test registered with CTest carries its kind as its label: unit,
# content, whole_game or real_window (TW_TEST_KINDS in
# cmake/TwTargets.cmake). `make quick` runs the unit and content tests by
# their labels, so a test without a kind would be left out of it unseen.
#
# check_test_kinds.sh BUILD [CTEST]        checks the tests registered in the build folder
# check_test_kinds.sh --self-test [CTEST]  shows a test without a kind failing by its name
set -uo pipefail
. "$(dirname "$0")/planted_tree.sh"

kinds='^(unit|content|whole_game|real_window)$'

# The names of the tests ctest lists with the options given.
test_names() { # ctest option...
  local listed
  listed=$("$ctest" -N "$@") || { echo "$ctest -N $* failed:" >&2; echo "$listed" >&2; return 2; }
  sed -nE 's/^ *Test +#[0-9]+: (.*)$/\1/p' <<< "$listed"
}

# Each GoogleTest suite a program names of another kind than its own
# (tests/tests_named_by_kind.txt, "PROGRAM KIND SUITE" a line) is among the
# tests of that kind: one renamed in the code would else take its program's
# kind unseen.
unfound_named_suites() { # build folder
  local named="$1/tests/tests_named_by_kind.txt" content whole_game program kind suite found
  [ -f "$named" ] || return 0
  content=$(test_names -L '^content$') && whole_game=$(test_names -L '^whole_game$') || return 2
  while read -r program kind suite; do
    [ -n "$suite" ] || continue
    if [ "$kind" = content ]; then found=$content; else found=$whole_game; fi
    awk -v prefix="$suite." 'index($0, prefix) == 1 { hit = 1 } END { exit !hit }' <<< "$found" ||
      echo "$program $kind $suite"
  done < "$named"
}

check_tree() { # build folder
  cd "$1" || return 2
  local unlabelled unfound status=0
  unlabelled=$(test_names -LE "$kinds") || return 2
  report "tests without a kind (give their suite a KIND, or a test of add_test its tw_test_kind)" "$unlabelled" || status=1
  unfound=$(unfound_named_suites "$1") || return 2
  report "suites named of a kind that no test of that kind belongs to (renamed? the program's CMakeLists.txt names them)" \
    "$unfound" || status=1
  return $status
}

# A tiny registry whose tests all have a kind passes; one test added at a
# time, without a label or with labels that are no kind, fails by its name.
self_test() {
  new_tree || return 2
  local clean='add_test(a_unit_test true)
set_tests_properties(a_unit_test PROPERTIES LABELS unit)
add_test(a_window_test true)
set_tests_properties(a_window_test PROPERTIES LABELS "real_window;slow")'
  plant CTestTestfile.cmake "$clean"
  if ! (check_tree "$tree" >/dev/null); then
    echo "self-test: tests that all have a kind fail:"
    (check_tree "$tree")
    return 1
  fi
  local failures=0 labels output
  for labels in "" "slow" "unit_test" "whole game"; do
    plant CTestTestfile.cmake "$clean
add_test(planted true)"
    [ -n "$labels" ] && printf 'set_tests_properties(planted PROPERTIES LABELS "%s")\n' "$labels" >> "$tree/CTestTestfile.cmake"
    if output=$(check_tree "$tree") || [[ "$output" != *"without a kind"*planted* ]]; then
      echo "self-test: a test labelled \"$labels\" is not reported: $output"
      failures=$((failures + 1))
    fi
  done
  # A suite named whole_game whose tests are gone, or labelled otherwise.
  plant tests/tests_named_by_kind.txt "some_tests whole_game Plays/Walk"
  plant CTestTestfile.cmake "$clean
add_test(Plays/Walk.Far true)
set_tests_properties(Plays/Walk.Far PROPERTIES LABELS whole_game)"
  if ! output=$(check_tree "$tree"); then
    echo "self-test: a suite named whole_game with a whole_game test fails: $output"
    failures=$((failures + 1))
  fi
  local planted
  for planted in "add_test(Plays/Walk.Far true)" "add_test(Plays/Walker.Far true)
set_tests_properties(Plays/Walker.Far PROPERTIES LABELS whole_game)" "add_test(Plays/Walk.Far true)
set_tests_properties(Plays/Walk.Far PROPERTIES LABELS content)"; do
    plant CTestTestfile.cmake "$clean
$planted"
    if output=$(check_tree "$tree") || [[ "$output" != *"no test of that kind"*"some_tests whole_game Plays/Walk"* ]]; then
      echo "self-test: a named suite without a whole_game test is not reported ($planted): $output"
      failures=$((failures + 1))
    fi
  done
  [ $failures -eq 0 ] && echo "self-test: the tests with a kind pass, all 4 planted tests without one fail, and so do the 3 named suites without a test of their kind"
  [ $failures -eq 0 ]
}

ctest=${2:-ctest}
if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:?usage: check_test_kinds.sh BUILD [CTEST] | --self-test [CTEST]}"
fi
