#!/usr/bin/env bash
# Start-up benchmark: starts the calculator and the baseline window under a
# private Xvfb, alternately, RUNS times each, and prints for each the median
# time from exec to its window being mapped and to its first paint, its
# resident memory one second after the first paint, and the ratios
# calculator / baseline. startwatch does the timing from outside (X events
# and DAMAGE), so the calculator itself is not changed for it.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 15)
#
# STARTUP_SCALE=2 starts both at device pixel ratio 2 (QT_SCALE_FACTOR), each
# showing the face picture made for that ratio, on a screen large enough.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/xvfb.sh"
build=${1:-$root/build}
runs=${2:-15}
calculator=$build/pocketcalc
baseline=$build/startup_baseline
watch=$build/startwatch
for program in "$calculator" "$baseline" "$watch"; do
    [[ -x $program ]] || { echo "startup.sh: no $program; build with the window first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A server of our own.
screen=1280x1024x24
[[ -n ${STARTUP_SCALE:-} ]] && screen=2560x2160x24
bench_start_xvfb "$work" "$screen" startup.sh
bench_qt_on_xvfb "$work"
[[ -n ${STARTUP_SCALE:-} ]] && export QT_SCALE_FACTOR=$STARTUP_SCALE

measure() { # name program -> appends "map paint rss pss" to $work/name
    "$watch" "$2" | sed -E 's/[a-z_]+=//g' >>"$work/$1"
}

# One start of each first, to warm the file cache and the font cache.
"$watch" "$calculator" >/dev/null
"$watch" "$baseline" >/dev/null
for ((i = 0; i < runs; ++i)); do
    measure calculator "$calculator"
    measure baseline "$baseline"
done

bench_startup_report "$work" "median of $runs alternating starts, Xvfb $DISPLAY" "target: first paint at most 1.00x, memory at most 1.05x"
