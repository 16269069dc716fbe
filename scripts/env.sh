# Shared environment of the project's scripts (sourced, not run).
KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${KV_CACHE_DIR:=${XDG_CACHE_HOME:-$HOME/.cache}/tarvo}"
# The Wine prefix scripts/setup prepares. Nothing runs in it: every run of scripts/test-wine and
# scripts/wine-test works in copies of its own under build/wine (scripts/winelib.sh).
KV_WINE_TEMPLATE="$KV_CACHE_DIR/wine64"
export KV_ROOT KV_CACHE_DIR KV_WINE_TEMPLATE
export WINEARCH=win64 WINEDEBUG=-all
