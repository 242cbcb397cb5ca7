#!/usr/bin/env bash
# Writes the fuzzer's seed corpus (tests/fuzz/corpus/) from tests/fuzz/seeds.txt.
# Each file starts with the environment byte 0 (the default floating-point
# environment), then one byte per key: its index in calc::Key, or 0xF0 and a
# little-endian 16-bit code for "vk:N".
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tokens=(0 1 2 3 4 5 6 7 8 9 , back sign C + - / '*' = % pow root store mclear recall)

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
