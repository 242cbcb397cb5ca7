#!/usr/bin/env bash
# Start-up benchmark of the Windows program under Wine, by the method of
# bench/startup.sh: startwatch starts pocketcalc.exe and the baseline, a bare
# Win32 window showing the same face picture (bench/windows/baseline.cpp),
# alternately on a private Xvfb, and times from outside through X events exec
# to the window being mapped and to its first paint, and takes the resident
# memory one second later. It uses the Wine prefix of the Windows tests with a
# wineserver kept running, as on a desktop where Windows programs have been
# started before; the first start of each is not counted. Prints the medians
# and the ratios.
#
#   bench/startup-wine.sh [RUNS]     (default 15; after tools/build-windows.sh --tests
#                                     and one run of the Windows tests, which
#                                     makes the prefix)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/xvfb.sh"
runs=${1:-15}
calculator=$root/build/windows/pocketcalc.exe
baseline=$root/build/windows/startup_baseline_win.exe
watch=$root/build/startwatch
export WINEPREFIX=$root/build/windows/wine-prefix-desktop WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
for file in "$calculator" "$baseline" "$watch" "$wine" "$WINEPREFIX/system.reg"; do
    [[ -e $file ]] || { echo "startup-wine.sh: no $file" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

bench_start_xvfb "$work" 1280x1024x24 startup-wine.sh

"$wineserver" -p 2>/dev/null || true
measure() { # name program -> appends "map paint rss pss" to $work/name
    "$watch" "$wine" "$2" | sed -E 's/[a-z_]+=//g' >>"$work/$1"
    sleep 0.5 # the ended program's windows go before the next start
}
# One start of each first, to warm the prefix and the file cache.
"$watch" "$wine" "$calculator" >/dev/null
"$watch" "$wine" "$baseline" >/dev/null
for ((i = 0; i < runs; ++i)); do
    measure calculator "$calculator"
    measure baseline "$baseline"
done

bench_startup_report "$work" "under Wine: median of $runs alternating starts, Xvfb $DISPLAY"
