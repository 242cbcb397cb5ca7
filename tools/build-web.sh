#!/usr/bin/env bash
# Builds the calculator's web page into build/web/, a folder that any static
# web server can serve as it is:
#   1. the face pictures and icons, drawn by facegen in build/ (tools/build.sh);
#   2. the core (engine, key table, keyboard map, shell rules, paste rule and
#      the page's layer, web/core/) as WebAssembly with Debian's emscripten in
#      build/web-core, with keytrace for node beside it;
#   3. the page (web/, its stylesheet inside it), the pictures, the core and
#      a service worker that knows every file by the build's own version.
#
#   tools/build-web.sh [--serve [PORT]]
#
# --serve then serves build/web/ on http://127.0.0.1:PORT/ (8000) until Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

tools/setup.sh packages.txt packages-web.txt
tools/build.sh artwork_pictures

core=build/web-core
if [[ ! -f $core/CMakeCache.txt ]]; then
    cmake -S . -B "$core" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DPOCKETCALC_WITH_GUI=OFF -DPOCKETCALC_WITH_BENCH=OFF \
        -DBUILD_TESTING=OFF -DPOCKETCALC_HARDENING=OFF >/dev/null
fi
# emcc's optimiser runs on node and needs Debian's node modules.
NODE_PATH=/usr/share/nodejs cmake --build "$core" --target pocketcalc-core keytrace

out=build/web
artwork=build/assets/artwork
rm -rf "$out" && mkdir -p "$out"
cp web/*.js web/manifest.webmanifest "$out"/
# The stylesheet goes into the page itself: as a file of its own it was one
# more answer from the service worker before the first paint could start.
/usr/bin/python3 - web/index.html web/style.css "$out/index.html" <<'EOF'
import sys
page, style, out = sys.argv[1:]
link = '<link rel="stylesheet" href="style.css">'
html = open(page, encoding="utf-8").read()
if html.count(link) != 1:
    sys.exit(f"build-web: {page} must link style.css exactly once")
css = open(style, encoding="utf-8").read()
open(out, "w", encoding="utf-8").write(html.replace(link, "<style>\n" + css + "</style>"))
EOF
rm -f "$out/sw.js"
cp "$core/pocketcalc-core.js" "$core/pocketcalc-core.wasm" "$out"/
for face in face face@1.25x face@1.5x face@2x face@3x; do cp "$artwork/$face.png" "$out"/; done
for size in 192 512; do cp "$artwork/main-icon-$size.png" "$out"/; done
cp "$artwork/help-icon-32.png" "$out"/

# The service worker keeps every file of this build under one version, so an
# update replaces all of them together.
mapfile -t files < <(cd "$out" && ls | sort)
version=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"./%s",' "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|\"@FILES@\"|\"./\",${list%,}|" web/sw.js >"$out/sw.js"
echo "build-web: $out ($(du -sk "$out" | cut -f1) KB, version $version)"

if [[ ${1:-} == --serve ]]; then
    port=${2:-8000}
    echo "build-web: serving http://127.0.0.1:$port/ (Ctrl+C ends)"
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
fi
