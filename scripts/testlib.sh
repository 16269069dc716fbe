# Shared by scripts/test and scripts/test-wine (sourced): runs GoogleTest programs and adds their
# results to $passed, $failed and $skipped. Needs KV_ROOT and logs.
kv_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The sum of one attribute over the elements of one kind in a GoogleTest XML report.
xml_sum() {
  local xml=$1 element=$2 attribute=$3
  grep -o "<$element [^>]*" "$xml" | grep -o " $attribute=\"[0-9]*\"" | grep -o '[0-9]*' |
    awk '{ s += $1 } END { print s + 0 }'
}

# Adds the counts of one GoogleTest XML report; a program that left no report crashed. Skipped and
# disabled tests count as skipped, never as passed.
count() {
  local xml=$1 name=$2 status=$3 tests failures skips disabled
  if [ ! -s "$xml" ]; then
    echo "FAILED: $name ended with status $status and no report"
    failed=$((failed + 1))
    return
  fi
  tests=$(xml_sum "$xml" testsuites tests)
  failures=$(xml_sum "$xml" testsuites failures)
  disabled=$(xml_sum "$xml" testsuites disabled)
  skips=$(( $(xml_sum "$xml" testsuite skipped) + disabled ))
  if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    echo "FAILED: $name ended with status $status"
    failures=1
  fi
  if [ "$tests" -eq 0 ] && [ "$failures" -eq 0 ]; then
    echo "FAILED: $name ran no test"
    failures=1
  fi
  local ran=$((tests - skips - failures))
  [ "$ran" -ge 0 ] || ran=0
  passed=$((passed + ran))
  failed=$((failed + failures))
  skipped=$((skipped + skips))
}

# Succeeds when the list file exists and names at least one entry; otherwise says so and counts one
# failure, so that a build that lost its list never ends the run as a success.
require_list() {
  local list=$1 what=$2
  if [ ! -f "$list" ] || ! grep -q '[^[:space:]]' "$list"; then
    echo "FAILED: the $what list $list is missing or empty"
    failed=$((failed + 1))
    return 1
  fi
}

# $1 preset, $2 runner prefix (empty natively), $3 how many programs run at once (default 1), $4 a
# slot function (optional): each program runs in one of $3 slots, numbered from 0, and
# `$4 SLOT "" PROGRAM` runs first in the program's shell (it may set its environment; failing fails
# the program), `$4 SLOT reset` after a program that did not end with status 0. Output of a program is
# kept in a log and shown only when it fails; the longest programs of the last run start first;
# counts are added in the list's order once every program has ended, so the summary reads the same
# whatever the order of finishing.
run_tests() {
  local preset=$1 runner=$2 jobs=${3:-1} slots=${4:-} dir="$KV_ROOT/build/$1" prog name status slot ended
  local progs=() free=()
  local -A slot_of=()
  echo "== test $preset"
  require_list "$dir/test-programs.txt" "test-program" || return 0
  mkdir -p "$dir/results"
  mapfile -t progs < <(grep '[^[:space:]]' "$dir/test-programs.txt")
  for ((slot = 0; slot < jobs; slot++)); do free+=("$slot"); done
  while read -r prog; do
    # A slot is free once its program's shell has ended (polled: `wait -n` misses a job that ended
    # before it is called).
    while [ "${#free[@]}" -eq 0 ]; do
      for ended in "${!slot_of[@]}"; do
        if ! kill -0 "$ended" 2>/dev/null; then
          free+=("${slot_of[$ended]}")
          unset "slot_of[$ended]"
        fi
      done
      [ "${#free[@]}" -gt 0 ] || sleep 0.1
    done
    slot=${free[0]}
    free=("${free[@]:1}")
    run_in_slot "$preset" "$runner" "$prog" "$slot" "$slots" </dev/null &
    slot_of[$!]=$slot
  done < <(longest_first "$dir" "${progs[@]}")
  for ended in "${!slot_of[@]}"; do
    wait "$ended" 2>/dev/null
  done
  for prog in "${progs[@]}"; do
    name=$(program_name "$prog")
    status=$(cat "$dir/results/$name.status" 2>/dev/null || echo 255)
    count "$dir/results/$name.xml" "$preset/$name" "$status"
    if [ "$status" -ne 0 ]; then tail -40 "$logs/test-$preset-$name.log"; fi
  done
  list_skips "$preset" "$dir/results" "${progs[@]}"
}

