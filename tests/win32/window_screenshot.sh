#!/bin/sh
# window_screenshot.sh <xvfb-run> <program> <screenshot tool> <picture.png>
# A copy of the program opens its display in a real window under a virtual
# X server and presents frames; with the pointer put on the window, the tool
# reads the window back from the server, saves it as the picture and checks
# it: the frames' clear colour, and the system's arrow under the pointer.
xvfb_run=$1
program=$2
tool=$3
picture=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/tarnwick"

cat >"$work/run.sh" <<SCRIPT
#!/bin/sh
TARNWICK_AUTOCLOSE_MS=4000 SDL_VIDEODRIVER=x11 "$work/tarnwick" >"$work/game.log" 2>&1 &
game=\$!
"$tool" "Tarnwick Trail" "$picture" 2A6F97 300 200
checked=\$?
wait \$game
ended=\$?
cat "$work/game.log"
[ \$ended -eq 0 ] || { echo "FAIL: the program ended with code \$ended"; exit 1; }
exit \$checked
SCRIPT
chmod +x "$work/run.sh"
"$xvfb_run" -a -s "-screen 0 1280x1024x24" "$work/run.sh"
