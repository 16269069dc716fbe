// The property combos as windows: the owner-drawn layer, colour and linetype boxes.
#include "control/window/CPropertyToolBarControl.h"

#include "control/window/win/KvColorComboBox.h"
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

// Builds the layer, colour and linetype boxes of the property toolbar. Each creator makes its box
// through CreateCombo, fills it and only then stores it in its member, which keeps ownership while
// the caller gets a borrowed window pointer.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL;
// For a combo box the height given at creation includes the dropped list, not just the closed box.
constexpr int kListHeight = 700;

// Fails on a null toolbar or a failed creation. The boxes all get the same control id, so they
// cannot be told apart by it.
bool CreateCombo(CComboBox& combo, int width, CFont* font, CWnd* toolbar, DWORD style = kStyle) {
  if (toolbar == nullptr ||
      !combo.Create(style, CRect(0, 0, width, kListHeight), toolbar, CPropertyToolBarControl::kComboId)) {
    return false;
  }
  // Without a font the box keeps the one it was created with.
  if (font != nullptr) {
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  }
  return true;
}

}  // namespace

CWnd* CPropertyToolBarControl::CreateLayerCombo(CFont* font, CWnd* toolbar) {
  // Each box is made once. A second call returns null, not the existing box.
  if (m_pLayerCombo) {
    return nullptr;
  }
  auto combo = std::make_unique<CLayerComboBox>(m_pDoc, KvComboDraw::LayerStateImages());
  // On failure the local pointer frees the box and the member stays empty, so a later call can try
  // again.
  if (!CreateCombo(*combo, 250, font, toolbar, WS_CHILD | WS_VISIBLE)) {
    return nullptr;
  }
  combo->Reload();
  combo->SelectName(CString(), true);
  // The plain pointer is taken before the move, which empties the local one.
  CWnd* window = combo.get();
  m_pLayerCombo = std::move(combo);
  return window;
}

CWnd* CPropertyToolBarControl::CreateColorCombo(CFont* font, CWnd* toolbar) {
  if (m_pColorCombo) {
    return nullptr;
  }
  auto combo = std::make_unique<KvColorComboBox>(m_pDoc);
  // This box uses the default style, with a drop-down list and a vertical scroll bar; the other
  // two pass a style without them.
  if (!CreateCombo(*combo, 120, font, toolbar)) {
    return nullptr;
  }
  combo->FillColor();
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
