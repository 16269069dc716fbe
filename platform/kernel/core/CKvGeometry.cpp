// Line-line intersection with extension flags. Everything works on the XY projections.
#include "kernel/core/CKvGeometry.h"

#include "base/KvConstants.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <cmath>

namespace {

constexpr double kParamTol = KvConst::kZeroTol;  // a parameter this far outside [0, 1] still counts as on the segment
// Bounds the raw cross product |d1|·|d2|·sin(angle), so the lengths of both segments count as well
// as the angle between them.
constexpr double kParallelTol = 1e-12;

struct Xy {
  double x;
  double y;
};

double Cross(Xy a, Xy b) { return a.x * b.y - a.y * b.x; }

// Where parameter t of a line lies: -1 before its start, 0 on the segment, +1 after its end.
int Side(double t) {
  if (t < -kParamTol) {
    return -1;
  }
  if (t > 1.0 + kParamTol) {
    return 1;
  }
  return 0;
}

// Side 0 passes whatever the mode and flags; off the segment, both the mode and the bit for that
// side must allow it.
bool Accepts(int side, bool extended, int flags, int beforeBit, int afterBit) {
  if (side == 0) {
    return true;
  }
  if (!extended) {
    return false;
  }
  return (flags & (side < 0 ? beforeBit : afterBit)) != 0;
}

// The parameters (t on S-E, u on A-B) of the crossing; false for parallel lines or NaN input.
bool Crossing(Xy s, Xy e, Xy a, Xy b, int mode, int flags, double& t) {
  const Xy d1{e.x - s.x, e.y - s.y};
  const Xy d2{b.x - a.x, b.y - a.y};
  const double den = Cross(d1, d2);
  // Written negated because a comparison with NaN is false, so a NaN determinant also leaves here.
  if (!(std::fabs(den) > kParallelTol)) {
    return false;
  }
  const Xy sa{a.x - s.x, a.y - s.y};
  // Crossing S + t·d1 = A + u·d2 with d2 removes u. For (0,0)-(4,0) and (1,-1)-(1,1), den is 8, t
  // = 2/8 = 0.25 and u = 4/8 = 0.5.
  t = Cross(sa, d2) / den;
  const double u = Cross(sa, d1) / den;
  // Overflowing input can still give NaN here, which Side would report as 0, on the segment.
  if (!std::isfinite(t) || !std::isfinite(u)) {
    return false;
  }
  // A mode outside 1 to 3 extends neither line.
  const bool firstExtended = mode == 1 || mode == 3;
  const bool secondExtended = mode == 2 || mode == 3;
  return Accepts(Side(t), firstExtended, flags, CKvGeometry::kFirstBeforeStart, CKvGeometry::kFirstAfterEnd) &&
         Accepts(Side(u), secondExtended, flags, CKvGeometry::kSecondBeforeStart, CKvGeometry::kSecondAfterEnd);
}

bool AddPoint(Xy s, Xy e, Xy p, int flags) {
  const Xy d{e.x - s.x, e.y - s.y};
  const double len2 = d.x * d.x + d.y * d.y;
  if (!(len2 > 0.0)) {
    return std::hypot(p.x - s.x, p.y - s.y) <= kParamTol;
  }
  // Projects p onto the line; its distance from the line isn't tested. With s (0,0), e (4,0) and p
  // (6,0), t = 24/16 = 1.5, so kFirstAfterEnd is needed.
  const double t = ((p.x - s.x) * d.x + (p.y - s.y) * d.y) / len2;
  return Accepts(Side(t), true, flags, CKvGeometry::kFirstBeforeStart, CKvGeometry::kFirstAfterEnd);
}

}  // namespace

bool CKvGeometry::intersecLineAndLine(const KcGePoint3d& S, const KcGePoint3d& E, const KcGePoint3d& A,
                                      const KcGePoint3d& B, int mode, KcGePoint3d& out, int flags) {
  double t = 0.0;
  if (!Crossing({S.x, S.y}, {E.x, E.y}, {A.x, A.y}, {B.x, B.y}, mode, flags, t)) {
    return false;
  }
  // On an extension z is extrapolated too: z from 0 to 10 with t = 1.5 gives 15.
  out.set(S.x + t * (E.x - S.x), S.y + t * (E.y - S.y), S.z + t * (E.z - S.z));
  return true;
}

bool CKvGeometry::intersecLineAndLine(const KcGePoint2d& S, const KcGePoint2d& E, const KcGePoint2d& A,
                                      const KcGePoint2d& B, int mode, KcGePoint2d& out, int flags) {
  double t = 0.0;
  if (!Crossing({S.x, S.y}, {E.x, E.y}, {A.x, A.y}, {B.x, B.y}, mode, flags, t)) {
    return false;
  }
  out.set(S.x + t * (E.x - S.x), S.y + t * (E.y - S.y));
  return true;
}

// A line parallel to z has no length in XY, so it takes the degenerate branch.
bool CKvGeometry::IsAddIntersectPoint(const KcGePoint3d& s, const KcGePoint3d& e, const KcGePoint3d& p, int flags) {
  return AddPoint({s.x, s.y}, {e.x, e.y}, {p.x, p.y}, flags);
}

bool CKvGeometry::IsAddIntersectPoint(const KcGePoint2d& s, const KcGePoint2d& e, const KcGePoint2d& p, int flags) {
  return AddPoint({s.x, s.y}, {e.x, e.y}, {p.x, p.y}, flags);
}
