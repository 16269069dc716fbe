#!/usr/bin/env bash
# Checks the counting of scripts/testlib.sh on hand-made GoogleTest reports: skipped and disabled
# tests are counted apart from passed ones, a crash or an empty program is a failure, and a missing
# or empty list of programs fails the run. Prints "ok" and exits 0 when every check holds.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
KV_ROOT=$(mktemp -d)
trap 'rm -rf "$KV_ROOT"' EXIT
logs="$KV_ROOT/logs"
mkdir -p "$logs"
. "$here/../../scripts/testlib.sh"
bad=0

# $1 name, $2 expected "passed failed skipped", then the code to run from zero counts.
expect() {
  local name=$1 want=$2
  shift 2
  passed=0 failed=0 skipped=0
  "$@" >/dev/null
  if [ "$passed $failed $skipped" != "$want" ]; then
    echo "FAIL $name: got '$passed $failed $skipped', want '$want'"
    bad=1
  fi
}

report() {  # $1 file, $2 tests, $3 failures, $4 disabled, then the skipped counts of each suite
  local file=$1 tests=$2 failures=$3 disabled=$4
  shift 4
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites tests=\"$tests\" failures=\"$failures\" disabled=\"$disabled\" errors=\"0\" name=\"AllTests\">"
    for s in "$@"; do
      echo "  <testsuite name=\"S\" tests=\"1\" failures=\"0\" disabled=\"0\" skipped=\"$s\" errors=\"0\">"
      echo "  </testsuite>"
    done
    echo '</testsuites>'
  } >"$file"
}

report "$KV_ROOT/a.xml" 10 0 0 2 1
expect "skips are not passes" "7 0 3" count "$KV_ROOT/a.xml" a 0
report "$KV_ROOT/b.xml" 10 2 1 0 3
expect "failures, disabled and skips" "4 2 4" count "$KV_ROOT/b.xml" b 1
expect "no report is a crash" "0 1 0" count "$KV_ROOT/missing.xml" c 139
report "$KV_ROOT/d.xml" 5 0 0 0
expect "non-zero status without failures" "4 1 0" count "$KV_ROOT/d.xml" d 1
report "$KV_ROOT/e.xml" 0 0 0
expect "a program without tests" "0 1 0" count "$KV_ROOT/e.xml" e 0

# Lists: a missing or blank list is one failure and no programs run.
mkdir -p "$KV_ROOT/build/none" "$KV_ROOT/build/blank"
printf '\n  \n' >"$KV_ROOT/build/blank/test-programs.txt"
expect "missing program list" "0 1 0" run_tests none ""
expect "blank program list" "0 1 0" run_tests blank ""
expect "missing fuzz list" "0 1 0" require_list "$KV_ROOT/build/fuzz-targets.txt" fuzz-target
printf 'x\ty\n' >"$KV_ROOT/build/fuzz-targets.txt"
expect "a fuzz list with a target" "0 0 0" require_list "$KV_ROOT/build/fuzz-targets.txt" fuzz-target

# A program that reports a skip through the real runner.
mkdir -p "$KV_ROOT/build/one"
cat >"$KV_ROOT/build/one/fake" <<'PROG'
#!/usr/bin/env bash
for a in "$@"; do case $a in --gtest_output=xml:*) out=${a#--gtest_output=xml:} ;; esac; done
printf '<testsuites tests="3" failures="0" disabled="0">\n<testsuite name="T" tests="3" skipped="1">\n</testsuite>\n</testsuites>\n' >"$out"
PROG
chmod +x "$KV_ROOT/build/one/fake"
echo "$KV_ROOT/build/one/fake" >"$KV_ROOT/build/one/test-programs.txt"
expect "the runner counts a skip" "2 0 1" run_tests one ""

[ "$bad" -eq 0 ] && echo ok
