#!/usr/bin/env bash
# The engine's figures in one command: key handling in keys per second
# (engine_bench, Google Benchmark, 5 repetitions, medians shown) and keytrace
# over a million keys against its baseline (keytrace.sh).
#
#   bench/engine.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
[[ -x $build/engine_bench ]] || { echo "engine.sh: no $build/engine_bench; build first" >&2; exit 1; }

"$build/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 2>&1 | grep -E '^(Benchmark|-|BM_.*_median)|Run on|Load Average'
echo
"$root/bench/keytrace.sh" "$build"
