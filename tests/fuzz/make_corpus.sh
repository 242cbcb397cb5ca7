#!/usr/bin/env bash
# Writes the fuzzer's seed corpus (tests/fuzz/corpus/) from tests/fuzz/seeds.txt.
# Each file starts with the environment byte 0 (the default floating-point
# environment), then one byte per key: its number in calc::Key, or 0xF0 and a
# little-endian 16-bit code for "vk:N".
#
# The tokens and their key numbers come from the key table, through the
# keytokens tool of a build tree (build/ unless BUILD_DIR says otherwise),
# which is built first if need be.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build}
[[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target keytokens >/dev/null
mapfile -t tokens < <("$build/input/keytokens")
((${#tokens[@]} > 0)) || { echo "make_corpus: keytokens listed no keys" >&2; exit 1; }

byte() { printf "\\x$(printf %02x "$1")"; }

rm -rf "$here/corpus"
mkdir -p "$here/corpus"
n=0
while IFS= read -r line; do
    [[ -z ${line// /} || $line == \#* ]] && continue
    n=$((n + 1))
    file=$here/corpus/seed-$(printf %02d "$n")
    {
        byte 0
        read -ra keys <<<"$line"
        for token in "${keys[@]}"; do
            if [[ $token == vk:* ]]; then
                code=${token#vk:}
                byte 240
                byte $((code & 255))
                byte $((code >> 8))
                continue
            fi
            for i in "${!tokens[@]}"; do
                if [[ ${tokens[$i]} == "$token" ]]; then
                    byte "$i"
                    continue 2
                fi
            done
            echo "make_corpus: unknown token '$token'" >&2
            exit 1
        done
    } >"$file"
done <"$here/seeds.txt"
echo "make_corpus: $n files"
