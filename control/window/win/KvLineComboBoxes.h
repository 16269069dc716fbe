// The passive pickers of the plug-ins' dialogs: a linetype list with previews, the standard
// lineweights with bars of their thickness, and the button that shows the control's pick picture.
// The dialog fills them, selects its stored value and reads the chosen one back.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/propgrid/afxbutton.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

#include <vector>

class KcDbDatabase;

class TARVO52_API KvLineTypeComboBox : public CComboBox {
 public:
  KvLineTypeComboBox();
  ~KvLineTypeComboBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  //! ByLayer, ByBlock, Continuous first, then every other linetype of `database` in table order.
  void FillLineType(KcDbDatabase* database);
  //! Selects the record's name exactly; a record that does not open selects "Continuous".
  void SelectLineType(const KcDbObjectId& linetype);
  //! The selected linetype's id in the stored database; null when none is selected or found.
  KcDbObjectId GetCurLineType() const;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  KcDbDatabase* m_pDatabase = nullptr;
};

class TARVO52_API KvLineWidthComboBox : public CComboBox {
 public:
  KvLineWidthComboBox();
  ~KvLineWidthComboBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  //! Stores `scale` (pixels per hundredth of a millimetre) and lists every lineweight.
  void FillLineWdith(double scale);
  //! Selects `value`'s item exactly; a value not listed leaves the selection.
  void SelectLineWidth(int value);
  //! The selected value; -1 when nothing is selected (as for ByLayer).
  int GetCurLineWdith() const;
  //! A `width` x `height` bitmap (compatible with `dc`) of near-white with a black bar of
  //! `thickness` pixels across its middle.
  static void CreatePrvView(int thickness, int width, int height, CBitmap& bitmap, CDC* dc);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<int> m_values;
  double m_scale = 0.1;
};

class TARVO52_API KcUiPickButton : public CMFCButton {
  DECLARE_DYNCREATE(KcUiPickButton)

 public:
  KcUiPickButton();
  ~KcUiPickButton() override;
  //! Shows the pick picture of the control's resources (which keep it).
  void AutoLoad();
};
