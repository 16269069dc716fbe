// MakeDimensions: the geometry of angular dimensions (two lines, three points) and of arc-length
// dimensions. The vertex and the two rays give the sector; the arc point chooses it and the sense
// of the dimension arc. Text and arrowheads are fitted inside the arc when they fit, the arc is cut
// where the text box crosses it, and text that does not fit goes beyond the arc's start with an arc
// extension and an optional leader.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensionsAngular_p.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/Resbuf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace KvDimShared;

namespace {

using P = KcGePoint3d;
//! Just short of 3pi/2 as the layouts compare it.
constexpr double kBelowThreeHalfPiShort = kThreeHalfPiShort - kDimZero;
//! Cosines within rounding of 1 or 0.
constexpr double kRoundOff = 1e-16;

double norm0(double angle) { return atLeast(angle, 0.0); }

double safeSqrt(double a) {
  a = std::fabs(a);
  if (std::fabs(1.0 - a) < kRoundOff) return 1.0;
  if (a < kRoundOff) return 0.0;
  return std::sqrt(a);
}

double angleAtVertex(const P& a, const P& b, const P& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
  const double n = std::hypot(ux, uy) * std::hypot(vx, vy);
  if (n <= 0.0) return 0.0;
  return std::acos(std::clamp((ux * vx + uy * vy) / n, -1.0, 1.0));
}

//! How often the dimension arc (from Ps counter-clockwise to Pe) meets the segment a-b: 0, 1 or 2
//! (a touch counts once).
int arcContacts(const AngularPlacement& ap, const P& segStart, const P& segEnd) {
  const double from = MakeDimensions::angleOfLine(&ap.V, &ap.Ps);
  const double arc[3] = {ap.r, from, atLeast(MakeDimensions::angleOfLine(&ap.V, &ap.Pe), from)};
  return Kv::arcSegmentContact(arc, segStart, segEnd, ap.V, kDimZero);
}

//! q lies strictly between from and to on the axis on which they differ most.
bool strictlyBetween(const P& q, const P& from, const P& to) {
  if (std::fabs(to.x - from.x) > std::fabs(to.y - from.y)) {
    return (q.x - from.x) * (q.x - to.x) < 0.0;
  }
  return (q.y - from.y) * (q.y - to.y) < 0.0;
}

//! The extension line of one side of a two-line dimension (ray angle `ray`, arc end `T`), from the
//! defining segment that carries the ray: none when the arc meets that segment (side 1: once or
//! twice, side 2: once), else from the segment's end nearer to the arc, or from the vertex.
void twoLineSide(const AngularPlacement& ap, int side, double ray, const P& T, P& S, P& E, bool& draw) {
  const DimData& data = ap.data;
  const P* sa;
  const P* sb;
  const double second = MakeDimensions::angleOfLine(&data.point15, &data.defPoint);
  if (MakeDimensions::isSameAngle(ray, second, KvConst::kZeroTol) ||
      MakeDimensions::isSameAngle(ray, second + kPi, KvConst::kZeroTol)) {
    sa = &data.point15;
    sb = &data.defPoint;
  } else {
    sa = &data.point13;
    sb = &data.point14;
  }
  const P& nearEnd = dist2d(*sb, T) > dist2d(*sa, T) ? *sa : *sb;
  const int contacts = arcContacts(ap, *sa, *sb);
  if ((side == 1 && contacts >= 1) || (side == 2 && contacts == 1)) {
    draw = false;
    return;
  }
  if (strictlyBetween(T, ap.V, *sa)) {
    S = along(nearEnd, ray + kPi, ap.exo);
  } else if (ap.r > dist2d(nearEnd, T)) {
    S = along(nearEnd, ray, ap.exo);
  } else if (side == 1 && strictlyBetween(ap.V, *sa, *sb)) {
    S = along(nearEnd, ray, ap.exo);
  } else {
    S = along(ap.V, ray, ap.exo);
    E = along(ap.V, ray, ap.exo + ap.r);
  }
}

//! The drag state, the scaled sizes, the vertex and the arc point (moved onto its ray at the text's
//! distance while the text is dragged); false for the parallel lines of a two-line dimension.
bool findVertex(AngularPlacement& ap) {
  DimData& data = ap.data;
  const ArxSwitches& sw = ArxData::current()->switches();
  ap.dragStatus = sw.m_nDimDragStatus1;
  ap.dragValue = sw.m_nDimDragStatus2;
  data.dragWord = ap.dragValue;
  const double scale = ap.t.real(kDIMSCALE);
  ap.h = ap.t.real(kDIMTXT) * scale;
  ap.asz = ap.t.real(kDIMASZ) * scale;
  ap.exe = ap.t.real(kDIMEXE) * scale;
  ap.exo = ap.t.real(kDIMEXO) * scale;
  if (ap.kind == 2) {
    P x;
    if (MakeDimensions::intersectLines(x, data.point13, data.defPoint, data.point14, data.point15) < 0) {
      return false;
    }
    ap.V = x;
    ap.V.z = data.point13.z;
    ap.A = data.point16;
  } else {
    ap.V = data.point15;
    ap.A = data.defPoint;
  }
  ap.thetaA = MakeDimensions::angleOfLine(&ap.V, &ap.A);
  const int just = ap.iv(kDIMJUST);
  if ((ap.dragValue == 1 || ap.iv(kDIMTMOVE) == 0) && just != 3 && just != 4 && ap.dragStatus == 2) {
    ap.A = along(ap.V, ap.thetaA, dist2d(data.textPoint, ap.V));
    (ap.kind == 2 ? data.point16 : data.defPoint) = ap.A;
  }
  return true;
}

//! The sector of a two-line dimension: of the four directions of the two lines, the two about the
//! arc point.
void chooseTwoLineSector(AngularPlacement& ap) {
  double c[4] = {norm0(ap.N), 0, 0, 0};
  c[1] = atLeast(ap.Q, c[0]);
  c[2] = atLeast(ap.N + kPi, c[0]);
  c[3] = atLeast(ap.Q + kPi, c[0]);
  for (int i = 0; i < 4; ++i) ap.cand[i] = norm0(c[i]);
  const double a = atLeast(ap.thetaA, c[0]);
  std::sort(c, c + 4);
  bool found = false;
  for (int i = 0; i < 3 && !found; ++i) {
    if (c[i] < a && a < c[i + 1]) {
      ap.N = c[i];
      ap.Q = c[i + 1];
      found = true;
    }
  }
  if (!found && c[3] < a) {
    ap.N = c[0];
    ap.Q = c[3];
  }
  ap.N = norm0(ap.N);
  ap.Q = norm0(ap.Q);
}

//! The rays N and Q with their base points, and the sense of the arc from N to Q.
void findRays(AngularPlacement& ap) {
  const DimData& data = ap.data;
  const P& P8 = data.defPoint;
  const P& P11 = data.point13;
  const P& P12 = data.point14;
  const P& P13 = data.point15;
  ap.N = MakeDimensions::angleOfLine(&ap.V, &P11);
  ap.B1 = P11;
  if (ap.kind == 2 && dist2d(P11, ap.V) < kDimZero) {
    ap.B1 = ap.V;
    ap.N = MakeDimensions::angleOfLine(&ap.V, &P12);
  }
  if (ap.kind != 2) {
    ap.Q = MakeDimensions::angleOfLine(&ap.V, &P12);
    ap.B2 = P12;
  } else {
    ap.Q = MakeDimensions::angleOfLine(&P13, &P8);
    ap.B2 = dist2d(P13, ap.V) < kDimZero ? P13 : P8;
    chooseTwoLineSector(ap);
  }
  ap.N = norm0(ap.N);
  ap.Q = atLeast(ap.Q, ap.N);
  if (ap.Q - ap.N <= kPi) {
    ap.small = true;
    const double a = atLeast(ap.thetaA, ap.N);
    ap.ccw = ap.N < a && a < ap.Q;
  } else {
    ap.small = false;
    const double a = atLeast(ap.thetaA, ap.Q);
    const double n = atLeast(ap.N, ap.Q);
    ap.ccw = !(ap.Q < a && a < n);
  }
}

//! The arc's ends and the two extension lines (each overshoots the arc by DIMEXE and starts DIMEXO
//! from its point).
void findExtensionLines(AngularPlacement& ap) {
  const P& V = ap.V;
  ap.X = along(V, ap.N, ap.r);
  ap.Y = along(V, ap.Q, ap.r);
  // The arc's counter-clockwise start and end: the extension lines of two lines ask where the arc
  // meets their defining segments.
  ap.Ps = ap.ccw ? ap.X : ap.Y;
  ap.Pe = ap.ccw ? ap.Y : ap.X;
  const double d1 = dist2d(ap.B1, V);
  const double d2 = dist2d(ap.B2, V);
  ap.E1 = along(V, ap.N, ap.r + (ap.r > d1 ? ap.exe : -ap.exe));
  ap.E2 = along(V, ap.Q, ap.r + (ap.r > d2 ? ap.exe : -ap.exe));
  if (ap.kind != 2) {
    ap.S1 = along(ap.B1, ap.r > d1 ? ap.N : ap.N + kPi, ap.exo);
    ap.S2 = along(ap.B2, ap.r > d2 ? ap.Q : ap.Q + kPi, ap.exo);
  } else {
    twoLineSide(ap, 1, ap.N, ap.X, ap.S1, ap.E1, ap.ext1);
    twoLineSide(ap, 2, ap.Q, ap.Y, ap.S2, ap.E2, ap.ext2);
  }
}

//! The measured angle (or, for an arc length, the length of the arc through the first extension
//! line's point): the value the text shows.
double measureAngle(AngularPlacement& ap) {
  if (ap.kind == 2) {
    ap.e = angleAtVertex(ap.V, ap.X, ap.Y);
  } else {
    ap.e = angleAtVertex(ap.V, ap.B1, ap.B2);
    if ((ap.small && !ap.ccw) || (!ap.small && ap.ccw)) {
      ap.e = kTwoPi - ap.e;
    }
  }
  ap.data.measurement = ap.e;
  double value = ap.e;
  if (ap.kind == 100) {
    value = ap.e * dist2d(ap.B1, ap.V);
    ap.data.measurement = value;
  }
  return value;
}

//! The default text position (on the bisector, half a text height outside the arc) and the text
//! rotation (along the arc and readable, or horizontal with DIMTIH).
void placeTextOnBisector(AngularPlacement& ap) {
  DimData& data = ap.data;
  const double start = ap.ccw ? ap.N : ap.Q;
  if (ap.dragStatus != 2 && ap.dragValue != 0) {
    data.textPoint = along(ap.V, start + ap.e / 2, ap.r + ap.h / 2);
    data.textPoint.z = ap.V.z;
  }
  if (ap.iv(kDIMTIH) != 0) {
    ap.rho = 0.0;
  } else {
    ap.rho = MakeDimensions::angleOfLine(&ap.V, &data.textPoint) - kHalfPi;
    if (ap.rho > kHalfPi) ap.rho -= kPi;
  }
}

//! The composed text (an arc length with its symbol in front unless the dimension asks for none)
//! and its box with the gaps.
void composeAndMeasure(const MakeDimensions& builder, AngularPlacement& ap, double value) {
  if (ap.kind == 100) {
    ap.text = builder.composeDimTextWide(std::wstring(), &ap.data, 1, &ap.t, value);
    if (ap.arcSymbolType == 0) {
      ap.text = L"\\U+2312" + ap.text;
    }
  } else {
    ap.text = builder.composeDimTextWide(std::wstring(), &ap.data, 0, &ap.t, value);
  }
  builder.measureText(ap.text, 0.0, ap.h, ap.t, ap.W, ap.H);
  const double gap = std::fabs(ap.t.real(kDIMGAP) * ap.t.real(kDIMSCALE));
  ap.W += 2 * gap;
  ap.H += 2 * gap;
}

//! The chord angle of a chord `length` long on the arc.
double chordAngle(double length, double r) {
  const double c = 1.0 - length * length / (2 * r * r);
  return std::atan2(safeSqrt(1.0 - c * c), c);
}

//! The piece list of the dimension arc cut by the text box, with crossings searched within
//! [from, to].
void cutArc(AngularPlacement& ap, double from, double to, double first, double last) {
  const double box[4] = {-ap.W / 2, -ap.H / 2, ap.W / 2, ap.H / 2};
  ap.k = MakeDimensions::cutArcByTextBox(box, ap.data.textPoint, ap.V, ap.rho, ap.r, from, to, first, last, ap.p);
}

//! Arrowheads outside the arc, pointing at the extension lines from beyond: a short arc beyond
//! each, and the arc between them too when the text moved off it.
void placeArrowheadsOutside(AngularPlacement& ap, double alphaB, double betaB, double theta1, double sigmaS,
                            double sigmaE) {
  ap.p[0] = betaB;
  ap.p[1] = atLeast(sigmaE + theta1, ap.p[0]);
  ap.p[2] = sigmaS - theta1;
  ap.p[3] = atLeast(alphaB, ap.p[2]);
  if (MakeDimensions::moveTextOffArc(ap.V, ap.A, ap.data, ap.t, ap.W, ap.H)) {
    ap.p[4] = alphaB;
    ap.p[5] = atLeast(betaB, alphaB);
    ap.k = 5;
  } else {
    ap.k = 3;
  }
}

//! The arrowhead bases' directions of one pass (`side` +1 inside the arc, -1 outside): from each tip
//! along the tangent towards its base.
void arrowDirections(AngularPlacement& ap, double alphaB, double betaB) {
  const P bx = along(ap.V, ap.ccw ? alphaB : betaB, ap.r);
  const P by = along(ap.V, ap.ccw ? betaB : alphaB, ap.r);
  ap.dirX = MakeDimensions::angleOfLine(&ap.X, &bx);
  ap.dirY = MakeDimensions::angleOfLine(&ap.Y, &by);
}

//! The fit of text and arrowheads: pass 1 tries them inside the arc (the arc cut by the text, or the
//! text lifted off it), text that does not fit goes outside; pass 2 puts the arrowheads outside.
void fitTextAndArrowheads(AngularPlacement& ap) {
  const double theta1 = chordAngle(2 * ap.asz, ap.r);
  const double theta2 = chordAngle(ap.asz, ap.r);
  const double sigmaS = MakeDimensions::angleOfLine(&ap.V, &ap.Ps);
  const double sigmaE = atLeast(MakeDimensions::angleOfLine(&ap.V, &ap.Pe), sigmaS);
  for (int pass = 1; pass <= 2; ++pass) {
    const double side = pass == 1 ? 1.0 : -1.0;
    const double alphaI = sigmaS + side * theta1;
    const double betaI = sigmaE - side * theta1;
    const double alphaB = sigmaS + side * theta2;
    const double betaB = sigmaE - side * theta2;
    arrowDirections(ap, alphaB, betaB);
    if (pass == 2) {
      placeArrowheadsOutside(ap, alphaB, betaB, theta1, sigmaS, sigmaE);
      return;
    }
    cutArc(ap, alphaI, betaI, alphaB, betaB);
    const double chord = dist2d(along(ap.V, alphaB, ap.r), along(ap.V, betaB, ap.r));
    const double extent = ap.iv(kDIMTIH) != 0 ? ap.H : ap.W;
    if (chord < extent && ap.dragStatus != 2) {
      if (ap.iv(kDIMTMOVE) == 0) {
        MakeDimensions::placeAngularTextOutside(ap, alphaB, betaB);
      }
      return;
    }
    if (ap.iv(kDIMTMOVE) != 0 && ap.k == 1 && ap.dragStatus == 2) {
      return;
    }
    if (ap.k == 3) {
      if (MakeDimensions::moveTextOffArc(ap.V, ap.A, ap.data, ap.t, ap.W, ap.H)) {
        ap.p[1] = ap.p[3];
        ap.k = 1;
      }
      return;
    }
    cutArc(ap, alphaB, betaB, alphaB, betaB);
    if (ap.k == 3 || ap.dragStatus == 2) {
      continue;
    }
    if (ap.iv(kDIMTMOVE) == 0) {
      MakeDimensions::placeAngularTextOutside(ap, alphaB, betaB);
    }
    return;
  }
}

//! All steps of one angular or arc-length build; 1 when the block was filled.
int buildAngular(MakeDimensions& builder, AngularPlacement& ap) {
  if (!findVertex(ap)) {
    return 0;
  }
  findRays(ap);
  ap.r = dist2d(ap.A, ap.V);
  if (ap.r < kDimZero) {
    return 0;  // an arc point on the vertex has no arc
  }
  findExtensionLines(ap);
  const double value = measureAngle(ap);
  placeTextOnBisector(ap);
  composeAndMeasure(builder, ap, value);
  fitTextAndArrowheads(ap);
  return builder.emitAngularDimension(ap);
}

}  // namespace

