// The owner-drawn colour picker. On the property toolbar it is made with the control's document: it
// shows CECOLOR and a choice recolours the selected entities or becomes CECOLOR. In a dialog it is
// made without a document: a choice is told to the parent (kChosenMessage) and read back by GetColor.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/CPropertyToolBarControl.h"

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/win/afxctl.h"

class KvDocArx;

class TARVO52_API KvColorComboBox : public CComboBox, public IKvColorCombo {
 public:
  //! Sent to the parent of a box without a document once it took a choice: the box's id, 0.
  enum : UINT { kChosenMessage = WM_USER + 0x100 };
  //! The colour method of the item that asks the colour dialog for another colour.
  enum : std::uint32_t { kSelectColorMethod = 9 };

  KvColorComboBox();
  explicit KvColorComboBox(KvDocArx* doc);
  ~KvColorComboBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  //! ByLayer, ByBlock, the indices 1 to 7 and the choose-a-colour item; ByLayer selected.
  void FillColor();
  int AddString(const KcCmColor& colour);
  int AddString(int index);
  //! Inserts `colour` before the last item; its index.
  int InsertColor(const KcCmColor& colour);
  //! The first item holding `colour`'s packed value, else -1.
  int FindColor(const KcCmColor& colour) const;
  //! The colour of item `index`; all bits set for an invalid index.
  KcCmColor GetColor(int index) const;
  //! Shows `colour` (null: with `useCurrent` CECOLOR and CLAYER, else blank); `layer` gives the
  //! ByLayer swatch. A colour not listed is appended.
  void SelectColor(const KcCmColor* colour, bool useCurrent, KcDbObjectId layer) override;
  void ColorSysVarChanged() override;
  bool IsEmptyText() const { return m_bBlank; }

  // IKvColorCombo
  void SetLayerId(KcDbObjectId layer) override { m_layer = layer; }
  bool HasDocument() const override { return m_pDoc != nullptr; }
  bool IsBlank() const override { return m_bBlank; }
  void LeaveBlank() override { m_bBlank = false; }
  void Repaint() override { Invalidate(); }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnDropDown();
  afx_msg void OnCbnSelchange();
  DECLARE_MESSAGE_MAP()

 private:
  //! Selects the item whose text is exactly `colour`'s; appends it when none is.
  void ShowColour(const KcCmColor& colour);
  //! Runs the colour dialog for the marker item; false on Cancel.
  bool ChooseOther(KcCmColor& colour);

  KvDocArx* m_pDoc = nullptr;
  KcDbObjectId m_layer;
  bool m_bUpdating = false;
  bool m_bBlank = false;
};
