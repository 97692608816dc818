#!/bin/sh
# Starts or stops the JACK server of the MIDI tests: a dummy-driver server
# under a private name, so that no sound card is needed and a user's own
# server is never touched.
#   jackserver.sh start NAME FOLDER    FOLDER keeps the pid and the log
#   jackserver.sh stop NAME FOLDER
set -eu
action=$1
name=$2
folder=$3
pidfile=$folder/jackd-$name.pid

case $action in
start)
    mkdir -p "$folder"
    # Left over from a run that was cut short.
    if [ -f "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
        rm -f "$pidfile"
    fi
    # setsid and no inherited output: CTest must not wait for the server.
    setsid jackd --no-realtime -n "$name" -d dummy </dev/null >"$folder/jackd-$name.log" 2>&1 &
    echo $! >"$pidfile"
    if ! jack_wait -s "$name" -w -t 10 >/dev/null; then
        echo "jackd did not come up; its log:" >&2
        cat "$folder/jackd-$name.log" >&2
        exit 1
    fi
    ;;
stop)
    [ -f "$pidfile" ] || exit 0
    pid=$(cat "$pidfile")
    rm -f "$pidfile"
    kill "$pid" 2>/dev/null || exit 0
    # Gone before the next run starts one of the same name.
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || exit 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    ;;
*)
    echo "usage: $0 start|stop NAME FOLDER" >&2
    exit 2
    ;;
esac
