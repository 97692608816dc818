# An X server without a screen for the scripts that need a real X display
# (scripts/screenshot, scripts/bench-startup). Source it after common.sh.

VELKARO_XVFB_PID=

# velkaro_start_xvfb WORKDIR [SCREEN]: SCREEN is Xvfb's WxHxDEPTH, by default
# 1280x1024x24.
# Starts Xvfb on a free display, its log in WORKDIR/xvfb.log, and exports
# DISPLAY and QT_QPA_PLATFORM=xcb; the server's pid is left in
# VELKARO_XVFB_PID. Returns non-zero, with the log on stderr, when the server
# did not come up.
velkaro_start_xvfb() {
    local work=$1 screen=${2:-1280x1024x24} display=
    # The server picks the display itself and writes its number once it
    # listens: two scripts starting at once never end up on one server.
    # -noreset: a desktop's X server does not reset between programs. Without
    # it Xvfb resets whenever its last client leaves, compiling its keymap
    # anew (tens of milliseconds), and the next program to start pays for it.
    Xvfb -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp -noreset \
        3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
    VELKARO_XVFB_PID=$!
    local _
    for _ in $(seq 100); do
        display=$(cat "$work/xvfb.display" 2>/dev/null)
        [ -n "$display" ] && break
        kill -0 "$VELKARO_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$display" ]; then
        cat "$work/xvfb.log" >&2
        velkaro_stop_xvfb
        return 1
    fi
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

# Stops the server velkaro_start_xvfb started; safe to call twice or when
# none was started.
velkaro_stop_xvfb() {
    if [ -n "${VELKARO_XVFB_PID:-}" ]; then
        kill "$VELKARO_XVFB_PID" 2>/dev/null || true
        wait "$VELKARO_XVFB_PID" 2>/dev/null || true
        VELKARO_XVFB_PID=
    fi
}
