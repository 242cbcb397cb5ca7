#!/usr/bin/env bash
# Times `keytrace --last` over a million keys against a baseline that only
# reads the same file (`wc -w`), alternating the two, and prints the medians
# of several runs and their ratio. The input is generated once, next to the
# keytrace binary.
#
#   bench/keytrace.sh [BUILD_DIR] [RUNS]     (defaults: build, 7)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
runs=${2:-7}
keytrace=$build/keytrace
[[ -x $keytrace ]] || { echo "keytrace.sh: no $keytrace; build first" >&2; exit 1; }

input=$build/bench-million-keys.txt
if [[ ! -s $input ]]; then
    # Sessions of typing, chains, percent, power, root, memory and keyboard
    # codes, repeated until there are a million keys, 20 to a line.
    awk 'BEGIN {
        s = "1 2 + 3 4 , 5 = C 3 + 4 * 2 - 5 = C 8 0 + 2 0 % C "
        s = s "1 2 3 4 5 6 7 8 back back 9 sign + 1 0 0 = C 2 / 3 * 3 = store C "
        s = s "1 , 5 pow 2 , 5 = C 2 root root C recall * 1 0 0 = mclear C "
        s = s "9 9 9 9 9 9 9 9 + 1 = C 2 sign pow 0 5 = C vk:103 vk:107 vk:98 vk:187 vk:46 "
        n = split(s, k, " ")
        for (i = 0; i < 1000000; ++i)
            printf "%s%s", k[i % n + 1], (i % 20 == 19) ? "\n" : " "
    }' >"$input"
fi

now() { date +%s%N; }
elapsed() { # command... ; prints nanoseconds
    local start end
    start=$(now)
    "$@" <"$input" >/dev/null
    end=$(now)
    echo $((end - start))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

last=$("$keytrace" --last <"$input")
echo "keys: $(wc -w <"$input"), last line: ${last:0:60}..."
: >"$build/bench-keytrace.times"
: >"$build/bench-wc.times"
for ((i = 0; i < runs; ++i)); do
    elapsed "$keytrace" --last >>"$build/bench-keytrace.times"
    elapsed wc -w >>"$build/bench-wc.times"
done
k=$(median <"$build/bench-keytrace.times")
w=$(median <"$build/bench-wc.times")
awk -v k="$k" -v w="$w" -v runs="$runs" 'BEGIN {
    printf "keytrace --last, 1,000,000 keys: median %.3f s (%.2f M keys/s) over %d runs\n", k / 1e9, 1e6 / (k / 1e9) / 1e6, runs
    printf "baseline wc -w, same file:       median %.3f s\n", w / 1e9
    printf "ratio keytrace / wc:             %.1fx\n", k / w
}'
