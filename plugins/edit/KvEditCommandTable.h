// The command table of the editing plug-in: the 42 commands of group "KvEditCommands" in their
// registration order, each with its flag word and handler. A row whose command is not part of the
// plug-in yet runs a handler that says so on the command line.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/editor/KcEdCommand.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <vector>

namespace KvEditCommandTable {

struct Row {
  PCXSTR name;  //!< global name, also the local name
  std::int32_t flags;
  KcEdCommandFunc handler;
  bool built;  //!< false: the handler prints "not built yet"
};

//! Every row, in registration order.
KVEDIT52_API const std::vector<Row>& Rows();

//! What the not-built rows print (after a line break): "<name>: not built yet".
KVEDIT52_API CString NotBuiltText(PCXSTR name);

//! The rectangle command's entry, handed the command's real argument or -1.0; a caller (a test) may
//! put another in its place, null restores the rectangle command. Returns the one before.
using RectangleCommand = void (*)(double argument);
KVEDIT52_API RectangleCommand SetRectangleCommand(RectangleCommand command);
//! The real "Kv_Rectang" passes on: the first argument when it is a real (type code 1040), else -1.0.
KVEDIT52_API double RectangleArgument(const resbuf* arguments);

}  // namespace KvEditCommandTable
