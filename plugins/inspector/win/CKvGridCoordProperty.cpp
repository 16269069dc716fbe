// The point and vertex items of the grid: the definitions of what CKvGridCoordProperty.h declares
// (described there).
#include "plugins/inspector/win/CKvGridCoordProperty.h"

#include "plugins/inspector/CResourceManager.h"

#include "control/api/Tarvo.h"

#include "drawing/editor/KvEditorFunctions.h"

#include "afx/propgrid/afxvisualmanager.h"
#include "afx/win/afxgdi.h"

#include <cstdlib>

// Shows a point as up to three text items and carries a picked point into them. A click on an
// item's button sends a message to the grid's parent; once m_ptPicked and m_bPicked are set,
// ApplyPickedPoint passes the point to the shared group, whose SetPoint updates the texts and
// announces one change. GetAxisValue goes the other way, from an item's text to a number.
IMPLEMENT_DYNAMIC(CKvGridCoordProperty, CMFCPropertyGridProperty)
IMPLEMENT_DYNAMIC(CKvGridVertexCoordProperty, CKvGridCoordProperty)
IMPLEMENT_DYNAMIC(CKvGridVertexWidthProperty, CMFCPropertyGridProperty)
IMPLEMENT_DYNAMIC(CKvGridVertexProperty, CMFCPropertyGridProperty)

namespace {

constexpr int kPictureSide = 16;

// Takes the value as a string without checking its type, so it suits only items built with a text
// value, as the ones here are.
CString TextOf(const CMFCPropertyGridProperty& item) { return static_cast<const CString&>(item.GetValue()); }

}  // namespace

// --- The coordinate group

void KvCoordGroup::SetPoint(double px, double py, double pz) {
  if (pX == nullptr) {
    return;
  }
  CKvGridCoordProperty* changed = nullptr;
  const struct {
    CKvGridCoordProperty* item;
    double value;
  } axes[] = {{pX, px}, {pY, py}, {pZ, pz}};
  for (const auto& [item, value] : axes) {
    if (item == nullptr) {
      continue;
    }
    const CString text = Kv::kcdbRToS(value, -1, -1, false);
    // Texts are compared, not numbers: a difference that the formatting rounds away counts as no
    // change.
    if (text != TextOf(*item)) {
      item->SetValue(COleVariant(text));
      changed = item;
    }
  }
  if (changed == nullptr || changed->m_pWndList == nullptr) {
    return;
  }
  // The handler runs inside OnPropertyChanged, so the flag and the whole point must be in place
  // before that call. When no text changed, x, y and z keep their former values.
  bApplying = true;
  x = px;
  y = py;
  z = pz;
  changed->m_pWndList->OnPropertyChanged(changed);
  bApplying = false;
}

int KvCoordGroup::AxisOf(const CMFCPropertyGridProperty* item) const {
  // Without this test a null item would match a null pZ and pass for axis 2.
  if (item == nullptr) {
    return -1;
  }
  if (item == pX) {
    return 0;
  }
  if (item == pY) {
    return 1;
  }
  return item == pZ ? 2 : -1;
}

bool KvCoordGroup::GetAxisValue(CMFCPropertyGridProperty* item, int& axis, double& value) const {
  axis = AxisOf(item);
  if (item == nullptr) {
    return false;
  }
  const CString text = TextOf(*item);
  if (axis < 0 || text.IsEmpty() || !Tarvo::IsNumerical(text.GetString())) {
    return false;
  }
  // IsNumerical has already accepted the text, so no end pointer is asked for.
  value = std::strtod(text.ToUtf8().GetString(), nullptr);
  return true;
}

// --- The axis item

CKvGridCoordProperty::CKvGridCoordProperty(const CString& name, const CString& value, PCXSTR description,
                                           DWORD_PTR data)
    : CMFCPropertyGridProperty(name, COleVariant(value), description, data) {
  m_dwFlags |= AFX_PROP_HAS_BUTTON;
}

CKvGridCoordProperty::~CKvGridCoordProperty() { DropOwnGroup(); }

// Deletes only a group made by CreateGroup; a borrowed one is just forgotten and not touched, so
// the items of a point may be destroyed in any order. The other axis items are not told, so they
// must not use the group once its owner is gone.
void CKvGridCoordProperty::DropOwnGroup() {
  if (m_bOwnGroup) {
    delete m_pGroup;
  }
  m_pGroup = nullptr;
  m_bOwnGroup = false;
}

KvCoordGroup* CKvGridCoordProperty::CreateGroup() {
  DropOwnGroup();
  m_pGroup = new KvCoordGroup;
  m_bOwnGroup = true;
  return m_pGroup;
}

// The group passed in must not be the one this item owns, because that one is deleted first.
void CKvGridCoordProperty::SetGroup(KvCoordGroup* group) {
  DropOwnGroup();
  m_pGroup = group;
}

void CKvGridCoordProperty::ApplyPickedPoint() {
  if (m_bPicked && m_pGroup != nullptr) {
    m_pGroup->SetPoint(m_ptPicked.x, m_ptPicked.y, m_ptPicked.z);
  }
}

void CKvGridCoordProperty::OnDrawButton(CDC* dc, CRect rect) {
  const bool controlBar = m_pWndList != nullptr && m_pWndList->DrawControlBarColors();
  dc->FillSolidRect(&rect, controlBar ? afxGlobalData.clrBarFace : afxGlobalData.clrBtnFace);
  if (CBitmap* picture = CResourceManager::LoadedPicture()) {
    CDC memory;
    if (memory.CreateCompatibleDC(dc)) {
      CBitmap* previous = memory.SelectObject(picture);
      // Centres the picture: a button 24 pixels wide leaves 4 on each side.
      dc->BitBlt(rect.left + (rect.Width() - kPictureSide) / 2, rect.top + (rect.Height() - kPictureSide) / 2,
                 kPictureSide, kPictureSide, &memory, 0, 0, SRCCOPY);
      // Frees the shared picture from this context before the context goes; GDI lets a bitmap be
      // selected into only one context at a time.
      memory.SelectObject(previous);
    }
  } else {
    CRect text = rect;
    const int mode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(CString(u"..."), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(mode);
  }
  CMFCVisualManager::GetInstance()->OnDrawButtonBorder(dc, rect, m_bButtonIsDown);
  if (m_bButtonIsFocused) {
    CRect focus = rect;
    focus.DeflateRect(2, 2);
    dc->DrawFocusRect(&focus);
  }
}

void CKvGridCoordProperty::OnClickButton(CPoint) {
  if (m_pWndList != nullptr && m_pWndList->GetParent() != nullptr) {
    m_pWndList->GetParent()->SendMessage(kPickPointMessage, 0, reinterpret_cast<LPARAM>(this));
  }
}

// --- The vertex items

CKvGridVertexWidthProperty::CKvGridVertexWidthProperty(const CString& name, const CString& value, PCXSTR description)
    : CMFCPropertyGridProperty(name, COleVariant(value), description, 0) {}

CKvGridVertexProperty::CKvGridVertexProperty(const CString& name, const CString& value, PCXSTR description,
                                             DWORD_PTR data)
    : CMFCPropertyGridProperty(name, COleVariant(value), description, data) {}
