#!/usr/bin/env bash
# This engine (our own extended-precision unit) against the x87 engine of the
# previous release, in the same run: one key press of each kind
# (engine_bench's BM_Key, the fractional power among them), the two
# benchmarks run by turns, and keytrace over a million keys and over a
# million keys of fractional powers (hyperfine, both keytraces in one run).
# Both are built in Release by tools/keytrace-previous.sh's trees
# (build/previous, build/nogui-release).
#
#   bench/x87-engine.sh [RUNS]     (default 5)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
runs=${1:-5}
previous=build/previous/build
current=build/nogui-release
PREVIOUS_ONLY_BUILD=1 tools/keytrace-previous.sh >/dev/null
cmake -S build/previous/source -B "$previous" -DPOCKETCALC_WITH_BENCH=ON >/dev/null
cmake -S . -B "$current" -DPOCKETCALC_WITH_BENCH=ON >/dev/null
cmake --build "$previous" --target engine_bench keytrace >/dev/null
cmake --build "$current" --target engine_bench keytrace >/dev/null

echo "== one key press (CPU ns, median of $runs runs by turns)"
for ((i = 0; i < runs; ++i)); do
    for side in previous current; do
        dir=$previous
        [[ $side == current ]] && dir=$current
        "$dir/engine_bench" --benchmark_filter='BM_Key' --benchmark_min_time=0.2 \
            --benchmark_format=csv 2>/dev/null | sed -n "s/^\"BM_Key\/\([^\"]*\)\",[0-9]*,[0-9.e+]*,\([0-9.e+]*\),.*/$side \1 \2/p"
    done
done | python3 -c '
import statistics, sys
times = {}
for line in sys.stdin:
    side, key, ns = line.split()
    times.setdefault(key, {}).setdefault(side, []).append(float(ns))
print("%-24s %11s %11s %7s" % ("key", "x87 engine", "our unit", "ratio"))
for key, sides in times.items():
    old, new = statistics.median(sides["previous"]), statistics.median(sides["current"])
    print(f"{key:24} {old:11.0f} {new:11.0f} {new / old:6.2f}x")
'

input=build/nogui-release/bench-million-keys.txt
powers=build/nogui-release/bench-million-power-keys.txt
[[ -s $input ]] || bench/keytrace.sh "$current" 1 >/dev/null
if [[ ! -s $powers ]]; then
    # "1 , 5 pow 2 , 7 5 =" and its like: every sixth or so key a fractional power.
    awk 'BEGIN { srand(21); for (i = 0; i < 100000; ++i)
        printf "%d , %d pow %d , %d %d =\n", 1 + int(rand() * 9), int(rand() * 10),
               int(rand() * 3), int(rand() * 10), int(rand() * 10) }' >"$powers"
fi
echo
echo "== keytrace --last, both engines"
hyperfine --style basic --warmup 1 --runs "$runs" \
    -n "x87 engine, mixed keys" "'$previous/keytrace' --last <'$input'" \
    -n "our unit, mixed keys" "'$current/keytrace' --last <'$input'" \
    -n "x87 engine, fractional powers" "'$previous/keytrace' --lines --last <'$powers'" \
    -n "our unit, fractional powers" "'$current/keytrace' --lines --last <'$powers'"
