#!/bin/sh
# window_smoke.sh <virtual_display.sh> <program>
# A copy of the program (so no other test shares its single-instance lock)
# opens a real window under a virtual X server; a second start meanwhile ends
# at once with code 0; the first is asked to close its window and must end by
# itself with code 0, by the close road: without a save-and-quit script, the
# game quits. A new player's game starts full screen: its log names the
# screen's size as the window's.
on_display=$1
program=$2
. "$(dirname "$0")/await_window.sh"
copy_program "$program"
export XDG_DATA_HOME="$work/data"

TARNWICK_AUTOCLOSE_MS=2500 SDL_VIDEODRIVER=x11 "$on_display" 1280x1024 "$work/tarnwick" \
    >"$work/first.log" 2>&1 &
first=$!

await_window "$work/first.log" $first

second=$(SDL_VIDEODRIVER=dummy "$work/tarnwick" 2>&1)
code=$?
if [ "$code" -ne 0 ] || echo "$second" | grep -q "window shown"; then
    echo "$second"
    echo "FAIL: a second copy did not end at once with code 0 (code $code)"
    exit 1
fi

wait $first
code=$?
cat "$work/first.log"
if [ "$code" -ne 0 ]; then
    echo "FAIL: the program ended with code $code"
    exit 1
fi
grep -q "window shown.*video driver x11" "$work/first.log" || { echo "FAIL: the window was not a real one"; exit 1; }
grep -q "window shown, 1280x1024," "$work/first.log" || { echo "FAIL: the log does not give the full screen's size"; exit 1; }
grep -qs "saveAndQuit.lua did not run: the game quits" "$work/data/Kobrel/Tarnwick Trail/logfile.txt" ||
    { echo "FAIL: the program did not take the close road"; exit 1; }
