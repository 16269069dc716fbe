# Private Wine for one run (sourced by scripts/test-wine and scripts/wine-test; needs env.sh).
# A run keeps its Wine under build/wine/run-<pid>: one slot a program that runs at a time, each slot
# with its own copy of the prepared prefix (and so its own wineserver) and its own Xvfb display. Two
# programs never share a wineserver: Windows programs of one server on two displays break each other
# (X errors such as BadWindow at start). wine_close_run stops what a run started; a run killed too
# hard for its trap to run is cleaned up by the next run of the checkout (wine_sweep).

# The screen of each slot: what a user's screen offers, so windows open at their own size.
: "${KV_WINE_SCREEN:=1920x1080x24}"

# Programs that must start on a clean machine (the installer's tests write into the Windows folder and
# register classes): each runs on a prefix made fresh by `wineboot -i` for this run, never on a copy
# of the prepared one (whose set-up steps would hide what a clean machine lacks).
KV_WINE_FRESH_PROGRAMS="TarvoXInstall_tests"

# Whether program $1 needs a fresh prefix.
wine_needs_fresh() {
  local name
  name=$(basename "$1")
  name=${name%.exe}
  case " $KV_WINE_FRESH_PROGRAMS " in *" $name "*) return 0 ;; esac
  return 1
}

# Makes a fresh prefix in folder $1 (about a quarter of a minute): `wineboot -i` without the Mono and
# Gecko installers, then the two settings of the test bench the prepared prefix has too (no crash
# dialog, unmanaged top-level windows). "$1.done" tells that it is ready (holding the status).
wine_fresh_prefix() {
  local prefix=$1 status
  rm -rf "$prefix" "$prefix.done"
  mkdir -p "$prefix"
  (
    export WINEPREFIX="$prefix"
    unset DISPLAY
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 && wineserver -w &&
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 &&
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 &&
      wineserver -w
  ) </dev/null
  status=$?
  [ -f "$prefix/system.reg" ] || status=1
  echo "$status" >"$prefix.done"
  return "$status"
}

# The files Wine only reads (program and library images) are hard links to the prepared prefix;
# everything else (registry, profiles, user folders) is a copy of its own. $1 prepared, $2 new copy.
wine_copy_prefix() {
  local from=$1 to=$2
  cp -al "$from" "$to" || return 1
  find "$to" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' \
    -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.ax' -o -iname '*.tlb' \
    -o -iname '*.ds' -o -iname '*.msstyles' -o -iname '*.so' \) -print0 |
    while IFS= read -r -d '' file; do
      cp -p --remove-destination "$from/${file#"$to"/}" "$file" || exit 1
    done
}

# Opens slot $1 (a folder): the prefix copy (or, with $2, the fresh prefix made in that folder by
# wine_fresh_prefix, waited for and moved in), an Xvfb display of its own (Xvfb picks a free number
# itself, so slots and other runs never race for one) and a wineserver that outlives its programs
# by a few seconds only.
wine_slot_open() {
  local slot=$1 fresh=${2:-} waited=0
  rm -rf "$slot"
  mkdir -p "$slot"
  if [ -n "$fresh" ]; then
    while [ ! -f "$fresh.done" ]; do sleep 0.2; done
    if [ "$(cat "$fresh.done")" != 0 ] || ! mv "$fresh" "$slot/prefix"; then
      echo "no fresh Wine prefix for $slot (wineboot -i failed)" >&2
      return 1
    fi
    rm -f "$fresh.done"
  else
    wine_copy_prefix "$KV_WINE_TEMPLATE" "$slot/prefix" || { echo "cannot copy the Wine prefix to $slot" >&2; return 1; }
  fi
  Xvfb -displayfd 3 -screen 0 "$KV_WINE_SCREEN" -nolisten tcp 3>"$slot/display" >"$slot/xvfb.log" 2>&1 </dev/null &
  echo $! >"$slot/xvfb.pid"
  while ! grep -q '[0-9]' "$slot/display" 2>/dev/null; do
    if ! kill -0 "$(cat "$slot/xvfb.pid")" 2>/dev/null || [ "$waited" -ge 200 ]; then
      echo "Xvfb did not start for $slot:" >&2
      cat "$slot/xvfb.log" >&2
      return 1
    fi
    sleep 0.05
    waited=$((waited + 1))
  done
  WINEPREFIX="$slot/prefix" wineserver -p30 </dev/null >/dev/null 2>&1
}

# The environment of a program in slot $1.
wine_slot_env() {
  export WINEPREFIX="$1/prefix" DISPLAY=":$(tr -dc 0-9 <"$1/display")"
}

# Ends every Windows process of slot $1 and its wineserver (the next program starts a fresh one).
wine_slot_reset() {
  WINEPREFIX="$1/prefix" wineserver -k </dev/null >/dev/null 2>&1 || true
}

# Stops slot $1: its Windows processes, its wineserver, its display; removes its folder.
wine_slot_close() {
  local slot=$1 pid tries=0
  [ -d "$slot" ] || return 0
  if [ -d "$slot/prefix" ]; then
    wine_slot_reset "$slot"
  fi
  pid=$(cat "$slot/xvfb.pid" 2>/dev/null || true)
  if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
    kill "$pid" 2>/dev/null
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 100 ]; do
      sleep 0.05
      tries=$((tries + 1))
    done
  fi
  rm -rf "$slot"
}

# Stops every slot of run folder $1 and removes it.
wine_close_run() {
  local slot
  for slot in "$1"/slot-*; do
    [ -d "$slot" ] && wine_slot_close "$slot"
  done
  rm -rf "$1"
}

# Run folders of this checkout whose run has ended without cleaning up (killed) are closed.
wine_sweep() {
  local run pid
  for run in "$KV_ROOT"/build/wine/run-*; do
    [ -d "$run" ] || continue
    pid=${run##*/run-}
    kill -0 "$pid" 2>/dev/null || wine_close_run "$run"
  done
}

# How many Windows programs run at once when KV_WINE_JOBS is not set: a third of the cores (each
# program keeps its wineserver and its X server busy too), the rest left to the native programs that
# run at the same time.
wine_jobs_default() {
  local n
  n=$(nproc)
  n=$((n / 3))
  echo $((n > 0 ? n : 1))
}
