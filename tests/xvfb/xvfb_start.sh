# Sourced by the tests of the real program under a virtual X server, with
# their arguments <virtual_display.sh> <assets_tests> <program> <screen_match> <assets>
# <out folder>: names them, makes a work folder that goes at the exit and
# the out folder, and ends the test as skipped (77) when the virtual X
# server cannot start.
on_display=$1
assets_tests=$2
program=$3
screen_match=$4
assets=$5
out=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

if ! "$on_display" 1024x768 true >"$work/xvfb.log" 2>&1; then
    cat "$work/xvfb.log"
    echo "SKIPPED: Xvfb cannot start here"
    exit 77
fi

# run_headless TEST FILE...: runs the headless test of assets_tests, which
# must leave each file named (not empty) in its folder for the real program,
# "$headless".
run_headless() {
    (cd "$work" && "$assets_tests" --gtest_filter="$1" >"$work/headless.log" 2>&1) ||
        { cat "$work/headless.log"; echo "FAIL: the headless run $1 failed"; exit 1; }
    headless="$work/playthrough/$1/xvfb"
    shift
    for file; do
        [ -s "$headless/$file" ] || { echo "FAIL: the headless run left no $file for this test"; exit 1; }
    done
}
