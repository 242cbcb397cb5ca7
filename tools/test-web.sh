#!/usr/bin/env bash
# Builds the web page (tools/build-web.sh, into build/web/) and tests it:
#   1. the differential check: keytrace built as WebAssembly for node
#      (build/web-core/keytrace.js) against the x86-64 keytrace over
#      DIFF_SEQUENCES (20,000) random sequences of 40 keys from seed DIFF_SEED,
#      line by line; one differing line fails it;
#   2. the page in Debian's chromium, headless (tests/web/e2e.mjs), with the
#      display after each key compared with the x86-64 keytrace's.
# The core's layer on the build machine (web_tests) runs in the main suite.
#
#   tools/test-web.sh [--no-diff] [X86_KEYTRACE]
#
# The x86-64 keytrace defaults to build/keytrace, else build/nogui/keytrace,
# built when missing. --no-diff leaves out the differential check (the
# mutation check, which changes only the page and its layer, uses it). Ends
# with "web: N passed, N failed", counting the differential check and each
# check of the browser test.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source tools/stages.sh

passed=0
failed=0
started=$SECONDS
finish() {
    echo "web: $passed passed, $failed failed ($((SECONDS - started)) s)"
    ((failed == 0))
    exit
}

diff=1
if [[ ${1:-} == --no-diff ]]; then
    diff=0
    shift
fi
reference=$(native_keytrace "${1:-}")
[[ -n $reference ]] || { failed=$((failed + 1)) && finish; }

echo "== web: build (build/web)"
tools/build-web.sh || { failed=$((failed + 1)) && finish; }

if ((diff)); then
    echo "== web: keytrace as WebAssembly under node against x86-64"
    if /usr/bin/python3 tools/keytrace_diff.py --seed "${DIFF_SEED:-14}" --count "${DIFF_SEQUENCES:-20000}" \
        "$reference" -- node build/web-core/keytrace.js; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
fi

echo "== web: the page in headless chromium"
log=$(mktemp)
node tests/web/e2e.mjs build/web "$reference" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [[ $(tail -n 1 "$log") =~ ^web\ e2e:\ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
elif ((status != 0)); then
    failed=$((failed + 1))
fi
rm -f "$log"
finish
