# Shared by the scripts that need a real X server without a screen
# (scripts/screenshot, scripts/bench-startup): Xvfb on a free display.

VELKARO_XVFB_PID=

# Starts Xvfb on the first free display from :99 on, logging to
# WORKDIR/xvfb.log; exports DISPLAY and QT_QPA_PLATFORM=xcb and keeps the
# server's pid in VELKARO_XVFB_PID. Returns non-zero, with the log on stderr,
# when the server does not come up within five seconds.
velkaro_start_xvfb() {
    local workdir=$1 display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
    VELKARO_XVFB_PID=$!
    local _
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.05
    done
    if [ ! -e "/tmp/.X11-unix/X$display" ]; then
        cat "$workdir/xvfb.log" >&2
        velkaro_stop_xvfb
        return 1
    fi
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

# Stops the server velkaro_start_xvfb started, if any; safe to call twice.
velkaro_stop_xvfb() {
    if [ -n "$VELKARO_XVFB_PID" ]; then
        kill "$VELKARO_XVFB_PID" 2>/dev/null || true
        wait "$VELKARO_XVFB_PID" 2>/dev/null || true
        VELKARO_XVFB_PID=
    fi
}
