#!/usr/bin/env bash
# Builds the key fuzzer with clang (build/fuzz) and runs it for the given
# number of seconds on a scratch copy of the seed corpus. Exits non-zero on any
# finding; the reproducer is left in build/fuzz/findings/.
#
#   tests/fuzz/run.sh [SECONDS] [extra libFuzzer options ...]
#
# KEYFUZZ_CORPUS=DIR keeps the corpus in DIR across runs instead (seeded from
# tests/fuzz/corpus), for long runs that build on each other.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"

# The build talks only when it fails, and then in full.
quietly() {
    local log status=0
    log=$(mktemp)
    "$@" >"$log" 2>&1 || status=$?
    ((status == 0)) || { cat "$log" >&2; echo "keyfuzz: building the fuzzer failed" >&2; }
    rm -f "$log"
    return "$status"
}
if [[ ! -f $build/CMakeCache.txt ]]; then
    CC=clang CXX=clang++ quietly cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOCKETCALC_WITH_GUI=OFF -DPOCKETCALC_WITH_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags"
fi
quietly cmake --build "$build" --target keyfuzz -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=${KEYFUZZ_CORPUS:-$work/corpus}
mkdir -p "$corpus"
cp "$root"/tests/fuzz/corpus/* "$corpus/"
mkdir -p "$build/findings"
echo "keyfuzz: ${seconds} s on $(ls "$corpus" | wc -l) inputs"
status=0
# A slow key counts as a hang; a leak is a finding as well.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/keyfuzz" -max_total_time="$seconds" -timeout=5 -max_len=512 -print_final_stats=1 \
    -artifact_prefix="$build/findings/" "$@" "$corpus" \
    >"$work/log" 2>&1 || status=$?
if ((status != 0)); then
    # The broken rule with its keys, the sanitizer's report, libFuzzer's summary.
    grep -A3 '^keyfuzz: ' "$work/log" || true
    grep -B2 -A30 -m1 -E '^==[0-9]+==ERROR|runtime error:' "$work/log" | grep -v '^keyfuzz' || true
    grep -A8 -E '^SUMMARY: libFuzzer|^MS: ' "$work/log" | tail -n 12 || true
    echo "keyfuzz: FAILED (exit $status); reproducer in $build/findings/;" \
        "its keys: KEYFUZZ_KEYS=1 $build/keyfuzz FILE" >&2
    exit "$status"
fi
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE|keyfuzz: pressed)' "$work/log" || true
echo "keyfuzz: no finding in ${seconds} s"
