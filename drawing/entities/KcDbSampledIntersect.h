// The intersection of curves met through their sampled polylines (splines, ellipses): a curve's
// polyline, never extended, and, where the curve is extended and open, the tangent ray at each end its
// extend bits allow; every piece of one operand is met with every piece of the other through the fast
// intersection.
#pragma once

#include "drawing/entities/KcDbCurve.h"

#include "geometry/KcGeVector2d.h"

#include <memory>

class KcDbPolyline;

//! One operand as it is sampled.
struct KcDbSampledCurve {
  //! The curve whose samples are met (an entity may stand in another for itself, e.g. its whole curve when
  //! extended); null for an operand met whole, as the fast intersection meets it.
  const KcDbCurve* curve = nullptr;
  //! Extended: an open curve goes on along its tangent ray at each end its extend bits allow; an operand
  //! met whole is extended as the caller extends it.
  bool extended = false;
  //! The unit direction leaving the curve at its start (backwards) or end where its first derivative
  //! vanishes; false, or no function, when there is none (that end gets no ray).
  bool (*endLeg)(const KcDbCurve& curve, bool atEnd, KcGeVector2d& outward) = nullptr;
};

//! Appends the intersections of `own` (a sampled curve, the first operand of the extend bits) with
//! `other`, met through the samples of `theirs.curve` when it is set, else whole. A point a ray gives
//! that the pieces already gave (a crossing at a curve's end) is kept once. eNothingDone when `own` has
//! fewer than two samples, eInvalidInput when a sampled `theirs` has; eOk when a point was found, else
//! the status of the two first pieces. The markers are passed on unchanged.
KVARX52_API Kcad::ErrorStatus kcdbSampledIntersectWith(const KcDbSampledCurve& own, const KcDbEntity* other,
                                                       const KcDbSampledCurve& theirs, KcArray<KcGePoint3d>& points,
                                                       int thisMarker, int otherMarker, int extendFlags);

//! A temporary polyline (no database) of constant width through the points, in the XY plane.
KVARX52_API std::unique_ptr<KcDbPolyline> kcdbPolylineThrough(const KcArray<KcGePoint3d>& points);
