// TarvoWindowApi: the facade's members for finding control instances and choosing the current one,
// reaching a control's window and view, converting between drawing coordinates and view pixels,
// repainting, the user coordinate system and the shut-down questions. Tarvo, the exported facade,
// inherits them; they hold no state.
//
// Where a member takes a null control it works on the current control: the control of the kernel's
// active document; without one it does nothing and answers its empty result. Members that need a
// control answer their empty result for null as well, and a stored control (a parent) is only
// answered while it is still a live control instance.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxtypes.h"

#include <vector>

class COcxDlg;
class CWnd;
class KcGeMatrix3d;
class KcGePoint3d;
class KvViewBase;

class TARVO52_API TarvoWindowApi {
 public:
  //! The current control, or null.
  static COcxDlg* GetCurOcxHandle();
  //! Makes `control`'s document the kernel's active document; answers the control current before.
  //! Null, or a control that is not a live instance, changes nothing.
  static COcxDlg* SetCurOcxHandle(COcxDlg* control);
  //! Appends every live control, in creation order, to `controls` (entries already there stay).
  static void getAllTarvo(std::vector<COcxDlg*>& controls);
  //! Stores `parent` as `child`'s parent control; nothing for a null child.
  static void InitParentTarvo(COcxDlg* child, COcxDlg* parent);
  //! The stored parent while it is a live control; else null.
  static COcxDlg* getParentTarvo(COcxDlg* control);
  //! The control's window (null: the current control's); null without one.
  static CWnd* GetTarvoWnd(COcxDlg* control);
  //! The view of the control's document (null: the current control's); null without one.
  static KvViewBase* GetTarvoView(COcxDlg* control);

  //! View pixels of a drawing point in the control's display (z ignored); (0, 0) without a display.
  static CPoint DocToViewCoord(COcxDlg* control, const KcGePoint3d& point);
  //! The drawing point of a view pixel, z = 0; the origin without a display.
  static KcGePoint3d ViewToDocCoord(COcxDlg* control, const CPoint& pixel);
  //! A drawing length in whole pixels (truncated toward zero); 0 without a display.
  static long DocLongToViewCoord(COcxDlg* control, double length);
  //! Pixels as a drawing length; 0 without a display.
  static double ViewLongToDocCoord(COcxDlg* control, long pixels);

  //! Repaints the control's view now (null: the current control's).
  static void UpdateDisplay(COcxDlg* control);
  //! Redraws the control's command bars and its window with all children; null: every live
  //! control. Controls without a window are skipped.
  static void ReDraw(COcxDlg* control);
  //! The user coordinate system of the control's drawing (null: the current control's) becomes the
  //! translation by (x, y, z) / the given matrix (then the temporary objects are drawn again).
  static void SetUcs(COcxDlg* control, double x, double y, double z);
  static void SetUcsMatrix(COcxDlg* control, const KcGeMatrix3d& matrix);
  //! With a control: 1 when its document exits fast. Null: 1 during a sudden exit of the
  //! application or while the system is being destroyed. Else 0.
  static int SuddenExit(COcxDlg* control);
  //! The process-wide switch that lets the nested-message-cycle guard pass every message.
  static void DisableExitProcess(bool on);
  //! 1 when the control shell is registered and its file opens; 0 otherwise (always 0 natively).
  int IsInstalledTarvoXOcx();
  //! Stores the default view size in the control's view; nothing for null.
  static void setDefalutViewSize(COcxDlg* control, int width, int height);

 protected:
  TarvoWindowApi() = default;
  ~TarvoWindowApi() = default;
};
