// The page arithmetic of printing: the window a print takes from two corners or a centre and a
// scale, the margins that centre a window on the paper, and what a job derives from its record: the
// pixels per millimetre, the clip rectangle, the transform from drawing units to page pixels and the
// rotated window. Units: margins in hundredths of a millimetre, pages in millimetres, the scale in
// drawing units per paper millimetre.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/KvPrintJob.h"

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxtypes.h"

//! An axis-aligned window in drawing units.
struct KvPrintWindowBox {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

//! What one job derives from its record and its device.
struct KvPrintPage {
  //! Device pixels per millimetre, both axes.
  double q = 0;
  //! Device pixels; the drawing stays inside.
  CRect clip;
  //! Drawing units to page pixels from the page's lower-left corner, y up.
  KcGeMatrix2d toPage;
  //! The window's far corner (the origin's opposite), rotated with the window.
  double farX = 0, farY = 0;
  //! The box that holds the whole rotated window: what the spatial index is asked for.
  KvPrintWindowBox selection;
  double lineweightFactor = 0;
};

namespace KvPrintLayout {
//! The corners turned by -rotation about the origin and ordered; false when the window is too small
//! (x extent at most 1e-6 or y extent at most 1e-5).
TARVO52_API bool OrderWindow(const KcGePoint3d& first, const KcGePoint3d& second, double rotation,
                             KvPrintWindowBox& box);
//! Scale and origin of the job: with a centre the given scale (1e-6 when it is about 0) about it,
//! else the window fitted into the printable area by the larger ratio about its middle; the
//! lower-left corner then turned by the job's rotation.
TARVO52_API void PlaceWindow(KvPrintJob& job, const KvPrintWindowBox& box, const KcGePoint3d* centre, double scale);
//! The printable width and height in millimetres.
TARVO52_API double PrintableWidth(const KvPrintJob& job);
TARVO52_API double PrintableHeight(const KvPrintJob& job);
//! The derived values of a job on a device of `horzRes` pixels over `horzSizeMm` millimetres;
//! `lineweightPerQ` is 0.1 for a single print and 0.2 for several drawings on one page.
TARVO52_API KvPrintPage PageOf(const KvPrintJob& job, int horzRes, int horzSizeMm, double lineweightPerQ);
//! The 0.1 mm shift towards the top left that follows centring on the paper.
TARVO52_API void ShiftTowardsTopLeft(KvPrintJob& job);
}  // namespace KvPrintLayout

namespace Kv {
//! Margins (hundredths of a millimetre, changed in place) that fit the window's shape into the
//! printable area of the paper and centre it there; unchanged when a size is below 0.0001.
TARVO52_API void CenterPrintWindow(double& left, double& top, double& right, double& bottom, double x1, double y1,
                                   double x2, double y2, double paperWidth, double paperHeight);
}  // namespace Kv
