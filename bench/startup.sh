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

# A server of our own; it writes the display number it picked to fd 3.
screen=1280x1024x24
[[ -n ${STARTUP_SCALE:-} ]] && screen=2560x2160x24
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { echo "startup.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
[[ -n ${STARTUP_SCALE:-} ]] && export QT_SCALE_FACTOR=$STARTUP_SCALE

measure() { # name program -> appends "map paint rss" to $work/name
    "$watch" "$2" | sed -E 's/[a-z_]+=//g' >>"$work/$1"
}

# One start of each first, to warm the file cache and the font cache.
"$watch" "$calculator" >/dev/null
"$watch" "$baseline" >/dev/null
for ((i = 0; i < runs; ++i)); do
    measure calculator "$calculator"
    measure baseline "$baseline"
done

median() { # column file
    awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
printf '%-12s %12s %14s %10s   (median of %d alternating starts, Xvfb %s)\n' \
    "" "mapped (ms)" "first paint (ms)" "RSS (MiB)" "$runs" "$DISPLAY"
for name in calculator baseline; do
    printf '%-12s %12.1f %14.1f %10.1f\n' "$name" "$(median 1 "$work/$name")" \
        "$(median 2 "$work/$name")" "$(awk "BEGIN { print $(median 3 "$work/$name") / 1024 }")"
done
ratio() { awk "BEGIN { printf \"%.2f\", $(median "$1" "$work/calculator") / $(median "$1" "$work/baseline") }"; }
printf '%-12s %11sx %13sx %9sx   (target: within 1.15x)\n' "ratio" "$(ratio 1)" "$(ratio 2)" "$(ratio 3)"
