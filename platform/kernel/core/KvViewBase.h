// KvViewBase: the view of a document. This portable part keeps what the kernel's logic reads from a
// view: its document, the client size, the owner window and the grip size. On Windows the view is a
// window of the class layer (a CWnd, dynamically creatable, its messages going through the message
// map); creation, painting and message routing are the Windows half's. Natively there are no windows:
// a view is headless, as in the native tests.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

#if defined(_WIN32)
#  include "afx/win/afxwin.h"
#endif

class KvDocBase;

class CWnd;

#if defined(_WIN32)
class KVKERNEL52_API KvViewBase : public CWnd {
  DECLARE_DYNCREATE(KvViewBase)
#else
class KVKERNEL52_API KvViewBase {
#endif
 public:
  KvViewBase();
  virtual ~KvViewBase();
  KvViewBase(const KvViewBase&) = delete;
  KvViewBase& operator=(const KvViewBase&) = delete;

  //! The window that owns the view's top-level window (written by the control core).
  HWND m_hOwnerWnd = nullptr;

  //! The document the view shows; set by the document's constructor.
  KvDocBase* GetDocBase() const { return m_pDoc; }
  void SetDocBase(KvDocBase* doc) { m_pDoc = doc; }

  //! The view's window, or null for a headless view.
#if defined(_WIN32)
  virtual HWND GetViewWnd() const { return m_hWnd; }
  using CWnd::Create;
#else
  virtual HWND GetViewWnd() const { return m_hViewWnd; }
#endif

  //! Makes the view's window: a child of `parent` (a pop-up without one) with double-buffered painting
  //! through the display update, its mouse, wheel, key and cursor messages routed to the document's
  //! message manager. The native build has no windows: the view stays headless with the rectangle's
  //! size as its client size (true).
  bool Create(const RECT& rect, CWnd* parent, unsigned id);
  //! Destroys the window (nothing for a headless view).
  void DestroyViewWindow();
  //! Keyboard focus and mouse capture for the view's window (nothing for a headless view).
  void SetFocus();
  void KvSetCapture();
  void KvReleaseCapture();

  //! Keys typed in the view go to the command line (the message manager's command-line routing) while
  //! the document's command face has a visible window; true when the message was consumed there.
#if defined(_WIN32)
  BOOL PreTranslateMessage(MSG* msg) override;
#else
  virtual BOOL PreTranslateMessage(MSG* msg);
#endif
  //! The same entry (kept for views that were drawn with OpenGL).
  bool KvOpenGlWindows_PreTranslateMessage(MSG* msg) { return PreTranslateMessage(msg) != FALSE; }

  //! Records the client size and tells the document's interior reactors. The view data's own size is
  //! the caller's to set.
  virtual void onWindowSize(int cx, int cy);
  int GetClientWidth() const { return m_cx; }
  int GetClientHeight() const { return m_cy; }

  //! Grip size in pixels; 0 follows the process value.
  void SetGripWidth(int pixels) { m_gripWidth = pixels; }
  int GetGripWidth() const { return m_gripWidth; }

#if defined(_WIN32)
  //! Base handlers of the window's life that derived views call from their own: creation records the
  //! client size; the last message leaves the view without a window (the object itself lives on).
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnNcDestroy();
  //! Mouse, wheel and key messages no entry of the message map took go to the document's message
  //! manager.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
#endif

 private:
  KvDocBase* m_pDoc = nullptr;
#if !defined(_WIN32)
  HWND m_hViewWnd = nullptr;
#endif
  int m_cx = 0;
  int m_cy = 0;
  int m_gripWidth = 0;
};
