#!/usr/bin/env bash
# Runs a Windows console program under Wine in a prefix of its own, making the
# prefix on first use. The Windows build's tests run through it (CMake's
# cross-compiling emulator), and so does the differential check.
#
#   tools/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT ...]
#   tools/wine-run.sh --stop PREFIX
#
# No display is needed. --stop ends the prefix's wine server, as
# tools/test-windows-core.sh does when its tests are done.
set -euo pipefail
stop=0
[[ ${1:-} == --stop ]] && stop=1 && shift
prefix=$(realpath -m "$1") # Wine takes an absolute path only
shift
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
server=$(dirname "$wine")/wineserver
[[ -x $server ]] || server=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if ((stop)); then
    "$server" -k 2>/dev/null || true
    exit 0
fi
unset DISPLAY WAYLAND_DISPLAY
if [[ ! -f $prefix/system.reg ]]; then
    mkdir -p "$(dirname "$prefix")"
    # Tests start in parallel: one makes the prefix, the others wait for it.
    (
        flock 9
        if [[ ! -f $prefix/system.reg ]]; then
            "$wine" wineboot -i >/dev/null 2>&1
            # wineboot returns before the registry is written out.
            "$server" -w || true
        fi
    ) 9>"$prefix.lock"
fi
exec "$wine" "$@"
