#!/bin/sh
# window_screenshot.sh <virtual_display.sh> <program> <screenshot tool> <picture.png>
# A copy of the program, with only a string table that titles its window and
# a main script that does nothing, opens its display in a real window under a virtual X server and presents
# the game's frames; with the pointer put on the window, the tool reads the
# window back from the server, saves it as the picture and checks it: the
# game's screen cleared black, and the system's arrow under the pointer (the
# copy has no cursor pictures of its own). A first, headless start leaves
# full screen, so that the game starts in a window as players who chose one;
# its log gives the window's size, the game's 1024 x 768.
on_display=$1
program=$2
tool=$3
picture=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/tarnwick"
cp -r "$here/screenshot/assets" "$work/assets"
export XDG_DATA_HOME="$work/data"

mkdir -p "$work/assets/scripts"
cp "$here/screenshot/windowed/scripts/mainloop.lua" "$work/assets/scripts/"
SDL_VIDEODRIVER=dummy "$work/tarnwick" >"$work/windowed.log" 2>&1 || { cat "$work/windowed.log"; exit 1; }
: >"$work/assets/scripts/mainloop.lua"

cat >"$work/run.sh" <<SCRIPT
#!/bin/sh
TARNWICK_AUTOCLOSE_MS=4000 SDL_VIDEODRIVER=x11 "$work/tarnwick" >"$work/game.log" 2>&1 &
game=\$!
"$tool" "Tarnwick Trail" "$picture" 000000 300 200
checked=\$?
wait \$game
ended=\$?
cat "$work/game.log"
[ \$ended -eq 0 ] || { echo "FAIL: the program ended with code \$ended"; exit 1; }
grep -q "window shown, 1024x768," "$work/game.log" || { echo "FAIL: the log does not give the window's size"; exit 1; }
exit \$checked
SCRIPT
chmod +x "$work/run.sh"
"$on_display" 1280x1024 "$work/run.sh"
