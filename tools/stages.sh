# What the stage scripts that test another build of the core share; sourced
# by them, from the repository's root.

# The x86-64 keytrace a stage compares its own build with: the one given,
# else build/keytrace, else build/nogui/keytrace, built there when missing.
# Prints its path, or nothing when there is none; what the build prints goes
# to standard error.
native_keytrace() {
    local candidate
    if [[ -n ${1:-} ]]; then
        echo "$1"
        return
    fi
    for candidate in build/keytrace build/nogui/keytrace; do
        [[ -x $candidate ]] && echo "$candidate" && return
    done
    echo "== x86-64 keytrace (build/nogui)" >&2
    cmake -S . -B build/nogui -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETCALC_WITH_GUI=OFF \
        -DPOCKETCALC_WITH_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli >/dev/null &&
        cmake --build build/nogui --target keytrace >&2 && echo build/nogui/keytrace
}

# Runs GoogleTest suites through CTest in the tree DIR, with the CTest options
# that follow, showing each suite's summary, and adds their tests to $passed
# and $failed. GoogleTest ends each suite with "[  PASSED  ] 501 tests." and,
# where some failed, "[  FAILED  ] 2 tests, listed below:"; the suites' counts
# add up. A run that fails with no failed test (a crash, a timeout), or passes
# with no summary, counts as one failed.
run_gtest_suites() {
    local dir=$1 log status tests_passed tests_failed
    shift
    log=$(mktemp)
    (cd "$dir" && ctest --output-on-failure -V --timeout 900 "$@") 2>&1 | tee "$log" |
        grep -E '^[0-9]+: \[ *(PASSED|FAILED|SKIPPED) *\]|^[0-9]+/[0-9]+ Test|tests passed'
    status=${PIPESTATUS[0]}
    tests_passed=$(gtest_summary_count PASSED "$log")
    tests_failed=$(gtest_summary_count FAILED "$log")
    rm -f "$log"
    passed=$((passed + ${tests_passed:-0}))
    failed=$((failed + ${tests_failed:-0}))
    if ((status != 0)) && ((${tests_failed:-0} == 0)); then
        failed=$((failed + 1))
    elif ((status == 0)) && [[ -z $tests_passed ]]; then
        echo "no test summary in the output"
        failed=$((failed + 1))
    fi
}

# The sum of the counts of GoogleTest's "[  PASSED  ] N tests" (or FAILED)
# lines in a CTest -V log; nothing when there is none.
gtest_summary_count() {
    grep -oE "^[0-9]+: \[  $1  \] [0-9]+ tests?" "$2" | grep -oE '[0-9]+ tests?$' |
        grep -oE '^[0-9]+' | awk '{ n += $1 } END { if (NR) print n }'
}
