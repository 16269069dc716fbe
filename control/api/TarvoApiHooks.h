// Where the facade calls into parts of the control that are not built into the control core itself
// (the control window's layout tabs, the document's reader and writer): each is a hook that those
// parts install when they start; without one the facade does the plain work itself or skips the step.
#pragma once

#include "control/api/Tarvo52Export.h"

class COcxDlg;

struct TARVO52_API TarvoApiHooks {
  //! Refreshes the control's layout tabs after layouts were added or removed; null: nothing.
  void (*refreshLayoutTabs)(COcxDlg* control) = nullptr;

  //! The hooks in force (one set for the process).
  static TarvoApiHooks& Installed();
};
