// The property toolbar's owner-drawn layer and linetype boxes, and the drawing they share with the
// other picker boxes: each item is 16 pixels high, a picture on the left and the name after it.
// The layer box shows each layer's state images (the strip of bitmap 4038) and colour; the linetype
// box a preview of the pattern. A choice goes to the selected entities or becomes the drawing's
// current layer or linetype (KvPropertyBoxes.h).
#pragma once

#include "control/window/CPropertyToolBarControl.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/win/afxctl.h"
#include "afx/win/afximagelist.h"

class KcCmColor;
class KcDbDatabase;
class KcDbLayerTableRecord;
class KcDbLinetypeTableRecord;
class KvDocArx;

namespace KvComboDraw {
//! The style a picker box is created with: the caller's without 0x0C, drop-down list, owner-drawn
//! variable, with strings.
TARVO52_API DWORD Style(DWORD callerStyle);
//! The item's text and index (for an index below 0, the box's text and the index CB_FINDSTRING gives).
TARVO52_API int ItemText(const CComboBox& box, const DRAWITEMSTRUCT& item, CString& text);
//! The text part from `left`: highlight or window colours, one leading space (unless `blank`),
//! single line, centred, ellipsis; a focus rectangle when selected and focused.
TARVO52_API void Text(CDC& dc, const DRAWITEMSTRUCT& item, int index, const CString& text, int left, bool blank);
//! The linetype preview of `name` of `database` in the 64 x (height - 2) rectangle from x 2.
TARVO52_API void LinetypePreview(CDC& dc, const CRect& item, KcDbDatabase* database, const CString& name);
//! The 10 x 10 colour swatch at x 5 and 4 below the top of `item`, framed black: white below the
//! diagonal and black above it for the colour index 7, else filled with `rgb`.
TARVO52_API void ColorSwatch(CDC& dc, const CRect& item, const KcCmColor& colour, unsigned long rgb);
//! The state strip of the layer manager (bitmap 4038, green transparent), loaded once.
TARVO52_API CImageList* LayerStateImages();
}  // namespace KvComboDraw

class TARVO52_API CLayerComboBox : public CComboBox, public IKvNameCombo {
 public:
  CLayerComboBox(KvDocArx* doc, CImageList* states);

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  //! Refills the box; `keep` is a record the caller holds open (used directly).
  void FillLayers(const KcDbLayerTableRecord* keep);
  //! Selects `name` exactly (not by prefix); an empty name with `useCurrent` takes `record`'s name
  //! or CLAYER's; an empty one leaves the box blank. A name not listed refills once.
  void SelectLayer(const KcDbLayerTableRecord* record, const CString& name, bool useCurrent);
  void OnLayerModified(const KcDbObjectId& layer);
  void OnClayerChanged();

  // IKvNameCombo
  void SelectName(const CString& name, bool fallback) override { SelectLayer(nullptr, name, fallback); }
  void Reload() override { FillLayers(nullptr); }
  bool IsBlank() const override { return m_bBlank; }
  void LeaveBlank() override { m_bBlank = false; }
  bool IsBusy() const override { return m_bUpdating; }
  void CurrentChanged() override { OnClayerChanged(); }
  void RecordModified(const KcDbObjectId& id) override { OnLayerModified(id); }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnDropDown();
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  KcDbDatabase* Database() const;
  CImageList* m_pStates;
  KvDocArx* m_pDoc;
  bool m_bUpdating = false;
  bool m_bBlank = false;
};

class TARVO52_API CLineTypeComboBox : public CComboBox, public IKvNameCombo {
 public:
  explicit CLineTypeComboBox(KvDocArx* doc);

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void FillLineTypes(const KcDbLinetypeTableRecord* keep);
  void SelectLineType(const KcDbLinetypeTableRecord* record, const CString& name, bool useCurrent);
  void OnLinetypeModified(const KcDbObjectId& linetype);
  void OnCeltypeChanged();

  void SelectName(const CString& name, bool fallback) override { SelectLineType(nullptr, name, fallback); }
  void Reload() override { FillLineTypes(nullptr); }
  bool IsBlank() const override { return m_bBlank; }
  void LeaveBlank() override { m_bBlank = false; }
  bool IsBusy() const override { return m_bUpdating; }
  void CurrentChanged() override { OnCeltypeChanged(); }
  void RecordModified(const KcDbObjectId& id) override { OnLinetypeModified(id); }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnDropDown();
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  KcDbDatabase* Database() const;
  KvDocArx* m_pDoc;
  bool m_bUpdating = false;
  bool m_bBlank = false;
};
