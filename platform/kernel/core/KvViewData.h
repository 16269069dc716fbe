// KvViewData: the mapping between drawing coordinates and the pixels of one view, with twist, zoom
// and pan, and the document bound (the drawing rectangle the display's graph units were built for).
//
// Model. A view of Vx x Vy pixels shows u drawing units per pixel, turned by the twist t. The logical
// plane is L = R(-t) d / u; the view base B is the logical position of the view's lower-left pixel.
// View pixels (y downward, doubles) are vx = (L - B).x and vy = Vy - (L - B).y; every conversion is
// the exact inverse of its partner.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afxtypes.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

class KVKERNEL52_API KvViewData {
 public:
  //! Results of a view record's zoom (the status class of a refusal).
  enum ScaleError { kScaleOk = 0, kScaleEnlargeLimit = 16, kScaleShrinkLimit = 32 };
  //! Bits of the status word of a refused zoom or pan. A refusal sets exactly its own bits.
  enum ZoomStatus {
    kZoomDegenerate = 0x01,    //!< the window has no size
    kZoomEnlargeLimit = 0x10,  //!< units per pixel would fall below 1e-8
    kZoomShrinkLimit = 0x20,   //!< units per pixel would exceed 1e8
    kZoomOverflow = 0x40       //!< the view centre would leave +-1e15 (or stop being finite)
  };

  //! A 1 x 1 pixel view at one unit per pixel, no twist, no document bound.
  KvViewData();

  // --- Size and scale.
  int GetVxlong() const { return m_nVx; }
  int GetVylong() const { return m_nVy; }
  //! The same as GetVylong.
  int GetVylongJs() const { return m_nVy; }
  //! Pixels per drawing unit (1 / units per pixel).
  double GetVscale() const { return 1.0 / m_dUnitsPerPixel; }
  double GetUnitsPerPixel() const { return m_dUnitsPerPixel; }
  double GetTwist() const { return m_dTwist; }
  //! A new pixel size keeps the drawing point under the lower-left pixel. Without `force` the size is
  //! refused (false, nothing changes) when the new visible window would leave the document bound.
  //! A size below one pixel is always refused.
  bool SetViewSize(int w, int h, bool force);
  //! Sets the view base from a point of the drawing-aligned pixel frame: B = R(-t) (x, y). A caller
  //! that moves the base by a pixel offset d in the view's own frame passes R(t) (B + d), which is how
  //! a resized view stays centred.
  void SetViewBase(double x, double y);
  //! The view base B in the logical (view-aligned) frame.
  void GetViewBase(double& x, double& y) const;

  // --- Conversions (view pixels <-> drawing).
  double VxToDx(double vx, double vy) const;
  double VyToDy(double vx, double vy) const;
  double VxToDx(int vx, int vy) const { return VxToDx(double(vx), double(vy)); }
  double VyToDy(int vx, int vy) const { return VyToDy(double(vx), double(vy)); }
  double DxToVx(double x, double y) const;
  double DyToVy(double x, double y) const;
  KcGePoint2d VpointToDpoint(const KcGePoint2d& v) const;
  //! z kept.
  KcGePoint3d VpointToDpoint(const KcGePoint3d& v) const;
  KcGePoint2d DpointToVpoint(const KcGePoint2d& d) const;
  KcGePoint3d DpointToVpoint(const KcGePoint3d& d) const;
  //! Window-client pixels: the view pixel rounded half away from zero (clamped to the int range).
  int Display_DxToVVx(double x, double y) const;
  int Display_DyToVVy(double x, double y) const;
  CPoint Display_VpointToVVpoint(const KcGePoint2d& d) const;
  //! The matrix from view pixels counted upward from the view's bottom edge, (x, Vy - vy, 0), to the
  //! drawing: a rotation and scaling without mirror, so paper-space geometry keeps its handedness.
  KcGeMatrix3d getVToDMatrix() const;
  //! The other two corners of the view-aligned rectangle with diagonal p1-p2 (z of p1).
  void ClacOrthViewRect(const KcGePoint3d& p1, const KcGePoint3d& p2, KcGePoint3d& p3, KcGePoint3d& p4) const;
  //! x' = x*s + ox, y' = y*s + oy for y-up pixels (vx, Vy - vy) of a view without twist.
  void GetPixelToDocParam(double& ox, double& oy, double& s) const;

