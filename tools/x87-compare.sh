#!/usr/bin/env bash
# Every basic operation of the extended-precision unit against the x87 itself
# (x86-64 only), bit for bit and fault for fault: add, subtract, multiply,
# divide, square root, scale, split and the rounding to double, COUNT random
# and edge operands each (default ten million; the test command runs
# 200,000). Built in Release in build/nogui-release.
#
#   tools/x87-compare.sh [COUNT]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
count=${1:-10000000}
dir=build/nogui-release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DPOCKETCALC_WITH_GUI=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli >/dev/null
cmake --build "$dir" --target engine_tests >/dev/null
echo "x87-compare: $count operands for each operation"
X87_OPERANDS=$count "$dir/engine_tests" --gtest_filter='X87.*'
