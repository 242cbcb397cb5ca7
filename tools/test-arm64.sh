#!/usr/bin/env bash
# Cross-builds the calculator for arm64 (build/arm64) and proves under
# qemu-aarch64, called directly (no binfmt), that it gives the same digits
# and the same window as the x86-64 build:
#   1. the arm64 root of Debian's own arm64 packages (tools/arm64-root.sh);
#   2. the engine's and the shell's tests under qemu-aarch64 (engine.all,
#      shell.all, through CTest's cross-compiling emulator);
#   3. the differential check: the arm64 keytrace against the x86-64 one over
#      DIFF_SEQUENCES (20,000) random sequences of 40 keys from seed
#      DIFF_SEED, line by line; one differing line fails it;
#   4. the arm64 program on Xvfb against the x86-64 one, pixel for pixel,
#      fresh and after keys typed through XTEST (cross_window);
#   5. the arm64 package pocketcalc_1.0_arm64.deb: built by CPack, checked by
#      lintian (package_lintian), and built again from a clone in another
#      path, which must give the same bytes (package_reproducible).
#
#   tools/test-arm64.sh [NATIVE_BUILD]
#
# NATIVE_BUILD (default build/) is the x86-64 Release tree whose keytrace,
# pocketcalc and facegen the arm64 build is compared with and draws its
# pictures with; what it lacks of them is built there. Installs no Debian
# package: tools/test.sh installs the cross compiler and qemu
# (tools/packages-arm64.txt). Ends with "arm64: N passed, N failed", counting
# each engine and shell test, the differential check and each of the other
# tests.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source tools/stages.sh

dir=build/arm64
arm64_root=$root/build/arm64-root
native=$(realpath -m "${1:-build}")
passed=0
failed=0
started=$SECONDS

finish() {
    echo "arm64: $passed passed, $failed failed ($((SECONDS - started)) s)"
    ((failed == 0))
    exit
}

echo "== arm64: root of arm64 packages"
tools/arm64-root.sh "$arm64_root" || { failed=$((failed + 1)); finish; }

echo "== arm64: x86-64 keytrace, pocketcalc and facegen ($native)"
if [[ ! -f $native/CMakeCache.txt ]]; then
    cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || { failed=$((failed + 1)); finish; }
fi
cmake --build "$native" --target keytrace pocketcalc facegen || { failed=$((failed + 1)); finish; }

echo "== arm64: build ($dir)"
if [[ ! -f $dir/CMakeCache.txt ]]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-aarch64.cmake" \
        -DPOCKETCALC_ARM64_ROOT="$arm64_root" -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=ON -DPOCKETCALC_WITH_BENCH=OFF -DPOCKETCALC_HOST_FACEGEN="$native/assets/facegen" \
        -DPOCKETCALC_NATIVE_PROGRAM="$native/pocketcalc" >/dev/null || { failed=$((failed + 1)); finish; }
fi
# Only what the stage tests: the window's and the benchmarks' tests stay
# with the x86-64 build.
cmake --build "$dir" --target engine_tests shell_tests keytrace pocketcalc || { failed=$((failed + 1)); finish; }

echo "== arm64: engine and shell tests under qemu-aarch64"
run_gtest_suites "$dir" -R '^(engine|shell)\.all$'

echo "== arm64: keytrace under qemu-aarch64 against $native/keytrace"
if python3 tools/keytrace_diff.py --seed "${DIFF_SEED:-14}" --count "${DIFF_SEQUENCES:-20000}" \
    "$native/keytrace" -- qemu-aarch64 -cpu cortex-a72 -L "$arm64_root" "$dir/keytrace"; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi

echo "== arm64: window under qemu-aarch64 and the package"
log=$(mktemp)
(cd "$dir" && ctest --output-on-failure --timeout 2400 -R '^(cross_window|package_lintian|package_reproducible)$') \
    2>&1 | tee "$log"
if [[ $(grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -n 1) =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
else
    failed=$((failed + 1))
fi
rm -f "$log"
finish