int MakeDimensions::cutArcByTextBox(const double box[4], const KcGePoint3d& textPosition, const KcGePoint3d& centre,
                                    double rotation, double radius, double from, double to, double first, double last,
                                    double pieces[10]) {
  KcGePoint3d points[8];
  KcGePoint3d corners[4];
  const std::int32_t packed =
      intersectBoxWithArc(points, box, corners, textPosition, centre, rotation, radius, from, to);
  // Each crossing's angle is brought to at least the first angle of the piece list.
  auto angleOf = [&](const KcGePoint3d& q) { return atLeast(angleOfLine(&centre, &q), first); };
  // At most two crossings a side; a vector, since the optimiser cannot see that bound through the sort.
  std::vector<double> kept;
  kept.reserve(8);
  for (int side = 0; side < 4; ++side) {
    const int status = static_cast<int>((static_cast<std::uint32_t>(packed) >> (8 * side)) & 0xFFu);
    if (status == 0xFF) {
      continue;
    }
    if (status == 15) {
      kept.push_back(angleOf(points[2 * side]));
      kept.push_back(angleOf(points[2 * side + 1]));
    } else if ((status & 12) == 12) {
      kept.push_back(angleOf(points[2 * side + 1]));
    } else if ((status & 3) == 3) {
      kept.push_back(angleOf(points[2 * side]));
    }
  }
  std::sort(kept.begin(), kept.end());
  const int count = static_cast<int>(kept.size());
  pieces[0] = first;
  for (int i = 0; i < count; ++i) {
    pieces[1 + i] = kept[static_cast<std::size_t>(i)];
  }
  pieces[1 + count] = atLeast(last, first);
  return 1 + count;
}

