// The property combos as windows: the owner-drawn layer and linetype boxes and the colour list.
#include "control/window/CPropertyToolBarControl.h"

#include "control/window/win/KvPropertyComboBoxes.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableIterator.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

#include <memory>
#include <vector>

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int kListHeight = 700;

//! The colours by layer, by block, 1 to 7 and the entry that asks for another colour.
class KvColorComboBox : public CComboBox, public IKvColorCombo {
 public:
  enum : std::uint32_t { kOtherColourMethod = 9 };
  explicit KvColorComboBox(KvDocArx* doc) : m_pDoc(doc) {}

  void Fill() {
    static const char16_t* const kNames[] = {u"ByLayer", u"ByBlock", u"Red",     u"Yellow", u"Green",
                                             u"Cyan",    u"Blue",    u"Magenta", u"White"};
    const std::uint16_t indexes[] = {256, 0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 9; ++i) {
      KcCmColor colour;
      colour.setColorIndex(indexes[i]);
      SetItemData(AddString(kNames[i]), colour.color());
    }
    SetItemData(AddString(u"..."), kOtherColourMethod << 24);
  }
  void SelectColor(const KcCmColor* colour, bool useCurrent, KcDbObjectId layer) override {
    m_layer = layer;
    KcCmColor current;
    if (colour == nullptr && useCurrent && m_pDoc && m_pDoc->DataBase()) {
      current = m_pDoc->DataBase()->cecolor();
      colour = &current;
    }
    m_bBlank = colour == nullptr;
    SetCurSel(m_bBlank ? -1 : IndexOf(*colour));
  }
  void ColorSysVarChanged() override { SelectColor(nullptr, true, KcDbObjectId()); }
  void SetLayerId(KcDbObjectId layer) override { m_layer = layer; }
  bool HasDocument() const override { return m_pDoc != nullptr; }
  bool IsBlank() const override { return m_bBlank; }
  void LeaveBlank() override { m_bBlank = false; }
  void Repaint() override { Invalidate(); }

 private:
  //! Whether the entry's colour word means `colour` (by layer and by block whatever their other bits).
  static bool Same(std::uint32_t entry, const KcCmColor& colour) {
    KcCmColor listed;
    listed.setColor(entry);
    if (listed.isByLayer() || listed.isByBlock()) {
      return listed.colorMethod() == colour.colorMethod();
    }
    return entry == colour.color();
  }
  //! The entry of `colour`; a colour not listed gets its own entry before the last one.
  int IndexOf(const KcCmColor& colour) {
    const int count = GetCount();
    for (int i = 0; i + 1 < count; ++i) {
      if (Same(static_cast<std::uint32_t>(GetItemData(i)), colour)) {
        return i;
      }
    }
    CString name;
    name.Format(u"%d", static_cast<int>(colour.colorIndex()));
    const int at = InsertString(count - 1, name);
    SetItemData(at, colour.color());
    return at;
  }
  KvDocArx* m_pDoc;
  bool m_bBlank = false;
  KcDbObjectId m_layer;
};

bool CreateCombo(CComboBox& combo, int width, CFont* font, CWnd* toolbar, DWORD style = kStyle) {
  if (toolbar == nullptr ||
      !combo.Create(style, CRect(0, 0, width, kListHeight), toolbar, CPropertyToolBarControl::kComboId)) {
    return false;
  }
  if (font != nullptr) {
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  }
  return true;
}

}  // namespace

CWnd* CPropertyToolBarControl::CreateLayerCombo(CFont* font, CWnd* toolbar) {
  if (m_pLayerCombo) {
    return nullptr;
  }
  auto combo = std::make_unique<CLayerComboBox>(m_pDoc, KvComboDraw::LayerStateImages());
  if (!CreateCombo(*combo, 250, font, toolbar, WS_CHILD | WS_VISIBLE)) {
    return nullptr;
  }
  combo->Reload();
  combo->SelectName(CString(), true);
  CWnd* window = combo.get();
  m_pLayerCombo = std::move(combo);
  return window;
}

CWnd* CPropertyToolBarControl::CreateColorCombo(CFont* font, CWnd* toolbar) {
  if (m_pColorCombo) {
    return nullptr;
  }
  auto combo = std::make_unique<KvColorComboBox>(m_pDoc);
  if (!CreateCombo(*combo, 120, font, toolbar)) {
    return nullptr;
  }
  combo->Fill();
  combo->SetCurSel(0);
  CWnd* window = combo.get();
  m_pColorCombo = std::move(combo);
  return window;
}

CWnd* CPropertyToolBarControl::CreateLinetypeCombo(CFont* font, CWnd* toolbar) {
  if (m_pLinetypeCombo) {
    return nullptr;
  }
  auto combo = std::make_unique<CLineTypeComboBox>(m_pDoc);
  if (!CreateCombo(*combo, 180, font, toolbar, WS_CHILD | WS_VISIBLE)) {
    return nullptr;
  }
  combo->Reload();
  combo->SelectName(CString(), true);
  CWnd* window = combo.get();
  m_pLinetypeCombo = std::move(combo);
  return window;
}
