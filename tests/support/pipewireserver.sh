#!/bin/sh
# Starts or stops the PipeWire server of the MIDI tests' second run: the
# configuration beside this script (a timer-driven graph, no session manager,
# no sound card), its socket under a runtime folder of the tests' own, so that
# a user's PipeWire is never reached nor touched.
#   pipewireserver.sh start NAME FOLDER   FOLDER keeps the runtime folder,
#                                         the pid and the log; NAME is the
#                                         socket's (PIPEWIRE_REMOTE)
#   pipewireserver.sh stop NAME FOLDER
set -eu
. "$(dirname "$0")/serverprocess.sh"
action=$1
name=$2
folder=$3
pidfile=$folder/pipewire-$name.pid

case $action in
start)
    mkdir -p "$folder/run"
    # Qt and PipeWire want the runtime folder private.
    chmod 700 "$folder/run"
    server_forget_leftover "$pidfile"
    # A socket left by a server that was killed would be found first.
    rm -f "$folder/run/$name" "$folder/run/$name.lock"
    export XDG_RUNTIME_DIR="$folder/run"
    export PIPEWIRE_RUNTIME_DIR="$folder/run"
    PIPEWIRE_CONFIG_DIR="$(cd "$(dirname "$0")" && pwd)/pipewire"
    export PIPEWIRE_CONFIG_DIR
    export PIPEWIRE_CORE="$name"
    unset PIPEWIRE_REMOTE PIPEWIRE_DEBUG || true
    server_start "$pidfile" "$folder/pipewire-$name.log" pipewire
    # Up once a JACK client of pipewire-jack's libjack reaches it.
    server_wait pipewire "$folder/pipewire-$name.log" pw-jack jack_wait -s "$name" -w -t 10
    ;;
stop)
    server_stop "$pidfile"
    ;;
*)
    echo "usage: $0 start|stop NAME FOLDER" >&2
    exit 2
    ;;
esac
