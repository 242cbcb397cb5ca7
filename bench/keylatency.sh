#!/usr/bin/env bash
# Key latency benchmark: from a key pressed through XTEST to the X server's
# DAMAGE report of the drawing it causes, for the calculator, for xcalc (the
# Athena toolkit's calculator, Debian's x11-apps) and for key_baseline (a bare
# Qt window that redraws one number per key: the toolkit's own floor),
# alternately, ROUNDS rounds of PRESSES keys each, under a private Xvfb
# without a window manager. Prints each program's median and 95th percentile
# over all presses and the ratios of the calculator to xcalc and to the bare
# Qt window.
#
#   bench/keylatency.sh [BUILD_DIR] [ROUNDS] [PRESSES]    (defaults: build, 5, 100)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/xvfb.sh"
build=${1:-$root/build}
rounds=${2:-5}
presses=${3:-100}
calculator=$build/pocketcalc
qtfloor=$build/key_baseline
tool=$build/keylatency
for program in "$calculator" "$qtfloor" "$tool"; do
    [[ -x $program ]] || { echo "keylatency.sh: no $program; build with the window and the benchmarks" >&2; exit 1; }
done
command -v xcalc >/dev/null || { echo "keylatency.sh: no xcalc (Debian's x11-apps)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

bench_start_xvfb "$work" 1280x1024x24 keylatency.sh
bench_qt_on_xvfb "$work"

# Every press's latency, one a line, per program.
for ((i = 0; i < rounds; ++i)); do
    KEYLATENCY_ALL=$work/calculator "$tool" -n "$presses" -- "$calculator" >/dev/null
    KEYLATENCY_ALL=$work/xcalc "$tool" -n "$presses" -- xcalc >/dev/null 2>&1
    KEYLATENCY_ALL=$work/qt "$tool" -n "$presses" -- "$qtfloor" >/dev/null
done

quantile() { # file q
    sort -g "$1" | awk -v q="$2" '{ v[NR] = $1 } END { i = int(q * (NR - 1) + 0.5) + 1; print v[i] }'
}
printf '%-12s %12s %12s   (%d alternating rounds of %d keys, Xvfb %s, load %s)\n' "" "median (ms)" \
    "p95 (ms)" "$rounds" "$presses" "$DISPLAY" "$(cut -d' ' -f1-3 /proc/loadavg)"
for name in calculator xcalc qt; do
    label=$name
    [[ $name == qt ]] && label="bare Qt"
    printf '%-12s %12.3f %12.3f\n' "$label" "$(quantile "$work/$name" 0.5)" "$(quantile "$work/$name" 0.95)"
done
ratio() { awk "BEGIN { printf \"%.2f\", $(quantile "$work/calculator" "$1") / $(quantile "$work/$2" "$1") }"; }
printf '%-12s %11sx %11sx   (target: at most 1.00x)\n' "to xcalc" "$(ratio 0.5 xcalc)" "$(ratio 0.95 xcalc)"
printf '%-12s %11sx %11sx\n' "to bare Qt" "$(ratio 0.5 qt)" "$(ratio 0.95 qt)"