void MakeDimensions::placeAngularTextOutside(AngularPlacement& ap, double alphaB, double betaB) {
  const P& V = ap.V;
  const double cosPhi = 1.0 - ap.asz * ap.asz / (ap.r * ap.r);
  const double phiS = std::atan2(safeSqrt(1.0 - cosPhi * cosPhi), cosPhi);
  const P Pt = along(V, angleOfLine(&V, &ap.Ps) - phiS, ap.r);
  ap.p[0] = norm0(alphaB);
  ap.p[1] = atLeast(betaB, ap.p[0]);
  ap.p[2] = angleOfLine(&V, &Pt);
  if (ap.kind == 2) {
    double best = 1e300;
    for (double cnd : ap.cand) best = std::min(best, atLeast(cnd, ap.p[2]));
    ap.p[3] = best;
  } else {
    ap.p[3] = atLeast(ap.ccw ? angleOfLine(&V, &ap.B1) : angleOfLine(&V, &ap.B2), ap.p[2]);
  }
  ap.L0 = along(V, ap.p[2], ap.r);
  P anchor;
  if (ap.iv(kDIMTOH) != 0) {
    ap.leaderAngle = alphaB > kPi ? kPi : 0.0;
    ap.L1 = along(ap.L0, ap.leaderAngle, ap.asz);
    ap.leaderFlag = true;
    anchor = ap.L1;
  } else {
    // The arrowhead's direction at the arc's start reflected about the extension ray.
    ap.leaderAngle = 2 * ap.p[3] - (ap.ccw ? ap.dirX : ap.dirY);
    anchor = ap.L0;
  }
  ap.data.textPoint = along(anchor, ap.leaderAngle, ap.W / 2);
  if (offsetOutsideText(ap.data, ap.t, ap.leaderAngle)) {
    ap.leaderFlag = true;
    ap.L1 = along(ap.iv(kDIMTOH) != 0 ? ap.L1 : ap.L0, ap.leaderAngle, ap.W);
  }
  ap.k = 3;
  ap.useLeaderAngle = true;
}

