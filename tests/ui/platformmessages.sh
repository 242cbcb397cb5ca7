#!/bin/sh
# What the calculator says when it cannot reach a window system: one line for
# each window system Qt tried, naming the real reason, and exit status 1. Each
# case runs with only the variables it names, so the caller's desktop plays
# no part.
#   platformmessages.sh PATH-TO-POCKETCALC
set -u
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0

# check WHAT WANTED GOT STATUS
check() {
    if [ "$4" -eq 1 ] && [ "$3" = "$2" ]; then
        echo "ok   $1"
    else
        printf 'FAIL %s: exit status %s, said:\n%s\nwanted:\n%s\n' "$1" "$4" "$3" "$2"
        failures=$((failures + 1))
    fi
}

# says WHAT WANTED [VARIABLE=VALUE ...]: the whole output is WANTED.
says() {
    what=$1 wanted=$2
    shift 2
    got=$(env -i PATH=/usr/bin:/bin "$@" "$program" 2>&1)
    check "$what" "$wanted" "$got" $?
}

# ends_with WHAT WANTED [VARIABLE=VALUE ...]: the last line is WANTED (a
# library may say something of its own first).
ends_with() {
    what=$1 wanted=$2
    shift 2
    got=$(env -i PATH=/usr/bin:/bin "$@" "$program" 2>&1)
    status=$?
    check "$what" "$wanted" "$(printf '%s\n' "$got" | tail -n 1)" $status
}

no_display='pocketcalc: cannot open a display; set DISPLAY or run under a desktop session'

says "no display at all" "$no_display"
says "an X display that does not answer" \
    'pocketcalc: cannot connect to the X display ":9999"' DISPLAY=:9999
says "no Wayland compositor" \
    "pocketcalc: cannot connect to the Wayland display \"wayland-0\" at $runtime/wayland-0: No such file or directory" \
    QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime"
says "a named Wayland display that is not there" \
    "pocketcalc: cannot connect to the Wayland display \"elsewhere\" at $runtime/elsewhere: No such file or directory" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=elsewhere XDG_RUNTIME_DIR="$runtime"
ends_with "an absolute Wayland socket needs no runtime directory" \
    "pocketcalc: cannot connect to the Wayland display \"$runtime/absent\" at $runtime/absent: No such file or directory" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$runtime/absent"
ends_with "Wayland without a runtime directory" \
    'pocketcalc: cannot connect to the Wayland display "wayland-0": XDG_RUNTIME_DIR is not set' \
    QT_QPA_PLATFORM=wayland
says "a platform plugin that is not installed" \
    'pocketcalc: no Qt platform plugin "no-such-platform" is installed' \
    QT_QPA_PLATFORM=no-such-platform
says "a Wayland session with neither compositor nor X display: both reasons" \
    "pocketcalc: cannot connect to the Wayland display \"wayland-0\" at $runtime/wayland-0: No such file or directory
$no_display" \
    XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$runtime"

[ "$failures" -eq 0 ]
