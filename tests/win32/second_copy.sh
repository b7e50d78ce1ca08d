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
# a copy in a folder whose name holds a switch, or given an option whose
# value holds one. A copy a host embeds through "-wnd=" runs beside the
# first, but says in a box that the folder is held and writes nothing there.
# A second copy ends as well after the data folder, or the folder above it,
# was moved away and a copy of it, or a link to a copy, put in its place
# while the first runs: the first moves its claim to the folder at its path.
# Where another copy (flock stands in for it) took the folder put in its
# place before the first looked, the first says so in a box, its log goes on
# in the folder it holds, and it writes nothing more into the other's folder
# to its end. A copy whose data folder cannot be claimed says why, in a box
# that keeps inside the screen however long the folder's path, and ends with
# code 1. While the running copy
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
bare_data "$work/installed"
renamed="$work/elsewhere/tarnwick-copy"
cp "$program" "$renamed"
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy

# The players' file is there before the first copy starts: put in while it
# runs, it could be written over by the first copy's own first save.
game="$work/data/Kobrel/Tarnwick Trail"
mkdir -p "$game"
cp "$(dirname "$0")/../fixtures/prefs/prefs.dat" "$game/prefs.dat"
TARNWICK_AUTOCLOSE_MS=150000 SDL_VIDEODRIVER=x11 "$work/installed/tarnwick" >"$work/first.log" 2>&1 &
first=$!
await_window "$work/first.log" $first

lock="$game/instance.lock"
# The players' files and the logs: a second copy changes none of them (the
# first one's log goes on growing in its place).
files() {
    find "$game/" -type f ! -name logfile.txt ! -path "*/instance.*" -exec md5sum {} + | sort
    ls -i "$game/logfile.txt"
    head -n 1 "$game/logfile.txt"
}
echo "the run before" >"$game/logfile.old.txt"
# The first copy's own start may still be writing the players' file (it
# reads what it found there and keeps aside what it cannot read): what a
# second copy must leave as it was is taken once nothing changes for a
# second.
settled() {
    previous=
    for _ in $(seq 40); do
        now=$(files)
        [ "$now" = "$previous" ] && break
        previous=$now
        sleep 1
    done
    echo "$now"
}
before=$(settled)

# The box has no class and this xdotool's search by name misses it: each
# window's name is read.
box_id() {
    for window in $(xdotool search --classname '.*' 2>/dev/null); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = Tessarine ] && { echo "$window"; return; }
    done
}

box_shown() { [ -n "$(box_id)" ]; }

# await_box WHAT PID LOG: a box on the screen, shown by the process.
await_box() {
    await "no box said $1" "$3" "$2" box_shown
}

# second_copy WHAT [PROGRAM [ARGUMENT...]]: a copy with its data where
# XDG_DATA_HOME says ends at once with code 0, its call taken, and leaves
# every file as it was.
second_copy() {
    what=$1
    copy=${2:-$renamed}
    shift
    [ $# -gt 0 ] && shift
    said=$(SDL_VIDEODRIVER=dummy "$copy" "$@" 2>&1)
    code=$?
    if [ $code -ne 0 ] || echo "$said" | grep -q "window shown"; then
        echo "$said"
        echo "FAIL: a copy of another name in another folder ran beside the first: $what (code $code)"
        exit 1
    fi
    if echo "$said" | grep -q "already running"; then
        echo "FAIL: the first copy did not take the call: $what"
        exit 1
    fi
    [ "$(files)" = "$before" ] || { files; echo "FAIL: a second copy changed the data folder: $what"; exit 1; }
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

# An option word inside another option's value is no option: a value that
# holds "--multiple", glued to it or behind a blank in the same argument
# (every option in every other's is the unit tests' table).
for given in "-wd=$work/x--multiple" "-host=$work/x --multiple" "-url=$work/x--multiple" \
    "--cheat=$work/x --multiple" "options=a=$work/x--multiple"; do
    XDG_DATA_HOME="$work/data" second_copy "given $given" "$renamed" "$given"
done

# A copy a host embeds ("-wnd=" naming the host's link, a connected socket
# at fd 3) may run beside the first, but it finds the folder held: it says so
# in a box, runs on, and writes nothing there (it once turned the first
# copy's log aside as the run before's and began its own in its place).
python3 -c 'import os, socket, sys
ours, hosts = socket.socketpair()
os.dup2(ours.fileno(), 3)
os.set_inheritable(hosts.fileno(), True)
os.execv(sys.argv[1], sys.argv[1:])' "$work/installed/tarnwick" -wnd=3 -pq=1 >"$work/hosted.log" 2>&1 &
hosted=$!
await_box "the folder is held (a copy a host embeds)" $hosted "$work/hosted.log"
xdotool key --window "$(box_id)" Return
await "the copy a host embeds did not run on after its box" "$work/hosted.log" $hosted \
    grep -qs "window shown" "$work/hosted.log"
kill $hosted
wait $hosted
[ "$(files)" = "$before" ] || { files; echo "FAIL: a copy a host embeds changed the data folder"; exit 1; }

# The data folder, or the folder above it, moved away while the first copy
# runs, and a copy of it, or a link to a copy, put in its place: the first
# moves its claim there at its next look (its display's timer comes every
# 250 ms), and a second copy ends as before.
kobrel="$work/data/Kobrel"
for way in "the folder, a copy in its place" "the folder, a link to a copy in its place" \
    "the folder above, a copy in its place" "the folder above, a link to a copy in its place"; do
    case $way in
    "the folder, a copy in its place") mv "$game" "$game.moved1" && cp -a "$game.moved1" "$game" ;;
    "the folder, a link to a copy in its place")
        mv "$game" "$game.moved2" && cp -a "$game.moved2" "$game.copy" && ln -s "Tarnwick Trail.copy" "$game" ;;
    "the folder above, a copy in its place") mv "$kobrel" "$kobrel.moved3" && cp -a "$kobrel.moved3" "$kobrel" ;;
    "the folder above, a link to a copy in its place")
        mv "$kobrel" "$kobrel.moved4" && cp -a "$kobrel.moved4" "$kobrel.copy" && ln -s Kobrel.copy "$kobrel" ;;
    esac || { echo "FAIL: could not move $way"; exit 1; }
    sleep 1
    before=$(files)
    XDG_DATA_HOME="$work/data" second_copy "$way moved away"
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

