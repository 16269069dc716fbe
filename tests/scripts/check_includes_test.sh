#!/usr/bin/env bash
# Checks scripts/check-includes on a small made-up tree: a clean tree passes, an include up the
# library order fails, an include of a library the CMake declaration does not name fails, and a
# library a public header includes but that is linked private fails. Inside a library with a folder
# order (the drawing library, the control, the bridge, whose top-level files are its lowest level) an include up the folder order fails unless the allow-list names it (by file or by folder), a file in a
# folder the order does not name fails, and an allow-list entry that names no include, or a line
# without its reason, fails. Prints "ok" and exits 0 when every check holds.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check="$here/../../scripts/check-includes"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
bad=0

# A base library over the class layer, a kernel over both: each file a line, then a commit.
make_tree() {
  rm -rf "$tree" && mkdir -p "$tree/platform/afx/core" "$tree/base" "$tree/platform/kernel/core" \
    "$tree/drawing/database" "$tree/drawing/entities" "$tree/scripts"
  echo '#pragma once' >"$tree/platform/afx/core/afx.h"
  printf '#pragma once\n#include "afx/core/afx.h"\n' >"$tree/base/KvObj.h"
  printf '#pragma once\n#include "afx/core/afx.h"\n#include "base/KvObj.h"\n' >"$tree/platform/kernel/core/KvUnit.h"
  echo 'kv_library(KvBase52 PORTABLE EXPORT KVBASE52 SOURCES x.cpp PUBLIC_LINKS KvAfx52)' >"$tree/base/CMakeLists.txt"
  echo 'kv_library(KvKernel52 PORTABLE EXPORT KVKERNEL52 SOURCES x.cpp PUBLIC_LINKS KvAfx52 KvBase52)' \
    >"$tree/platform/kernel/CMakeLists.txt"
  echo '#pragma once' >"$tree/drawing/database/KcDbObject.h"
  printf '#pragma once\n#include "drawing/database/KcDbObject.h"\n' >"$tree/drawing/entities/KcDbEntity.h"
}

# The drawing database including the entity base: up the drawing folder order.
include_up() { printf '#include "drawing/entities/KcDbEntity.h"\n' >"$tree/drawing/database/KcDbGroup.cpp"; }
allow() { echo "$1" >"$tree/scripts/include-allow.txt"; }

commit() { git -C "$tree" init -q 2>/dev/null; git -C "$tree" add -A; }

# $1 name, $2 expected exit status (0 or 1), $3 text the output must hold.
expect() {
  local out status
  out=$(KV_CHECK_ROOT="$tree" "$check" 2>&1)
  status=$?
  if [ "$status" != "$2" ] || ! grep -qF -- "$3" <<<"$out"; then
    echo "FAIL $1: status $status (want $2), output:"
    echo "$out"
    bad=1
  fi
}

make_tree && commit
expect "clean tree" 0 "all follow the library order"

make_tree && printf '#pragma once\n#include "kernel/core/KvUnit.h"\n' >"$tree/base/KvUp.h" && commit
expect "include up the order" 1 "base/KvUp.h -> platform/kernel/core/KvUnit.h: the library order does not let KvBase52 use KvKernel52"

make_tree && echo 'kv_library(KvKernel52 PORTABLE EXPORT KVKERNEL52 SOURCES x.cpp PUBLIC_LINKS KvAfx52)' \
  >"$tree/platform/kernel/CMakeLists.txt" && commit
expect "undeclared library" 1 "KvKernel52 does not declare KvBase52 in CMake"

make_tree && echo 'kv_library(KvKernel52 PORTABLE EXPORT KVKERNEL52 SOURCES x.cpp PUBLIC_LINKS KvAfx52 LINKS KvBase52)' \
  >"$tree/platform/kernel/CMakeLists.txt" && commit
expect "header needs a private link" 1 "a public header of KvKernel52: link KvBase52 PUBLIC"

