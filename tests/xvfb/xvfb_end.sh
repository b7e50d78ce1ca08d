#!/bin/sh
# xvfb_end.sh <virtual_display.sh> <assets_tests> <program> <screen_match> <assets> <out folder>
# The real program under a virtual X server plays the great altar to the
# end of the game as the headless player did. The headless test runs first
# and leaves the player folder with the game saved at the altar, frames of
# each screen on the way (the main menu, the altar, the story of the end,
# the end screen, the main menu after it), the place of "Resume" and the
# points its player clicked. The program starts on a copy of that folder:
# the opening clicked through to the menu, "Resume" to the altar, the
# player's clicks, clicks on the story's captions until the end screen
# shows, and a click on that until the main menu shows. Every wait is a
# bounded poll; the pictures the window showed are kept in the out folder.
# Exit code 77 (skipped) only when the virtual X server cannot start.
if [ "$1" = "--inside" ]; then
    headless=$2 screen_match=$3 out=$4 work=$5
    cd "$work/run"
    XDG_DATA_HOME="$work/data" TARNWICK_AUTOCLOSE_MS=180000 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$headless/program/tarnwick" >"$work/game.log" 2>&1 &
    game=$!
    trap 'kill $game 2>/dev/null' EXIT
    fail() { cat "$work/game.log"; echo "FAIL: $1"; exit 1; }

    tries=0
    until window=$(xdotool search --name "^Tarnwick Trail\$" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] && kill -0 $game 2>/dev/null || fail "no window appeared"
        sleep 0.1
    done
    # shows NAME X Y: whether the window shows the headless frames NAME_a/b
    # with the pointer at X Y (a picture of each try is kept as NAME.png).
    shows() {
        xwd -id "$window" -silent -out "$work/shot.xwd" 2>/dev/null &&
            "$screen_match" "$work/shot.xwd" "$headless/$1_a.png" "$headless/$1_b.png" $2 $3 "$out/$1.png" \
                >"$work/$1.match"
    }
    click() { xdotool mousemove --window "$window" $1 $2 click 1; }
    # until_shows NAME X Y [WHILE CLICK_X CLICK_Y]: polls for the screen,
    # clicking at the point while the screen WHILE still shows (at every
    # try when WHILE is "-").
    until_shows() {
        tries=0
        until shows $1 $2 $3; do
            tries=$((tries + 1))
            [ $tries -le 300 ] && kill -0 $game 2>/dev/null || { cat "$work/$1.match"; fail "no $1"; }
            if [ "$4" = "-" ] || { [ -n "$4" ] && shows $4 $5 $6; }; then click $5 $6; fi
            sleep 0.2
        done
        echo "$1: $(cat "$work/$1.match")"
    }

    # The opening, a click on its empty corner at a time, until the menu.
    until_shows main_menu 1000 20 - 1000 20
    read resumeX resumeY <"$headless/resume.txt"
    # Clicked again only while the menu still shows (the first click after
    # the window takes the focus may be dropped as its activation).
    until_shows altar $resumeX $resumeY main_menu $resumeX $resumeY
    while read x y; do
        xdotool mousemove --window "$window" $x $y
        sleep 0.1
        click $x $y
        sleep 0.2
    done <"$headless/clicks.txt"
    # The story's captions, a click each once read, until the end screen
    # (which takes no click in its first second), then the end screen's
    # click until the main menu.
    until_shows the_end 512 384 - 512 384
    until_shows menu_after_the_end 512 384 the_end 512 384
    exit 0
fi

. "$(dirname "$0")/xvfb_start.sh"

test=MainAltarPlayer.ThePlayerSetsEveryPieceAndTheEndScreenLeadsToTheMainMenuThatResumesIt
(cd "$work" && "$assets_tests" --gtest_filter="$test" >"$work/headless.log" 2>&1) ||
    { cat "$work/headless.log"; echo "FAIL: the headless altar failed"; exit 1; }
headless="$work/playthrough/$test/xvfb"
[ -f "$headless/clicks.txt" ] || { echo "FAIL: the headless altar left no clicks for this test"; exit 1; }

# The program goes where the headless run had it (its folder keys the
# players' list in the preferences), beside the built assets.
mkdir -p "$work/run/assets/splash" "$work/data/Kobrel/Tarnwick Trail"
cp "$program" "$headless/program/tarnwick"
cp -r "$headless/player/." "$work/data/Kobrel/Tarnwick Trail/"
"$on_display" 1024x768 sh "$0" --inside "$headless" "$screen_match" "$out" "$work"
