#!/bin/sh
# xvfb_screens.sh <virtual_display.sh> <assets_tests> <program> <screen_match> <assets> <out folder>
# The real program under a virtual X server shows the screens the headless
# playthrough saw. The playthrough runs first, headless, and leaves its
# player folder (after the first run's close), frames of the main menu and
# of the resumed scene, and where its "Resume" button was. The program then
# starts on a copy of that folder; the opening is clicked through with
# xdotool until the window, read back with xwd, shows the main menu, and a
# click on "Resume" must bring the scene. Every wait is a bounded poll.
# Exit code 77 (skipped) only when the virtual X server cannot start.
. "$(dirname "$0")/xvfb_start.sh"

run_headless Playthrough.FromANewProfileToAResumeThatChangesNothing main_menu_a.png

# The program goes where the headless run had it (its folder keys the
# players' list in the preferences), beside the built assets.
mkdir -p "$work/run/assets/splash" "$work/data/Kobrel/Tarnwick Trail"
cp "$program" "$headless/program/tarnwick"
cp -r "$headless/player/." "$work/data/Kobrel/Tarnwick Trail/"

cat >"$work/play.sh" <<SCRIPT
#!/bin/sh
cd "$work/run"
XDG_DATA_HOME="$work/data" TARNWICK_AUTOCLOSE_MS=120000 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$headless/program/tarnwick" >"$work/game.log" 2>&1 &
game=\$!
trap 'kill \$game 2>/dev/null' EXIT
fail() { cat "$work/game.log"; echo "FAIL: \$1"; exit 1; }

tries=0
until window=\$(xdotool search --name "^Tarnwick Trail\$" 2>/dev/null | head -n 1) && [ -n "\$window" ]; do
    tries=\$((tries + 1))
    [ \$tries -le 200 ] && kill -0 \$game 2>/dev/null || fail "no window appeared"
    sleep 0.1
done

# shows NAME X Y: whether the window shows the headless frames NAME_a/b with
# the pointer at X Y (a picture of each try is kept as NAME.png).
shows() {
    xwd -id "\$window" -silent -out "$work/shot.xwd" 2>/dev/null &&
        "$screen_match" "$work/shot.xwd" "$headless/\$1_a.png" "$headless/\$1_b.png" \$2 \$3 "$out/\$1.png" \
            >"$work/\$1.match"
}

# The opening, a click on its empty corner at a time, until the menu.
tries=0
until shows main_menu 1000 20; do
    tries=\$((tries + 1))
    [ \$tries -le 300 ] && kill -0 \$game 2>/dev/null || { cat "$work/main_menu.match"; fail "no main menu"; }
    xdotool mousemove --window "\$window" 1000 20 click 1
    sleep 0.2
done
echo "main menu: \$(cat "$work/main_menu.match")"

[ -f "$headless/resume.txt" ] || exit 0
read resumeX resumeY <"$headless/resume.txt"
tries=0
until shows resumed \$resumeX \$resumeY; do
    tries=\$((tries + 1))
    [ \$tries -le 300 ] && kill -0 \$game 2>/dev/null || { cat "$work/resumed.match"; fail "no scene after Resume"; }
    # Clicked again only while the menu still shows (the first click
    # after the window takes the focus may be dropped as its activation).
    if shows main_menu 1000 20; then
        xdotool mousemove --window "\$window" \$resumeX \$resumeY click 1
    fi
    sleep 0.2
done
echo "resumed scene: \$(cat "$work/resumed.match")"
exit 0
SCRIPT
chmod +x "$work/play.sh"
"$on_display" 1024x768 "$work/play.sh"
