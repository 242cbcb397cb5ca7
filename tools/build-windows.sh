#!/usr/bin/env bash
# Builds the Windows program and its installer on Debian, installing what is
# missing first (tools/packages.txt and tools/packages-windows.txt):
#   1. in the Linux tree build/: facegen, which draws the Windows pictures into
#      build/windows-artwork/, and keytrace and the face picture for the tests;
#   2. the cross build build/windows/ (mingw-w64): build/windows/pocketcalc.exe,
#      one statically linked file;
#   3. the installer, through CPack's NSIS generator:
#      build/windows/packages/pocketcalc-1.0-win64.exe.
# With --tests the cross build also has its tests (tools/test.sh runs them:
# ctest --test-dir build/windows -L windows). Quick when everything is built.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

testing=OFF
for argument in "$@"; do
    case $argument in
    --tests) testing=ON ;;
    *) echo "usage: tools/build-windows.sh [--tests]" >&2 && exit 2 ;;
    esac
done

tools/setup.sh packages.txt packages-windows.txt

echo "== the Windows pictures (build/windows-artwork)"
if [[ ! -f build/CMakeCache.txt ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DPOCKETCALC_WITH_BENCH=OFF >/dev/null
fi
cmake --build build -j2 --target windows_artwork calc_assets keytrace

echo "== the Windows program (build/windows)"
toolchain=cmake/toolchain-mingw64.cmake
[[ -f $toolchain ]] || { echo "build-windows: $toolchain is missing" >&2 && exit 1; }
configure=0
[[ -f build/windows/CMakeCache.txt ]] || configure=1
if [[ $testing == ON ]] && grep -q '^BUILD_TESTING:BOOL=OFF' build/windows/CMakeCache.txt 2>/dev/null; then
    configure=1
fi
# A tree configured without this checkout's pictures (or with another's) fails
# at its next re-run of CMake: configure it again with them.
grep -qxF "POCKETCALC_WINDOWS_ARTWORK_DIR:PATH=$root/build/windows-artwork" \
    build/windows/CMakeCache.txt 2>/dev/null || configure=1
if ((configure)); then
    cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DPOCKETCALC_WITH_GUI=OFF -DBUILD_TESTING=$testing \
        -DPOCKETCALC_WINDOWS_ARTWORK_DIR="$root/build/windows-artwork" \
        -DPOCKETCALC_HOST_BUILD_DIR="$root/build" >/dev/null
fi
cmake --build build/windows -j2

echo "== the installer (build/windows/packages)"
installer=build/windows/packages/pocketcalc-1.0-win64.exe
newer=(build/windows/pocketcalc.exe packaging/windows/NSIS.template.in LICENSE LICENSE.LiberationSans
    build/windows/CPackConfig.cmake)
stale=0
[[ -f $installer ]] || stale=1
for file in "${newer[@]}"; do [[ $file -nt $installer ]] && stale=1; done
if ((stale)); then
    (cd build/windows && cpack -G NSIS >/dev/null)
fi
ls -l build/windows/pocketcalc.exe "$installer" | awk '{print $5, $NF}'