make_tree && printf '#pragma once\n#include "afx/core/afx.h"\n' >"$tree/platform/kernel/core/KvOnlyAfx.h" &&
  printf '#pragma once\n#include "afx/core/afx.h"\n' >"$tree/platform/kernel/core/KvUnit.h" && commit
expect "public link no header needs" 1 "KvKernel52 links KvBase52 PUBLIC but no public header of it includes KvBase52"

make_tree && include_up && commit
expect "include up the folder order" 1 \
  "drawing/database/KcDbGroup.cpp -> drawing/entities/KcDbEntity.h: the drawing folder order does not let database/ include entities/"

make_tree && include_up && allow "drawing/database/KcDbGroup.cpp -> drawing/entities/KcDbEntity.h: a group holds entities" &&
  commit
expect "allowed include up the folder order" 0 "all follow the library order and the folder orders"

make_tree && include_up && allow "drawing/database/KcDbGroup.cpp -> drawing/entities/: a group holds entities" && commit
expect "allowed include of a folder" 0 "all follow the library order and the folder orders"

make_tree && include_up && allow "drawing/database/KcDbOther.cpp -> drawing/entities/KcDbEntity.h: a group holds entities" &&
  commit
expect "allow-list entry of another file" 1 "the drawing folder order does not let database/ include entities/"

make_tree && allow "drawing/database/KcDbGroup.cpp -> drawing/entities/KcDbEntity.h: nothing includes it" && commit
expect "unused allow-list entry" 1 "drawing/database/KcDbGroup.cpp -> drawing/entities/KcDbEntity.h names no include"

make_tree && include_up && allow "drawing/database/KcDbGroup.cpp -> drawing/entities/KcDbEntity.h" && commit
expect "allow-list entry without its reason" 1 "not 'including -> included: reason'"

make_tree && mkdir -p "$tree/drawing/plugins" && echo '#pragma once' >"$tree/drawing/plugins/KvPlugin.h" && commit
expect "drawing folder outside the order" 1 "drawing/plugins/KvPlugin.h -> drawing/: a file of the drawing library outside"

# The control's folders: the facade and its window share a level, commands sit above them.
control_tree() {
  make_tree && mkdir -p "$tree/control/api" "$tree/control/window" "$tree/control/commands" &&
    echo '#pragma once' >"$tree/control/commands/KvCmd.h" &&
    printf '#pragma once\n#include "control/window/KvWnd.h"\n' >"$tree/control/api/KvApi.h" &&
    printf '#pragma once\n#include "control/api/KvApi.h"\n' >"$tree/control/window/KvWnd.h"
}
control_tree && commit
expect "folders of one level" 0 "all follow the library order and the folder orders"

control_tree && printf '#include "control/commands/KvCmd.h"\n' >"$tree/control/api/KvApi.cpp" && commit
expect "include up another library's folder order" 1 \
  "control/api/KvApi.cpp -> control/commands/KvCmd.h: the control folder order does not let api/ include commands/"

# The bridge's top-level files form its lowest level: they may not include its converters.
bridge_tree() {
  make_tree && mkdir -p "$tree/dwgbridge/convert" &&
    echo '#pragma once' >"$tree/dwgbridge/KvOptDatabase.h" &&
    printf '#pragma once\n#include "dwgbridge/KvOptDatabase.h"\n' >"$tree/dwgbridge/convert/EntityCreator.h"
}
bridge_tree && commit
expect "top-level files below a folder" 0 "all follow the library order and the folder orders"

bridge_tree && printf '#include "dwgbridge/convert/EntityCreator.h"\n' >"$tree/dwgbridge/KvOptDatabase.cpp" && commit
expect "top-level file including a folder above" 1 \
  "dwgbridge/KvOptDatabase.cpp -> dwgbridge/convert/EntityCreator.h: the bridge folder order does not let ./ include convert/"

[ "$bad" = 0 ] && echo ok
exit "$bad"
