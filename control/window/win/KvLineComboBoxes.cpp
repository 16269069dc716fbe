// The linetype and lineweight pickers and the pick button.
#include "control/window/win/KvLineComboBoxes.h"

#include "control/api/TarvoData.h"
#include "control/window/KvLinetypePreview.h"
#include "control/window/KvPropertyBoxes.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/win/KvPropertyComboBoxes.h"

#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"

namespace {

constexpr int kItemHeight = 16;
constexpr int kTextLeft = 66;
constexpr int kPreviewLeft = 2;
constexpr int kPreviewRight = 66;

bool SelectExactly(CComboBox& box, const CString& name) {
  const int at = box.FindStringExact(-1, name.GetString());
  if (at < 0) {
    return false;
  }
  box.SetCurSel(at);
  return true;
}

}  // namespace

// --- The linetype picker

BEGIN_MESSAGE_MAP(KvLineTypeComboBox, CComboBox)
END_MESSAGE_MAP()

KvLineTypeComboBox::KvLineTypeComboBox() = default;

KvLineTypeComboBox::~KvLineTypeComboBox() = default;

BOOL KvLineTypeComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style), rect, parent, id);
}

void KvLineTypeComboBox::FillLineType(KcDbDatabase* database) {
  m_pDatabase = database;
  ResetContent();
  for (const CString& name : KvLinetypeBoxNames(database)) {
    AddString(name.GetString());
  }
}

void KvLineTypeComboBox::SelectLineType(const KcDbObjectId& linetype) {
  KcDbObjectPointer<KcDbLinetypeTableRecord> record(linetype, KcDb::kForRead);
  CString name;
  if (record.openStatus() == Kcad::eOk) {
    record->getNameEx(name);
  }
  if (name.IsEmpty() || !SelectExactly(*this, name)) {
    SelectExactly(*this, u"Continuous");
  }
}

KcDbObjectId KvLineTypeComboBox::GetCurLineType() const {
  const int at = GetCurSel();
  if (at < 0 || m_pDatabase == nullptr) {
    return KcDbObjectId();
  }
  CString name;
  GetLBText(at, name);
  return KvLinetypeByName(m_pDatabase, name);
}

void KvLineTypeComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

void KvLineTypeComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (m_pDatabase == nullptr) {
    return;
  }
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  if (index >= 0) {
    KvComboDraw::LinetypePreview(*dc, item, m_pDatabase, text);
  }
  KvComboDraw::Text(*dc, *dis, index, text, kTextLeft, false);
}

// --- The lineweight picker

BEGIN_MESSAGE_MAP(KvLineWidthComboBox, CComboBox)
END_MESSAGE_MAP()

KvLineWidthComboBox::KvLineWidthComboBox() : m_values(KvLineWeightValues()) {}

KvLineWidthComboBox::~KvLineWidthComboBox() = default;

BOOL KvLineWidthComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style), rect, parent, id);
}

void KvLineWidthComboBox::FillLineWdith(double scale) {
  m_scale = scale;
  ResetContent();
  for (const int value : m_values) {
    const int at = AddString(KvLineWeightText(value).GetString());
    if (at >= 0) {
      SetItemData(at, static_cast<DWORD_PTR>(static_cast<INT_PTR>(value)));
    }
  }
}

void KvLineWidthComboBox::SelectLineWidth(int value) { SelectExactly(*this, KvLineWeightText(value)); }

int KvLineWidthComboBox::GetCurLineWdith() const {
  const int at = GetCurSel();
  return at < 0 ? -1 : static_cast<int>(static_cast<INT_PTR>(GetItemData(at)));
}

void KvLineWidthComboBox::CreatePrvView(int thickness, int width, int height, CBitmap& bitmap, CDC* dc) {
  if (thickness < 1) {
    thickness = 1;
  }
  CDC memory;
  if (dc == nullptr || !memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, height)) {
    return;
  }
  CBitmap* previous = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, width, height, RGB(254, 254, 254));
  const int middle = height / 2;
  if (thickness > 1) {
    memory.FillSolidRect(0, middle - thickness / 2, width, thickness / 2 * 2, RGB(0, 0, 0));
  } else {
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = memory.SelectObject(&pen);
    memory.MoveTo(0, middle);
    memory.LineTo(width, middle);
    memory.SelectObject(oldPen);
  }
  memory.SelectObject(previous);
}

void KvLineWidthComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

void KvLineWidthComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  if (index >= 0) {
    const CRect preview(item.left + kPreviewLeft, item.top + 1, item.left + kPreviewRight, item.bottom - 1);
    const int value = static_cast<int>(static_cast<INT_PTR>(GetItemData(index)));
    CBitmap bar;
    CreatePrvView(KvLineWeightThickness(value, m_scale), preview.Width(), preview.Height(), bar, dc);
    CDC memory;
    if (bar.GetSafeHandle() != nullptr && memory.CreateCompatibleDC(dc)) {
      CBitmap* previous = memory.SelectObject(&bar);
      dc->BitBlt(preview.left, preview.top, preview.Width(), preview.Height(), &memory, 0, 0, SRCCOPY);
      memory.SelectObject(previous);
    }
  }
  KvComboDraw::Text(*dc, *dis, index, text, kTextLeft, false);
}

// --- The pick button

IMPLEMENT_DYNCREATE(KcUiPickButton, CMFCButton)

KcUiPickButton::KcUiPickButton() = default;

KcUiPickButton::~KcUiPickButton() = default;

void KcUiPickButton::AutoLoad() {
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  if (resources != nullptr) {
    SetImage(resources->GetPickButtonBitmap(), FALSE, nullptr, FALSE, nullptr);
  }
}
