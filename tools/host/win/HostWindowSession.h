// HostWindowSession: what the show verb holds on Windows: the control system started for this
// program, a frame window and one control in it with the drawing read, and its end in the reverse
// order. The verb runs the window's messages in between; tests look at the parts.
#pragma once

#include "afx/core/afxstr.h"
#include "afx/win/afxwin.h"

class COcxDlg;

class HostWindowSession {
 public:
  HostWindowSession() = default;
  ~HostWindowSession();
  HostWindowSession(const HostWindowSession&) = delete;
  HostWindowSession& operator=(const HostWindowSession&) = delete;

  //! Starts the control system, makes the frame (titled with the drawing's name) with a control
  //! filling it and reads `drawing` into the control. False with `error` set to one line.
  bool Open(const CString& drawing, CString& error);
  //! Frees the control, destroys the frame when it is still there and shuts the system down.
  void Close();
  //! Places the control over the frame's client area again when the frame changed its size.
  void FollowFrame();

  CWnd& Frame() { return m_frame; }
  COcxDlg* Control() const { return m_control; }

 private:
  CWnd m_frame;
  COcxDlg* m_control = nullptr;
  bool m_started = false;
  CRect m_placed;
};
