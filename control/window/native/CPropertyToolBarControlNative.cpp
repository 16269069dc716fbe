// Natively there are no toolbars: no combo window is made.
#include "control/window/CPropertyToolBarControl.h"

CWnd* CPropertyToolBarControl::CreateLayerCombo(CFont* /*font*/, CWnd* /*toolbar*/) { return nullptr; }

CWnd* CPropertyToolBarControl::CreateColorCombo(CFont* /*font*/, CWnd* /*toolbar*/) { return nullptr; }

CWnd* CPropertyToolBarControl::CreateLinetypeCombo(CFont* /*font*/, CWnd* /*toolbar*/) { return nullptr; }
