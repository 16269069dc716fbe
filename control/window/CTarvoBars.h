// The control's own bar classes over the command-bars kit (Windows): CTarvoToolBar shows its buttons'
// tips through the class layer's tooltip filter (used when extended toolbar tips are on), and
// CMyKvMenuBar is the control's menu bar. Both clone as their own class.
#pragma once

#include "afx/cmdbars/CKvToolBar.h"
#include "afx/cmdbars/KvMenuBar.h"

class CTarvoToolBar : public CKvToolBar {
  DECLARE_DYNCREATE(CTarvoToolBar)

 public:
  CKvToolBar* Clone(BOOL recursive) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CMyKvMenuBar : public KvMenuBar {
  DECLARE_DYNCREATE(CMyKvMenuBar)

 public:
  CKvToolBar* Clone(BOOL recursive) override;
};
