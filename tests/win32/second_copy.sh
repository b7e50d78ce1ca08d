#!/bin/sh
# second_copy.sh <virtual_display.sh> <program>
# One copy a user data folder, whatever the program is called, where it runs
# from, which path leads to the folder, or what is done to the files in it:
# while a copy runs in a real window under a virtual X server, a copy of
# another name in another folder, writing to the same data folder (by its
# path, through a link to it or to the publisher's folder in it, by "/./" or
# ".."), ends at once with code 0, its call taken by the first, and changes
# no file there, the players' files and the logs included. So does each
# after a lock file of an earlier version was made unreadable, given to
# another user, removed, renamed or replaced, and after a folder or a FIFO
# was put at the call's name (the first clears it and logs it); and so does
# a copy in a folder whose name holds a switch. A copy whose data folder
# cannot be claimed says why and ends with code 1. While the running copy
# does not answer (stopped), a second copy shows "The game is already
# running."; SIGTERM, SIGHUP, SIGINT and SIGKILL end it at once, box and all,
# and so does the box's OK.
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
lock="$game/instance.lock"
# The players' files and the logs: a second copy changes none of them (the
# first one's log goes on growing in its place).
files() {
    find "$game" -type f ! -name logfile.txt ! -path "*/instance.*" -exec md5sum {} + | sort
    ls -i "$game/logfile.txt"
    head -n 1 "$game/logfile.txt"
}
cp "$(dirname "$0")/../fixtures/prefs/prefs.dat" "$game/prefs.dat"
echo "the run before" >"$game/logfile.old.txt"
before=$(files)

# second_copy WHAT [PROGRAM]: a copy with its data where XDG_DATA_HOME says
# ends at once with code 0, its call taken, and leaves every file as it was.
second_copy() {
    said=$(SDL_VIDEODRIVER=dummy "${2:-$renamed}" 2>&1)
    code=$?
    if [ $code -ne 0 ] || echo "$said" | grep -q "window shown"; then
        echo "$said"
        echo "FAIL: a copy of another name in another folder ran beside the first: $1 (code $code)"
        exit 1
    fi
    if echo "$said" | grep -q "already running"; then
        echo "FAIL: the first copy did not take the call: $1"
        exit 1
    fi
    [ "$(files)" = "$before" ] || { files; echo "FAIL: a second copy changed the data folder: $1"; exit 1; }
}

ln -s "$work/data" "$work/linked-data"
mkdir "$work/other-data"
ln -s "$work/data/Kobrel" "$work/other-data/Kobrel"
for data in "$work/data" "$work/linked-data" "$work/other-data" "$work/elsewhere/../data/" "$work/./data/"; do
    XDG_DATA_HOME="$data" second_copy "its data in $data"
done

for way in "a lock file read-only" "a lock file no one may open" "a lock file of another user" "the lock file renamed" \
    "the lock file removed" "a folder at the lock's name" "a dangling link at the lock's name" \
    "a folder at the call's name" "a FIFO at the call's name"; do
    case $way in
    "a lock file read-only") echo "an earlier version's" >"$lock" && chmod 0400 "$lock" ;;
    "a lock file no one may open") chmod 0000 "$lock" ;;
    # Only where this user may give it away; the claim must not care.
    "a lock file of another user") chmod 0600 "$lock" && { chown 65534 "$lock" 2>/dev/null || true; } ;;
    "the lock file renamed") mv "$lock" "$lock.moved" && touch "$lock" ;;
    "the lock file removed") rm -f "$lock" ;;
    "a folder at the lock's name") mkdir -p "$lock/kept" ;;
    "a dangling link at the lock's name") rm -rf "$lock" && ln -s "$work/nowhere" "$lock" ;;
    "a folder at the call's name") mkdir -p "$game/instance.call/kept" ;;
    "a FIFO at the call's name") mkfifo "$game/instance.call" ;;
    esac || { echo "FAIL: could not plant $way"; exit 1; }
    XDG_DATA_HOME="$work/data" second_copy "$way"
done
[ -e "$game/instance.call.aside/kept" ] || { ls -la "$game"; echo "FAIL: the folder at the call's name was not kept"; exit 1; }

# The program's own path is no switch: "--multiple" would let it run beside
# the first, "-wnd=" and "--axtest" would embed it, the others would call a
# portal or a program of their own.
for switch in --multiple -wnd=1 --axtest -pq=1 -msn -zylom -aol -host=true -wd=x -url=x --cheat options=a=b; do
    mkdir "$work/$switch"
    cp "$program" "$work/$switch/tarnwick"
    XDG_DATA_HOME="$work/data" second_copy "run from $work/$switch" "$work/$switch/tarnwick"
done

# A data folder that cannot be claimed (a file stands in its place): the
# copy says why and ends before it writes anything.
mkdir -p "$work/unclaimable/Kobrel"
echo "not a folder" >"$work/unclaimable/Kobrel/Tarnwick Trail"
said=$(XDG_DATA_HOME="$work/unclaimable" SDL_VIDEODRIVER=dummy "$renamed" 2>&1)
code=$?
if [ $code -ne 1 ] || ! echo "$said" | grep -q "could not claim its data folder"; then
    echo "$said"
    echo "FAIL: a copy whose data folder cannot be claimed did not say so and end with code 1 (code $code)"
    exit 1
fi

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
for told in "instance.call\" was a folder; it was moved aside" "instance.call\" was not a regular file; it was removed"; do
    grep -qs "$told" "$game/logfile.txt" || { cat "$game/logfile.txt"; echo "FAIL: the log does not say $told"; exit 1; }
done
echo "a copy of another name ended, by any path to the data folder, whatever was done to the lock's and the" \
    "call's names and whatever switch its folder's name held, and changed no file; one without the claim said" \
    "why; the box ended on SIGTERM, SIGHUP, SIGINT, SIGKILL and OK"
