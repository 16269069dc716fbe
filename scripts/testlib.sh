# Shared by scripts/test and scripts/test-wine (sourced): runs GoogleTest programs and adds their
# results to $passed and $failed. Needs KV_ROOT and logs.

# Adds the counts of one GoogleTest XML report; a program that left no report crashed.
count() {
  local xml=$1 name=$2 status=$3 tests failures
  if [ ! -s "$xml" ]; then
    echo "FAILED: $name ended with status $status and no report"
    failed=$((failed + 1))
    return
  fi
  tests=$(grep -o -m1 '<testsuites tests="[0-9]*"' "$xml" | grep -o '[0-9]*')
  failures=$(grep -o -m1 '<testsuites [^>]*failures="[0-9]*"' "$xml" | grep -o 'failures="[0-9]*"' | grep -o '[0-9]*')
  failures=${failures:-0}
  if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    echo "FAILED: $name ended with status $status"
    failures=1
  fi
  passed=$((passed + tests - failures))
  failed=$((failed + failures))
}

# $1 preset, $2 runner prefix (empty natively). Output of a program is kept in a log and shown
# only when it fails.
run_tests() {
  local preset=$1 runner=$2 dir="$KV_ROOT/build/$1" prog name xml log status
  echo "== test $preset"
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
