#!/bin/sh
# window_smoke.sh <xvfb-run> <program>
xvfb_run=$1
program=$2
output=$(TARNWICK_AUTOCLOSE_MS=500 SDL_VIDEODRIVER=x11 "$xvfb_run" -a "$program" --multiple 2>&1)
code=$?
echo "$output"
if [ "$code" -ne 0 ]; then
    echo "FAIL: the program ended with code $code"
    exit 1
fi
if ! echo "$output" | grep -q "window shown.*video driver x11"; then
    echo "FAIL: no window appeared"
    exit 1
fi
if ! echo "$output" | grep -q "the window was closed"; then
    echo "FAIL: the program did not take the close road"
    exit 1
fi
