// The colour picker's window: its items, the choice and the swatches.
#include "control/window/win/KvColorComboBox.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/window/KvPropertyBoxes.h"
#include "control/window/win/KvPropertyComboBoxes.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"

#include "afx/win/afxdlgs.h"
#include "afx/win/afxgdi.h"

namespace {

constexpr int kItemHeight = 16;
constexpr int kTextLeft = 20;

KcCmColor MarkerColour() {
  KcCmColor colour;
  colour.setColor(static_cast<std::uint32_t>(KvColorComboBox::kSelectColorMethod) << 24);
  return colour;
}

}  // namespace

BEGIN_MESSAGE_MAP(KvColorComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnCbnSelchange)
END_MESSAGE_MAP()

KvColorComboBox::KvColorComboBox() = default;

KvColorComboBox::KvColorComboBox(KvDocArx* doc) : m_pDoc(doc) {}

KvColorComboBox::~KvColorComboBox() = default;

BOOL KvColorComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style), rect, parent, id);
}

void KvColorComboBox::FillColor() {
  m_bBlank = false;
  AddString(256);
  AddString(0);
  for (int index = 1; index <= 7; ++index) {
    AddString(index);
  }
  AddString(MarkerColour());
  SetCurSel(0);
}

int KvColorComboBox::AddString(const KcCmColor& colour) {
  const int at = CComboBox::AddString(KvColorText(colour).GetString());
  if (at >= 0) {
    SetItemData(at, colour.color());
  }
  return at;
}

int KvColorComboBox::AddString(int index) {
  KcCmColor colour;
  colour.setColorIndex(static_cast<std::uint16_t>(index));
  return AddString(colour);
}

int KvColorComboBox::InsertColor(const KcCmColor& colour) {
  const int count = GetCount();
  const int at = InsertString(count > 0 ? count - 1 : 0, KvColorText(colour).GetString());
  if (at >= 0) {
    SetItemData(at, colour.color());
  }
  return at;
}

int KvColorComboBox::FindColor(const KcCmColor& colour) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    if (static_cast<std::uint32_t>(GetItemData(i)) == colour.color()) {
      return i;
    }
  }
  return -1;
}

KcCmColor KvColorComboBox::GetColor(int index) const {
  KcCmColor colour;
  colour.setColor(static_cast<std::uint32_t>(GetItemData(index)));
  return colour;
}

void KvColorComboBox::ShowColour(const KcCmColor& colour) {
  const CString text = KvColorText(colour);
  int at = FindStringExact(-1, text.GetString());
  if (at < 0) {
    at = AddString(colour);
  }
  SetCurSel(at);
}

void KvColorComboBox::SelectColor(const KcCmColor* colour, bool useCurrent, KcDbObjectId layer) {
  if (m_bUpdating) {
    return;
  }
  m_layer = layer;
  m_bUpdating = true;
  m_bBlank = false;
  KcCmColor shown;
  KcDbDatabase* database = m_pDoc != nullptr ? m_pDoc->DataBase() : nullptr;
  if (colour != nullptr) {
    shown = *colour;
  } else if (useCurrent && database != nullptr) {
    shown = database->cecolor();
    m_layer = database->clayer();
  } else {
    m_bBlank = true;
    Invalidate();
    m_layer = KcDbObjectId();
    m_bUpdating = false;
    return;
  }
  ShowColour(shown);
  m_bUpdating = false;
}

void KvColorComboBox::ColorSysVarChanged() {
  m_layer = KcDbObjectId();
  if (m_pDoc == nullptr) {
    return;
  }
  m_bBlank = false;
  SelectColor(nullptr, true, KcDbObjectId());
}

void KvColorComboBox::OnDropDown() { m_bBlank = false; }

bool KvColorComboBox::ChooseOther(KcCmColor& colour) {
  COcxDlg* control = m_pDoc != nullptr ? TarvoCallbacks::ControlOf(m_pDoc) : nullptr;
  CWnd* parent = control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
  CColorDialog dialog(RGB(0, 0, 0), 0, parent);
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  const COLORREF rgb = dialog.GetColor();
  colour.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  const CString text = KvColorText(colour);
  int at = FindStringExact(-1, text.GetString());
  if (at < 0) {
    at = InsertColor(colour);
  }
  SetCurSel(at);
  return true;
}

void KvColorComboBox::OnCbnSelchange() {
  const int at = GetCurSel();
  if (at < 0) {
    return;
  }
  m_bBlank = false;
  if (m_bUpdating) {
    return;
  }
  m_bUpdating = true;
  KcCmColor colour = GetColor(at);
  bool taken = true;
  if (static_cast<std::uint32_t>(colour.colorMethod()) == kSelectColorMethod) {
    taken = ChooseOther(colour);
  }
  if (m_pDoc != nullptr) {
    KcDbDatabase* database = m_pDoc->DataBase();
    if (taken) {
      KvChooseColor(m_pDoc, colour);
    } else if (database != nullptr) {
      ShowColour(database->cecolor());
    } else {
      SetCurSel(0);
    }
  } else if (taken && GetParent() != nullptr) {
    GetParent()->SendMessage(kChosenMessage, GetDlgCtrlID(), 0);
  }
  m_bUpdating = false;
}

void KvColorComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

void KvColorComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  if (index >= 0 && !m_bBlank) {
    const KcCmColor colour = GetColor(index);
    CString name;
    unsigned long rgb = 0xFFFFFF;
    Kv::GetColorInformation(colour, name, rgb, m_layer);
    KvComboDraw::ColorSwatch(*dc, item, colour, rgb);
  }
  KvComboDraw::Text(*dc, *dis, index, text, kTextLeft, m_bBlank);
}

BOOL KvColorComboBox::PreTranslateMessage(MSG* msg) {
  if (m_pDoc != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    KvViewArx* view = m_pDoc->ViewArx();
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
      view->SetFocus();
    }
    ColorSysVarChanged();
    return TRUE;
  }
  return CComboBox::PreTranslateMessage(msg);
}
