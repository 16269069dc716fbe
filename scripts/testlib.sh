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

# $1 preset, $2 runner prefix (empty natively). Output of a program is kept in a log and shown
# only when it fails.
run_tests() {
  local preset=$1 runner=$2 dir="$KV_ROOT/build/$1" prog name xml log status
  echo "== test $preset"
  require_list "$dir/test-programs.txt" "test-program" || return 0
  while IFS= read -r prog; do
    [ -n "$prog" ] || continue
    name=$(basename "$prog")
    xml="$dir/results/${name%.exe}.xml"
    log="$logs/test-$preset-${name%.exe}.log"
    mkdir -p "$dir/results"
    rm -f "$xml"
    # A program that hangs is stopped and counted as failed rather than stalling the run.
    timeout "${KV_TEST_TIMEOUT:-900}" $runner "$prog" --gtest_brief=1 \
      --gtest_output="xml:$(winpath "$runner" "$xml")" >"$log" 2>&1
    status=$?
    count "$xml" "$preset/$name" "$status"
    if [ "$status" -ne 0 ]; then tail -40 "$log"; fi
  done <"$dir/test-programs.txt"
}

# Wine maps / to drive Z:.
winpath() {
  if [ -n "$1" ]; then echo "Z:${2//\//\\}"; else echo "$2"; fi
}
