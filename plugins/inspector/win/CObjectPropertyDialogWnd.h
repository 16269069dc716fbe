// CObjectPropertyDialogWnd: the window of a document's property palette (template 2010), a child of the
// control core's property panel: the close button, the separator, the type combo and the property
// grid (id 6474) with one group of items per property group of the manager. A value the user changes
// in the grid goes to "Kv_MProperties" as a token of the palette's table; the colour dialog and the
// point pick run from timers 454 and 455, out of the grid's own message handling.
#pragma once

#include "plugins/inspector/CObjectPropertyDialog.h"
#include "plugins/inspector/win/CKvGridColorProperty.h"
#include "plugins/inspector/win/CKvGridCoordProperty.h"

#include "afx/propgrid/afxpropertygridctrl.h"
#include "afx/stctrl/BtnST.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxgdi.h"

class CObjectPropertyDialogWnd : public CDialog, public CObjectPropertyWindow {
 public:
  static constexpr UINT kTemplate = 2010;
  static constexpr int kGrid = 6474, kClose = 2004, kSeparator = 2016, kTypes = 2001;
  static constexpr UINT kChooseColorMessage = CKvGridColorProperty::kChooseColorMessage,
                        kPickPointMessage = CKvGridCoordProperty::kPickPointMessage;
  static constexpr UINT_PTR kColorTimer = 454, kPointTimer = 455;

  explicit CObjectPropertyDialogWnd(CObjectPropertyDialog& palette);
  ~CObjectPropertyDialogWnd() override;

  void RemoveAll() override;
  void Fill(bool withTypes) override;
  bool Move(const RECT& rect) override;
  bool ItemValue(void* item, KvGridItemValue& value) override;
  void TakePickedPoint(void* item, const KcGePoint3d& point) override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  CMFCPropertyGridCtrl& Grid() { return m_grid; }
  CComboBox& TypeCombo() { return m_types; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Neither Return nor Escape ends the palette.
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnSettingChange(UINT flags, PCXSTR section);
  afx_msg void OnClose();
  afx_msg LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChooseColor(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPickPoint(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnTypeChosen();
  DECLARE_MESSAGE_MAP()

 private:
  void LayoutControls(int cx, int cy);
  void SetGridFont();
  void FillGrid();
  void FillTypeCombo();
  void AddBaseGroup();
  void AddPropertyGroup(std::int32_t index);
  //! The items of `row` added to `group`; false only for a vertex row of several polylines, which
  //! makes none and does not count for the group.
  bool AddRowItems(CMFCPropertyGridProperty& group, CObjectPropertyData& row);
  //! The grid item of a row of a kind shown as a value or a list; null for the other kinds.
  CMFCPropertyGridProperty* MakeRowItem(CObjectPropertyData& row);
  CMFCPropertyGridProperty* MakeColorItem(CObjectPropertyData& row);
  //! X, Y and Z sharing one coordinate group.
  void AddPointItems(CMFCPropertyGridProperty& group, CObjectPropertyData& row);
  //! The vertex selector and, for a polyline with vertices to choose from, vertex 1's X, Y, Z and widths.
  bool AddVertexItems(CMFCPropertyGridProperty& group, CObjectPropertyData& row);
  //! The selector's vertex shown in its dependents and marked in the drawing; no command runs.
  void ShowVertex(CKvGridVertexProperty& selector, CObjectPropertyData& row);
  //! Runs "Kv_CoordProperties" for `item`, then applies the point picked.
  void PickPoint(CKvGridCoordProperty& item);
  //! Sends `command` to the control's document with one argument, the token of `item` and its row;
  //! the token (0 when nothing was sent).
  long long SendWithToken(PCXSTR command, CMFCPropertyGridProperty* item, CObjectPropertyData* row);

  CObjectPropertyDialog& m_palette;
  CMFCPropertyGridCtrl m_grid;
  CFont m_gridFont;
  CMFCPropertyGridProperty* m_pendingColor = nullptr;
  CMFCPropertyGridProperty* m_pendingPoint = nullptr;
  CStatic m_separator;
  CButtonST m_close;
  CComboBox m_types;
};