int MakeDimensions::emitAngularDimension(AngularPlacement& ap) {
  const DimVarTable& t = ap.t;
  DimData& data = ap.data;
  const int celweight = currentLineWeight();
  std::wstring first;
  std::wstring second;
  resolveArrowBlocks(t, first, second, database());
  if (!openBlock()) {
    return 0;
  }
  double angle = ap.useLeaderAngle ? ap.leaderAngle : ap.rho;
  if (angle > 3 * kHalfPi) angle -= kTwoPi;
  if (angle > kHalfPi) angle -= kPi;
  const double scale = t.real(kDIMSCALE);
  if (appendMText(u"0", ap.iv(kDIMCLRT), data.lineWeight, data.textPoint, ap.text, t, KcDbMText::kMiddleCenter,
                  t.real(kDIMTXT) * scale, angle) != KvRb::kRtNorm) {
    return 0;
  }
  const int clrE = ap.iv(kDIMCLRE);
  const P* defs[4] = {&data.point13, &data.point14, &data.point15, &data.defPoint};
  const int count = ap.kind == 2 ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    if (appendPoint(u"DEFPOINTS", clrE, celweight, *defs[i]) != KvRb::kRtNorm) {
      return 0;
    }
  }
  if (ap.iv(ap.ccw ? kDIMSD1 : kDIMSD2) == 0) {
    appendArrowhead(first, ap.X, ap.dirX, t);
  }
  if (ap.iv(ap.ccw ? kDIMSD2 : kDIMSD1) == 0) {
    appendArrowhead(second, ap.Y, ap.dirY, t);
  }
  const bool se1 = ap.iv((ap.ccw || ap.kind == 2) ? kDIMSE1 : kDIMSE2) != 0;
  const bool se2 = ap.iv((ap.ccw || ap.kind == 2) ? kDIMSE2 : kDIMSE1) != 0;
  const int lwE = ap.iv(kDIMLWE);
  if (ap.ext1 && !se1 && appendLine(u"0", clrE, lwE, ap.S1, ap.E1, m_blockRecord) != KvRb::kRtNorm) {
    return 0;
  }
  if (ap.ext2 && !se2 && appendLine(u"0", clrE, lwE, ap.S2, ap.E2, m_blockRecord) != KvRb::kRtNorm) {
    return 0;
  }
  const int clrD = ap.iv(kDIMCLRD);
  const int lwD = ap.iv(kDIMLWD);
  for (int i = 0; i + 1 <= ap.k && i + 1 < 10; i += 2) {
    if (appendArc(u"0", clrD, lwD, ap.V, data.normal, ap.r, ap.p[i], ap.p[i + 1]) != KvRb::kRtNorm) {
      return 0;
    }
  }
  if (ap.leaderFlag && appendLine(u"0", clrD, lwD, ap.L0, ap.L1, m_blockRecord) != KvRb::kRtNorm) {
    return 0;
  }
  if (scale * t.real(kDIMGAP) >= 0.0) {
    return 1;
  }
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const P& T = data.textPoint;
  auto corner = [&](double x, double y) { return P(T.x + x * c - y * s, T.y + x * s + y * c, T.z); };
  const P corners[4] = {corner(-ap.W / 2, ap.H / 2), corner(ap.W / 2, ap.H / 2), corner(-ap.W / 2, -ap.H / 2),
                        corner(ap.W / 2, -ap.H / 2)};
  return appendTextFrame(corners, clrD, lwD) == 0 ? 0 : 1;
}

