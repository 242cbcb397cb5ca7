#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the whole suite (engine, keyboard map, keytrace, windows, end to end);
#   2. the whole suite again under ru_RU.UTF-8 and de_DE.UTF-8, where the C
#      library's decimal separator is a comma;
#   3. the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. the engine's tests in a build without the window, where Qt cannot be found;
#   5. the Windows build (tools/build-windows.sh): its core, the engine and
#      keytrace cross-built with mingw-w64 and tested under Wine
#      (tools/test-windows-core.sh); then the Windows program and its
#      installer under Wine (label "windows" in build/windows);
#   6. arm64: the core and the program cross-built for arm64 and run under
#      qemu-aarch64 (tools/test-arm64.sh): the engine and shell tests, keytrace
#      against the x86-64 one, the window against the x86-64 one, the package;
#   7. the web page (tools/test-web.sh): the core built as WebAssembly with
#      emscripten, keytrace under node against the x86-64 keytrace, and the
#      page in headless chromium;
#   8. the fuzzer for a bounded time (FUZZ_SECONDS, 120 by default);
#   9. the layout of every C++ file against .clang-format.
# The tests that install the Debian package (label "system") and the slow one
# that builds it twice (label "slow") run in step 1 only.
# Ends with one line "tests: N passed, N failed" over all stages: the tests of
# every CTest run and of the Windows core, and each stage that fails without
# a failed test of its own to show for it (a build, the formatting, the
# fuzzer) as one failed.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

passed=0
failed=0
stage_failures=()
excerpts=$(mktemp)
trap 'rm -f "$excerpts"' EXIT

# A failed stage; the second argument is how many failed tests it has already
# counted. A stage that counted none counts as one, so that the closing line
# never shows 0 failed for a run that failed.
note_failure() {
    stage_failures+=("$1")
    ((${2:-0} > 0)) || failed=$((failed + 1))
}

as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }

ensure_locales() {
    local wanted=(ru_RU de_DE) missing=0 name
    for name in "${wanted[@]}"; do
        locale -a 2>/dev/null | grep -qix "$name.utf8" || missing=1
    done
    ((missing)) || return 0
    for name in "${wanted[@]}"; do
        as_root sed -i "s/^# *\($name.UTF-8 UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen >/dev/null
}

