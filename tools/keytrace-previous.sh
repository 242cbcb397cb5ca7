#!/usr/bin/env bash
# keytrace of this checkout against keytrace of the previous release (the
# last one computing on the x87), over random sequences of 40 keys. The
# previous release is exported from git into build/previous/ and built there
# without the window, once. A difference is allowed only where a fractional
# power is evaluated, and only by one unit in the 15th significant digit of
# the result's text; what follows from it later in the same sequence is
# counted apart (tools/keytrace_previous_diff.py). Prints the counts and a
# few examples with their keys; exits 1 on any other difference.
#
#   tools/keytrace-previous.sh [COUNT] [SEED]      (defaults: 1000000, 21)
#
# PREVIOUS (default 25cf904) names the previous release's commit;
# PREVIOUS_ONLY_BUILD=1 builds both trees and stops (bench/x87-engine.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
count=${1:-1000000}
seed=${2:-21}
previous=${PREVIOUS:-25cf904}
dir=build/previous
current=build/nogui-release

if [[ ! -x $dir/build/keytrace ]]; then
    echo "== previous release $previous: export and build ($dir)"
    rm -rf "$dir/source"
    mkdir -p "$dir/source"
    git archive "$previous" | tar -x -C "$dir/source"
    cmake -S "$dir/source" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPOCKETCALC_WITH_GUI=OFF -DPOCKETCALC_WITH_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
        --no-warn-unused-cli >/dev/null
    cmake --build "$dir/build" --target keytrace
fi
echo "== this checkout: build ($current)"
cmake -S . -B "$current" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETCALC_WITH_GUI=OFF \
    -DPOCKETCALC_WITH_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli >/dev/null
cmake --build "$current" --target keytrace
[[ ${PREVIOUS_ONLY_BUILD:-0} == 1 ]] && exit 0

python3 tools/keytrace_previous_diff.py --seed "$seed" --count "$count" \
    "$dir/build/keytrace" "$current/keytrace"
