#!/usr/bin/env bash
# Installs the Debian packages of the given lists in tools/ that are missing:
# by default packages.txt, what building and running the calculator need;
# tools/test.sh adds packages-test.txt, the test toolchain. Quick when
# everything is there: one question to dpkg. Installs show apt's own progress.
#
#   tools/setup.sh [LIST ...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

lists=("$@")
((${#lists[@]})) || lists=(packages.txt)
mapfile -t wanted < <(for list in "${lists[@]}"; do
    sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$here/$list"
done | sort -u)

declare -A installed=()
while read -r package status; do
    [[ $status == ii ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "setup: installing ${#missing[@]} Debian packages: ${missing[*]}"
sudo=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "setup: run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
# On a terminal apt draws its progress bar; in a log it writes a line a step.
progress=(-q)
[[ -t 1 ]] && progress=(-o Dpkg::Progress-Fancy=1)
# Another apt on the machine holds the lock for a while: wait for it.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get update -q "${lock[@]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${progress[@]}" "${lock[@]}" "${missing[@]}"
echo "setup: done"
