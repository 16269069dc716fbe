// The panels around each control window's view that follow the kernel's events: the rulers and the
// scroll bars refresh when the control window has finished its creation and when its drawing's
// active view record is closed after a change; the dock panels hear that the drawing was
// re-initialised; the property combos follow the editor's selection and command starts and show the
// current properties when the control is complete and when a drawing opens. Each manager enters
// itself here for its control window while it lives (the toolbar, menu-bar and popup-menu managers,
// which do not know their control, are entered by the control window that makes them); one listener
// of the kernel's system events, registered when the library loads, and one of the editor, which
// start-up adds to the editor after the plug-ins, pass the events on. The facade finds a control's
// managers here too.
#pragma once

#include "control/api/Tarvo52Export.h"

class COcxDlg;
class CKvDockbarManager;
class CKvMenuBarManager;
class CPropManager;
class CPropertyToolBarControl;
class CToolBarManager;
class KcEditorReactor;
class KvDocBase;
class KvPopMenuBarManager;
class KvRulerManager;
class KvScrollManager;

namespace KvShellPanels {

struct Panels {
  KvRulerManager* rulers = nullptr;
  KvScrollManager* scroll = nullptr;
  CKvDockbarManager* dock = nullptr;
  CPropertyToolBarControl* combos = nullptr;
  CPropManager* properties = nullptr;
  CToolBarManager* toolBars = nullptr;
  CKvMenuBarManager* menuBar = nullptr;
  KvPopMenuBarManager* popupMenus = nullptr;
};

//! The editor's listener that passes selection changes and command starts to the property combos of
//! the active control (start-up adds it to the editor; it lives as long as the library).
TARVO52_API KcEditorReactor& PropertyToolBarReactor();
//! The panels entered for `control` (all null when none).
TARVO52_API Panels Of(const COcxDlg* control);
void Enter(const COcxDlg* control, KvRulerManager* rulers);
void Enter(const COcxDlg* control, KvScrollManager* scroll);
void Enter(const COcxDlg* control, CKvDockbarManager* dock);
TARVO52_API void Enter(const COcxDlg* control, CPropertyToolBarControl* combos);
void Enter(const COcxDlg* control, CPropManager* properties);
TARVO52_API void Enter(const COcxDlg* control, CToolBarManager* toolBars);
TARVO52_API void Enter(const COcxDlg* control, CKvMenuBarManager* menuBar);
TARVO52_API void Enter(const COcxDlg* control, KvPopMenuBarManager* popupMenus);
//! Removes every entry of the manager.
TARVO52_API void Leave(const void* manager);

}  // namespace KvShellPanels
