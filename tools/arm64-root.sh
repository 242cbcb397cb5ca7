#!/usr/bin/env bash
# Fills a private arm64 root with Debian 12's own arm64 packages that the
# cross build links and the arm64 program runs with (Qt 6, OpenGL, xcb and
# their dependencies, down to the C library), without touching the
# machine's package architectures or its apt and dpkg state:
#
#   tools/arm64-root.sh [ROOT]        (default build/arm64-root)
#
# apt resolves the dependencies against an empty package database of its own
# and downloads into ROOT.apt/ (lists, cache, the .deb files, kept for the
# next run); dpkg-deb unpacks each package into ROOT. Absolute symbolic links
# are turned into links inside ROOT, so that nothing there points back at
# the machine's amd64 files, except Qt's build tools, which are the
# machine's. ROOT/DEBIAN/symbols and shlibs gather the packages' own symbols
# and shlibs files, where dpkg-shlibdeps reads the package dependencies of a
# program linked against ROOT.
#
# Quick when ROOT was made by this script as it stands (ROOT/.packages).
# Needs the network to Debian's mirror the first time, but no root rights.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(realpath -m "${1:-$here/../build/arm64-root}")
state=$root.apt

# What the cross build and the arm64 program need; apt adds the rest. The
# platform plugins (qt6-qpa-plugins) are only recommended by Qt's GUI library.
packages=(qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev nlohmann-json3-dev)
# The C library's and the kernel's headers and start files are the cross
# toolchain's own (libc6-dev-arm64-cross): the arm64 copies, beside Qt's
# headers in ROOT/usr/include, would shadow them.
toolchain_packages=(libc6-dev linux-libc-dev libcrypt-dev libnsl-dev libtirpc-dev)
# Qt's build tools run on this machine: the amd64 ones of qt6-base-dev-tools
# (Multi-Arch: foreign, installed with qt6-base-dev) serve, at the paths
# Qt's arm64 CMake files name, as in a multiarch installation.
host_tool_packages=(qt6-base-dev-tools)
host_tool_folders=(usr/lib/qt6/libexec usr/lib/qt6/bin)
# The root is made again when this script changes.
wanted=$(sha256sum <"${BASH_SOURCE[0]}")
if [[ -f $root/.packages && $(cat "$root/.packages") == "$wanted" ]]; then
    exit 0
fi

mkdir -p "$state/lists/partial" "$state/archives/partial" "$state/cache" "$state/dpkg"
: >"$state/dpkg/status"
apt_options=(
    -o "Dir::State=$state" -o "Dir::State::Lists=$state/lists" -o "Dir::State::status=$state/dpkg/status"
    -o "Dir::Cache=$state/cache" -o "Dir::Cache::archives=$state/archives"
    -o "APT::Architecture=arm64" -o "APT::Architectures::=arm64"
    -o "APT::Install-Recommends=false" -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=true" -q)
echo "arm64 root: package lists ($state)"
apt-get "${apt_options[@]}" update >"$state/update.log" || {
    cat "$state/update.log" >&2
    exit 1
}
# The packages apt chooses, from its own plan: "Inst NAME (VERSION SOURCE [ARCH]) ...
# kept in the cache as NAME_VERSION_ARCH.deb with the epoch's colon escaped.
mapfile -t chosen < <(apt-get "${apt_options[@]}" install -s "${packages[@]}" |
    sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*\[\([a-z0-9]*\)\]).*/\1_\2_\3.deb/p' | sed 's/:/%3a/')
((${#chosen[@]})) || {
    echo "arm64 root: apt chose no packages" >&2
    exit 1
}
echo "arm64 root: downloading ${packages[*]} and their dependencies (${#chosen[@]} packages)"
apt-get "${apt_options[@]}" install -y --download-only "${packages[@]}" >"$state/download.log" || {
    cat "$state/download.log" >&2
    exit 1
}

echo "arm64 root: unpacking ${#chosen[@]} packages into $root"
rm -rf "$root"
mkdir -p "$root/DEBIAN"
: >"$root/DEBIAN/symbols"
: >"$root/DEBIAN/shlibs"
control=$(mktemp -d)
trap 'rm -rf "$control"' EXIT
for deb in "${chosen[@]}"; do
    [[ " ${toolchain_packages[*]} ${host_tool_packages[*]} " == *" ${deb%%_*} "* ]] && continue
    dpkg-deb -x "$state/archives/$deb" "$root"
    rm -rf "${control:?}"/*
    dpkg-deb -e "$state/archives/$deb" "$control"
    for file in symbols shlibs; do
        [[ -f $control/$file ]] && cat "$control/$file" >>"$root/DEBIAN/$file"
    done
done

# /usr/lib/x/libfoo.so -> /lib/x/libfoo.so.1 becomes a link within the root.
while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
done < <(find "$root" -type l -lname '/*' -print0)

# What fontconfig-config's maintainer script sets up from its default answers,
# which unpacking does not run: slight hinting and no bitmap fonts, as on an
# installed system (and on this machine, whose rendering the tests compare).
for conf in 10-hinting-slight.conf 70-no-bitmaps.conf; do
    ln -sfn "../../../usr/share/fontconfig/conf.avail/$conf" "$root/etc/fonts/conf.d/$conf"
done

for folder in "${host_tool_folders[@]}"; do
    [[ -d /$folder ]] || {
        echo "arm64 root: /$folder is missing: install qt6-base-dev-tools" >&2
        exit 1
    }
    mkdir -p "$(dirname "$root/$folder")"
    rm -rf "${root:?}/$folder"
    ln -s "/$folder" "$root/$folder"
done

echo "$wanted" >"$root/.packages"
echo "arm64 root: ready ($(du -sh "$root" | cut -f1))"
