// The find-text panel and its marker. The panel belongs to the dock area, which destroys and deletes
// it; its destruction remembers the switch and the history and takes the marker off the view.
#include "plugins/edit/win/CKvFindTextDialog.h"

#include "plugins/edit/KvEditResources.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvViewBase.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxgdi.h"

#include <algorithm>

using KvFindTextPanel::Pixel;

namespace {

// Searches the drawing's texts, lists the hits and marks the chosen one in the view. A search
// fills m_found, and each list row carries an index into it; selecting a row turns that index into
// an object id, its extents and the marker's box. The marker is a separate object that the control
// draws through a raw pointer, so it is registered when the panel is initialised and unregistered
// before it is deleted. Picking a range takes a detour through a queued command that calls back
// into the shown panel.
constexpr PCXSTR kSection = u"Tarvo";
constexpr double kViewMargin = 30.0;
constexpr long kMinWidth = 200;

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {{4137, "IDC_FT_TIP_STATIC"},
                                 {CKvFindTextDialog::kFind, "IDC_FIND_BUTTON"},
                                 {4136, "IDC_FT_STATIC"},
                                 {IDOK, "IDOK"}};
struct Anchor {
  WORD id;
  WORD anchor;
};
constexpr Anchor kAnchors[] = {{4129, 1}, {4095, 4}, {4136, 0},  {4253, 1},
                               {4072, 4}, {4251, 1}, {4128, 12}, {4137, 12}};

// Reads a stored switch as strictly 0 or 1, so a stray 5 becomes 0. The result is used directly as
// a radio index and a check state.
int Flag(PCXSTR entry) {
  const int value = Tarvo::GetProfileIntW(entry, 0, kSection);
  return value == 1 ? 1 : 0;
}

CPoint ToView(COcxDlg* control, const KcGePoint3d& point) { return Tarvo::DocToViewCoord(control, point); }

// Draws the closing edge itself, so callers pass each corner once. The pen is whichever one the
// caller has selected.
void Polygon(CDC& dc, const std::vector<CPoint>& points) {
  if (points.empty()) {
    return;
  }
  dc.MoveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    dc.LineTo(points[i]);
  }
  dc.LineTo(points.front());
}

//! The view's client rectangle in drawing coordinates, as (low, high).
bool VisibleArea(COcxDlg* control, KcGePoint3d& low, KcGePoint3d& high) {
  KvViewBase* view = Tarvo::GetTarvoView(control);
  if (view == nullptr || view->GetSafeHwnd() == nullptr) {
    return false;
  }
  CRect client;
  view->GetClientRect(&client);
  // Client y grows downwards, so the bottom left corner is taken as the low one. Taking minimum
  // and maximum per axis keeps low below high even if the conversion swaps an axis: (5, 2) and (1,
  // 9) give (1, 2) and (5, 9).
  const KcGePoint3d a = Tarvo::ViewToDocCoord(control, CPoint(client.left, client.bottom));
  const KcGePoint3d b = Tarvo::ViewToDocCoord(control, CPoint(client.right, client.top));
  low = KcGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), 0);
  high = KcGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), 0);
  return true;
}

// The open status is tested first because the entity may only be used once it is open. A false
// result also covers an entity without valid extents.
bool Extents(const KcDbObjectId& id, KcDbExtents& extents) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  return entity.openStatus() == Kcad::eOk && entity->getGeomExtents(extents) == Kcad::eOk && extents.IsValid();
}

}  // namespace

// --- The marker

