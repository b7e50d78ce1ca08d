# Sourced by the real-window scripts: await_window LOG PID waits until the
# game started as PID logs its window shown, and fails the script (printing
# the log) when it ends first or 20 s go by.
await_window() {
    tries=0
    until grep -qs "window shown" "$1"; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ] || ! kill -0 "$2" 2>/dev/null; then
            cat "$1"
            echo "FAIL: no window appeared"
            exit 1
        fi
        sleep 0.1
    done
}
