// The aerial view's client window.
#include "control/view/win/CDsViewerClientDialog.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoData.h"
#include "control/window/KvResourcesManager.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewport.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxgdi.h"

#include <cmath>

namespace {

//! The control's move cursor (resource 4003) in the shared set.
constexpr int kMoveCursorIndex = 3;
constexpr int kMarkerPenWidth = 3;
constexpr COLORREF kWhite = 0x00FFFFFF;
// COLORREF holds blue, green and red from the high byte down. The marker is drawn by XOR, so on
// white 0x00FFFFFF ^ 0x00FFFF00 gives 0x000000FF, and on black 0 ^ 0x000000FF gives the same: the
// frame looks red on both.
constexpr COLORREF kMarkerOnWhite = 0x00FFFF00;
constexpr COLORREF kMarkerOnOther = 0x000000FF;

//! Keeps the marker update from running again while it runs (one for the process).
bool g_markerBusy = false;

KvDocArx* ArxDocument(KvDocBase* doc) { return dynamic_cast<KvDocArx*>(doc); }

}  // namespace

BEGIN_MESSAGE_MAP(CDsViewerClientDialog, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDsViewerClientDialog::CDsViewerClientDialog(KvDocBase* doc, CWnd* parent) : CDialog(IDD, parent), m_pDoc(doc) {}

// The window is destroyed while this class's members still exist, so messages sent during the
// destruction can still use them. The test covers a window that was never created or has already
// gone.
CDsViewerClientDialog::~CDsViewerClientDialog() {
  if (::IsWindow(m_hWnd)) {
    DestroyWindow();
  }
}

// Makes a modeless dialog; OnInitDialog runs inside Create, so the extents and cursors are set
// when this returns.
BOOL CDsViewerClientDialog::CreateClient(CWnd* parent) { return Create(IDD, parent); }

BOOL CDsViewerClientDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateExtents();
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  m_moveCursor = resources != nullptr ? resources->GetCursor(kMoveCursorIndex) : nullptr;
  m_arrowCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // Null means that the pointer is not over the marker, and OnSetCursor then leaves the choice to
  // the base class.
  m_currentCursor = nullptr;
  return TRUE;
}

KvViewData* CDsViewerClientDialog::MainView() const {
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
}

bool CDsViewerClientDialog::IsActive() const { return m_pDoc != nullptr && Kv::ActiveDoc() == m_pDoc; }

// Takes the bounds of the current layout's block as the region to show, and passes null when none
// are found so that the frame works from the view alone. Without a view or a drawing document the
// old state stays, and m_hasExtents with it.
void CDsViewerClientDialog::UpdateExtents() {
  KvViewData* view = MainView();
  KvDocArx* doc = ArxDocument(m_pDoc);
  if (view == nullptr || doc == nullptr) {
    return;
  }
  double extents[4] = {0.0, 0.0, 0.0, 0.0};
  const bool found = Kv::GetKcDbDatabaseBound(doc->DataBase(), doc->GetCurLayoutBlockTableRecordId(), extents[0],
                                              extents[1], extents[2], extents[3]);
  m_frame.SetRegion(*view, found ? extents : nullptr);
  // The order matters: the transform is computed from the region just set, and the marker is
  // centred after that.
  CalcTransform();
  m_hasExtents = 1;
  CRect client;
  GetClientRect(&client);
  m_frame.CentreMarker(client.Width(), client.Height());
}

bool CDsViewerClientDialog::CalcTransform() {
  KvViewData* view = MainView();
  CRect client;
  GetClientRect(&client);
  if (view == nullptr) {
    return false;
  }
  return m_frame.CalcTransform(client.Width(), client.Height(), *view);
}

// Moves the marker to follow a change of the main view, the opposite direction to
// ApplyMarkerToView. It does nothing while DragTo runs, because the marker leads the view then and
// must not be computed back from it.
void CDsViewerClientDialog::UpdateViewRect() {
  KvViewData* view = MainView();
  if (!m_frame.IsReady() || m_moving != 0 || g_markerBusy || view == nullptr) {
    return;
  }
  g_markerBusy = true;
  const KvDsViewerMarker marker = m_frame.MarkerOf(*view);
  CClientDC dc(this);
  // Drawing the same marker twice by XOR brings back the picture beneath it, so this call erases
  // the old frame. It has to run before SetMarker, which replaces the position it needs.
  DrawMarker(&dc, m_frame.Marker());
  m_frame.SetMarker(marker);
  DrawMarker(&dc, marker);
  g_markerBusy = false;
}

