// KvViewBase: the view of a document. This portable part keeps what the kernel's logic reads from a
// view: its document, the client size, the owner window and the grip size. The window itself
// (creation, painting, message routing) is the Windows half's; without it a view is headless, as
// in the native tests.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

class KvDocBase;

class CWnd;

class KVKERNEL52_API KvViewBase {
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
  virtual HWND GetViewWnd() const { return m_hViewWnd; }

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
  virtual bool PreTranslateMessage(MSG* msg);
  //! The same entry (kept for views that were drawn with OpenGL).
  bool KvOpenGlWindows_PreTranslateMessage(MSG* msg) { return PreTranslateMessage(msg); }

  //! Records the client size and tells the document's interior reactors. The view data's own size is
  //! the caller's to set.
  virtual void onWindowSize(int cx, int cy);
  int GetClientWidth() const { return m_cx; }
  int GetClientHeight() const { return m_cy; }

  //! Grip size in pixels; 0 follows the process value.
  void SetGripWidth(int pixels) { m_gripWidth = pixels; }
  int GetGripWidth() const { return m_gripWidth; }

 private:
  friend struct KvViewWindowAccess;
  KvDocBase* m_pDoc = nullptr;
  HWND m_hViewWnd = nullptr;
  int m_cx = 0;
  int m_cy = 0;
  int m_gripWidth = 0;
};