# A program's name: its file name without ".exe".
program_name() {
  local name
  name=$(basename "$1")
  echo "${name%.exe}"
}

# The programs $2... ordered by the seconds each took in the last run of build folder $1, longest
# first; a program without a time (new) goes first of all.
longest_first() {
  local dir=$1 prog name seconds
  shift
  for prog in "$@"; do
    name=$(program_name "$prog")
    seconds=$(cat "$dir/results/$name.seconds" 2>/dev/null || echo 999999)
    printf '%s\t%s\n' "${seconds//[^0-9]/}" "$prog"
  done | sort -s -t $'\t' -k1,1nr | cut -f2-
}

# One program of run_tests in slot $4 with slot function $5 (none: no slot set-up).
run_in_slot() {
  local preset=$1 runner=$2 prog=$3 slot=$4 slots=$5 dir="$KV_ROOT/build/$1" name
  name=$(program_name "$prog")
  if [ -n "$slots" ] && ! "$slots" "$slot" "" "$prog"; then
    echo "$preset/$name: its slot $slot could not be set up" >"$logs/test-$preset-$name.log"
    rm -f "$dir/results/$name.xml"
    echo 255 >"$dir/results/$name.status"
    return
  fi
  run_program "$preset" "$runner" "$prog"
  if [ -n "$slots" ] && [ "$(cat "$dir/results/$name.status")" != 0 ]; then
    "$slots" "$slot" reset
  fi
}

# One program of run_tests: its report, log, exit status and seconds go to files beside the others.
run_program() {
  local preset=$1 runner=$2 prog=$3 dir="$KV_ROOT/build/$1" name started
  name=$(program_name "$prog")
  rm -f "$dir/results/$name.xml" "$dir/results/$name.status"
  local log="$logs/test-$preset-$name.log" status attempt
  # A native program keeps its temporary files in a folder of its own under build/: programs of
  # this run and of another checkout's run never meet in /tmp (under Wine, each slot's prefix has
  # its own temporary folder).
  if [ -z "$runner" ]; then
    export TMPDIR="$KV_ROOT/build/tmp/$preset/$name"
    rm -rf "$TMPDIR"
    mkdir -p "$TMPDIR"
  fi
  started=$SECONDS
  for attempt in 1 2; do
    # A program that hangs is stopped and counted as failed rather than stalling the run (after half
    # an hour: the kit's program writes and rereads every sample in five versions and damaged copies).
    timeout "${KV_TEST_TIMEOUT:-1800}" $runner "$prog" --gtest_brief=1 \
      --gtest_output="xml:$(winpath "$runner" "$dir/results/$name.xml")" >"$log" 2>&1
    status=$?
    # Under a runner (Wine), a program that failed without printing a line or leaving a report never
    # started; it is started once more. Anything it printed counts as its run.
    [ -n "$runner" ] && [ "$attempt" = 1 ] && [ "$status" -ne 0 ] && [ ! -s "$log" ] &&
      [ ! -s "$dir/results/$name.xml" ] || break
    echo "$preset/$name: ended with status $status before printing anything; started again" >&2
  done
  echo $((SECONDS - started)) >"$dir/results/$name.seconds"
  echo "$status" >"$dir/results/$name.status"
}

# Lists every skipped test of the reports of programs $3... in folder $2 (preset $1) with the reason
# its test gave, one a line: "skipped: preset/program Suite.Test: reason".
list_skips() {
  local preset=$1 results=$2 prog
  shift 2
  for prog in "$@"; do
    python3 "$kv_scripts/gtest-skips.py" "$preset/$(program_name "$prog")" \
      "$results/$(program_name "$prog").xml"
  done
}

# The untracked files of the checkout (outside the ignored build folders), one a line.
untracked_files() {
  git -C "$KV_ROOT" ls-files --others --exclude-standard 2>/dev/null | sort
}

# Wine maps / to drive Z:.
winpath() {
  if [ -n "$1" ]; then echo "Z:${2//\//\\}"; else echo "$2"; fi
}

# Stops the programs this shell still runs in the background (a run that is itself stopped): each
# job's children (the `timeout` of a program, which hands the signal on to it), then the job.
stop_jobs() {
  local pid
  for pid in $(jobs -p); do
    pkill -TERM -P "$pid" 2>/dev/null
    kill -TERM "$pid" 2>/dev/null
  done
}
