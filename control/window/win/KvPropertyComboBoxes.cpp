// The toolbar's layer and linetype boxes as owner-drawn windows.
#include "control/window/win/KvPropertyComboBoxes.h"

#include "control/api/CLocalResource.h"
#include "control/window/KvLinetypePreview.h"
#include "control/window/KvPropertyBoxes.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/runtime/KcCmColor.h"

#include "afx/win/afxgdi.h"

#include <memory>

namespace {

constexpr int kItemHeight = 16;
constexpr int kLayerTextLeft = 64;
constexpr int kLinetypeTextLeft = 66;
constexpr int kPreviewLeft = 2;
constexpr int kPreviewWidth = 64;

//! The name of `record`, or of the record `id` opens.
template <class Record>
CString NameOf(const Record* record, const KcDbObjectId& id) {
  CString name;
  if (record != nullptr) {
    record->getNameEx(name);
    return name;
  }
  KcDbObjectPointer<Record> opened(id, KcDb::kForRead);
  if (opened.openStatus() == Kcad::eOk) {
    opened->getNameEx(name);
  }
  return name;
}

//! Selects exactly `name` (CB_FINDSTRINGEXACT, not the prefix match of CB_SELECTSTRING); false when
//! the box does not list it.
bool SelectExactly(CComboBox& box, const CString& name) {
  const int at = box.FindStringExact(-1, name.GetString());
  if (at < 0) {
    return false;
  }
  box.SetCurSel(at);
  return true;
}

//! Esc in a toolbar box: the view gets the focus and the box shows the current name again.
bool HandleEscape(const MSG* msg, KvDocArx* doc, CComboBox& box, const CString& current) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_ESCAPE) {
    return false;
  }
  KvViewArx* view = doc != nullptr ? doc->ViewArx() : nullptr;
  if (view != nullptr && view->GetSafeHwnd() != nullptr) {
    view->SetFocus();
    SelectExactly(box, current);
  }
  return true;
}

}  // namespace

namespace KvComboDraw {

DWORD Style(DWORD callerStyle) {
  return (callerStyle & ~static_cast<DWORD>(0x0C)) | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
}

int ItemText(const CComboBox& box, const DRAWITEMSTRUCT& item, CString& text) {
  int index = static_cast<int>(item.itemID);
  if (index < 0) {
    box.GetWindowText(text);
    return text.IsEmpty() ? -1 : box.FindString(-1, text.GetString());
  }
  box.GetLBText(index, text);
  return index;
}

void Text(CDC& dc, const DRAWITEMSTRUCT& item, int index, const CString& text, int left, bool blank) {
  CRect area(item.rcItem);
  area.left += left;
  const bool selected = index >= 0 && (item.itemState & ODS_SELECTED) != 0;
  dc.FillSolidRect(&area, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  dc.SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc.SetBkMode(TRANSPARENT);
  if (!blank) {
    const CString shown = u" " + text;
    dc.DrawText(shown, &area, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if ((item.itemState & ODS_SELECTED) != 0 && (item.itemState & ODS_FOCUS) != 0) {
    dc.DrawFocusRect(&area);
  }
}

void LinetypePreview(CDC& dc, const CRect& item, KcDbDatabase* database, const CString& name) {
  const KcDbObjectId linetype = KvLinetypeByName(database, name);
  if (linetype.isNull()) {
    return;
  }
  const CRect preview(item.left + kPreviewLeft, item.top + 1, item.left + kPreviewLeft + kPreviewWidth,
                      item.bottom - 1);
  CDC memory;
  CBitmap bitmap;
  if (preview.Height() <= 0 || !memory.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, preview.Width(), preview.Height())) {
    return;
  }
  CBitmap* previous = memory.SelectObject(&bitmap);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  memory.FillSolidRect(0, 0, preview.Width(), preview.Height(), window);
  if (KvDrawLinetypePreview(&memory, preview.Width(), preview.Height(), database, linetype, 0xFFFFFF)) {
    dc.BitBlt(preview.left, preview.top, preview.Width(), preview.Height(), &memory, 0, 0, SRCCOPY);
  }
  memory.SelectObject(previous);
}

void ColorSwatch(CDC& dc, const CRect& item, const KcCmColor& colour, unsigned long rgb) {
  const CRect swatch(item.left + 5, item.top + 4, item.left + 15, item.top + 14);
  if (colour.colorIndex() == 7) {
    CBrush white;
    CBrush black;
    white.CreateSolidBrush(RGB(255, 255, 255));
    black.CreateSolidBrush(RGB(0, 0, 0));
    CPen none;
    none.CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&none);
    const POINT lower[3] = {{swatch.left, swatch.top}, {swatch.right, swatch.bottom}, {swatch.left, swatch.bottom}};
    const POINT upper[3] = {{swatch.left, swatch.top}, {swatch.right, swatch.top}, {swatch.right, swatch.bottom}};
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Polygon(lower, 3);
    dc.SelectObject(&black);
    dc.Polygon(upper, 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
  } else {
    dc.FillSolidRect(&swatch, static_cast<COLORREF>(rgb & 0xFFFFFFu));
  }
  CBrush frame;
  frame.CreateSolidBrush(RGB(0, 0, 0));
  dc.FrameRect(&swatch, &frame);
}

CImageList* LayerStateImages() {
  static std::unique_ptr<CImageList> images;
  if (!images) {
    const CLocalResource resources;
    CBitmap strip;
    auto made = std::make_unique<CImageList>();
    if (strip.LoadBitmap(4038) && made->Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 6) &&
        made->Add(&strip, RGB(0, 255, 0)) >= 0) {
      images = std::move(made);
    }
  }
  return images.get();
}

}  // namespace KvComboDraw

// --- The layer box

BEGIN_MESSAGE_MAP(CLayerComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

CLayerComboBox::CLayerComboBox(KvDocArx* doc, CImageList* states) : m_pStates(states), m_pDoc(doc) {}

BOOL CLayerComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style) | WS_VSCROLL, rect, parent, id);
}

