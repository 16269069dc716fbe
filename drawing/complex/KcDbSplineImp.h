// KcDbSplineImp: the data of a spline (one 2D NURBS curve in the XY plane with optional fit data) and
// the NURBS record that the spline files, shared with every other record that carries such a curve.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGeNurbCurve2d.h"

class GraphUnitOpt;
class KcDbDwgFiler;
class KcGeMatrix3d;

class KVARX52_API KcDbSplineImp : public UseMemPoolBaseObject {
 public:
  //! The most knots, control points, weights or fit points one NURBS record gives back.
  static constexpr int kMaxListCount = 1 << 22;

  //! Degree, flags, tolerance, then knots, control points, weights and fit points, each list after
  //! its 32-bit count, then the fit tolerances and tangents.
  static Kcad::ErrorStatus dwgOutNurbs(KcDbDwgFiler* filer, const KcGeNurbCurve2d& curve);
  //! Reads what dwgOutNurbs wrote into `curve`. A list stops at the end of the record and at
  //! kMaxListCount; a definition the geometry library refuses leaves the curve as it was and gives
  //! eInvalidInput (the rest of the record is still read).
  static Kcad::ErrorStatus dwgInNurbs(KcDbDwgFiler* filer, KcGeNurbCurve2d& curve);

  //! Whether the geometry library takes this definition: degree 1..25, at least degree + 1 control
  //! points, knots = points + degree + 1 in ascending order, weights none or one per point and
  //! positive, every number finite.
  static bool isValidDefinition(int degree, const KcArray<double>& knots, const KcArray<KcGePoint2d>& points,
                                const KcArray<double>& weights);

  //! The curve dispersed by the builder into one curve run (a linetype pattern runs on along it),
  //! taken through `matrix` (reduced to the XY plane) when given. True.
  bool drawToGraphUnits(GraphUnitOpt* builder, const KcGeMatrix3d* matrix) const;

  KcGeNurbCurve2d m_curve;
  //! The box last measured (min x, min y, max x, max y), valid while the stub says so.
  double m_extents[4] = {0.0, 0.0, 0.0, 0.0};
};
