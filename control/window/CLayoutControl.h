// CLayoutControl: the bar of sheet tabs under a control's view, one tab for the model space and one
// for each paper-space layout of the drawing. A click on a tab queues the command
// "KvLayoutTablSelChange", which makes that layout current in the command runner; making a layout
// current in any other way (CLAYOUTNAME changes) selects its tab. It is a reactor of the document's
// database. The tab window (a kit sheet tab control) is the window half in win/; native/ keeps the
// tabs as a headless list.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbDatabaseReactor.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <functional>
#include <memory>

class CWnd;
class KvDocArx;

class TARVO52_API CLayoutControl : public KcDbDatabaseReactor {
 public:
  //! The tab window's id and the notification code of a selection change.
  enum : unsigned { kTabId = 99999 };
  enum : int { kSelChange = -551 };

  //! `doc` (not owned) is the control's document.
  explicit CLayoutControl(KvDocArx* doc);
  ~CLayoutControl() override;
  CLayoutControl(const CLayoutControl&) = delete;
  CLayoutControl& operator=(const CLayoutControl&) = delete;

  //! Creates the tab window in `rect` of `parent` (tabs at the bottom, scroll arrows, and the
  //! embedded horizontal scroll bar with range 0..100 when `scrollBar`). False when it cannot be made.
  bool CreateTabs(const RECT& rect, CWnd* parent, bool scrollBar);
  void MoveTabs(int left, int top, int right, int bottom);
  //! The control window's display-flag bit 4 (4 or 0); shows or hides the tab window.
  void SetShown(int shown);
  int GetShown() const { return m_nShown; }
  HWND GetSafeHwnd() const;
  //! The embedded horizontal scroll bar; null without one.
  HWND GetScrollBarWindow() const;
  //! Called with the thumb's position while the embedded scroll bar's thumb is dragged (the bar's
  //! position follows it).
  void SetThumbTrack(std::function<void(int)> onThumbTrack);
  //! Whether the tab window exists.
  bool TabsExist() const;
  //! The height the tab window needs.
  int GetTabHeight() const;

  //! Rebuilds the tabs from the layout dictionary: the model space first, then the paper layouts in
  //! the dictionary's order, with the current layout's tab selected.
  void ReloadLayoutTabs();
  //! The tab selection changed (by a click): queues the switch to the selected tab's layout.
  void OnTabSelChange();
  //! The body of the command "KvLayoutTablSelChange": makes the pending layout current and tells
  //! the host ("Kv_LayoutTablSelChange").
  void SwitchToPendingLayout();
  void headerSysVarChanged(const KcDbDatabase* database, const XCHAR* name, bool success) override;

  //! "Model" shows as the language text of "ID_ARX_MODEL", "LayoutN" (N not empty) as that of
  //! "ID_ARX_Layout" followed by N; other names stand as they are.
  static CString LayoutDisplayName(const CString& name);

  // --- The tabs as shown.
  int GetTabCount() const;
  CString GetTabLabel(int index) const;
  CString GetTabStoredText(int index) const;
  int GetCurTab() const;
  //! Selects tab `index` as a click does (the selection change follows).
  void ClickTab(int index);
  const CString& GetPendingLayoutName() const { return m_pending; }

 private:
  struct Window;
  //! Switches the document's display to the current layout's and keeps the view's scale.
  void ShowCurrentLayoutDisplay();
  CString CurrentLayoutName() const;
  void SelectTabOf(const CString& layout);
  // Window half.
  void DeleteTabs();
  void InsertTab(int index, const CString& label, const CString& stored);
  void SelectTab(int index);

  KvDocArx* m_pDoc;
  std::unique_ptr<Window> m_pWindow;
  CString m_pending;
  int m_nShown = 0;
  bool m_bSelecting = false;
};
