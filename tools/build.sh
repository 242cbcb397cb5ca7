#!/usr/bin/env bash
# Installs what is missing, then configures and builds the tree in build/.
# Extra arguments name the targets to build (all of them by default). The tree
# is first configured without the tests and benchmarks, whose packages only
# tools/test.sh installs; test.sh turns them on in the same tree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

tools/setup.sh
if [[ ! -f build/CMakeCache.txt ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DPOCKETCALC_WITH_BENCH=OFF >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build "${targets[@]}"