int KvFindTextDrawPoint::Draw(CDC* dc) {
  COcxDlg* control = GetControl();
  if (dc == nullptr || !Tarvo::IsShowDockbarDialog(RUNTIME_CLASS(CKvFindTextDialog), control)) {
    return 0;
  }
  if (m_showFound) {
    CPen pen(PS_SOLID, 1, RGB(255, 255, 0));
    CPen* previous = dc->SelectObject(&pen);
    std::vector<CPoint> box;
    for (const KcGePoint3d& corner : m_box) {
      box.push_back(ToView(control, corner));
    }
    Polygon(*dc, box);
    // Circle and arrow are built in pixels from the centre alone, so zooming does not change their
    // size, while the box follows the text.
    const CPoint centre = ToView(control, m_centre);
    std::vector<CPoint> circle;
    for (const Pixel& p : KvFindTextPanel::MarkerCircle({centre.x, centre.y})) {
      circle.emplace_back(p.x, p.y);
    }
    Polygon(*dc, circle);
    for (const Pixel& end : KvFindTextPanel::MarkerArrow({centre.x, centre.y})) {
      dc->MoveTo(centre);
      dc->LineTo(CPoint(end.x, end.y));
    }
    // The old pen goes back before `pen` leaves its scope, since GDI must not delete a pen that is
    // still selected.
    dc->SelectObject(previous);
  }
  // Equal corners mean there is no rectangle to draw.
  if (m_showRange && !m_range1.isEqualTo(m_range2)) {
    CPen pen(PS_SOLID, 1, RGB(0, 255, 255));
    CPen* previous = dc->SelectObject(&pen);
    const CPoint a = ToView(control, m_range1), b = ToView(control, m_range2);
    // Two opposite corners give all four: (10, 20) and (50, 80) add (50, 20) and (10, 80).
    Polygon(*dc, {a, CPoint(b.x, a.y), b, CPoint(a.x, b.y)});
    dc->SelectObject(previous);
  }
  return 1;
}

// --- The panel

IMPLEMENT_DYNCREATE(CKvFindTextDialog, KvDockbarBaseDialog)

BEGIN_MESSAGE_MAP(CKvFindTextDialog, KvDockbarBaseDialog)
ON_BN_CLICKED(kFind, OnFind)
ON_BN_CLICKED(kWholeDrawing, OnModeChanged)
ON_BN_CLICKED(kInRange, OnModeChanged)
ON_BN_CLICKED(kWholeText, OnWholeText)
ON_BN_CLICKED(kRange, OnRangeButton)
ON_LBN_SELCHANGE(kList, OnListSelChange)
ON_WM_DESTROY()
ON_MESSAGE(kDynamicWindowQuery, OnDockbarQuery)
ON_MESSAGE(kEditingQuery, OnDockbarQuery)
END_MESSAGE_MAP()

CKvFindTextDialog::CKvFindTextDialog() : KvDockbarBaseDialog(kTemplate, nullptr) {}

CKvFindTextDialog::~CKvFindTextDialog() = default;

void CKvFindTextDialog::ShowOrHide() {
  Tarvo::SwitchDockbarDialog(RUNTIME_CLASS(CKvFindTextDialog), Tarvo::GetCurOcxHandle());
}

// The command's way back to the panel. The class is checked before the cast, and without a shown
// panel nothing happens.
void CKvFindTextDialog::PickRangeOfShownPanel() {
  KvDockbarBaseDialog* panel = Tarvo::GetDockbarDialog(RUNTIME_CLASS(CKvFindTextDialog), nullptr);
  if (panel != nullptr && panel->IsKindOf(RUNTIME_CLASS(CKvFindTextDialog))) {
    static_cast<CKvFindTextDialog*>(panel)->pickSearchRange();
  }
}

void CKvFindTextDialog::createDockbar(CWnd* host) {
  // The scope object stays alive across Create, so the template is loaded while it is in force.
  KvEditResourceScope resources;
  Create(kTemplate, host);
}

// List and m_found are emptied together, because the rows hold indices into m_found and its ids
// belong to the previous database.
void CKvFindTextDialog::databaseReInit() {
  if (GetSafeHwnd() != nullptr) {
    SendDlgItemMessage(kList, LB_RESETCONTENT);
  }
  m_found = KvFoundTexts();
}

bool CKvFindTextDialog::getMinTrackSize(long& width) const {
  width = kMinWidth;
  return true;
}

