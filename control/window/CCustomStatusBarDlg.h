// CCustomStatusBarDlg: a one-line status bar of a control, used instead of or beside the kit status
// bar: a text (the tip once, else the coordinates of the document's status face) and a flat progress
// bar (CCustomProgressCtrl) that covers it while the face reports progress. The window half lives in
// win/; native/ keeps a headless record of the text and the progress.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/KvFaces.h"

#include "afx/core/afx.h"

#include <memory>

class CWnd;
class KvDocBase;

class TARVO52_API CCustomStatusBarDlg : public CInformationObserver {
 public:
  enum : unsigned { kTextId = 4025, kProgressId = 77876 };
  //! The height before the window exists.
  enum : int { kDefaultHeight = 20 };

  //! `doc` (not owned) is the control's document.
  explicit CCustomStatusBarDlg(KvDocBase* doc);
  ~CCustomStatusBarDlg() override;
  CCustomStatusBarDlg(const CCustomStatusBarDlg&) = delete;
  CCustomStatusBarDlg& operator=(const CCustomStatusBarDlg&) = delete;

  //! Creates the window as a child of `parent` (shown, marked shown) with its hidden progress bar
  //! over the whole client area, and attaches it to the document's status face. False when the
  //! window cannot be made.
  bool Create(CWnd* parent);
  bool HasWindow() const;
  HWND GetSafeHwnd() const;
  //! False when the window does not exist; else shows or hides it and records the state.
  bool Show(bool show);
  bool IsShown() const { return m_bShown; }
  //! The window's height (kDefaultHeight until it exists).
  int GetHeight() const { return m_nHeight; }
  void Move(int x, int y, int cx, int cy);

  void Update(CInformationFace* face) override;

  //! The right end of the filled part of a progress bar over [left, right) at `pos` in
  //! [lower, upper] (integer arithmetic; the whole width when upper = lower).
  static int ProgressFillRight(int left, int right, int pos, int lower, int upper);

  // --- What the window shows.
  CString GetText() const;
  bool IsProgressShown() const;
  int GetProgressUpper() const;
  int GetProgressPos() const;

 private:
  struct Window;
  // Window half.
  bool HasProgress() const;
  void ShowProgress(bool show);
  //! Sets the bounds to 0..range when they differ (repainting), then the position; a waiting repaint
  //! of the progress bar is done at once.
  void SetProgress(int range, int pos);
  void SetText(const CString& text);

  KvDocBase* m_pDoc;
  std::unique_ptr<Window> m_pWindow;
  int m_nHeight = kDefaultHeight;
  bool m_bShown = false;
  bool m_bAttached = false;
};
