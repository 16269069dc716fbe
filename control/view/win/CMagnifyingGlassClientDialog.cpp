// The magnifier's client window.
#include "control/view/win/CMagnifyingGlassClientDialog.h"

#include "control/api/TarvoDataFields.h"
#include "control/view/KvMagnifierArea.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxgdi.h"

// Renders an enlarged part of the drawing straight into the paint DC and keeps no picture between
// paints. Each WM_PAINT reads the cursor position afresh, so whoever wants the picture to follow
// the cursor has to invalidate this window. The magnification read in the constructor stays the
// same for every paint.
BEGIN_MESSAGE_MAP(CMagnifyingGlassClientDialog, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMagnifyingGlassClientDialog::CMagnifyingGlassClientDialog(KvDocBase* doc)
    : CDialog(IDD, nullptr), m_scale(TarvoDataFields::Get().m_magnifierScale), m_pDoc(doc) {}

CMagnifyingGlassClientDialog::~CMagnifyingGlassClientDialog() {
  if (::IsWindow(m_hWnd)) {
    DestroyWindow();
  }
}

// TRUE tells Windows the background is done, which avoids a flash before OnPaint covers the whole
// area.
BOOL CMagnifyingGlassClientDialog::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

void CMagnifyingGlassClientDialog::OnPaint() {
  // Built before the early returns: its BeginPaint validates the update region, without which
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  if (Kv::ActiveDoc() == nullptr || display == nullptr) {
    return;
  }
  KcGePoint3d cursor;
  KvCursorDrawManager* cursors = KvDisplay::GetCursorDrawManager(display);
  // Without a cursor position in drawing coordinates there is no centre for the area, so nothing
  // is drawn.
  if (cursors == nullptr || !cursors->GetCursorPosDocCoord(cursor)) {
    return;
  }
  CRect client;
  GetClientRect(&client);
  const KvMagnifierArea area =
      KvMagnifierArea::Around(*KvDisplay::GetViewData(display), cursor, client.Width(), client.Height(), m_scale);
  KvDisplay::CoustomViewParamForDisplay(display, client.Width(), client.Height(), area.corner1.x, area.corner1.y,
                                        area.corner2.x, area.corner2.y, &dc, nullptr, false, false, nullptr, nullptr);
}