BOOL CKvFindTextDialog::OnInitDialog() {
  KvDockbarBaseDialog::OnInitDialog();
  m_history.Load();
  m_mode = Flag(u"iFind");
  m_wholeText = Flag(u"iMatchAll");
  // Made once per panel window. The control keeps only the pointer, and m_marker remains the owner
  // until OnDestroy.
  if (!m_marker) {
    m_marker = std::make_unique<KvFindTextDrawPoint>(Tarvo::GetCurOcxHandle());
    Tarvo::RegistDynamicDrawObject(m_marker.get(), 1);
  }
  fillSearchBox();
  ML::setWindowText(this, CString(u"IDD_FINDTEXT_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  for (const Anchor& anchor : kAnchors) {
    SetControlInfo(anchor.id, anchor.anchor);
  }
  // Mode and switch were loaded after the base class initialised the dialog, so this transfer is
  // what brings them into the controls.
  UpdateData(FALSE);
  m_marker->m_showFound = false;
  m_marker->m_showRange = m_mode == 1;
  if (CWnd* range = GetDlgItem(kRange)) {
    range->EnableWindow(m_mode == 1);
  }
  return TRUE;
}

void CKvFindTextDialog::DoDataExchange(CDataExchange* dx) {
  KvDockbarBaseDialog::DoDataExchange(dx);
  DDX_Control(dx, kSearch, m_search);
  // The radio index is the mode itself: 0 searches the whole drawing, 1 the range. The two buttons
  // must stay adjacent in one group, in this order.
  DDX_Radio(dx, kWholeDrawing, m_mode);
  DDX_Check(dx, kWholeText, m_wholeText);
}

BOOL CKvFindTextDialog::PreTranslateMessage(MSG* msg) {
  // Returning TRUE swallows the key before any control sees it. Enter in the search box therefore
  // neither starts a search nor closes the panel.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    return TRUE;
  }
  return KvDockbarBaseDialog::PreTranslateMessage(msg);
}

void CKvFindTextDialog::fillSearchBox() {
  if (m_search.GetSafeHwnd() == nullptr) {
    return;
  }
  m_search.ResetContent();
  for (const CString& entry : m_history.Shown()) {
    m_search.AddString(entry.GetString());
  }
  if (m_search.GetCount() > 0) {
    m_search.SetCurSel(0);
  }
}

// A change of mode hides the found-text marker and shows the range rectangle only in range mode.
// The range button follows the same rule.
void CKvFindTextDialog::showMode() {
  if (m_marker) {
    m_marker->m_showFound = false;
    m_marker->m_showRange = m_mode == 1;
    m_marker->UpDisplay();
  }
  if (CWnd* range = GetDlgItem(kRange)) {
    range->EnableWindow(m_mode == 1);
  }
}

void CKvFindTextDialog::OnModeChanged() {
  // Brings the clicked radio into m_mode, which is saved and shown next.
  UpdateData(TRUE);
  Tarvo::SetProfileInt(u"iFind", m_mode, kSection);
  showMode();
}

void CKvFindTextDialog::OnWholeText() { UpdateData(TRUE); }

void CKvFindTextDialog::OnFind() {
  UpdateData(TRUE);
  CString text;
  GetDlgItemText(kSearch, text);
  if (text.IsEmpty()) {
    return;
  }
  // The box is refilled from the history, which is why the search works on the local copy of the
  // text.
  m_history.Use(text);
  fillSearchBox();
  searchTexts(text);
}

