#!/bin/sh
# Runs a command on a private Xvfb whose display number the server picks itself
# (-displayfd). `xvfb-run -a` picks a number it sees free and then starts the
# server on it; with other tests starting X servers at the same moment, two can
# pick the same number, and the one that loses fails to start.
#
#   private-xvfb.sh COMMAND [ARGUMENT ...]
#
# Exit status that of the command, 77 without Xvfb, 1 when the server fails.
set -u
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
dir=$(mktemp -d /tmp/pocketcalc-xvfb.XXXXXX)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
if ! read -r number <"$dir/display"; then
    echo "FAIL: Xvfb did not start:"
    cat "$dir/xvfb.log"
    exit 1
fi
DISPLAY=:$number "$@"
