# Sourced by tests/ui/with-orca and scripts/screenshot: a session's own home
# and runtime folder, so that the program (its remembered ports), and
# whatever else runs in the session, find nothing of the user's settings and
# leave nothing in them.
#   velkaro_own_home HOME RUNTIME    RUNTIME must not exist yet

velkaro_own_home() {
    export HOME=$1 XDG_RUNTIME_DIR=$2
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p -m 700 "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
