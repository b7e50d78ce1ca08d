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
    fail() { cat "$work/game.log"; echo "FAIL: $1"; exit 1; }
    . "$(dirname "$0")/xvfb_window.sh"
    start_game 180000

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

run_headless MainAltarPlayer.ThePlayerSetsEveryPieceAndTheEndScreenLeadsToTheMainMenuThatResumesIt clicks.txt

# The program goes where the headless run had it (its folder keys the
# players' list in the preferences), beside the built assets.
mkdir -p "$work/run/assets/splash" "$work/data/Kobrel/Tarnwick Trail"
cp "$program" "$headless/program/tarnwick"
cp -r "$headless/player/." "$work/data/Kobrel/Tarnwick Trail/"
"$on_display" 1024x768 sh "$0" --inside "$headless" "$screen_match" "$out" "$work"
