#!/bin/sh
# missing_data.sh <program>
# Started where the game's data is not ("-wd=" naming another folder), the
# program says on the terminal (where no box can be shown) which folder it
# looked in and what it missed, and ends with code 1 at once;
# its own folder still starts it.
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/elsewhere"
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
        XDG_CONFIG_HOME="$work/home/config" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" "$@" 2>&1
}

said=$(run "-wd=$work/elsewhere")
code=$?
echo "$said"
[ $code -eq 1 ] || { echo "FAIL: the program ended with code $code, not 1"; exit 1; }
looked="Error: The game looked for its data in the folder \"$work/elsewhere/assets\" and did not find"
echo "$said" | grep -qF "$looked scripts/mainloop.lua and strings.xml there" ||
    { echo "FAIL: the terminal was not told where the game looked"; exit 1; }

run >"$work/own.log" || { cat "$work/own.log"; echo "FAIL: the program in its own folder did not run"; exit 1; }
if grep -q "looked for its data" "$work/own.log"; then
    cat "$work/own.log"
    echo "FAIL: the program in its own folder did not find its data"
    exit 1
fi
echo "started where its data is not, the program said where it looked and ended with code $code"
