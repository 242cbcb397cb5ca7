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
source tools/stages.sh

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

reference=$(native_keytrace "${1:-}")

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
# The Windows program's own tests (label "windows") run in a stage of their own.
run_gtest_suites "$dir" -LE windows

echo "== Windows core: keytrace.exe under Wine against $reference"
if [[ -n $reference ]] && python3 tools/keytrace_diff.py --seed "${DIFF_SEED:-14}" \
    --count "${DIFF_SEQUENCES:-20000}" "$reference" -- tools/wine-run.sh "$prefix" "$dir/keytrace.exe"; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi
finish
