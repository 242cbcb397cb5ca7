# Sourced by the benchmark scripts: a private X server for one run, and the
# medians they report. Not a program of its own.

# Starts Xvfb with SCREEN (WIDTHxHEIGHTxDEPTH), letting it pick a free display
# number, which it writes to WORK/display; sets xvfb_pid and exports DISPLAY.
# The caller's EXIT trap ends the server (kill "$xvfb_pid").
bench_start_xvfb() { # work screen name
    local work=$1 screen=$2 name=$3
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    if [[ ! -s $work/display ]]; then
        echo "$name: Xvfb did not start" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=:$(head -n 1 "$work/display")
}

# Points Qt programs started from here at that server, with a runtime folder
# of their own under WORK and none of the caller's Wayland or scale settings.
bench_qt_on_xvfb() { # work
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$1/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
}

# The median of one column of a file of numbers.
bench_median() { # column file
    awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The start-up table: for WORK/calculator and WORK/baseline, lines of "map
# paint rss_kb pss_kb", the medians and the ratios calculator / baseline.
bench_startup_report() { # work heading [target]
    local work=$1 heading=$2 target=${3:-} name
    printf '%-12s %12s %14s %10s %10s   (%s)\n' "" "mapped (ms)" "first paint (ms)" "RSS (MiB)" \
        "PSS (MiB)" "$heading"
    mib() { awk "BEGIN { print $(bench_median "$1" "$2") / 1024 }"; }
    for name in calculator baseline; do
        printf '%-12s %12.1f %14.1f %10.1f %10.1f\n' "$name" "$(bench_median 1 "$work/$name")" \
            "$(bench_median 2 "$work/$name")" "$(mib 3 "$work/$name")" "$(mib 4 "$work/$name")"
    done
    ratio() { awk "BEGIN { printf \"%.2f\", $(bench_median "$1" "$work/calculator") / $(bench_median "$1" "$work/baseline") }"; }
    printf '%-12s %11sx %13sx %9sx %9sx%s\n' "ratio" "$(ratio 1)" "$(ratio 2)" "$(ratio 3)" "$(ratio 4)" \
        "${target:+   ($target)}"
}
