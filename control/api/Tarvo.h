// Tarvo: the exported static facade through which the control shell, host programs and plug-ins
// drive the system. It holds no state; its functions come in themed groups, one base class each.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/api/TarvoCoreApi.h"
#include "control/api/TarvoExportApi.h"
#include "control/api/TarvoFileApi.h"
#include "control/api/TarvoFontApi.h"
#include "control/api/TarvoGisApi.h"
#include "control/api/TarvoImageApi.h"
#include "control/api/TarvoInputApi.h"
#include "control/api/TarvoLanguageApi.h"
#include "control/api/TarvoLayoutApi.h"
#include "control/api/TarvoLinetypeApi.h"
#include "control/api/TarvoPictureApi.h"
#include "control/api/TarvoPrintApi.h"
#include "control/api/TarvoSelectionApi.h"
#include "control/api/TarvoShellApi.h"
#include "control/api/TarvoSwitchApi.h"
#include "control/api/TarvoUtilityApi.h"
#include "control/api/TarvoViewApi.h"
#include "control/api/TarvoWebApi.h"
#include "control/api/TarvoWebModuleApi.h"
#include "control/api/TarvoWindowApi.h"

#if defined(_WIN32)
#  include "control/api/TarvoShellFileApi.h"
#endif

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxwintypes.h"

class CStatusBarInformationReactor;
class KcGePoint3d;

// The shell's file-type registration exists on Windows only.
#if defined(_WIN32)
class TARVO52_API Tarvo : public TarvoCoreApi,
                          public TarvoLanguageApi,
                          public TarvoSwitchApi,
                          public TarvoUtilityApi,
                          public TarvoWebApi,
                          public TarvoWebModuleApi,
                          public TarvoFontApi,
                          public TarvoLinetypeApi,
                          public TarvoLayoutApi,
                          public TarvoFileApi,
                          public TarvoImageApi,
                          public TarvoPictureApi,
                          public TarvoPrintApi,
                          public TarvoExportApi,
                          public TarvoShellApi,
                          public TarvoInputApi,
                          public TarvoWindowApi,
                          public TarvoViewApi,
                          public TarvoSelectionApi,
                          public TarvoGisApi,
                          public TarvoShellFileApi {
#else
class TARVO52_API Tarvo : public TarvoCoreApi,
                          public TarvoLanguageApi,
                          public TarvoSwitchApi,
                          public TarvoUtilityApi,
                          public TarvoWebApi,
                          public TarvoWebModuleApi,
                          public TarvoFontApi,
                          public TarvoLinetypeApi,
                          public TarvoLayoutApi,
                          public TarvoFileApi,
                          public TarvoImageApi,
                          public TarvoPictureApi,
                          public TarvoPrintApi,
                          public TarvoExportApi,
                          public TarvoShellApi,
                          public TarvoInputApi,
                          public TarvoWindowApi,
                          public TarvoViewApi,
                          public TarvoSelectionApi,
                          public TarvoGisApi {
#endif
 public:
  virtual ~Tarvo();

  // --- The control window: cursors, full screen, raster images.

  //! The built-in cursors: 0 the document's default cursor, 1 to 30 the shared cursors.
  enum InternalCursorType : int { kDefaultCursor = 0, kFirstInternalCursor = 1, kLastInternalCursor = 30 };
  //! Makes `cursor` (null: the document's default cursor) the control's current cursor and shows it;
  //! the cursor current before, or null with no control or while its document exits fast.
  static HICON SetCursor(COcxDlg* control, HICON cursor);
  //! The same with a cursor file; null, nothing changed, when the file does not load.
  static HICON SetCursor(COcxDlg* control, CString file);
  //! The same with a built-in cursor; values outside 0 to 30 take no cursor (the default shows).
  static HICON SetCursor(COcxDlg* control, InternalCursorType type);
  //! The control's default and current cursor (the display draws no cursor of its own while an icon
  //! is set, else its cross-hair); null control: the kernel's default for new views.
  static void SetDefaultCursor(HICON cursor, COcxDlg* control);
  //! The same with a cursor file; nothing when it does not load.
  static void SetDefaultCursor(CString file, COcxDlg* control);
  //! Puts the cross-hair on the drawing point and shows its user coordinates; nothing without control.
  static void SetInputCursorPos(COcxDlg* control, const KcGePoint3d& point);
  //! Full screen of the control (null: the active document's): 0 leaves, 2 toggles, else enters.
  static void FullScreen(COcxDlg* control, int on);
  static bool IsFullScreen(COcxDlg* control);

  // --- The status relay.

  //! Adds a receiver of the progress and status text of the control's document (a receiver already
  //! listed is not added again) / removes it. Nothing with a null control or receiver.
  static void RegisterStatusBarInformationReactor(COcxDlg* control, CStatusBarInformationReactor* reactor);
  static void RemoveStatusBarInformationReactor(COcxDlg* control, CStatusBarInformationReactor* reactor);

 protected:
  Tarvo();
};
