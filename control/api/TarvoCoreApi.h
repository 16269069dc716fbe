// TarvoCoreApi: the facade's members for the system's start-up and shut-down, control instances and
// events (the host starts and stops the system, creates and frees control instances and receives
// events through them). Tarvo, the exported facade, inherits them; they hold no state: everything
// lives in the global control data (TarvoData).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

class COcxDlg;
class CTarvoSystemEventReactor;
class CWnd;
class IKvObjectProperty;
class KvResbuf;

class TARVO52_API TarvoCoreApi {
 public:
  //! The paint themes of the command bars.
  enum PaintTheme { xtpThemeOffice2000 = 0, xtpThemeOfficeXP = 1, xtpThemeOffice2003 = 2 };

  //! Starts the system (the first call) or re-applies a settings file (later calls); always 1.
  //! `startGdiplus`: start GDI+ now and stop it at shut-down. `settingsFile`: the start-up settings
  //! file, relative to the library's folder unless it holds ":"; null or empty for none. p3 to p7 go
  //! to the kernel unchanged; p8 is not used; p9 is the host's ICallCommandId (or null).
  //! `countUser`: non-zero counts this call as a user, to be matched by one UnInitTarvo.
  static int InitTarvo(bool startGdiplus, const wchar_t* settingsFile, void* p3, void* p4, void* p5, void* p6, void* p7,
                       void* p8, void* p9, int countUser);
  //! Shuts the system down when the last user leaves; without a matching start-up nothing happens.
  static void UnInitTarvo();
  //! Hands the theme to the command bars; 0.
  static PaintTheme SetTheme(PaintTheme theme);
  //! The kernel's exception filter, for the host's structured exception filters.
  static long CallHandleExceptionFun(EXCEPTION_POINTERS* info);

  //! A new control as a child window of `parent`; null before start-up or when no window can be
  //! made. Flags 3324 ask the host for the flags. The last argument is not used.
  static COcxDlg* CreateTarvo(CWnd* parent, CRect rect, unsigned long flags, const wchar_t* toolBarFiles,
                              const wchar_t* menuFile, int value, int unused);
  //! Destroys a control instance; 0 for null, else 1.
  static int FreeTarvoMem(COcxDlg* control);
  //! The control core's message box (`Kv::KvMessageBox`): the button id; 2 in server mode.
  static int KvMessageBox(CString text, unsigned type, CWnd* parent);
  //! The value the host stored under `key` (any letter case) in the control's document (null: the
  //! active document's control); empty when the key is absent or there is no such control.
  static CString GetUserParam(COcxDlg* control, CString key);
  //! Sets the CorelDRAW interaction switch of the control's document (null: the process value that new
  //! documents copy); answers the value before.
  static bool SetCorelDRAWMode(COcxDlg* control, bool on);
  //! Runs `task` in its three phases as the command "KVOCXSYS_ThreadTask" of the control's document
  //! (null: the active document's), after stopping any running command; at once, or from the view's
  //! timer when `now` is false. Nothing without a document.
  static void ExecuteThreadedTask(COcxDlg* control, unsigned long (*task)(void* userData, int phase),
                                  const wchar_t* title, void* userData, bool now);
  //! The FTP parameters of the process.
  static void InitFtp(CString host, CString user, CString password, int port);

  //! The host's answer to custom event `eventName`; false (nothing done) without a registered sink.
  static bool FireCustomEventToTarvoX(COcxDlg* control, const wchar_t* eventName, KvResbuf* params, CString& result);
  //! Adds `reactor` at the end of the control's system-event reactors (once) / removes it.
  static void RegistSystemEventReactor(CTarvoSystemEventReactor* reactor);
  static void UnRegistSystemEventReactor(CTarvoSystemEventReactor* reactor);
  //! Adds a reactor of the property pane (once) / removes it (a plug-in that goes takes its own off).
  static void RegistPropertyEditReactor(IKvObjectProperty* reactor);
  static void UnRegistPropertyEditReactor(IKvObjectProperty* reactor);

 protected:
  TarvoCoreApi() = default;
  ~TarvoCoreApi() = default;
};

//! Loads the modules of "KCAD.RX" in the control's folder (not in server mode).
TARVO52_API void LoadKcadRxModules();
