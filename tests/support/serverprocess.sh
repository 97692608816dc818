# Sourced by jackserver.sh and pipewireserver.sh: a server process of the
# tests' own, known by the pid file it leaves.

# Ends a server left over from a run that was cut short.
server_forget_leftover() {
    if [ -f "$1" ]; then
        kill "$(cat "$1")" 2>/dev/null || true
        rm -f "$1"
    fi
}

# Starts the command as a server: setsid and no inherited output, so that
# CTest does not wait for it; its output goes to the log.
#   server_start PIDFILE LOG COMMAND...
server_start() {
    pidfile=$1
    log=$2
    shift 2
    setsid "$@" </dev/null >"$log" 2>&1 &
    echo $! >"$pidfile"
}

# Stops the server and waits until it is gone, so that the next run can
# start one of the same name; by force after five seconds.
server_stop() {
    [ -f "$1" ] || return 0
    pid=$(cat "$1")
    rm -f "$1"
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
}

# Waits until the command finds the server up; when it does not, shows the
# server's log and fails the start.
#   server_wait WHAT LOG COMMAND...
server_wait() {
    what=$1
    log=$2
    shift 2
    if ! "$@" >/dev/null; then
        echo "$what did not come up; its log:" >&2
        cat "$log" >&2
        exit 1
    fi
}