double MakeDimensions::textOffset(const DimVarTable& t) {
  const double gap = t.real(kDIMGAP);
  return t.real(kDIMSCALE) * ((gap < 0.0 ? 2.0 : 1.0) * std::fabs(gap) + t.real(kDIMTXT) / 2);
}

bool MakeDimensions::moveTextOffArc(const KcGePoint3d& V, const KcGePoint3d& A, DimData& data, const DimVarTable& t,
                                    double W, double H) {
  using P = KcGePoint3d;
  P& T = data.textPoint;
  const double phi = angleOfLine(&V, &T);
  const double off = textOffset(t);
  const int tad = t.integer(kDIMTAD);
  if (t.integer(kDIMTIH) == 0) {
    double d;
    if (tad == 1 || tad == 3) {
      d = phi >= kPi ? -off : off;
    } else if (tad == 2) {
      d = off;
    } else {
      return false;
    }
    if (d == 0.0) return false;
    T = along(V, phi, dist2d(T, V) + d);
    T.z = V.z;
    return true;
  }
  const bool up = std::fabs(phi - kHalfPiShort) < kDimZero;
  const bool down = std::fabs(phi - kThreeHalfPiShort) < kDimZero;
  const double R = dist2d(A, V);
  const double g = std::fabs(t.real(kDIMGAP));
  const P Pr = along(V, phi, R + g);
  const P Pm = along(V, phi, R - g);
  if (tad == 1) {
    if (up || down) {
      T.y += off;
      return true;
    }
    return false;
  }
  if (tad != 2 && tad != 3) return false;
  const bool left = std::fabs(phi - kPi) < kDimZero;
  if (std::fabs(phi) < kDimZero) {
    T.x -= off;
  } else if (phi < kHalfPiShort) {
    T = P(Pr.x + W / 2, Pr.y + H / 2, T.z);
  } else if (up) {
    T.y += off;
  } else if (phi < kPi && !left) {
    // Up to pi, where the text beside the arc's left end takes over; no angle falls between.
    T = P(Pr.x - W / 2, Pr.y + H / 2, T.z);
  } else if (left) {
    T.x -= off;
  } else if (tad == 2) {
    if (phi >= kBelowThreeHalfPiShort && down) {
      T.y -= off;
    } else if (phi >= kBelowThreeHalfPiShort) {
      T = P(Pr.x + W / 2, Pr.y - H / 2, T.z);
    } else {
      T = P(Pr.x - W / 2, Pr.y - H / 2, T.z);
    }
  } else if (phi < kBelowThreeHalfPiShort) {
    T = P(Pm.x + W / 2, Pm.y + H / 2, T.z);
  } else if (down) {
    T.y += off;
  } else {
    T = P(Pm.x - W / 2, Pm.y + H / 2, T.z);
  }
  return true;
}

