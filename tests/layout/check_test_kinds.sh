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

check_tree() { # build folder
  cd "$1" || return 2
  local listed
  listed=$("$ctest" -N -LE "$kinds") || { echo "$ctest -N failed in $1:"; echo "$listed"; return 2; }
  report "tests without a kind (give their suite a KIND, or a test of add_test its tw_test_kind)" \
    "$(sed -nE 's/^ *Test +#[0-9]+: (.*)$/\1/p' <<< "$listed")"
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
  [ $failures -eq 0 ] && echo "self-test: the tests with a kind pass and all 4 planted tests without one fail"
  [ $failures -eq 0 ]
}

ctest=${2:-ctest}
if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:?usage: check_test_kinds.sh BUILD [CTEST] | --self-test [CTEST]}"
fi
