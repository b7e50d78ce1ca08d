# Sourced inside the virtual X server by the tests of the real program, with
# headless, out and work set and a fail function of their own. start_game
# MS starts the program (closing itself after MS milliseconds) on the home
# under "$work/data" and waits for its window; the rest look at the window
# and click it, each wait a bounded poll.
start_game() {
    cd "$work/run"
    XDG_DATA_HOME="$work/data" TARNWICK_AUTOCLOSE_MS=$1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$headless/program/tarnwick" >"$work/game.log" 2>&1 &
    game=$!
    trap 'kill $game 2>/dev/null' EXIT
    tries=0
    until window=$(xdotool search --name "^Tarnwick Trail\$" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] && kill -0 $game 2>/dev/null || fail "no window appeared"
        sleep 0.1
    done
}
# shows NAME X Y: whether the window shows the headless frames NAME_a/b
# with the pointer at X Y (a picture of each try is kept as NAME.png).
shows() {
    xwd -id "$window" -silent -out "$work/shot.xwd" 2>/dev/null &&
        "$screen_match" "$work/shot.xwd" "$headless/$1_a.png" "$headless/$1_b.png" $2 $3 "$out/$1.png" \
            >"$work/$1.match"
}
click() { xdotool mousemove --window "$window" $1 $2 click 1; }
# until_shows NAME X Y [WHILE CLICK_X CLICK_Y]: polls for the screen,
# clicking at the point while the screen WHILE still shows (at every try
# when WHILE is "-").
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
