# Sourced by the real-window scripts.

# await WHAT LOG PID COMMAND [ARGUMENT...] waits until the command succeeds,
# and fails the script (printing the log) when the process started as PID
# ends first or 20 s go by.
# Its variables are named after it: the scripts have their own.
await() {
    await_what=$1
    await_log=$2
    await_pid=$3
    shift 3
    await_tries=0
    until "$@"; do
        await_tries=$((await_tries + 1))
        if [ $await_tries -gt 200 ] || ! kill -0 "$await_pid" 2>/dev/null; then
            cat "$await_log"
            echo "FAIL: $await_what"
            exit 1
        fi
        sleep 0.1
    done
}

# await_window LOG PID waits until the game started as PID logs its window
# shown.
await_window() {
    await "no window appeared" "$1" "$2" grep -qs "window shown" "$1"
}

# bare_data FOLDER puts beside a copy of the program in the folder the least
# of the game's data it starts with: a string table that titles its window
# and a main script that does nothing.
bare_data() {
    mkdir -p "$1/assets/scripts"
    cp "$(dirname "$0")/screenshot/assets/strings.xml" "$1/assets/"
    : >"$1/assets/scripts/mainloop.lua"
}

# copy_program PROGRAM makes the scratch folder $work, removed at the exit,
# with a copy of the program in it (so that no other test shares its
# single-instance lock) and the bare data beside it.
copy_program() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$1" "$work/tarnwick"
    bare_data "$work"
}