# Runs CTest in a build tree and adds its counts to the totals. Further
# arguments are NAME=VALUE settings for the environment, then CTest options.
run_ctest() {
    local label=$1 dir=$2 settings=() options=()
    shift 2
    while (($#)) && [[ $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do settings+=("$1") && shift; done
    options=("$@")
    echo "== $label"
    local log
    log=$(mktemp)
    (cd "$dir" && env "${settings[@]}" ctest --output-on-failure -j2 --timeout 600 "${options[@]}") 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    local summary counted=0
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        counted=${BASH_REMATCH[1]}
        failed=$((failed + BASH_REMATCH[1]))
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
    if ((status != 0)); then
        save_failed_log "$label" "$dir" "$log"
        # The names of the failed tests go into the closing lines, so that a
        # run whose output is seen only at its end still names them.
        local names
        names=$(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \([^ ]*\).*/\1/p' "$log" | paste -sd, -)
        note_failure "$label${names:+ ($names)}" "$counted"
    fi
    rm -f "$log"
}

# A failed run's output, and CTest's own full log of it, are kept in
# build/failed-tests/, one pair for each failed run, so that a test that fails
# only now and then can still be read afterwards.
save_failed_log() {
    local label=$1 dir=$2 log=$3 kept=build/failed-tests
    local name
    name=$(date +%Y%m%d-%H%M%S)-${label//[^A-Za-z0-9_.-]/_}
    mkdir -p "$kept"
    cp "$log" "$kept/$name.log"
    [[ -f $dir/Testing/Temporary/LastTest.log ]] &&
        cp "$dir/Testing/Temporary/LastTest.log" "$kept/$name.LastTest.log"
    echo "== the failed run's output is kept in $kept/$name.log"
    # The end of each failed test's own output, repeated at the close of the run.
    awk '/Test +#[0-9]+: .*\*\*\*/ { show = 40; print; next }
         /Test +#[0-9]+: / || /^[0-9]+% tests passed/ { show = 0 }
         show > 0 { print; show-- }' "$log" >>"$excerpts"
}

# Whether a tree's cache holds every -DNAME=VALUE given (the last one of a
# name counts).
cache_matches() {
    local cache=$1/CMakeCache.txt option name line
    shift
    [[ -f $cache ]] || return 1
    local -A wanted=()
    for option; do
        [[ $option =~ ^-D([^:=]+)(:[A-Z]+)?=(.*)$ ]] && wanted[${BASH_REMATCH[1]}]=${BASH_REMATCH[3]}
    done
    for name in "${!wanted[@]}"; do
        line=$(grep -m1 "^$name:[A-Z]*=" "$cache") || return 1
        [[ ${line#*=} == "${wanted[$name]}" ]] || return 1
    done
}

# Configures a tree with the tests on, again whenever its cache differs from
# the options asked for (a tree tools/run.sh configured without the tests, or
# one left with another build type or other sanitizer flags), then builds it.
configure_and_build() {
    local dir=$1
    shift
    local options=(-DBUILD_TESTING=ON -DPOCKETCALC_WITH_BENCH=ON "$@")
    if ! cache_matches "$dir" "${options[@]}"; then
        cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null || return 1
    fi
    cmake --build "$dir"
}

tools/setup.sh packages.txt packages-test.txt || exit 1
ensure_locales || note_failure "locales"

echo "== build"
if configure_and_build build -DCMAKE_BUILD_TYPE=Release; then
    run_ctest "tests" build
    run_ctest "tests under ru_RU.UTF-8" build LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 -LE 'system|slow'
    run_ctest "tests under de_DE.UTF-8" build LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 -LE 'system|slow'
else
    note_failure "build"
fi

echo "== sanitizer build"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOCKETCALC_WITH_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"; then
    run_ctest "tests with sanitizers" build/sanitize \
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 -LE 'system|slow'
else
    note_failure "sanitizer build"
fi

echo "== build without the window"
# With Qt made unfindable, so that any use of Qt outside ui/, app/ and assets/
# fails here.
if configure_and_build build/nogui -DCMAKE_BUILD_TYPE=Release -DPOCKETCALC_WITH_GUI=OFF \
    -DPOCKETCALC_WITH_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli; then
    run_ctest "tests without the window" build/nogui
else
    note_failure "build without the window"
fi

echo "== Windows build"
# The Windows program, its installer and the tests of both, cross-built with
# mingw-w64 in build/windows, with the pictures the Linux facegen draws.
windows_built=0
if tools/build-windows.sh --tests; then
    windows_built=1
else
    note_failure "Windows build"
fi

echo "== Windows core"
# Built with mingw-w64 in build/windows, tested under Wine against the Linux
# keytrace of the first stage.
windows_log=$(mktemp)
tools/test-windows-core.sh "$([[ -x build/keytrace ]] && echo build/keytrace)" 2>&1 | tee "$windows_log"
windows_status=${PIPESTATUS[0]}
windows_counted=0
if [[ $(tail -n 1 "$windows_log") =~ ^windows\ core:\ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
    windows_counted=${BASH_REMATCH[2]}
fi
rm -f "$windows_log"
((windows_status == 0)) || note_failure "Windows core" "$windows_counted"

if ((windows_built)); then
    # On the tests' own Xvfb, in a Wine prefix of their own.
    run_ctest "Windows program under Wine" build/windows -L windows
fi

# --- arm64 stage -------------------------------------------------------
# The core and the Qt program cross-built for arm64 in build/arm64 against a
# private root of Debian's arm64 packages (build/arm64-root), run under
# qemu-aarch64 and compared with the x86-64 build of the first stage: its
# keytrace, window and package (tools/test-arm64.sh).
run_arm64_stage() {
    echo "== arm64"
    tools/setup.sh packages-arm64.txt || { note_failure "arm64 set-up"; return; }
    local log status counted=0
    log=$(mktemp)
    tools/test-arm64.sh build 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    if [[ $(tail -n 1 "$log") =~ ^arm64:\ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
        passed=$((passed + BASH_REMATCH[1]))
        failed=$((failed + BASH_REMATCH[2]))
        counted=${BASH_REMATCH[2]}
    fi
    rm -f "$log"
    ((status == 0)) || note_failure "arm64" "$counted"
}
run_arm64_stage
# --- end of arm64 stage ---------------------------------------------------

# --- web page: begin -------------------------------------------------------
# Built by tools/build-web.sh into build/web (it installs packages-web.txt),
# tested against the x86-64 keytrace of the first stage.
web_page_stage() {
    local log status counted=0
    log=$(mktemp)
    tools/test-web.sh "$([[ -x build/keytrace ]] && echo build/keytrace)" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    if [[ $(tail -n 1 "$log") =~ ^web:\ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
        passed=$((passed + BASH_REMATCH[1]))
        failed=$((failed + BASH_REMATCH[2]))
        counted=${BASH_REMATCH[2]}
    fi
    rm -f "$log"
    ((status == 0)) || note_failure "web page" "$counted"
}
echo "== web page"
web_page_stage
# --- web page: end ---------------------------------------------------------

if [[ -x tests/fuzz/run.sh ]]; then
    echo "== fuzzer"
    tests/fuzz/run.sh "${FUZZ_SECONDS:-120}" || note_failure "fuzzer"
fi

echo "== formatting"
# Debian's clang-format 14, the one version the layout is pinned to: others
# lay out some constructs differently.
check_formatting() {
    local files=() file off=()
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
    else
        mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
    fi
    for file in "${files[@]}"; do
        [[ -f $file ]] || continue
        clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1 || off+=("$file")
    done
    if ((${#off[@]})); then
        printf 'not formatted: %s\n' "${off[@]}"
        echo "fix with: clang-format-14 -i ${off[*]}"
        return 1
    fi
    echo "${#files[@]} C++ files formatted"
}
check_formatting || note_failure "formatting"

if ((${#stage_failures[@]})); then
    if [[ -s $excerpts ]]; then
        echo "== what the failed tests printed (their first lines)"
        cat "$excerpts"
    fi
    printf 'Failed: %s\n' "${stage_failures[@]}"
fi
echo "tests: $passed passed, $failed failed"
((${#stage_failures[@]} == 0))
