#!/usr/bin/env bash
# Builds the calculator's core for Windows with mingw-w64 (build/windows) and
# proves under Wine that it gives the same digits as on Linux:
#   1. the engine's and the shell's tests (engine_tests.exe, shell_tests.exe) through CTest, whose
#      cross-compiling emulator runs them under Wine in the build tree's own
#      prefix (build/windows/wine-prefix, made on first use);
#   2. the differential check: keytrace.exe under Wine against the Linux
#      keytrace over DIFF_SEQUENCES (20,000) random sequences of 40 keys from
#      seed DIFF_SEED, line by line; one differing line fails it.
#
#   tools/test-windows-core.sh [LINUX_KEYTRACE]
#
# The Linux keytrace defaults to build/keytrace, else build/nogui/keytrace,
# built when missing. Installs nothing: tools/test.sh installs the toolchain
# (tools/packages-test.txt). Ends with "windows core: N passed, N failed",
# counting each engine test and the differential check.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

dir=build/windows
prefix=$dir/wine-prefix
passed=0
failed=0
started=$SECONDS

finish() {
    tools/wine-run.sh --stop "$prefix"
    echo "windows core: $passed passed, $failed failed ($((SECONDS - started)) s)"
    ((failed == 0))
    exit
}

reference=${1:-}
if [[ -z $reference ]]; then
    for candidate in build/keytrace build/nogui/keytrace; do
        [[ -x $candidate ]] && reference=$candidate && break
    done
fi
if [[ -z $reference ]]; then
    echo "== Linux keytrace (build/nogui)"
    if cmake -S . -B build/nogui -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETCALC_WITH_GUI=OFF \
        -DPOCKETCALC_WITH_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli >/dev/null &&
        cmake --build build/nogui --target keytrace; then
        reference=build/nogui/keytrace
    fi
fi

echo "== Windows core: build ($dir)"
# A tree of its own holds the core alone; one that tools/build-windows.sh has
# configured holds the Windows program too, whose pictures the Linux facegen
# draws.
if [[ ! -f $dir/CMakeCache.txt ]]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DPOCKETCALC_WITH_GUI=OFF -DBUILD_TESTING=ON >/dev/null ||
        { failed=$((failed + 1)); finish; }
fi
cmake --build "$dir" || { failed=$((failed + 1)); finish; }

echo "== Windows core: engine tests under Wine"
log=$(mktemp)
# The Windows program's own tests (label "windows") run in a stage of their own.
(cd "$dir" && ctest --output-on-failure -V --timeout 900 -LE windows) 2>&1 | tee "$log" |
    grep -E '^[0-9]+: \[ *(PASSED|FAILED|SKIPPED) *\]|^[0-9]+/[0-9]+ Test|tests passed'
status=${PIPESTATUS[0]}
# GoogleTest's summary: "[  PASSED  ] 501 tests." and "[  FAILED  ] 2 tests, listed below:"
# One summary per suite (the engine's and the shell's): their counts add up.
count() {
    grep -oE "^[0-9]+: \[  $1  \] [0-9]+ tests?" "$log" | grep -oE '[0-9]+ tests?$' |
        grep -oE '^[0-9]+' | awk '{ n += $1 } END { if (NR) print n }'
}
tests_passed=$(count PASSED)
tests_failed=$(count FAILED)
passed=$((passed + ${tests_passed:-0}))
failed=$((failed + ${tests_failed:-0}))
if ((status != 0)) && ((${tests_failed:-0} == 0)); then
    failed=$((failed + 1)) # the run itself failed (a crash, a timeout)
elif ((status == 0)) && [[ -z $tests_passed ]]; then
    echo "no test summary in the output"
    failed=$((failed + 1))
fi
rm -f "$log"

echo "== Windows core: keytrace.exe under Wine against $reference"
if [[ -n $reference ]] && python3 tools/keytrace_diff.py --seed "${DIFF_SEED:-14}" \
    --count "${DIFF_SEQUENCES:-20000}" "$reference" -- tools/wine-run.sh "$prefix" "$dir/keytrace.exe"; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi
finish
