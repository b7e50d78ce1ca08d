#!/bin/sh
# no_display.sh <program>
# Without a display, and no video driver asked for, the program says so on
# the terminal and ends with a code other than 0, having written nothing: no
# players' file, no saved game, no preferences, no log. Asked for by name,
# the off-screen driver still runs it unseen.
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cp "$program" "$work/tarnwick"
ln -s "$(dirname "$program")/assets" "$work/assets"

said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    XDG_CONFIG_HOME="$work/home/config" "$work/tarnwick" 2>&1)
code=$?
echo "$said"
[ $code -ne 0 ] || { echo "FAIL: the program ended with code 0"; exit 1; }
echo "$said" | grep -q "^Tarnwick Trail needs a display: no display was found (" ||
    { echo "FAIL: the terminal was not told"; exit 1; }
written=$(find "$work/home" -mindepth 1)
[ -z "$written" ] || { echo "$written"; echo "FAIL: the program wrote files"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy "$work/tarnwick" >"$work/dummy.log" 2>&1 ||
    { cat "$work/dummy.log"; echo "FAIL: the off-screen driver asked for by name did not run the game"; exit 1; }
echo "without a display the program said so, ended with code $code and wrote nothing"
