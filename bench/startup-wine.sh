#!/usr/bin/env bash
# Start-up benchmark of the Windows program under Wine, by the method of
# bench/startup.sh: startwatch starts it on a private Xvfb and times, from
# outside through X events, exec to its window being mapped and to its first
# paint, and takes its resident memory one second later. The Wine prefix of
# the Windows tests is used, with a wineserver kept running, as on a desktop
# where Windows programs have been started before; the first start is not
# counted. Prints the medians.
#
#   bench/startup-wine.sh [RUNS]     (default 15; after tools/build-windows.sh --tests
#                                     and one run of the Windows tests, which
#                                     make the prefix)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-15}
program=$root/build/windows/pocketcalc.exe
watch=$root/build/startwatch
export WINEPREFIX=$root/build/windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
for file in "$program" "$watch" "$wine" "$WINEPREFIX/system.reg"; do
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { echo "startup-wine.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

"$wineserver" -p 2>/dev/null || true
"$watch" "$wine" "$program" >/dev/null # warms the prefix and the file cache
for ((i = 0; i < runs; ++i)); do
    "$watch" "$wine" "$program" | sed -E 's/[a-z_]+=//g' >>"$work/runs"
    sleep 0.5 # the ended program's windows go before the next start
done

median() { # column
    awk -v c="$1" '{ print $c }' "$work/runs" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
printf '%-22s %12s %14s %10s   (median of %d starts, Xvfb %s)\n' \
    "" "mapped (ms)" "first paint (ms)" "RSS (MiB)" "$runs" "$DISPLAY"
printf '%-22s %12.1f %14.1f %10.1f\n' "pocketcalc.exe (Wine)" "$(median 1)" "$(median 2)" \
    "$(awk "BEGIN { print $(median 3) / 1024 }")"
