// TarvoDsViewer: the embedded aerial view of one control window, made on the host's call under a
// window the host names and kept until the control's document goes. Every step first checks that
// the window is usable: the document is not exiting fast and the client window exists.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxwintypes.h"

class CDsViewerClientDialog;
class COcxDlg;
class CWnd;

class TARVO52_API TarvoDsViewer {
 public:
  explicit TarvoDsViewer(COcxDlg* control);
  //! Destroys the client window.
  virtual ~TarvoDsViewer();
  TarvoDsViewer(const TarvoDsViewer&) = delete;
  TarvoDsViewer& operator=(const TarvoDsViewer&) = delete;

  //! Makes the client window for the control's document under `parent` at the rectangle and shows
  //! it; 1 (a second call keeps the first window).
  int CreateView(CWnd* parent, int left, int top, int right, int bottom);
  //! Hides or shows the window and invalidates it; shown again, the marker follows the main view.
  void HideView(bool hide);
  void UpdateViewRect();
  //! The region again (after a command changed the drawing), unless a drag is redrawing the view.
  void UpdateExtents();
  //! Invalidates the window (erase on) when `flag` is set and no drag is redrawing the view.
  void Invalidate(bool flag);
  //! Moves the window to `rect` (its parent's client coordinates), repainting.
  void MoveView(const RECT& rect);
  bool IsUsable() const;
  CDsViewerClientDialog* GetClient() const { return m_pClient; }

  //! The aerial view of `control`: made on first use / null before.
  static TarvoDsViewer* Of(COcxDlg* control);
  static TarvoDsViewer* Find(const COcxDlg* control);
  //! Deletes the aerial view of `control` (its window goes with it).
  static void Release(const COcxDlg* control);

 private:
  COcxDlg* m_pControl;
  CDsViewerClientDialog* m_pClient = nullptr;
  HWND m_hWnd = nullptr;
};
