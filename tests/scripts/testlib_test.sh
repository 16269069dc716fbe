#!/usr/bin/env bash
# Checks the counting of scripts/testlib.sh on hand-made GoogleTest reports: skipped and disabled
# tests are counted apart from passed ones, a crash or an empty program is a failure, and a missing
# or empty list of programs fails the run; programs share out their slots, the longest start first and
# every skip is listed with its reason. Prints "ok" and exits 0 when every check holds.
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

# Slots: four programs, two at a time side by side, each in slot 0 or 1 and never two in one slot at
# once (a program holds its slot's lock folder while it runs); a program that fails resets its slot
# after it.
mkdir -p "$KV_ROOT/build/slots"
cat >"$KV_ROOT/build/slots/prog" <<'PROG'
#!/usr/bin/env bash
for a in "$@"; do case $a in --gtest_output=xml:*) out=${a#--gtest_output=xml:} ;; esac; done
lock="$SLOT_DIR/busy-$TEST_SLOT"
if ! mkdir "$lock" 2>/dev/null; then echo "slot $TEST_SLOT taken twice" >>"$SLOT_DIR/errors"; fi
sleep 0.3
for other in "$SLOT_DIR"/busy-*; do [ "$other" = "$lock" ] || [ ! -d "$other" ] || echo x >>"$SLOT_DIR/overlaps"; done
rmdir "$lock"
echo "$(basename "$0") $TEST_SLOT" >>"$SLOT_DIR/ran"
printf '<testsuites tests="1" failures="0" disabled="0">\n</testsuites>\n' >"$out"
case $(basename "$0") in bad) exit 1 ;; esac
PROG
chmod +x "$KV_ROOT/build/slots/prog"
for p in a b c bad; do ln -sf prog "$KV_ROOT/build/slots/$p"; echo "$KV_ROOT/build/slots/$p"; done \
  >"$KV_ROOT/build/slots/test-programs.txt"
export SLOT_DIR="$KV_ROOT/build/slots"
test_slot() {
  case ${2:-} in
    reset) echo "reset $1" >>"$SLOT_DIR/resets" ;;
    *) export TEST_SLOT=$1 ;;
  esac
}
expect "four programs in two slots" "3 1 0" run_tests slots "" 2 test_slot
if [ -s "$SLOT_DIR/errors" ] || [ "$(cut -d' ' -f2 "$SLOT_DIR/ran" | sort -u | tr '\n' ' ')" != "0 1 " ]; then
  echo "FAIL slots: $(cat "$SLOT_DIR/errors" 2>/dev/null) ran: $(tr '\n' ' ' <"$SLOT_DIR/ran")"
  bad=1
fi
if [ ! -s "$SLOT_DIR/overlaps" ]; then
  echo "FAIL slots: the programs never ran side by side"
  bad=1
fi
if [ "$(cat "$SLOT_DIR/resets" 2>/dev/null)" != "reset $(grep '^bad ' "$SLOT_DIR/ran" | cut -d' ' -f2)" ]; then
  echo "FAIL slots: the failed program's slot was not reset once: $(cat "$SLOT_DIR/resets" 2>/dev/null)"
  bad=1
fi
# A slot that cannot be set up fails its program and nothing runs in it.
no_slot() { [ "${2:-}" = reset ] || return 1; }
: >"$SLOT_DIR/ran"
expect "a slot that fails to open" "0 4 0" run_tests slots "" 2 no_slot
[ -s "$SLOT_DIR/ran" ] && { echo "FAIL slots: a program ran without its slot"; bad=1; }

# The longest program of the last run starts first; one without a time (new) before all.
printf '3\n' >"$KV_ROOT/build/slots/results/a.seconds"
printf '40\n' >"$KV_ROOT/build/slots/results/b.seconds"
rm -f "$KV_ROOT/build/slots/results/c.seconds"
printf '7\n' >"$KV_ROOT/build/slots/results/bad.seconds"
order=$(longest_first "$KV_ROOT/build/slots" /x/a /x/b /x/c /x/bad.exe | tr '\n' ' ')
if [ "$order" != "/x/c /x/b /x/bad.exe /x/a " ]; then
  echo "FAIL longest first: got '$order'"
  bad=1
fi

# Each skip is listed with its reason; a disabled test says so.
cat >"$KV_ROOT/skips.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="3" failures="0" disabled="1">
  <testsuite name="T" tests="3" skipped="1" disabled="1">
    <testcase name="Runs" status="run" result="completed" classname="T" />
    <testcase name="Waits" status="run" result="skipped" classname="T">
      <skipped message="a/b.cpp:12&#x0A;Skipped&#x0A;no display here"><![CDATA[a/b.cpp:12
Skipped
no display here]]></skipped>
    </testcase>
    <testcase name="DISABLED_Old" status="notrun" result="suppressed" classname="T" />
  </testsuite>
</testsuites>
XML
listed=$(python3 "$here/../../scripts/gtest-skips.py" win64/P "$KV_ROOT/skips.xml")
if [ "$listed" != $'skipped: win64/P T.Waits: no display here\nskipped: win64/P T.DISABLED_Old: disabled' ]; then
  echo "FAIL skip list: got '$listed'"
  bad=1
fi

[ "$bad" -eq 0 ] && echo ok
