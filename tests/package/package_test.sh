#!/usr/bin/env bash
# Installation tests: what `cmake --install` puts where, whether desktops and
# software centres accept it, whether the program is hardened, and the Debian
# package's whole life on this machine (build, lintian, install with apt, start,
# purge). Exit 77 means skipped: a tool is missing, or the round trip may not
# touch this machine's packages.
#
#   package_test.sh install|catalogue|hardening|roundtrip|lintian|copyright|shlibdeps|reproducible BUILD_DIR
#
# SOURCE_DIR names the source tree (copyright, reproducible); ARCHITECTURE and
# MACHINE the package's architecture and its processor as `file` names it
# (lintian); PACKAGE_CMAKE_OPTIONS a cross build's own configure options for
# the two builds (reproducible).
set -euo pipefail
# The tools' reports are read here, so they must not be translated.
export LC_ALL=C.UTF-8

check=$1
build=$(cd "$2" && pwd)
id=io.github.pocketcalc.Pocketcalc

work=$(mktemp -d /tmp/pocketcalc-package.XXXXXX)
cleanups=("rm -rf '$work'")
cleanup() {
    local i
    for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need() {
    local tool
    for tool; do command -v "$tool" >/dev/null || skip "$tool is not installed (tools/packages-test.txt)"; done
}

# Installs the build tree into $work/root with the given prefix, as a package
# would, and echoes the installed prefix.
stage() {
    local prefix=$1
    DESTDIR=$work/root cmake --install "$build" --prefix "$prefix" >/dev/null
    echo "$work/root$prefix"
}

# The desktop entry, the metainfo and the icons all carry the one id, the
# entry starts the installed program, and nothing else is installed.
check_layout() {
    local root=$1 desktop=$1/share/applications/$id.desktop metainfo=$1/share/metainfo/$id.metainfo.xml
    local file
    for file in "$root/bin/pocketcalc" "$desktop" "$metainfo" "$root/share/man/man1/pocketcalc.1.gz" \
        "$root/share/doc/pocketcalc/copyright" "$root/share/doc/pocketcalc/changelog.gz"; do
        [[ -s $file ]] || fail "not installed: ${file#"$root"/}"
    done
    [[ -x $root/bin/pocketcalc ]] || fail "bin/pocketcalc is not executable"
    grep -qx "Exec=pocketcalc" "$desktop" || fail "the desktop entry does not start pocketcalc"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    grep -q "Liberation" "$root/share/doc/pocketcalc/copyright" ||
        fail "the copyright file lacks the built-in font's licence"

    # Icons: whatever sizes there are, each named by the id, in its theme
    # folder, and a bitmap as large as its folder says.
    local icons=0 icon size
    while IFS= read -r -d '' icon; do
        icons=$((icons + 1))
        case $icon in
        */hicolor/scalable/apps/$id.svg) ;;
        */hicolor/*x*/apps/$id.png)
            size=${icon#*/hicolor/}
            size=${size%%/*}
            file -b "$icon" | grep -q "PNG image data, ${size/x/ x }," ||
                fail "${icon#"$root"/} is not a ${size} PNG: $(file -b "$icon")"
            ;;
        *) fail "icon outside hicolor/SIZE/apps/$id.*: ${icon#"$root"/}" ;;
        esac
    done < <(find "$root/share/icons" -type f -print0 2>/dev/null)
    ((icons > 0)) || fail "no application icon installed"

    local stray
    stray=$(cd "$root" && find . -type f ! -path ./bin/pocketcalc ! -path "./share/applications/$id.desktop" \
        ! -path "./share/metainfo/$id.metainfo.xml" ! -path ./share/man/man1/pocketcalc.1.gz \
        ! -path './share/doc/pocketcalc/*' ! -path './share/icons/hicolor/*')
    [[ -z $stray ]] || fail "installed beyond the program's files: $stray"
}

check_files_valid() {
    local root=$1 warnings
    desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net --strict "$root/share/metainfo/$id.metainfo.xml" ||
        fail "appstreamcli validate"
    # man's warnings are what lintian reports about a page.
    warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$root/share/man/man1/pocketcalc.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "manual page: $warnings"
    lexgrog "$root/share/man/man1/pocketcalc.1.gz" | grep -q 'pocketcalc - ' ||
        fail "manual page: no whatis entry"
}

test_install() {
    need desktop-file-validate appstreamcli man lexgrog file
    local root
    root=$(stage /usr/local)
    check_layout "$root"
    check_files_valid "$root"
    echo "installed tree is complete and valid"
}

# Software centres list only what the catalogue holds; compose drops a
# component whose metadata or icons fall short.
test_catalogue() {
    need appstreamcli
    [[ -x /usr/libexec/appstreamcli-compose ]] || skip "appstream-compose is not installed"
    stage /usr >/dev/null
    appstreamcli compose --no-net --prefix=/usr --origin=pocketcalc --result-root="$work/out" \
        --hints-dir="$work/hints" "$work/root" || fail "appstreamcli compose"
    local catalogue
    catalogue=$(find "$work/out" -name 'pocketcalc.xml.gz' | head -n 1)
    [[ -n $catalogue ]] || fail "compose wrote no catalogue"
    zcat "$catalogue" | grep -q "<id>$id</id>" || {
        cat "$work"/hints/* 2>/dev/null || true
        fail "the catalogue has no entry for $id"
    }
    zcat "$catalogue" | grep -q '<icon type="cached"' || fail "the catalogue entry has no icon"
    echo "catalogue entry for $id made"
}

# Control-flow protection is marked in a program only when every object in
# it is, the C library's start files included; Debian 12's are not, so there
# the mark is looked for in the objects that our compiler made.
cf_marked_libc() {
    local start
    start=$("${CXX:-c++}" -print-file-name=Scrt1.o)
    readelf -n "$start" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'
}

# hardening-check of the calculator (installed or built): fortification is
# checked on the probe, since nothing in the calculator can be fortified.
check_hardened() {
    local options=(--nofortify)
    cf_marked_libc || options+=(--nocfprotection)
    hardening-check "${options[@]}" "$1" || fail "hardening-check ${options[*]} $1"
}

test_hardening() {
    need hardening-check readelf
    local options=()
    if ! cf_marked_libc; then
        options+=(--nocfprotection)
        [[ $(uname -m) != x86_64 ]] ||
            readelf -n "$HARDENING_PROBE_OBJECT" | grep -q 'x86 feature: IBT, SHSTK' ||
            fail "the probe's object is not built with control-flow protection"
    fi
    hardening-check -v "${options[@]}" "$HARDENING_PROBE" || fail "hardening-check of the probe"
    hardening-check -v "${options[@]}" "$HARDENING_PROBE" | grep -q 'Stack clash protection: yes' ||
        fail "the probe has no stack-clash probes"
    check_hardened "$build/pocketcalc"
}

# Root for apt, through sudo when not root; skip when neither is possible.
as_root() { if ((EUID == 0)); then "$@"; else sudo -n "$@"; fi; }

# Starts the installed program on a private Xvfb and waits for its window,
# whose X11 class must be the one the desktop entry groups its windows by;
# stops both again.
see_window() {
    local display_file=$work/display display wm_class listing window shown=""
    wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
    [[ -n $wm_class ]] || fail "the installed desktop entry has no StartupWMClass"

    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >"$work/xvfb.log" 2>&1 &
    local xvfb=$!
    for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
    display=:$(head -n 1 "$display_file")
    [[ $display != : ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" /usr/bin/pocketcalc >"$work/app.log" 2>&1 &
    local app=$!

    for _ in $(seq 150); do
        kill -0 "$app" 2>/dev/null || break
        listing=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null || true)
        for window in $(grep -F "(\"pocketcalc\" \"$wm_class\")" <<<"$listing" | awk '{print $1}'); do
            DISPLAY=$display xwininfo -id "$window" | grep -q 'Map State: IsViewable' && shown=$window
        done
        [[ -n $shown ]] && break
        sleep 0.1
    done
    kill "$app" "$xvfb" 2>/dev/null || true
    wait "$app" "$xvfb" 2>/dev/null || true
    [[ -n $shown ]] || fail "no window of class \"$wm_class\" shown within 15 s: $(cat "$work/app.log")"
    echo "/usr/bin/pocketcalc shows its window $shown, class $wm_class"
}

purge() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=600 pocketcalc
}

# Builds the package with CPack into $work/out, checks its fields and has
# lintian check it; echoes its path.
make_package() {
    cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$work/cpack.log")"
    local deb
    deb=$(find "$work/out" -maxdepth 1 -name 'pocketcalc_*.deb')
    [[ -f $deb ]] || fail "cpack made no package: $(cat "$work/cpack.log")"
    echo "built $(basename "$deb")" >&2
    [[ $(dpkg-deb -f "$deb" Section) == math ]] || fail "the section is not math"
    dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "qt6-wayland is not recommended"
    dpkg-deb -f "$deb" Depends | grep -qw libqt6widgets6 || fail "no dependencies from the shared libraries"
    lintian --fail-on error --display-level '>=warning' "$deb" >&2 || fail "lintian finds errors"
    echo "$deb"
}

# The package alone, without installing it: a package of another
# architecture (the arm64 cross build, ARCHITECTURE), which this machine does
# not install.
test_lintian() {
    need cpack lintian dpkg-deb file
    local deb machine
    deb=$(make_package)
    [[ $(dpkg-deb -f "$deb" Architecture) == "$ARCHITECTURE" ]] ||
        fail "the package's architecture is $(dpkg-deb -f "$deb" Architecture), not $ARCHITECTURE"
    dpkg-deb -x "$deb" "$work/unpacked"
    machine=$(file -b "$work/unpacked/usr/bin/pocketcalc")
    [[ $machine == *"$MACHINE"* ]] || fail "/usr/bin/pocketcalc is not built for $MACHINE: $machine"
    echo "$(basename "$deb"): lintian-clean, $(dpkg-deb -f "$deb" Depends | tr -s ' ' | cut -c1-80)..."
}

test_roundtrip() {
    need cpack lintian apt-get dpkg-deb hardening-check readelf Xvfb xwininfo
    if ((EUID != 0)) && ! sudo -n true 2>/dev/null; then
        skip "installing the package needs root or password-less sudo"
    fi
    if dpkg-query -W -f='${db:Status-Abbrev}' pocketcalc 2>/dev/null | grep -q '^.[^n]'; then
        skip "pocketcalc is installed here and the round trip would remove it (apt-get purge pocketcalc to run it)"
    fi

    chmod 755 "$work" # apt reads the package as its own user
    local deb
    deb=$(make_package)

    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" \
        >"$work/apt.log" 2>&1 || fail "apt-get install: $(cat "$work/apt.log")"
    # Whatever happens from here, the package goes again.
    cleanups+=("purge >/dev/null 2>&1")
    echo "installed with apt"
    local installed
    installed=$(dpkg -L pocketcalc)
    check_hardened /usr/bin/pocketcalc
    see_window

    purge >"$work/apt.log" 2>&1 || fail "apt-get purge: $(cat "$work/apt.log")"
    unset 'cleanups[-1]'
    if dpkg-query -W -f='${db:Status-Abbrev}' pocketcalc 2>/dev/null | grep -q '^.[^n]'; then
        fail "pocketcalc is still known to dpkg after the purge"
    fi
    # Every file is gone; a folder may stay only while another package owns it.
    local path left=()
    while IFS= read -r path; do
        [[ -e $path && $path != /. ]] || continue
        if [[ ! -d $path ]] || ! dpkg-query -S "$path" >/dev/null 2>&1; then left+=("$path"); fi
    done <<<"$installed"
    ((${#left[@]} == 0)) || fail "left behind after the purge: ${left[*]}"
    echo "purged; nothing left behind"
}

# The copyright file parses as the machine-readable format, strictly, and
# every file pattern in it names a file of the source tree.
test_copyright() {
    /usr/bin/python3 -c 'import debian.copyright' 2>/dev/null ||
        skip "python3-debian is not installed (tools/packages-test.txt)"
    local root
    root=$(stage /usr)
    /usr/bin/python3 - "$root/share/doc/pocketcalc/copyright" "$SOURCE_DIR" <<'PYTHON' || fail "copyright file"
import os
import subprocess
import sys

from debian import copyright

path, source = sys.argv[1:]
with open(path, encoding="utf-8") as text:
    try:
        notice = copyright.Copyright(text, strict=True)
    except Exception as error:
        sys.exit(f"not machine-readable: {error}")
listed = subprocess.run(["git", "-C", source, "ls-files"], capture_output=True, text=True)
files = listed.stdout.split() if listed.returncode == 0 else [
    os.path.relpath(os.path.join(folder, name), source)
    for folder, _, names in os.walk(source) for name in names]
licences = {paragraph.license.synopsis for paragraph in notice.all_license_paragraphs()}
problems = []
for paragraph in notice.all_files_paragraphs():
    for pattern in paragraph.files:
        if not any(copyright.globs_to_re([pattern]).match(name) for name in files):
            problems.append(f"Files: {pattern} names no file of the source tree")
    synopsis = paragraph.license.synopsis
    if not paragraph.license.text and synopsis not in licences:
        problems.append(f"License: {synopsis} has no text anywhere")
if problems:
    sys.exit("\n".join(problems))
print(f"{len(list(notice.all_files_paragraphs()))} Files paragraphs, licences {sorted(licences)}")
PYTHON
    echo "the copyright file is machine-readable and names only files that exist"
}

# Without dpkg-shlibdeps on the path, or with one that cannot be run, cpack
# refuses, naming the package to install, and makes no package.
test_shlibdeps() {
    need cpack
    mkdir "$work/bin"
    find /usr/bin -maxdepth 1 ! -type d ! -name dpkg-shlibdeps -exec ln -s -t "$work/bin" {} +
    local case
    for case in missing not-executable; do
        if [[ $case == not-executable ]]; then
            cp "$(command -v dpkg-shlibdeps 2>/dev/null || echo /dev/null)" "$work/bin/dpkg-shlibdeps"
            chmod 644 "$work/bin/dpkg-shlibdeps"
        fi
        rm -rf "$work/out"
        if PATH=$work/bin cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
            fail "cpack succeeded with dpkg-shlibdeps $case: $(cat "$work/cpack.log")"
        fi
        grep -q "dpkg-dev" "$work/cpack.log" ||
            fail "cpack's failure (dpkg-shlibdeps $case) does not name dpkg-dev: $(cat "$work/cpack.log")"
        [[ -z $(find "$work/out" -name '*.deb' 2>/dev/null) ]] || fail "cpack left a package behind"
        echo "dpkg-shlibdeps $case: $(grep -m1 dpkg-dev "$work/cpack.log")"
    done
}

# Two clones of the last commit, in trees of different paths, built and
# packaged apart, give the same bytes.
test_reproducible() {
    need git cpack dpkg-deb cmp ninja
    local commit tree debs=() trees=(one "a/longer/path/two")
    commit=$(git -C "$SOURCE_DIR" rev-parse HEAD) || skip "$SOURCE_DIR is not a git checkout"
    # A cross build takes long: with REPRODUCIBLE_WITH_BUILD set, and the
    # checkout holding the last commit unchanged, the build tree under test
    # (built from it) is the first of the two builds.
    if [[ -n ${REPRODUCIBLE_WITH_BUILD:-} && -z $(git -C "$SOURCE_DIR" status --porcelain --untracked-files=no) ]]; then
        mkdir -p "$work/build-tree"
        cpack --config "$build/CPackConfig.cmake" -B "$work/build-tree/out" >"$work/cpack.log" 2>&1 ||
            fail "cpack: $(cat "$work/cpack.log")"
        debs+=("$(find "$work/build-tree/out" -maxdepth 1 -name 'pocketcalc_*.deb')")
        trees=(build-tree "a/longer/path/two")
    fi
    for tree in "${trees[@]}"; do
        [[ $tree == build-tree ]] && continue
        mkdir -p "$work/$tree"
        git clone -q --no-checkout "$SOURCE_DIR" "$work/$tree/src"
        git -C "$work/$tree/src" checkout -q "$commit"
        (
            cd "$work/$tree"
            unset SOURCE_DATE_EPOCH
            # A cross build passes its own settings (the toolchain file, the root).
            # shellcheck disable=SC2086
            cmake -S src -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
                -DPOCKETCALC_WITH_BENCH=OFF ${PACKAGE_CMAKE_OPTIONS:-} >config.log 2>&1 ||
                { cat config.log; exit 1; }
            cmake --build build --target pocketcalc -j 2 >build.log 2>&1 || { tail -n 30 build.log; exit 1; }
            cpack --config build/CPackConfig.cmake -B out >cpack.log 2>&1 || { cat cpack.log; exit 1; }
        ) || fail "building the package in $tree"
        debs+=("$(find "$work/$tree/out" -maxdepth 1 -name 'pocketcalc_*.deb')")
    done
    if ! cmp "${debs[0]}" "${debs[1]}"; then
        for tree in "${trees[@]}"; do
            dpkg-deb -x "$(find "$work/$tree/out" -maxdepth 1 -name 'pocketcalc_*.deb')" "$work/$tree/unpacked"
            dpkg-deb -c "$(find "$work/$tree/out" -maxdepth 1 -name 'pocketcalc_*.deb')" >"$work/$tree/listing"
        done
        diff "$work/${trees[0]}/listing" "$work/${trees[1]}/listing" || true
        diff -r "$work/${trees[0]}/unpacked" "$work/${trees[1]}/unpacked" || true
        fail "two builds of $commit give different packages"
    fi
    echo "two builds of $commit (${trees[*]}) give the same package, $(basename "${debs[0]}")"
}

case $check in
install | catalogue | hardening | roundtrip | lintian | copyright | shlibdeps | reproducible) "test_$check" ;;
*) fail "unknown check $check" ;;
esac
