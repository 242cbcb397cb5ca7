#!/usr/bin/env bash
# Mutation check: does each test suite catch the faults it claims to?
#
#   tools/mutate.sh [-l LIST] [-n] [-j JUDGE]... [NAME ...]
#
# Each mutation in LIST (tools/mutations.txt by default) is one small change
# to one source file: an exact text that must occur exactly once, and its
# replacement. The script applies it to a scratch copy of the tree in
# build/mutate/src, rebuilds the targets of the mutation's judge in
# build/mutate/build, runs the judge's test command there and prints
#   killed    NAME    the tests failed (or hung): they catch the change
#   SURVIVED  NAME    every test passed with the change in place
# then puts the original text back into the copy. The work tree itself is
# never written, so an interrupted run leaves nothing behind in it; the next
# run brings the copy up to date again. Each judge's log is kept in
# build/mutate/logs/NAME.log.
#
# NAMEs pick mutations by name, -j JUDGE (again for more) those a judge
# judges; without either, all are run. -n only checks the list: every
# file exists and every text occurs exactly once. The exit status is 0 when
# every mutation ends as the list expects (killed, unless it says
# "expect survived" with the reason), 1 otherwise, 2 for a bad list.
#
# MUTATE_JOBS (default 2) build jobs; MUTATE_TIMEOUT (default 600) seconds a
# judge may run before it counts as hung (killed); MUTATE_CMAKE_ARGS extra
# configure arguments for the scratch build.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list=$root/tools/mutations.txt
check_only=0
judges_wanted=()
while getopts "l:nj:" option; do
    case $option in
    l) list=$OPTARG ;;
    n) check_only=1 ;;
    j) judges_wanted+=("$OPTARG") ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
wanted=("$@")

work=$root/build/mutate
src=$work/src
bld=$work/build
logs=$work/logs

# --- the list ---------------------------------------------------------------
declare -A judge_build judge_run
names=() files=() froms=() tos=() judges=() expects=()

die() {
    echo "mutate: $*" >&2
    exit 2
}

# "\n" in a text stands for a line break, "\\" for a backslash.
unescape() {
    local s=${1//\\\\/$'\x01'}
    s=${s//\\n/$'\n'}
    printf '%s' "${s//$'\x01'/\\}"
}

parse_list() {
    [[ -f $list ]] || die "no list $list"
    local line key value number=0 section="" current=""
    while IFS= read -r line || [[ -n $line ]]; do
        number=$((number + 1))
        line=${line%$'\r'}
        line=${line#"${line%%[![:space:]]*}"}
        [[ -z $line || $line == \#* ]] && continue
        key=${line%% *}
        value=""
        [[ $line == *" "* ]] && value=${line#* }
        case $key in
        judge)
            section=judge current=$value
            judge_build[$current]="" judge_run[$current]=""
            ;;
        build) [[ $section == judge ]] || die "$list:$number: build outside a judge"; judge_build[$current]=$value ;;
        run) [[ $section == judge ]] || die "$list:$number: run outside a judge"; judge_run[$current]=$value ;;
        mutation)
            section=mutation
            names+=("$value") files+=("") froms+=("") tos+=("") judges+=("") expects+=(killed)
            ;;
        file | from | to | judged-by | expect)
            [[ $section == mutation ]] || die "$list:$number: $key outside a mutation"
            case $key in
            file) files[-1]=$value ;;
            from) froms[-1]=$(unescape "$value") ;;
            to) tos[-1]=$(unescape "$value") ;;
            judged-by) judges[-1]=$value ;;
            expect) [[ $value == survived* ]] && expects[-1]=survived || expects[-1]=killed ;;
            esac
            ;;
        *) die "$list:$number: unknown keyword '$key'" ;;
        esac
    done <"$list"
    local i
    for i in "${!names[@]}"; do
        [[ -n ${names[$i]} && -n ${files[$i]} && -n ${froms[$i]} && -n ${judges[$i]} ]] ||
            die "mutation '${names[$i]}' needs a name, file, from and judge"
        [[ -v judge_run[${judges[$i]}] ]] || die "mutation '${names[$i]}': no judge '${judges[$i]}'"
    done
}