void CKvFindTextDialog::searchTexts(const CString& search) {
  // The leading :: reaches the free function; without it the name would find this member. A false
  // result leaves the list untouched.
  if (!::searchTexts(search, m_wholeText == 1, m_mode == 1, m_corner1, m_corner2, m_found)) {
    return;
  }
  auto* list = static_cast<CListBox*>(GetDlgItem(kList));
  if (list == nullptr) {
    return;
  }
  list->ResetContent();
  for (std::size_t i = 0; i < m_found.texts.size(); ++i) {
    const int row = list->AddString(m_found.texts[i].GetString());
    // The row stores its index in m_found, because a sorting list box may insert the text at
    // another row than i.
    list->SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  if (list->GetCount() > 0) {
    // Setting the selection in code sends no LBN_SELCHANGE, so the first hit is highlighted but
    // the view does not move until the user selects a row.
    list->SetCurSel(0);
  }
}

void CKvFindTextDialog::OnListSelChange() {
  if (!m_marker) {
    return;
  }
  Tarvo::RegistDynamicDrawObject(m_marker.get(), 1);
  auto* list = static_cast<CListBox*>(GetDlgItem(kList));
  const int row = list != nullptr ? list->GetCurSel() : -1;
  if (row < 0) {
    return;
  }
  const auto index = static_cast<std::size_t>(list->GetItemData(row));
  // The index must fit both arrays, as the text and the id are kept separately.
  if (index >= m_found.texts.size() || static_cast<int>(index) >= m_found.ids.length()) {
    return;
  }
  const KcDbObjectId id = m_found.ids[static_cast<int>(index)];
  KcDbExtents extents;
  if (!Extents(id, extents)) {
    return;
  }
  COcxDlg* control = m_marker->GetControl();
  const KcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  const std::array<KcGePoint3d, 4> box = KvFindTextPanel::MarkerBox(low, high);
  KcGePoint3d viewLow, viewHigh;
  double margin = kViewMargin;
  // The comparisons are strict, so a text that touches the view's edge counts as outside and is
  // brought into view.
  const bool inside = VisibleArea(control, viewLow, viewHigh) && low.x > viewLow.x && low.y > viewLow.y &&
                      high.x < viewHigh.x && high.y < viewHigh.y;
  if (inside) {
    margin = static_cast<double>(Tarvo::DocLongToViewCoord(control, kViewMargin));
  } else {
    KvxDbgUtils::putEntityInView(id, kViewMargin);
  }
  m_marker->m_showFound = true;
  m_marker->m_centre = KcGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, 0);
  m_marker->m_box = box;
  m_marker->UpDisplay();
  KcDbExtents again;
  // The visible area is read again because putEntityInView may have moved the view. box[0] and
  // box[2] are opposite corners, so their differences are the box's width and height.
  if (Extents(id, again) && VisibleArea(control, viewLow, viewHigh) &&
      KvFindTextPanel::ZoomsIn(viewHigh.x - viewLow.x, viewHigh.y - viewLow.y, box[2].x - box[0].x,
                               box[2].y - box[0].y)) {
    Kv::ZoomW(box[0].x - margin, box[0].y - margin, box[2].x + margin, box[2].y + margin);
    m_marker->UpDisplay();
  }
}

void CKvFindTextDialog::OnRangeButton() {
  if (m_marker) {
    Tarvo::RegistDynamicDrawObject(m_marker.get(), 1);
  }
  // Set before the command is queued, since pickSearchRange does nothing without it.
  m_pickPending = true;
  KcApDocManager* documents = Kv::kcDocManager();
  if (documents != nullptr && documents->curDocument() != nullptr) {
    documents->sendStringToExecute(documents->curDocument(), u"Kv_SelectRang", true, false, false, nullptr);
  }
}

void CKvFindTextDialog::pickSearchRange() {
  if (!m_pickPending) {
    return;
  }
  // Cleared before the pick, so a cancelled pick uses up the request as well, and the command run
  // again by itself does not prompt.
  m_pickPending = false;
  if (!KvFindTextPanel::PickRange(m_corner1, m_corner2)) {
    return;
  }
  if (m_marker) {
    m_marker->m_range1 = m_corner1;
    m_marker->m_range2 = m_corner2;
    m_marker->UpDisplay();
  }
}

void CKvFindTextDialog::OnDestroy() {
  // The mode was saved at each change, whereas the whole-text switch is saved only here, from the
  // value last read from its check box.
  Tarvo::SetProfileInt(u"iMatchAll", m_wholeText, kSection);
  if (m_marker) {
    if (Tarvo::SuddenExit(m_marker->GetControl()) == 0) {
      // Unregistering comes before the reset; otherwise the control would be left with a pointer
      // to a deleted marker.
      Tarvo::UnRegistDynamicDrawObject(m_marker.get(), 1);
      m_marker.reset();
    } else {
      // The view is going with the control: its display drops the part itself.
      (void)m_marker.release();
    }
  }
  m_history.Save();
  KvDockbarBaseDialog::OnDestroy();
}

LRESULT CKvFindTextDialog::OnDockbarQuery(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 1; }