# Its box keeps inside the 1280 x 1024 screen however long the path.
long="$work/unclaimable-long"
for part in 1 2 3 4 5 6 7 8 9 10 11 12; do
    long="$long/a-folder-with-a-long-name-of-its-own-$part"
done
mkdir -p "$long/Kobrel"
echo "not a folder" >"$long/Kobrel/Tarnwick Trail"
XDG_DATA_HOME="$long" SDL_VIDEODRIVER=x11 "$renamed" >"$work/long.log" 2>&1 &
unclaimed=$!
await_box "could not claim its folder" $unclaimed "$work/long.log"
eval "$(xdotool getwindowgeometry --shell "$(box_id)")"
if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 1280 ] || [ $((Y + HEIGHT)) -gt 1024 ]; then
    echo "FAIL: the box of a copy that cannot claim its folder leaves the screen: ${WIDTH}x$HEIGHT at $X,$Y"
    exit 1
fi
xdotool key --window "$(box_id)" Return
wait $unclaimed
code=$?
[ $code -eq 1 ] || { cat "$work/long.log"; echo "FAIL: the copy ended with code $code after its box"; exit 1; }

# While the first copy is stopped, its folder is moved away and a copy put in
# its place, which another copy takes (this shell stands in for it, holding
# the folder's lock). The first, going on, says so in a box and in its log,
# which goes on in the folder it holds, and writes nothing more into the
# other's folder, to its end: every player the other made stays whole.
kill -STOP $first
held=$(readlink -f "$game")
mv "$held" "$held.moved" && cp -a "$held.moved" "$held" || { echo "FAIL: could not move the folder"; exit 1; }
exec 9<"$game/"
flock -n 9 || { echo "FAIL: could not hold the folder put in the first one's place"; exit 1; }
taken=$(cd "$game/" && find . -type f -exec md5sum {} + | sort)
kill -CONT $first
await_box "the folder is another copy's" $first "$work/first.log"
xdotool key --window "$(box_id)" Return
tries=0
while [ -n "$(box_id)" ]; do
    tries=$((tries + 1))
    [ $tries -gt 50 ] && { echo "FAIL: the box of the first copy stayed after its OK"; exit 1; }
    sleep 0.1
done
grep -q "this copy saves nothing more" "$held.moved/logfile.txt" ||
    { cat "$held.moved/logfile.txt"; echo "FAIL: the first copy's log does not say it saves nothing more"; exit 1; }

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


kill -STOP $first
for end in TERM HUP INT KILL OK; do
    # Started in the background, SIGINT would be ignored from the start.
    SDL_VIDEODRIVER=x11 env --default-signal=INT "$renamed" >"$work/second.log" 2>&1 &
    second=$!
    await_box "the game is already running (before $end)" $second "$work/second.log"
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
[ "$(cd "$game/" && find . -type f -exec md5sum {} + | sort)" = "$taken" ] ||
    { echo "FAIL: the first copy wrote into the folder another copy took"; exit 1; }
exec 9<&-
echo "a copy of another name ended, by any path to the data folder, whatever was done to the lock's and the" \
    "call's names, whatever switch its folder's name or an option's value held, and after the folder or the one" \
    "above was replaced, and changed no file; the first wrote nothing into a folder another copy took; one" \
    "without the claim said why in a box inside the screen; the box ended on SIGTERM, SIGHUP, SIGINT, SIGKILL and OK"
