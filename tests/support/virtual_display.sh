#!/bin/sh
# virtual_display.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
# Runs the command with DISPLAY on a virtual X server of its own, of that
# size in 24-bit colour, and ends the server after it. Exits with the
# command's code, or 77 (with the server's log) when no server starts.
# The server picks a free display itself and says which once it takes
# connections: tests that start servers at the same moment never meet on
# one display, as they could when each guessed a free number beforehand.
# With --self-test: six started together get six displays, a server keeps
# its state when its last client leaves, and the command's code comes back.
if [ "$1" = "--self-test" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for i in 1 2 3 4 5 6; do
        "$0" 320x200 sh -c 'xdotool getdisplaygeometry >/dev/null && echo $DISPLAY; sleep 1' \
            >"$work/$i" 2>&1 &
    done
    wait
    displays=$(cat "$work"/* | sort -u | grep -c '^:[0-9]')
    [ "$displays" -eq 6 ] || { cat "$work"/*; echo "FAIL: six servers started together had $displays displays"; exit 1; }
    # An X server resets itself when its last client leaves, and a client
    # connecting during the reset loses its connection: the game started
    # while a poll for its window came and went failed now and then with
    # "x11 not available". The server must keep what a client left behind.
    "$0" 320x200 sh -c 'root=$(xdotool search --maxdepth 0 --name ".*" | head -n 1) &&
        xdotool set_window --name kept "$root" && sleep 0.2 && [ "$(xdotool getwindowname "$root")" = kept ]' ||
        { echo "FAIL: the server reset itself when its last client left"; exit 1; }
    "$0" 320x200 sh -c 'exit 3'
    code=$?
    [ $code -eq 3 ] || { echo "FAIL: the command's code 3 came back as $code"; exit 1; }
    echo "six displays for six servers; no reset when the last client leaves; the code comes back"
    exit 0
fi

size=$1
shift
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
tries=0
# The number is written with its line end only when the server is ready.
until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 $server 2>/dev/null; then
        cat "$work/server.log"
        echo "SKIPPED: Xvfb cannot start here"
        exit 77
    fi
    sleep 0.1
done

DISPLAY=:$(cat "$work/display") "$@"
code=$?
# A command that failed is followed by what became of its server, so that a
# server lost or refusing connections under load is told apart from the
# test's own fault.
if [ $code -ne 0 ]; then
    kill -0 $server 2>/dev/null || echo "the virtual X server of display :$(cat "$work/display") had ended"
    [ -s "$work/server.log" ] && { echo "the virtual X server's log:"; cat "$work/server.log"; }
fi
exit $code
