# Shared environment of the project's scripts (sourced, not run).
KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${KV_CACHE_DIR:=${XDG_CACHE_HOME:-$HOME/.cache}/tarvo}"
: "${WINEPREFIX:=$KV_CACHE_DIR/wine64}"
export KV_ROOT KV_CACHE_DIR WINEPREFIX
export WINEARCH=win64 WINEDEBUG=-all