  // --- Document bound.
  //! Outputs untouched when no bound was computed.
  void GetDocBound(double& x0, double& y0, double& x1, double& y1) const;
  bool HasDocBound() const { return m_bHasDocBound; }
  //! The bound becomes the visible window enlarged by `factor` of its size on each side (<= 0: 3.0),
  //! united with a w x h box centred on the view when both are positive.
  void ReCalcData(double w, double h, double factor, bool reset);

  // --- Zoom and pan.
  //! Shows the rectangle with opposite corners (x0, y0), (x1, y1), turned by *twist (0 when null;
  //! the view takes *twist when given), whole and centred. False for a degenerate window; no limits.
  bool ZoomW(double x0, double y0, double x1, double y1, double* twist = nullptr);
  //! ZoomW's computation without applying it: the answer and status OnlyZoomW would give, and
  //! whether the resulting window leaves the document bound.
  bool ZoomWTest(double x0, double y0, double x1, double y1, bool& needsRegen, unsigned long& status, double* twist);
  //! ZoomW with the current twist, refused (status bits, nothing changes) when a limit is hit.
  bool OnlyZoomW(double x0, double y0, double x1, double y1, unsigned long& status);
  //! ZoomW with the current twist ignoring the scale limits (only a degenerate window or an overflow
  //! refuses); the document bound then becomes the window enlarged by `maxRatio` so later zooms work.
  bool ZoomWImp(double x0, double y0, double x1, double y1, unsigned long& status, bool reserved, double maxRatio);
  //! ZoomW of the window enlarged by `margin` about its centre, twist *rotation (0 when null), then
  //! ReCalcData(-1, -1, 1.0, true).
  void ZoomWindowOfAlwaysReCalc(double x0, double y0, double x1, double y1, double* rotation, double margin);
  //! Pans by a pixel offset: the drawing moves with the mouse. Refused (kZoomOverflow) when the view
  //! centre would leave +-1e15.
  bool OffsetLogicBase(double dx, double dy, unsigned long& status, bool reserved);

  // --- Settings.
  void SetDlongToLlongDoubleForViewPortLineType(double factor) { m_dViewportLinetypeFactor = factor; }
  double GetDlongToLlongDoubleForViewPortLineType() const { return m_dViewportLinetypeFactor; }
  //! The two settings a viewport copies from model space: arc display density and high quality.
  void GetViewSettings(double& arcDensity, bool& highQuality) const;
  void SetViewSettings(double arcDensity, bool highQuality);
  COLORREF GetBkColor() const { return m_bkColor; }
  void SetBkColor(COLORREF color) { m_bkColor = color; }
  bool IsPaperSpace() const { return m_bPaperSpace; }
  void SetPaperSpace(bool on) { m_bPaperSpace = on; }
  void SetPreview(bool on) { m_bPreview = on; }

  // Fields read by callers (kept in step by every change).
  double m_dUnitsPerPixel = 1.0;
  double m_dTwist = 0.0;
  double m_xCoef[3] = {1.0, 0.0, 0.0};   //!< vx = xCoef . (x, y, 1)
  double m_yCoef[3] = {0.0, -1.0, 1.0};  //!< vy = yCoef . (x, y, 1)
  COLORREF m_bkColor = 0;
  bool m_bPaperSpace = false;
  bool m_bPreview = false;
  bool m_bSuppressOverlay = false;
  double m_dMapUnit = 1.0;
  double m_dOx = 0.0;
  double m_dOy = 0.0;
  double m_dS = 1.0;

 private:
  struct Window;  // a candidate view: units per pixel, twist, base
  bool Plan(double x0, double y0, double x1, double y1, double twist, Window& out) const;
  bool PlanZoomW(double x0, double y0, double x1, double y1, const double* twist, Window& out) const;
  unsigned long Limits(const Window& w, bool checkScale) const;
  void Apply(const Window& w);
  void Recompute();
  void VisibleExtents(const Window& w, int vx, int vy, double ext[4]) const;
  bool InsideDocBound(const double ext[4]) const;
  void SetDocBound(const double ext[4], double factor);

  int m_nVx = 1;
  int m_nVy = 1;
  double m_dCos = 1.0;  // of m_dTwist, kept by Recompute
  double m_dSin = 0.0;
  double m_dBaseX = 0.0;
  double m_dBaseY = 0.0;
  bool m_bHasDocBound = false;
  double m_docBound[4] = {0.0, 0.0, 0.0, 0.0};
  double m_dViewportLinetypeFactor = 1.0;
  double m_dArcDensity;
  bool m_bHighQuality;
};
