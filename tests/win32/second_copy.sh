#!/bin/sh
# second_copy.sh <virtual_display.sh> <program>
# One copy a user data folder, whatever the program is called, where it runs
# from, or which link leads to the folder: while a copy runs in a real window
# under a virtual X server, a copy of another name in another folder, writing
# to the same data folder (by its path, through a link to it or through a
# link to the publisher's folder in it), ends at once with code 0. The claim's
# lock file lies in the game's own folder while the first runs, and is gone
# when it has ended. While the running copy does not answer (stopped), a
# second copy shows "The game is already running."; SIGTERM, SIGHUP, SIGINT
# and SIGKILL end it at once, box and all, and so does the box's OK.
if [ "$1" != "--on-display" ]; then
    exec "$1" 1280x1024 "$0" --on-display "$2"
fi
program=$2
. "$(dirname "$0")/await_window.sh"
work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill -CONT $first && kill $first && wait $first; rm -rf "$work"' EXIT
mkdir "$work/installed" "$work/elsewhere"
cp "$program" "$work/installed/tarnwick"
renamed="$work/elsewhere/tarnwick-copy"
cp "$program" "$renamed"
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy

TARNWICK_AUTOCLOSE_MS=60000 SDL_VIDEODRIVER=x11 "$work/installed/tarnwick" >"$work/first.log" 2>&1 &
first=$!
await_window "$work/first.log" $first

game="$work/data/Kobrel/Tarnwick Trail"
[ -e "$game/instance.lock" ] || { ls -la "$game"; echo "FAIL: no lock file in the game's folder"; exit 1; }
ln -s "$work/data" "$work/linked-data"
mkdir "$work/other-data"
ln -s "$work/data/Kobrel" "$work/other-data/Kobrel"
for data in "$work/data" "$work/linked-data" "$work/other-data" "$work/elsewhere/../data/"; do
    said=$(XDG_DATA_HOME="$data" SDL_VIDEODRIVER=dummy "$renamed" 2>&1)
    code=$?
    if [ $code -ne 0 ] || echo "$said" | grep -q "window shown"; then
        echo "$said"
        echo "FAIL: a copy of another name in another folder ran beside the first, with its data in $data (code $code)"
        exit 1
    fi
done

# Gone (or a zombie no one reaps) once the process has ended.
alive() {
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

# The box on the screen, or its process ($boxes) still running.
box_left() {
    [ -n "$(box_id)" ] && return 0
    for box in $boxes; do
        alive "$box" && return 0
    done
    return 1
}

# The box has no class and this xdotool's search by name misses it: each
# window's name is read.
box_id() {
    for window in $(xdotool search --classname '.*' 2>/dev/null); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = Tessarine ] && { echo "$window"; return; }
    done
}

kill -STOP $first
for end in TERM HUP INT KILL OK; do
    # Started in the background, SIGINT would be ignored from the start.
    SDL_VIDEODRIVER=x11 env --default-signal=INT "$renamed" >"$work/second.log" 2>&1 &
    second=$!
    tries=0
    until [ -n "$(box_id)" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 $second 2>/dev/null; then
            cat "$work/second.log"
            echo "FAIL: no box said the game is already running (before $end)"
            exit 1
        fi
        sleep 0.1
    done
    # The box waits in a child process of the copy.
    boxes=$(cat /proc/$second/task/*/children 2>/dev/null)
    if [ $end = OK ]; then
        xdotool key --window "$(box_id)" Return
    else
        kill -$end $second
    fi
    tries=0
    while kill -0 $second 2>/dev/null; do
        tries=$((tries + 1))
        if [ $tries -gt 50 ]; then
            kill -KILL $second
            echo "FAIL: the copy that showed the box did not end on $end"
            exit 1
        fi
        sleep 0.1
    done
    wait $second
    tries=0
    while box_left; do
        tries=$((tries + 1))
        if [ $tries -gt 50 ]; then
            for box in $boxes; do alive "$box" && kill -KILL "$box"; done
            echo "FAIL: the box stayed after $end ended its copy"
            exit 1
        fi
        sleep 0.1
    done
done
kill -CONT $first
kill $first
wait $first
code=$?
first=
[ $code -eq 0 ] || { cat "$work/first.log"; echo "FAIL: the first copy ended with code $code"; exit 1; }
left=$(find "$work/data" -name '*.lock')
[ -z "$left" ] || { echo "$left"; echo "FAIL: a lock file stayed after the first copy ended"; exit 1; }
echo "a copy of another name ended, by any path to the data folder; its box ended on SIGTERM, SIGHUP, SIGINT," \
    "SIGKILL and OK; the lock file went with the first copy"
