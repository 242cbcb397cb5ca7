#!/usr/bin/env bash
# Times keytrace over a million keys with hyperfine: `keytrace --last`, the
# full trace of a line per key, and a baseline that only reads the same file
# (`wc -w`). hyperfine runs each after a warm-up run, prints its mean, spread
# and range and how the three compare; the single times and the medians are
# kept in BUILD_DIR/bench-keytrace.json. The input is generated once, next to
# the keytrace binary.
#
#   bench/keytrace.sh [BUILD_DIR] [RUNS]     (defaults: build, 7)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
runs=${2:-7}
keytrace=$build/keytrace
[[ -x $keytrace ]] || { echo "keytrace.sh: no $keytrace; build first" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "keytrace.sh: needs hyperfine (tools/setup.sh installs it)" >&2; exit 1; }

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

last=$("$keytrace" --last <"$input")
echo "keys: $(wc -w <"$input"), last line: ${last:0:60}..."
hyperfine --style basic --warmup 1 --runs "$runs" --export-json "$build/bench-keytrace.json" \
    -n "keytrace --last" "'$keytrace' --last <'$input'" \
    -n "keytrace, every line" "'$keytrace' <'$input' >/dev/null" \
    -n "baseline wc -w" "wc -w <'$input'"
