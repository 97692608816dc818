#!/bin/sh
# Starts or stops the JACK server of the MIDI tests: a dummy-driver server
# under a private name, so that no sound card is needed and a user's own
# server is never touched.
#   jackserver.sh start NAME FOLDER    FOLDER keeps the pid and the log
#   jackserver.sh stop NAME FOLDER
set -eu
. "$(dirname "$0")/serverprocess.sh"
action=$1
name=$2
folder=$3
pidfile=$folder/jackd-$name.pid

case $action in
start)
    mkdir -p "$folder"
    server_forget_leftover "$pidfile"
    server_start "$pidfile" "$folder/jackd-$name.log" jackd --no-realtime -n "$name" -d dummy
    server_wait jackd "$folder/jackd-$name.log" jack_wait -s "$name" -w -t 10
    ;;
stop)
    server_stop "$pidfile"
    ;;
*)
    echo "usage: $0 start|stop NAME FOLDER" >&2
    exit 2
    ;;
esac