# How often the text occurs in the file.
occurrences() {
    local content rest count=0
    content=$(<"$1")
    rest=$content
    while [[ $rest == *"$2"* ]]; do
        rest=${rest#*"$2"}
        count=$((count + 1))
    done
    echo "$count"
}

# Whether mutation number $1 is one of those asked for.
selected() {
    ((${#wanted[@]} + ${#judges_wanted[@]} == 0)) && return 0
    local name
    for name in "${wanted[@]}"; do [[ $name == "${names[$1]}" ]] && return 0; done
    for name in "${judges_wanted[@]}"; do [[ $name == "${judges[$1]}" ]] && return 0; done
    return 1
}

# --- the scratch copy ---------------------------------------------------------
# Copies what differs, so that the build tree rebuilds only that.
sync_copy() {
    local file
    mkdir -p "$src" "$logs"
    while IFS= read -r -d '' file; do
        [[ -f $root/$file ]] || continue
        cmp -s "$root/$file" "$src/$file" && continue
        mkdir -p "$src/$(dirname "$file")"
        cp "$root/$file" "$src/$file"
    done < <(git -C "$root" ls-files -z --cached --others --exclude-standard)
}

mutated_file=""
restore() {
    [[ -n $mutated_file ]] && cp "$root/$mutated_file" "$src/$mutated_file"
    mutated_file=""
}
trap 'restore; exit 130' INT TERM
trap restore EXIT

build_judge() {
    # shellcheck disable=SC2086 # the targets are a word list
    cmake --build "$bld" -j "${MUTATE_JOBS:-2}" --target ${judge_build[$1]} >>"$2" 2>&1
}

# The judge runs as a process group of its own, without the lock's descriptor.
# When it runs too long the whole group ends, the tests and the servers they
# started with its shell, and whatever it leaves behind is ended as well: none
# of it goes on running, or holds the lock, into the next mutation.
run_judge() {
    local pid status=0 deadline=$((SECONDS + ${MUTATE_TIMEOUT:-600}))
    (cd "$bld" && exec setsid bash -c "${judge_run[$1]}") >>"$2" 2>&1 9>&- &
    pid=$!
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "mutate: the judge ran longer than ${MUTATE_TIMEOUT:-600} s" >>"$2"
        kill -TERM -- "-$pid" 2>/dev/null
        sleep 2
        status=124
    fi
    kill -KILL -- "-$pid" 2>/dev/null
    wait "$pid"
    local ended=$?
    return $((status ? status : ended))
}

# --- main ---------------------------------------------------------------------
parse_list
for j in "${judges_wanted[@]}"; do
    [[ -v judge_run[$j] ]] || die "no judge '$j' in $list"
done
bad=0
for i in "${!names[@]}"; do
    selected "$i" || continue
    if [[ ! -f $root/${files[$i]} ]]; then
        echo "mutate: ${names[$i]}: no file ${files[$i]}" >&2
        bad=1
        continue
    fi
    n=$(occurrences "$root/${files[$i]}" "${froms[$i]}")
    if ((n != 1)); then
        echo "mutate: ${names[$i]}: its text occurs $n times in ${files[$i]}" >&2
        bad=1
    fi
done
((bad)) && exit 2
if ((check_only)); then
    echo "mutate: the list is sound (${#names[@]} mutations)"
    exit 0
fi

mkdir -p "$work"
exec 9>"$work/lock"
flock -n 9 || die "another run is using ${work#"$root"/}"
sync_copy
if [[ ! -f $bld/CMakeCache.txt ]]; then
    # shellcheck disable=SC2086 # extra arguments are a word list
    cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETCALC_WITH_BENCH=OFF \
        ${MUTATE_CMAKE_ARGS:-} >"$logs/configure.log" 2>&1 || die "configure failed: $logs/configure.log"
fi

# Every judge that will be asked must pass on the unchanged tree first.
declare -A judge_ok
for i in "${!names[@]}"; do
    selected "$i" || continue
    j=${judges[$i]}
    [[ -v judge_ok[$j] ]] && continue
    log=$logs/judge-$j.log
    : >"$log"
    if ! build_judge "$j" "$log" || ! run_judge "$j" "$log"; then
        die "judge '$j' fails on the unchanged tree: $log"
    fi
    judge_ok[$j]=1
done

killed=0 survived=0 stillborn=0 unexpected=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    selected "$i" || continue
    file=${files[$i]} judge=${judges[$i]}
    log=$logs/$name.log
    content=$(
        cat "$src/$file"
        printf x
    )
    content=${content%x}
    mutated_file=$file
    printf '%s' "${content/"${froms[$i]}"/"${tos[$i]}"}" >"$src/$file"
    : >"$log"
    if ! build_judge "$judge" "$log"; then
        outcome="no build"
        stillborn=$((stillborn + 1))
    elif run_judge "$judge" "$log"; then
        outcome=survived
        survived=$((survived + 1))
    else
        outcome=killed
        killed=$((killed + 1))
    fi
    restore
    note=""
    if [[ $outcome != "${expects[$i]}" ]]; then
        unexpected=$((unexpected + 1))
        note="  (expected ${expects[$i]})"
    fi
    case $outcome in
    killed) printf 'killed    %s%s\n' "$name" "$note" ;;
    survived) printf 'SURVIVED  %s%s\n' "$name" "$note" ;;
    *) printf 'NO BUILD  %s  (see %s)\n' "$name" "${log#"$root"/}" ;;
    esac
done
echo "mutate: $killed killed, $survived survived, $stillborn did not build;" \
    "$unexpected not as the list expects"
((unexpected == 0))
