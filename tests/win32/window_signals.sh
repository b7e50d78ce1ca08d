#!/bin/sh
# window_signals.sh <virtual_display.sh> <program>
# The desktop logging out (SIGHUP) ends the game as SIGTERM does: the copy in
# a real window under a virtual X server takes the close road (without a
# save-and-quit script, the game quits) and ends with code 0.
if [ "$1" != "--on-display" ]; then
    exec "$1" 1280x1024 "$0" --on-display "$2"
fi
program=$2
. "$(dirname "$0")/await_window.sh"
copy_program "$program"
export SDL_AUDIODRIVER=dummy

# Each copy logs to a file of its own: the second, still starting, must not
# be taken as shown on the first's log line.
for signal in TERM HUP; do
    data="$work/$signal"
    log="$work/$signal.log"
    XDG_DATA_HOME="$data" TARNWICK_AUTOCLOSE_MS=60000 SDL_VIDEODRIVER=x11 "$work/tarnwick" >"$log" 2>&1 &
    game=$!
    await_window "$log" $game
    kill -$signal $game
    wait $game
    code=$?
    if [ $code -ne 0 ]; then
        cat "$log"
        echo "FAIL: SIG$signal ended the game with code $code"
        exit 1
    fi
    grep -qs "saveAndQuit.lua did not run: the game quits" "$data/Kobrel/Tarnwick Trail/logfile.txt" ||
        { echo "FAIL: SIG$signal did not take the close road"; exit 1; }
done
echo "SIGTERM and SIGHUP each closed the game with code 0"