KcDbDatabase* CLayerComboBox::Database() const { return m_pDoc != nullptr ? m_pDoc->DataBase() : nullptr; }

void CLayerComboBox::FillLayers(const KcDbLayerTableRecord* /*keep*/) {
  ResetContent();
  for (const KvLayerBoxItem& item : KvLayerBoxItems(Database())) {
    SetItemData(AddString(item.name.GetString()), item.data);
  }
}

void CLayerComboBox::SelectLayer(const KcDbLayerTableRecord* record, const CString& name, bool useCurrent) {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  CString wanted = name;
  if (wanted.IsEmpty() && useCurrent && Database() != nullptr) {
    wanted = NameOf(record, Database()->clayer());
  }
  if (wanted.IsEmpty()) {
    m_bBlank = true;
    SetCurSel(-1);
    Invalidate();
    return;
  }
  m_bUpdating = true;
  if (!SelectExactly(*this, wanted)) {
    CString shown;
    GetWindowText(shown);
    FillLayers(record);
    if (!SelectExactly(*this, wanted) && !shown.IsEmpty()) {
      SelectExactly(*this, shown);
    }
  }
  m_bUpdating = false;
}

void CLayerComboBox::OnLayerModified(const KcDbObjectId& layer) {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  const CString name = NameOf<KcDbLayerTableRecord>(nullptr, layer);
  if (name.IsEmpty()) {
    return;
  }
  FillLayers(nullptr);
  SelectLayer(nullptr, name, false);
}

void CLayerComboBox::OnClayerChanged() {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  FillLayers(nullptr);
  SelectLayer(nullptr, CString(), true);
}

void CLayerComboBox::OnDropDown() {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  CString text;
  GetWindowText(text);
  FillLayers(nullptr);
  SelectLayer(nullptr, text, true);
}

void CLayerComboBox::OnSelChange() {
  m_bBlank = false;
  const int at = GetCurSel();
  if (at < 0 || m_bUpdating) {
    return;
  }
  CString name;
  GetLBText(at, name);
  // The box's own change of CLAYER comes back as a notification, which it leaves alone.
  m_bUpdating = true;
  KvChooseLayer(m_pDoc, name);
  m_bUpdating = false;
}

void CLayerComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

void CLayerComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  if (index >= 0 && !m_bBlank) {
    const auto data = static_cast<std::uint32_t>(GetItemData(index));
    if (m_pStates != nullptr) {
      m_pStates->Draw(dc, (data & kKvLayerItemOff) != 0 ? 1 : 0, CPoint(item.left, item.top + 1), ILD_TRANSPARENT);
      m_pStates->Draw(dc, (data & kKvLayerItemLocked) != 0 ? 3 : 2, CPoint(item.left + 16, item.top + 1),
                      ILD_TRANSPARENT);
      m_pStates->Draw(dc, (data & kKvLayerItemFrozen) != 0 ? 5 : 4, CPoint(item.left + 32, item.top + 1),
                      ILD_TRANSPARENT);
    }
    const CRect swatch(item.left + 49, item.top + 4, item.left + 59, item.top + 14);
    dc->FillSolidRect(&swatch, static_cast<COLORREF>(data & 0xFFFFFFu));
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    dc->FrameRect(&swatch, &black);
  }
  KvComboDraw::Text(*dc, *dis, index, text, kLayerTextLeft, m_bBlank);
}

BOOL CLayerComboBox::PreTranslateMessage(MSG* msg) {
  if (HandleEscape(msg, m_pDoc, *this,
                   Database() != nullptr ? NameOf<KcDbLayerTableRecord>(nullptr, Database()->clayer()) : CString())) {
    return TRUE;
  }
  return CComboBox::PreTranslateMessage(msg);
}

// --- The linetype box

BEGIN_MESSAGE_MAP(CLineTypeComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

CLineTypeComboBox::CLineTypeComboBox(KvDocArx* doc) : m_pDoc(doc) {}

BOOL CLineTypeComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style), rect, parent, id);
}

KcDbDatabase* CLineTypeComboBox::Database() const { return m_pDoc != nullptr ? m_pDoc->DataBase() : nullptr; }

void CLineTypeComboBox::FillLineTypes(const KcDbLinetypeTableRecord* /*keep*/) {
  ResetContent();
  for (const CString& name : KvLinetypeBoxNames(Database())) {
    AddString(name.GetString());
  }
}

void CLineTypeComboBox::SelectLineType(const KcDbLinetypeTableRecord* record, const CString& name, bool useCurrent) {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  CString wanted = name;
  if (wanted.IsEmpty() && useCurrent && Database() != nullptr) {
    wanted = NameOf(record, Database()->celtype());
  }
  if (wanted.IsEmpty()) {
    m_bBlank = true;
    SetCurSel(-1);
    Invalidate();
    return;
  }
  m_bUpdating = true;
  SelectExactly(*this, wanted);
  m_bUpdating = false;
}

void CLineTypeComboBox::OnLinetypeModified(const KcDbObjectId& linetype) {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  const CString name = NameOf<KcDbLinetypeTableRecord>(nullptr, linetype);
  if (name.IsEmpty()) {
    return;
  }
  FillLineTypes(nullptr);
  SelectLineType(nullptr, name, false);
}

void CLineTypeComboBox::OnCeltypeChanged() {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  FillLineTypes(nullptr);
  SelectLineType(nullptr, CString(), true);
}

void CLineTypeComboBox::OnDropDown() {
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  CString text;
  GetWindowText(text);
  FillLineTypes(nullptr);
  SelectLineType(nullptr, text, true);
}

void CLineTypeComboBox::OnSelChange() {
  m_bBlank = false;
  const int at = GetCurSel();
  if (at < 0 || m_bUpdating) {
    return;
  }
  CString name;
  GetLBText(at, name);
  m_bUpdating = true;
  KvChooseLinetype(m_pDoc, name);
  m_bUpdating = false;
}

void CLineTypeComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

void CLineTypeComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  if (index >= 0 && !m_bBlank) {
    KvComboDraw::LinetypePreview(*dc, item, Database(), text);
  }
  KvComboDraw::Text(*dc, *dis, index, text, kLinetypeTextLeft, m_bBlank);
}

BOOL CLineTypeComboBox::PreTranslateMessage(MSG* msg) {
  if (HandleEscape(
          msg, m_pDoc, *this,
          Database() != nullptr ? NameOf<KcDbLinetypeTableRecord>(nullptr, Database()->celtype()) : CString())) {
    return TRUE;
  }
  return CComboBox::PreTranslateMessage(msg);
}
