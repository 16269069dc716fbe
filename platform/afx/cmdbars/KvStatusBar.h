// KvStatusBar: the status bar at the bottom of the owner: panes with texts, widths and styles, hosted
// child windows, checked panes that look pressed, update UI per pane against the parent and a hit test.
#pragma once

#include "afx/win/afxwin.h"

#include <memory>
#include <vector>

#ifndef SBPS_NORMAL
#  define SBPS_NORMAL 0x0000
#  define SBPS_NOBORDERS 0x0100
#  define SBPS_POPOUT 0x0200
#  define SBPS_DISABLED 0x04000000
#  define SBPS_STRETCH 0x08000000
#endif
#ifndef CBRS_ALIGN_BOTTOM
#  define CBRS_BORDER_TOP 0x0200
#  define CBRS_ALIGN_BOTTOM 0x8000
#  define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#endif

class KvStatusBarPane {
 public:
  explicit KvStatusBarPane(UINT id) : m_id(id) {}

  UINT GetID() const { return m_id; }
  CString GetText() const { return m_text; }
  int GetWidth() const { return m_width; }
  UINT GetStyle() const { return m_style; }
  BOOL IsChecked() const { return m_checked; }
  CWnd* GetControl() const { return m_control; }
  //! Where the last layout put the pane (bar client coordinates).
  CRect GetRect() const { return m_rect; }

 private:
  friend class KvStatusBar;
  UINT m_id;
  CString m_text;
  int m_width = 0;
  UINT m_style = SBPS_NORMAL;
  BOOL m_checked = FALSE;
  CWnd* m_control = nullptr;
  CRect m_rect;
};

class KvStatusBar : public CWnd {
  DECLARE_DYNAMIC(KvStatusBar)

 public:
  KvStatusBar();
  ~KvStatusBar() override;

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  //! A pane inserted at `index` (-1: appended); its text is the string resource `id` (empty when none).
  KvStatusBarPane* AddIndicator(UINT id, int index = -1);
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  KvStatusBarPane* GetPane(int index) const;
  KvStatusBarPane* FindPane(UINT id) const;
  BOOL RemoveIndicator(UINT id);

  BOOL SetPaneText(int index, PCXSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  void SetPaneWidth(int index, int cx);
  void SetPaneStyle(int index, UINT style);
  UINT GetPaneStyle(int index) const;
  void SetPaneCheck(int index, BOOL checked);
  //! The pane's width becomes its text's width in the bar's font.
  void BestFit(int index);
  //! Hosts `control` (a child window of the bar) in the pane of `paneId`; not deleted by the bar.
  BOOL AddControl(CWnd* control, UINT paneId, BOOL autoDelete = FALSE);

  //! The pane under a client point, or null.
  KvStatusBarPane* HitTest(CPoint client) const;
  //! A left click on a pane; the base does nothing.
  virtual void OnPaneClick(KvStatusBarPane* pane);
  //! Places the panes (and their hosted windows) in the current client width.
  void RecalcLayout();
  int GetBarHeight() const;
  void Draw(HDC dc);

 protected:
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::unique_ptr<KvStatusBarPane>> m_panes;
};

//! Update-UI state of one status-bar pane.
class KvStatusPaneCmdUI : public CCmdUI {
 public:
  KvStatusPaneCmdUI(KvStatusBar* bar, int index);
  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;
  void SetText(PCXSTR text) override;

 private:
  KvStatusBar* m_bar;
};
