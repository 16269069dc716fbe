// The page header's texts in a point font of their face on the printer.
#include "control/print/KvPrintHeaderPlatform_p.h"

#include "afx/win/afxwin.h"

namespace KvPrintHeaderPlatform {}  // namespace KvPrintHeaderPlatform
