// KvCommandBar: the window common to toolbars, the menu bar and popup bars. It lays its controls out
// in a row (or a column), draws them with the paint manager's theme, tracks the hot and pressed
// control, sends clicks to the owner as WM_COMMAND and runs update UI for its controls.
#pragma once

#include "afx/cmdbars/KvControl.h"

#include "afx/win/afxwin.h"

class KvCommandBars;

class KvCommandBar : public CWnd {
  DECLARE_DYNCREATE(KvCommandBar)

 public:
  KvCommandBar();
  ~KvCommandBar() override;

  KvControls* GetControls() { return &m_controls; }
  void SetBarID(UINT id) { m_barId = id; }
  UINT GetBarID() const { return m_barId; }
  void SetTitle(PCXSTR title);
  CString GetTitle() const { return m_title; }
  //! Shows or hides the bar's window; the owner's layout follows with RecalcFrameLayout.
  virtual void SetVisible(BOOL visible);
  BOOL IsVisible() const { return m_visible; }
  //! Docking flags (KV_FLAG_ALIGN_*, KV_FLAG_FLOATING); 0: neither dockable nor floatable.
  void EnableDocking(DWORD flags) { m_dockFlags = flags; }
  DWORD GetDockingFlags() const { return m_dockFlags; }
  //! The dock side (KV_BAR_*).
  int GetPosition() const { return m_position; }
  void SetPosition(int side) { m_position = side; }

  void SetCommandBars(KvCommandBars* bars) { m_pCommandBars = bars; }
  KvCommandBars* GetCommandBars() const { return m_pCommandBars; }
  //! The window that receives the controls' commands and answers update UI.
  CWnd* GetSite() const;

  //! Size the controls need, laid out in a row (`horizontal`) or a column.
  virtual CSize CalcSize(bool horizontal);
  //! Places every control (and moves hosted windows) for the current orientation.
  virtual void LayoutControls();
  bool IsHorizontal() const { return m_horizontal; }
  void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }

  //! Runs update UI for every control against `target` (the site when null).
  void UpdateControls(CCmdTarget* target, BOOL disableIfNoHandler);
  //! The visible control under a client point, or null.
  KvControl* HitTestControl(CPoint client) const;
  //! Does what a click does: a button's id goes to the site, a popup opens its drop-down.
  virtual void ExecuteControl(KvControl* control);
  //! Draws the whole bar into `dc` (also used for WM_PRINTCLIENT).
  virtual void Draw(HDC dc);
  //! Called by controls when they change; `layout` when their size may have changed.
  virtual void OnControlChanged(bool layout);

  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* info) const override;

 protected:
  //! Width along the bar of one control, and its thickness across.
  virtual CSize ControlSize(HDC dc, const KvControl& control) const;
  virtual void DrawControl(HDC dc, const KvControl& control);
  //! The bar's background colour in the current theme.
  virtual COLORREF Background() const;
  int GripperSize() const;
  //! The point lies on the gripper (where a drag moves the bar).
  bool OnGripper(CPoint client) const;
  BOOL CreateBarWindow(CWnd* parent, DWORD style, DWORD exStyle);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  KvControls m_controls;
  KvCommandBars* m_pCommandBars = nullptr;
  UINT m_barId = 0;
  CString m_title;
  BOOL m_visible = TRUE;
  DWORD m_dockFlags = KV_FLAG_ALIGN_ANY;
  int m_position = 0;
  bool m_horizontal = true;
  KvControl* m_hot = nullptr;
  KvControl* m_pressed = nullptr;
  bool m_trackingLeave = false;
  bool m_dragging = false;
  mutable CString m_tipText;  // the text OnToolHitTest hands out (copied by the tooltip control)
};

//! Update-UI state of one control of a bar.
class KvControlCmdUI : public CCmdUI {
 public:
  explicit KvControlCmdUI(KvControl* control) : m_control(control) { m_nID = control->GetID(); }
  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;
  void SetText(PCXSTR text) override;

 private:
  KvControl* m_control;
};

namespace kvbars {
//! The kit's font for bar texts (the GUI font).
HFONT BarFont();
//! Width and height of `text` in the bar font (the mnemonic '&' not counted).
CSize TextExtent(HDC dc, const CString& text);
//! `text` without single '&' mnemonic markers ("&&" stays one '&').
CString StripMnemonic(const CString& text);
}  // namespace kvbars