void CDsViewerClientDialog::OnPaint() {
  // The paint DC is made before the early return because its construction validates the update
  // region; otherwise Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (Kv::ActiveDoc() == nullptr) {
    return;
  }
  CRect client;
  GetClientRect(&client);
  // The tests run left to right, so PaintPicture is reached only with a ready frame and the active
  // document, whose display it uses. If any of them fails, the client is filled with the button
  // colour.
  if (!m_frame.IsReady() || !IsActive() || !PaintPicture(&dc, client.Width(), client.Height())) {
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  }
}

// Composes background, drawing and marker off screen and copies the result in one step, so no
// half-drawn state shows. False means that the bitmap or the final copy failed, and OnPaint then
// fills the client.
bool CDsViewerClientDialog::PaintPicture(CDC* dc, int w, int h) {
  KvBmpDC picture;
  if (!picture.Create(w, h, dc)) {
    return false;
  }
  picture.GetDC()->FillSolidRect(0, 0, w, h, Tarvo::GetViewColor(TarvoCallbacks::ControlOf(m_pDoc)));
  KvBmpDC region;
  const KcGePoint2d& c1 = m_frame.Corner1();
  const KcGePoint2d& c2 = m_frame.Corner2();
  // If the region bitmap or its drawing fails, the background and the marker are still shown. On
  // success the drawing is placed at the image's offset inside the client.
  if (region.Create(m_frame.ImagePixelWidth(), m_frame.ImagePixelHeight(), dc) &&
      KvDisplay::CoustomViewParamForDisplay(m_pDoc->DisplayHandle(), region.GetWidth(), region.GetHeight(), c1.x, c1.y,
                                            c2.x, c2.y, region.GetDC(), nullptr, false, false, nullptr, nullptr)) {
    region.CopyToDc(picture.GetDC(), static_cast<int>(m_frame.Image()[0]), static_cast<int>(m_frame.Image()[1]));
  }
  // The marker goes in last and exactly once. The later erasing by XOR counts on the screen
  // holding one frame at m_frame.Marker().
  DrawMarker(picture.GetDC(), m_frame.Marker());
  return picture.CopyToDc(dc, 0, 0);
}

// The background comes from the display if there is one, else from the drawing view's settings,
// else from the kernel default. It must not change between drawing a frame and erasing it, or the
// XOR does not cancel.
COLORREF CDsViewerClientDialog::MarkerColour() const {
  COLORREF background = Kv::GetDefBkColor();
  if (KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr) {
    background = KvDisplay::GetBkColor(display);
  } else if (KvDocArx* doc = ArxDocument(m_pDoc); doc != nullptr && doc->ViewArx() != nullptr) {
    background = doc->ViewArx()->Settings().bkColor;
  }
  return background == kWhite ? kMarkerOnWhite : kMarkerOnOther;
}

// The marker is stored by its centre and full size, and halves are cut to whole pixels: x = 100
// and w = 41 give halfW = 20 and edges at 80 and 120. The null brush keeps the inside untouched.
void CDsViewerClientDialog::DrawMarker(CDC* dc, const KvDsViewerMarker& marker) const {
  const int halfW = static_cast<int>(marker.w / 2);
  const int halfH = static_cast<int>(marker.h / 2);
  const int x = static_cast<int>(marker.x);
  const int y = static_cast<int>(marker.y);
  CPen pen;
  pen.CreatePen(PS_SOLID, kMarkerPenWidth, MarkerColour());
  CPen* oldPen = dc->SelectObject(&pen);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  const int oldMode = dc->SetROP2(R2_XORPEN);
  dc->Rectangle(x - halfW, y - halfH, x + halfW, y + halfH);
  // The DC gets its old mode, brush and pen back before pen is destroyed, since a GDI pen must not
  // be deleted while it is selected.
  dc->SetROP2(oldMode);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// TRUE tells Windows that the background is done. OnPaint covers the whole client for an active
// document, so erasing first would only flicker.
BOOL CDsViewerClientDialog::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

void CDsViewerClientDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // WM_SIZE can arrive while the dialog is being created, before UpdateExtents has set a region to
  // compute with.
  if (m_hasExtents != 0) {
    CalcTransform();
  }
}

