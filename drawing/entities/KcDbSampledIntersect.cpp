// The intersection of curves met through their sampled polylines and, where extended, their tangent rays.
#include "drawing/entities/KcDbSampledIntersect.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGeContext.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

//! The precision a curve is sampled at for its intersections.
constexpr double kIntersectSampling = 0.05;
//! Points and vectors this close are equal.
constexpr double kSampleTol = 1e-6;

bool isClosedCurve(const KcDbCurve& curve) {
  KcGePoint3d s, e;
  return curve.getStartPoint(s) != Kcad::eOk || curve.getEndPoint(e) != Kcad::eOk ||
         s.convertXYPlanar2d().isEqualTo(e.convertXYPlanar2d(), KcGeContext::gTol);
}

//! The diagonal of the samples' box (at least kSampleTol): the length of a ray's line, so that its
//! parameter tolerances follow the drawing's scale.
double sampleSize(const KcArray<KcGePoint3d>& samples) {
  double lx = samples[0].x, ly = samples[0].y, hx = lx, hy = ly;
  for (int i = 1; i < samples.length(); ++i) {
    lx = std::min(lx, samples[i].x), ly = std::min(ly, samples[i].y);
    hx = std::max(hx, samples[i].x), hy = std::max(hy, samples[i].y);
  }
  return std::max(std::hypot(hx - lx, hy - ly), kSampleTol);
}

//! The unit direction leaving the curve at its start (backwards) or end: the first derivative there, or
//! the operand's end leg where the derivative vanishes. False when neither has a direction.
bool endTangent(const KcDbSampledCurve& operand, bool atEnd, KcGeVector2d& outward) {
  const KcDbCurve& curve = *operand.curve;
  double t = 0.0;
  KcGeVector3d d(0.0, 0.0, 0.0);
  if ((atEnd ? curve.getEndParam(t) : curve.getStartParam(t)) == Kcad::eOk && curve.getFirstDeriv(t, d) == Kcad::eOk &&
      std::hypot(d.x, d.y) > kSampleTol) {
    outward = KcGeVector2d(d.x, d.y) * ((atEnd ? 1.0 : -1.0) / std::hypot(d.x, d.y));
    return true;
  }
  return operand.endLeg && operand.endLeg(curve, atEnd, outward);
}

//! The pieces an operand is met as: a sampled curve's polyline and rays, or an entity whole.
struct Operand {
  struct Piece {
    const KcDbEntity* entity;
    bool extended;  // met past its far end (a ray) or, for an entity met whole, as the caller extends it
    int bits;       // the extend bits of this piece in its operand's numbering
    bool ray;       // a curve's tangent ray
  };

  //! The pieces of a sampled curve; `bits` the caller's extend bits of its start and end (1 and 2 for the
  //! first operand, 4 and 8 for the second). False when the curve has fewer than two samples.
  bool gather(const KcDbSampledCurve& operand, int bits, bool second) {
    KcArray<KcGePoint3d> samples;
    KcArray<double> params;
    operand.curve->InnerGetSamplePoints(kIntersectSampling, samples, params);
    if (samples.length() < 2) {
      return false;
    }
    body = kcdbPolylineThrough(samples);
    pieces.push_back(Piece{body.get(), false, 0, false});
    if (operand.extended && !isClosedCurve(*operand.curve)) {
      addRays(operand, sampleSize(samples), bits, second);
    }
    return true;
  }

  std::unique_ptr<KcDbPolyline> body;
  std::unique_ptr<KcDbLine> rays[2];
  std::vector<Piece> pieces;

 private:
  //! A line of length `reach` from each end the bits allow along the end tangent, met past its far end only.
  void addRays(const KcDbSampledCurve& operand, double reach, int bits, bool second) {
    const int startBit = second ? 4 : 1, endBit = second ? 8 : 2;
    for (const bool atEnd : {false, true}) {
      if ((bits & (atEnd ? endBit : startBit)) == 0) {
        continue;
      }
      KcGePoint3d from;
      KcGeVector2d outward;
      if ((atEnd ? operand.curve->getEndPoint(from) : operand.curve->getStartPoint(from)) != Kcad::eOk ||
          !endTangent(operand, atEnd, outward)) {
        continue;
      }
      const KcGePoint3d to(from.x + outward.x * reach, from.y + outward.y * reach, 0.0);
      rays[atEnd ? 1 : 0] = std::make_unique<KcDbLine>(KcGePoint3d(from.x, from.y, 0.0), to);
      pieces.push_back(Piece{rays[atEnd ? 1 : 0].get(), true, endBit, true});
    }
  }
};

//! Meets every piece of one operand with every piece of the other, each pair with the extend mode and
//! bits its pieces carry.
Kcad::ErrorStatus meetOperands(const Operand& own, const Operand& theirs, KcArray<KcGePoint3d>& points, int thisMarker,
                               int otherMarker) {
  const int before = points.length();
  Kcad::ErrorStatus first = Kcad::eInvalidInput;
  bool firstPair = true;
  KcArray<KcGePoint3d> found;
  for (const Operand::Piece& a : own.pieces) {
    for (const Operand::Piece& b : theirs.pieces) {
      found.setLogicalLength(0);
      const int mode = (a.extended ? 1 : 0) | (b.extended ? 2 : 0);
      const Kcad::ErrorStatus status =
          kcdbFastIntersectWith(a.entity, b.entity, mode, found, thisMarker, otherMarker, a.bits | b.bits);
      if (firstPair) {
        first = status;
        firstPair = false;
      }
      for (int i = 0; i < found.length(); ++i) {
        bool seen = false;
        for (int j = before; (a.ray || b.ray) && j < points.length() && !seen; ++j) {
          seen = points[j].isEqualTo(found[i], KcGeContext::gTol);
        }
        if (!seen) points.append(found[i]);
      }
    }
  }
  return points.length() > before ? Kcad::eOk : first;
}

}  // namespace

std::unique_ptr<KcDbPolyline> kcdbPolylineThrough(const KcArray<KcGePoint3d>& points) {
  auto pline = std::make_unique<KcDbPolyline>();
  for (int i = 0; i < points.length(); ++i) {
    pline->addVertexAt(static_cast<unsigned int>(i), KcGePoint2d(points[i].x, points[i].y), 0.0, -1.0, -1.0);
  }
  return pline;
}

Kcad::ErrorStatus kcdbSampledIntersectWith(const KcDbSampledCurve& own, const KcDbEntity* other,
                                           const KcDbSampledCurve& theirs, KcArray<KcGePoint3d>& points, int thisMarker,
                                           int otherMarker, int extendFlags) {
  if (!own.curve || !other) {
    return Kcad::eInvalidInput;
  }
  Operand ownPieces;
  if (!ownPieces.gather(own, extendFlags & 0x3, false)) {
    return Kcad::eNothingDone;
  }
  Operand theirPieces;
  if (theirs.curve) {
    if (!theirPieces.gather(theirs, extendFlags & 0xC, true)) {
      return Kcad::eInvalidInput;
    }
  } else {
    theirPieces.pieces.push_back(Operand::Piece{other, theirs.extended, extendFlags & 0xC, false});
  }
  return meetOperands(ownPieces, theirPieces, points, thisMarker, otherMarker);
}
