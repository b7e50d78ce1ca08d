#!/bin/sh
# xvfb_players.sh <virtual_display.sh> <assets_tests> <program> <screen_match> <assets> <out folder>
# The real program under a virtual X server, started on a home of four
# players whose players' file has a byte changed, or was removed beside its
# copy, or lies whole beside other games that lead no player anywhere (a
# copy of Ada's game of an earlier moment, another home's game of her name,
# a game of a name the list cannot hold), loses none of them: each,
# chosen on the player page, resumes their own game. The headless test runs
# first and leaves the home as the program wrote it, the changes (the byte,
# and whether the file's copy stays beside it; the changes played here are
# of a home without it, as an earlier version left it), the other games, the
# points it clicked and frames of each step. For each change the program
# starts on a copy of the home with that change: the opening and the
# notices are clicked through at the notice's button until the menu shows,
# then for each player the player page, their plate, the page's back,
# "Resume" (their own scene must show) and the scene's menu button. At the
# end the damaged file must lie beside the new one as it was (a removed one
# written again), and the other games as they were. Every wait is a bounded
# poll; the pictures the window showed are kept in the out folder.
# Exit code 77 (skipped) only when the virtual X server cannot start.
if [ "$1" = "--inside" ]; then
    headless=$2 screen_match=$3 out=$4 work=$5 at=$6 withCopy=$7 beside=$8
    home="$work/data/Kobrel/Tarnwick Trail"
    rm -rf "$work/data"
    mkdir -p "$home" "$out"
    cp -r "$headless/home/." "$home/"
    if [ "$at" = removed ]; then
        rm -f "$home/prefs.dat"
    elif [ "$at" = whole ]; then
        # Written hours before the players' own games.
        for game in "$headless/$beside"/*; do
            cp "$game" "$home/"
            touch -d "5 hours ago" "$home/$(basename "$game")"
        done
    else
        byte=$(od -An -tu1 -j "$at" -N1 "$home/prefs.dat" | tr -d ' ')
        printf "$(printf '\\%03o' $((byte ^ 159)))" | dd of="$home/prefs.dat" bs=1 seek="$at" conv=notrunc 2>/dev/null
        cp "$home/prefs.dat" "$work/damaged"
    fi
    [ "$withCopy" = 1 ] || rm -f "$home/prefs.dat.backup"

    fail() { cat "$work/game.log"; echo "FAIL (byte $at, copy $withCopy $beside): $1"; exit 1; }
    . "$(dirname "$0")/xvfb_window.sh"
    start_game 300000

    # The point the headless run clicked for the step.
    point() { grep -m 1 "^$1 " "$headless/points.txt" | cut -d ' ' -f 2,3; }

    # The notice's button is clicked from the start: through the opening,
    # on the menu before the notice (where it hits nothing), then on it.
    # The notice opens once the menu is at rest, a moment after the menu's
    # first frame: the menu counts as the one after the notice only when it
    # still shows a while later.
    settled=0
    while [ $settled -lt 4 ]; do
        until_shows after_notice $(point close) - $(point close)
        sleep 0.5
        if shows after_notice $(point close); then settled=$((settled + 1)); else settled=0; fi
    done
    previous=after_notice
    for name in Ada Bo Cy Zed; do
        until_shows ${name}_page $(point players) $previous $(point players)
        # The lit plate is too small a change for the frames to tell it:
        # the plate is clicked once whatever shows.
        click $(point ${name}_plate)
        sleep 0.5
        until_shows ${name}_chosen $(point ${name}_plate) - $(point ${name}_plate)
        until_shows ${name}_menu $(point back) - $(point back)
        until_shows ${name}_scene $(point resume) ${name}_menu $(point resume)
        until_shows ${name}_left $(point hud) ${name}_scene $(point hud)
        previous=${name}_left
    done
    kill $game
    tries=0
    while kill -0 $game 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || fail "the game did not close"
        sleep 0.1
    done
    if [ "$at" = removed ]; then
        [ -s "$home/prefs.dat" ] || fail "the players' file is not written again from its copy"
        echo "players' file removed, copy $withCopy: every player resumed their own game"
    elif [ "$at" = whole ]; then
        for game in "$headless/$beside"/*; do
            cmp -s "$game" "$home/$(basename "$game")" || fail "the game $(basename "$game") is not kept as it was"
        done
        echo "players' file whole, $beside beside it: every player resumed their own game, those games kept"
    else
        cmp -s "$home/prefs.dat.bad" "$work/damaged" || fail "the damaged players' file is not kept aside as it was"
        echo "byte $at changed, copy $withCopy: every player resumed their own game"
    fi
    exit 0
fi

. "$(dirname "$0")/xvfb_start.sh"

run_headless DamagedPlayerFiles.EveryPlayerResumesTheirOwnGameAfterAByteOfTheirFileChanged changes.txt points.txt

# The program goes where the headless run had it (its folder keys the
# players' list in the preferences), beside the built assets.
mkdir -p "$work/run/assets/splash"
cp "$program" "$headless/program/tarnwick"
while read at withCopy beside; do
    "$on_display" 1024x768 sh "$0" --inside "$headless" "$screen_match" "$out/byte_${at}_copy_$withCopy" "$work" \
        $at $withCopy $beside </dev/null || exit 1
done <"$headless/changes.txt"