bool MakeDimensions::offsetOutsideText(DimData& data, const DimVarTable& t, double a) {
  if (a > kTwoPi) a -= kTwoPi;
  if (a < 0.0) a += kTwoPi;
  const double off = textOffset(t);
  const int tad = t.integer(kDIMTAD);
  KcGePoint3d& T = data.textPoint;
  if (t.integer(kDIMTOH) != 0) {
    double d;
    if (tad == 1 || tad == 3) {
      d = off;
    } else if (tad == 2) {
      d = a >= kPi ? -off : off;
    } else {
      return false;
    }
    if (d == 0.0) return false;
    T.y += d;
    return true;
  }
  double g;
  if (tad == 1 || tad == 3) {
    g = a < kPi ? -kHalfPiShort : kHalfPiShort;
  } else if (tad == 2) {
    g = kHalfPiShort;
  } else {
    return false;
  }
  T = along(T, a + g, off);
  return true;
}

int MakeDimensions::buildAngularDimension(DimData& data, DimVarTable& table) {
  AngularPlacement ap(table, data, data.flags & 7);
  return buildAngular(*this, ap);
}

int MakeDimensions::buildArcLengthDimension(DimData& data, DimVarTable& table) {
  AngularPlacement ap(table, data, 100);
  if (const auto* arc = KcDbArcDimension::cast(m_dimension)) {
    ap.arcSymbolType = arc->arcSymbolType();
  }
  return buildAngular(*this, ap);
}
