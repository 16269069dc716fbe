// TarvoViewApi: the facade's members for how a control's view shows the drawing: background colours
// and gradients, lineweight display, the coordinate icon and scale bar, high-quality drawing, layer
// brightness, display buffers, the grid, temporary vector lines, the aerial view and a few display
// precisions. Tarvo, the exported facade, inherits them; they hold no state.
//
// Most setters follow one pattern: with a null control they set the kernel's default for new views
// (and answer the old default); with a control they store the value in the control's view and,
// once the document has a display, apply it there. Members that take a null control elsewhere work
// on the current control (the control of the kernel's active document).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxtypes.h"
#include "afx/core/afxwintypes.h"

class COcxDlg;
class CWnd;
class KcDbEntity;
class KcGePoint3d;

class TARVO52_API TarvoViewApi {
 public:
  //! Lineweight display: with a control also the drawing's "LWDISPLAY"; the display's previous
  //! flag (0 without a display). Null: the kernel default, answering the old one.
  static int SetIsShowWeight(COcxDlg* control, int on);
  static bool GetIsShowWeight(COcxDlg* control);
  //! Lineweight display scale: with a control also "LWSCALE"; the display's previous scale (the new
  //! value without a display). Null: the kernel default, answering the old one.
  static double SetShowWeightScale(COcxDlg* control, double scale);
  static double GetShowWeightScale(COcxDlg* control);
  //! Background colour: in paper space the display keeps its colour and the answer is 0; else the
  //! display's previous colour (0 without a display). The background drawing, when it has a window,
  //! takes the colour too. Null: the kernel default, answering the old one.
  static COLORREF SetViewColor(COcxDlg* control, COLORREF colour, int repaint);
  static COLORREF GetViewColor(COcxDlg* control);
  //! The background gradient (mode 1 top to bottom, 2 left to right, else plain).
  static void SetViewGradientColor(COcxDlg* control, COLORREF colour, int mode, int repaint);
  static COLORREF GetViewGradientColor(COcxDlg* control, int& mode);
  //! The kernel's paper-space background colour; with repaint the current control repaints.
  static void SetLayoutViewColor(COLORREF colour, int repaint);
  static void SetAutoActive(COcxDlg* control, bool on);
  //! Coordinate icon shown; the previous value (the view's, or the kernel default without a display,
  //! when nothing is stored).
  static bool SetDrawCoord(COcxDlg* control, bool on);
  //! The icon stays in its corner (`fixed`) or follows the origin point.
  static void SetFixedPosDrawCoord(COcxDlg* control, bool fixed);
  static void SetReverseDrawCoordText(COcxDlg* control, bool on);
  //! Scale bar shown; the previous value as for SetDrawCoord.
  static bool SetDrawScaleBar(COcxDlg* control, bool on);
  static void SetHightQualityDraw(COcxDlg* control, bool on);
  //! The kernel's process switches of the same names.
  static void SetHighQualityTTf(bool on);
  static void SetEnableDrawOrder(bool on);
  static void EnablePermanentGrid(bool on);
  static bool IsEnablePermanentGrid();
  static void SetUseOpenGL(bool on);
  //! The kernel draws without OpenGL: always false.
  static bool isSupUseOpenGL(COcxDlg* control);
  //! The kernel's arc display density; the previous one.
  static int SetDisplayPrecision(int density);
  //! The number of decimals of the shown coordinates.
  static int CoordDisplayPrecision();
  static void SetCoordDisplayPrecision(int precision);
  //! The magnifier's scale, kept within 1 to 12.
  static void SetMagnifyingClassScale(double scale);
  static void SetEntityDrawOrder(KcDbEntity* entity, long order);
  static long GetEntityDrawOrder(KcDbEntity* entity);
  //! Brightness 0 to 100 of the named layer of the control's drawing (null: the current control);
  //! 100 without a control, a name or such a layer.
  static unsigned char GetDisplayBright(const wchar_t* layer, COcxDlg* control);
  //! Sets the brightness (at most 100) of the named layer, or of every layer for an empty or null
  //! name; false without a display, while the system or the document is leaving, or for a missing
  //! layer.
  static bool SetDisplayBright(unsigned char bright, const wchar_t* layer, COcxDlg* control, bool repaint);
  //! The temporary-object buffer / all buffers of the control's display are drawn again.
  static void ClearTempObjectDisplayBuffer(COcxDlg* control);
  static void ClearDisplayBuffer(COcxDlg* control);
  //! The document's maximum grid count; null: the default for new controls.
  static void SetMaxGridNum(COcxDlg* control, long count);
  //! Grid shown: the drawing's "GRIDMODE" and the kernel's grid mode; the grid is drawn again.
  static void SetGridMode(COcxDlg* control, bool on);
  //! Whether the grid drawer draws lines.
  static void SetDrawGridLine(bool on);
  //! A temporary line over the view, kept until ClearVectorLine; nothing for a null control.
  static void DrawVectorLine(COcxDlg* control, const KcGePoint3d& from, const KcGePoint3d& to, COLORREF colour,
                             int repaint);
  //! A circle mark: a 45-degree radius with an arrow head at the centre and the circle as 20 lines.
  static void DrawVectorCircle(COcxDlg* control, const KcGePoint3d& centre, double radius, COLORREF colour,
                               int repaint);
  //! Removes every temporary line (null: the current control).
  static void ClearVectorLine(COcxDlg* control, int repaint);
  //! The aerial view of the control.
  static void CreateDsView(COcxDlg* control, CRect rect, CWnd* parent);
  static void HideDsView(COcxDlg* control, bool hide);
  static void UpdateDisplayDsView(COcxDlg* control);
  static void MoveDsView(COcxDlg* control, CRect rect);
  //! Turns the kernel's animation support on.
  static void IintAnimation();

 protected:
  TarvoViewApi() = default;
  ~TarvoViewApi() = default;
};