BOOL CDsViewerClientDialog::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_currentCursor != nullptr) {
    ::SetCursor(m_currentCursor);
    // TRUE ends the handling here; the base class would otherwise put the window's default cursor
    // back.
    return TRUE;
  }
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

// A drag starts only on the marker and keeps the offset from the click to its centre, so the
// marker does not jump. Centre (100, 60) clicked at (90, 65) gives the offset (10, -5); moving to
// (120, 65) then puts the centre at (130, 60). The capture keeps moves and the button release
// coming from outside the window.
void CDsViewerClientDialog::OnLButtonDown(UINT flags, CPoint point) {
  const KvDsViewerMarker& marker = m_frame.Marker();
  if (m_frame.IsReady() && IsActive() && marker.Contains(point.x, point.y)) {
    m_dragX = static_cast<int>(marker.x - point.x);
    m_dragY = static_cast<int>(marker.y - point.y);
    ::SetCapture(m_hWnd);
    m_dragging = 1;
  }
  CDialog::OnLButtonDown(flags, point);
}

void CDsViewerClientDialog::OnLButtonUp(UINT flags, CPoint point) {
  // The capture is released only if a drag took it, so a button release that began elsewhere
  // leaves another window's capture alone.
  if (m_dragging != 0) {
    m_dragging = 0;
    ::ReleaseCapture();
  }
  CDialog::OnLButtonUp(flags, point);
}

void CDsViewerClientDialog::OnMouseMove(UINT flags, CPoint point) {
  if (m_dragging != 0) {
    // If another document becomes active during a drag, the moves are ignored but the drag is not
    // ended; that waits for the button release.
    if (IsActive()) {
      DragTo(point);
    }
  } else if (m_frame.Marker().Contains(point.x, point.y)) {
    // Stored as well as shown, because OnSetCursor must give the same cursor again on later
    // WM_SETCURSOR messages.
    m_currentCursor = m_moveCursor;
    ::SetCursor(m_moveCursor);
  } else if (m_currentCursor != nullptr) {
    ::SetCursor(m_arrowCursor);
    m_currentCursor = nullptr;
  }
  CDialog::OnMouseMove(flags, point);
}

void CDsViewerClientDialog::DragTo(CPoint point) {
  CRect client;
  GetClientRect(&client);
  {
    // The inner block releases this DC before the main view is repainted. Inside it the marker is
    // erased, moved and drawn again, in that order.
    CClientDC dc(this);
    DrawMarker(&dc, m_frame.Marker());
    m_frame.MoveMarker(point.x + m_dragX, point.y + m_dragY, client.Width(), client.Height());
    DrawMarker(&dc, m_frame.Marker());
  }
  // Set before the view record changes and cleared after the repaint, so that an UpdateViewRect
  // call made in between returns at once.
  m_moving = 1;
  // The record has to be written before UpdateDisplay, so that the repaint shows the new view.
  ApplyMarkerToView();
  m_updating = 1;
  if (KvDisplay* display = m_pDoc->DisplayHandle()) {
    KvDisplay::UpdateDisplay(m_pDoc, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
  m_updating = 0;
  m_moving = 0;
}

// Writes the marker's place into the current viewport record as centre, height and width. If the
// database, its variables or the record cannot be reached, the view stays as it was while the
// marker has already moved.
void CDsViewerClientDialog::ApplyMarkerToView() {
  KvDocArx* doc = ArxDocument(m_pDoc);
  KcDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  if (database == nullptr || database->GetImp() == nullptr || database->GetImp()->SysVar() == nullptr) {
    return;
  }
  // Opened for writing and held by a local, so the record is closed when this function returns,
  // before DragTo repaints the display.
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(database->GetImp()->SysVar()->GetCurViewportId(),
                                                        KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return;
  }
  const KvDsViewerTarget target = m_frame.TargetOfMarker();
  record->setCenterPoint(target.centre);
  record->setHeight(target.height);
  record->setWidth(target.width);
}
