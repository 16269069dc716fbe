# Shared by scripts/test and scripts/test-wine (sourced): runs GoogleTest programs and adds their
# results to $passed, $failed and $skipped. Needs KV_ROOT and logs.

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

# $1 preset, $2 runner prefix (empty natively), $3 how many programs run at once (default 1). Output
# of a program is kept in a log and shown only when it fails; counts are added in the list's order once
# every program has ended, so the summary reads the same whatever the order of finishing.
run_tests() {
  local preset=$1 runner=$2 jobs=${3:-1} dir="$KV_ROOT/build/$1" prog name status running=0
  local progs=()
  echo "== test $preset"
  require_list "$dir/test-programs.txt" "test-program" || return 0
  mkdir -p "$dir/results"
  mapfile -t progs < <(grep '[^[:space:]]' "$dir/test-programs.txt")
  for prog in "${progs[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
      wait -n
      running=$((running - 1))
    fi
    run_program "$preset" "$runner" "$prog" &
    running=$((running + 1))
  done
  wait
  for prog in "${progs[@]}"; do
    name=$(basename "$prog")
    name=${name%.exe}
    status=$(cat "$dir/results/$name.status" 2>/dev/null || echo 255)
    count "$dir/results/$name.xml" "$preset/$name" "$status"
    if [ "$status" -ne 0 ]; then tail -40 "$logs/test-$preset-$name.log"; fi
  done
}

# One program of run_tests: its report, log and exit status go to files beside the others.
run_program() {
  local preset=$1 runner=$2 prog=$3 dir="$KV_ROOT/build/$1" name
  name=$(basename "$prog")
  name=${name%.exe}
  rm -f "$dir/results/$name.xml" "$dir/results/$name.status"
  local log="$logs/test-$preset-$name.log" status attempt
  for attempt in 1 2; do
    # A program that hangs is stopped and counted as failed rather than stalling the run.
    timeout "${KV_TEST_TIMEOUT:-900}" $runner "$prog" --gtest_brief=1 \
      --gtest_output="xml:$(winpath "$runner" "$dir/results/$name.xml")" >"$log" 2>&1
    status=$?
    # Under a runner (Wine), a program that failed without printing a line or leaving a report never
    # started; it is started once more. Anything it printed counts as its run.
    [ -n "$runner" ] && [ "$attempt" = 1 ] && [ "$status" -ne 0 ] && [ ! -s "$log" ] &&
      [ ! -s "$dir/results/$name.xml" ] || break
    echo "$preset/$name: ended with status $status before printing anything; started again" >&2
  done
  echo "$status" >"$dir/results/$name.status"
}

# The untracked files of the checkout (outside the ignored build folders), one a line.
untracked_files() {
  git -C "$KV_ROOT" ls-files --others --exclude-standard 2>/dev/null | sort
}

# Wine maps / to drive Z:.
winpath() {
  if [ -n "$1" ]; then echo "Z:${2//\//\\}"; else echo "$2"; fi
}
