// MakeDimensions: the geometry of angular dimensions (two lines, three points) and of arc-length
// dimensions. The vertex and the two rays give the sector; the arc point chooses it and the sense
// of the dimension arc. Text and arrowheads are fitted inside the arc when they fit, the arc is cut
// where the text box crosses it, and text that does not fit goes beyond the arc's start with an arc
// extension and an optional leader.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/runtime/ArxData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace KvDimShared;

namespace {

using P = KcGePoint3d;

double norm0(double angle) { return atLeast(angle, 0.0); }

double safeSqrt(double a) {
  a = std::fabs(a);
  if (std::fabs(1.0 - a) < 1e-16) return 1.0;
  if (a < 1e-16) return 0.0;
  return std::sqrt(a);
}

double angleAtVertex(const P& a, const P& b, const P& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
  const double n = std::hypot(ux, uy) * std::hypot(vx, vy);
  if (n <= 0.0) return 0.0;
  return std::acos(std::clamp((ux * vx + uy * vy) / n, -1.0, 1.0));
}

}  // namespace

namespace {

struct AngularBuild {
  AngularBuild(MakeDimensions& builder, const DimVarTable& table, DimData& record, int dimensionKind)
      : b(builder), t(table), data(record), kind(dimensionKind) {}
  MakeDimensions& b;
  const DimVarTable& t;
  DimData& data;
  int kind;  // 2, 5, or 100 for an arc length
  int arcSymbolType = 2;
  int dragStatus = 0;
  int dragValue = 1;
  P V, A, B1, B2, X, Y, Ps, Pe, S1, E1, S2, E2, L0, L1;
  double N = 0, Q = 0, thetaA = 0, r = 0, e = 0, h = 0, asz = 0, exe = 0, exo = 0;
  bool ccw = true, small = true, ext1 = true, ext2 = true;
  double W = 0, H = 0, rho = 0;
  double leaderAngle = 0;
  bool leaderFlag = false, useLeaderAngle = false;
  double p[10] = {};
  int k = 1;
  double dirX = 0, dirY = 0;
  double cand[4] = {};
  std::wstring text;

  int iv(int slot) const { return t.integer(slot); }
  bool moveTextOffArc() { return MakeDimensions::moveTextOffArc(V, A, data, t, W, H); }

  //! Cuts the arc by the text box: the piece list from `first` to `last` with the crossings found
  //! within [from, to] between them.
  void cut(double from, double to, double first, double last) {
    const double box[4] = {-W / 2, -H / 2, W / 2, H / 2};
    P points[8];
    P corners[4];
    const std::int32_t packed =
        MakeDimensions::intersectBoxWithArc(points, box, corners, data.textPoint, V, rho, r, from, to);
    // Each crossing's angle is brought to at least the first angle of the piece list.
    auto angleOf = [this, first](const P& q) { return atLeast(MakeDimensions::angleOfLine(&V, &q), first); };
    std::vector<double> kept;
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
    k = 1 + static_cast<int>(kept.size());
    p[0] = first;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      p[1 + i] = kept[i];
    }
    p[k] = atLeast(last, first);
  }

  void placeOutside(double alphaB, double betaB) {
    const double cosPhi = 1.0 - asz * asz / (r * r);
    const double phiS = std::atan2(safeSqrt(1.0 - cosPhi * cosPhi), cosPhi);
    const double sigmaS = MakeDimensions::angleOfLine(&V, &Ps);
    const P Pt = along(V, sigmaS - phiS, r);
    p[0] = norm0(alphaB);
    p[1] = atLeast(betaB, p[0]);
    p[2] = MakeDimensions::angleOfLine(&V, &Pt);
    if (kind == 2) {
      double best = 1e300;
      for (double cnd : cand) best = std::min(best, atLeast(cnd, p[2]));
      p[3] = best;
    } else {
      p[3] = ccw ? MakeDimensions::angleOfLine(&V, &B1) : MakeDimensions::angleOfLine(&V, &B2);
      p[3] = atLeast(p[3], p[2]);
    }
    L0 = along(V, p[2], r);
    P anchor;
    if (iv(kDIMTOH) != 0) {
      leaderAngle = alphaB > kPi ? kPi : 0.0;
      L1 = along(L0, leaderAngle, asz);
      leaderFlag = true;
      anchor = L1;
    } else {
      leaderAngle = 2 * p[3] - (ccw ? dirX : dirY);
      anchor = L0;
    }
    data.textPoint = along(anchor, leaderAngle, W / 2);
    if (MakeDimensions::offsetOutsideText(data, t, leaderAngle)) {
      leaderFlag = true;
      L1 = along(iv(kDIMTOH) != 0 ? L1 : L0, leaderAngle, W);
    }
    k = 3;
    useLeaderAngle = true;
  }

  //! How often the dimension arc (from Ps counter-clockwise to Pe) meets the segment a-b: 0, 1
  //! or 2 (a touch counts once).
  int arcContacts(const P& segStart, const P& segEnd) const {
    const double from = MakeDimensions::angleOfLine(&V, &Ps);
    const double arc[3] = {r, from, atLeast(MakeDimensions::angleOfLine(&V, &Pe), from)};
    return Kv::arcSegmentContact(arc, segStart, segEnd, V, 1e-11);
  }

  //! p lies strictly between a and b on the axis on which they differ most.
  static bool strictlyBetween(const P& q, const P& from, const P& to) {
    if (std::fabs(to.x - from.x) > std::fabs(to.y - from.y)) {
      return (q.x - from.x) * (q.x - to.x) < 0.0;
    }
    return (q.y - from.y) * (q.y - to.y) < 0.0;
  }

  //! The extension line of one side of a two-line dimension (ray angle `ray`, arc end `T`), from
  //! the defining segment that carries the ray: none when the arc meets that segment (side 1: once
  //! or twice, side 2: once), else from the segment's end nearer to the arc, or from the vertex.
  void twoLineSide(int side, double ray, const P& T, P& S, P& E, bool& draw) {
    const P* sa;
    const P* sb;
    const double second = MakeDimensions::angleOfLine(&data.point15, &data.defPoint);
    if (MakeDimensions::isSameAngle(ray, second, 1e-10) || MakeDimensions::isSameAngle(ray, second + kPi, 1e-10)) {
      sa = &data.point15;
      sb = &data.defPoint;
    } else {
      sa = &data.point13;
      sb = &data.point14;
    }
    const P& nearEnd = dist2d(*sb, T) > dist2d(*sa, T) ? *sa : *sb;
    const int contacts = arcContacts(*sa, *sb);
    if ((side == 1 && contacts >= 1) || (side == 2 && contacts == 1)) {
      draw = false;
      return;
    }
    if (strictlyBetween(T, V, *sa)) {
      S = along(nearEnd, ray + kPi, exo);
    } else if (r > dist2d(nearEnd, T)) {
      S = along(nearEnd, ray, exo);
    } else if (side == 1 && strictlyBetween(V, *sa, *sb)) {
      S = along(nearEnd, ray, exo);
    } else {
      S = along(V, ray, exo);
      E = along(V, ray, exo + r);
    }
  }

  int run() {
    const ArxSwitches& sw = ArxData::current()->switches();
    dragStatus = sw.m_nDimDragStatus1;
    dragValue = sw.m_nDimDragStatus2;
    data.dragWord = dragValue;
    const double scale = t.real(kDIMSCALE);
    h = t.real(kDIMTXT) * scale;
    asz = t.real(kDIMASZ) * scale;
    exe = t.real(kDIMEXE) * scale;
    exo = t.real(kDIMEXO) * scale;
    const P& P8 = data.defPoint;
    const P& P11 = data.point13;
    const P& P12 = data.point14;
    const P& P13 = data.point15;
    if (kind == 2) {
      P x;
      if (MakeDimensions::intersectLines(x, P11, P8, P12, P13) < 0) {
        return 0;
      }
      V = x;
      V.z = P11.z;
      A = data.point16;
    } else {
      V = P13;
      A = P8;
    }
    thetaA = MakeDimensions::angleOfLine(&V, &A);
    const int just = iv(kDIMJUST);
    if ((dragValue == 1 || iv(kDIMTMOVE) == 0) && just != 3 && just != 4 && dragStatus == 2) {
      A = along(V, thetaA, dist2d(data.textPoint, V));
      (kind == 2 ? data.point16 : data.defPoint) = A;
    }
    N = MakeDimensions::angleOfLine(&V, &P11);
    B1 = P11;
    if (kind == 2 && dist2d(P11, V) < 1e-11) {
      B1 = V;
      N = MakeDimensions::angleOfLine(&V, &P12);
    }
    if (kind != 2) {
      Q = MakeDimensions::angleOfLine(&V, &P12);
      B2 = P12;
    } else {
      Q = MakeDimensions::angleOfLine(&P13, &P8);
      B2 = dist2d(P13, V) < 1e-11 ? P13 : P8;
      // The sector of the four directions of the two lines that holds the arc point.
      double c[4] = {norm0(N), 0, 0, 0};
      c[1] = atLeast(Q, c[0]);
      c[2] = atLeast(N + kPi, c[0]);
      c[3] = atLeast(Q + kPi, c[0]);
      for (int i = 0; i < 4; ++i) cand[i] = norm0(c[i]);
      const double a = atLeast(thetaA, c[0]);
      std::sort(c, c + 4);
      bool found = false;
      for (int i = 0; i < 3 && !found; ++i) {
        if (c[i] < a && a < c[i + 1]) {
          N = c[i];
          Q = c[i + 1];
          found = true;
        }
      }
      if (!found && c[3] < a) {
        N = c[0];
        Q = c[3];
      }
      N = norm0(N);
      Q = norm0(Q);
    }
    N = norm0(N);
    Q = atLeast(Q, N);
    if (Q - N <= kPi) {
      small = true;
      const double a = atLeast(thetaA, N);
      ccw = N < a && a < Q;
    } else {
      small = false;
      const double a = atLeast(thetaA, Q);
      const double n = atLeast(N, Q);
      ccw = !(Q < a && a < n);
    }
    r = dist2d(A, V);
    if (r < 1e-11) {
      return 0;  // an arc point on the vertex has no arc
    }
    X = along(V, N, r);
    Y = along(V, Q, r);
    const double d1 = dist2d(B1, V);
    const double d2 = dist2d(B2, V);
    E1 = along(V, N, r + (r > d1 ? exe : -exe));
    E2 = along(V, Q, r + (r > d2 ? exe : -exe));
    if (kind != 2) {
      S1 = along(B1, r > d1 ? N : N + kPi, exo);
      S2 = along(B2, r > d2 ? Q : Q + kPi, exo);
    } else {
      twoLineSide(1, N, X, S1, E1, ext1);
      twoLineSide(2, Q, Y, S2, E2, ext2);
    }
    // The measured angle (or, for an arc length, the length of the arc through the extension line
    // points).
    if (kind == 2) {
      e = angleAtVertex(V, X, Y);
    } else {
      e = angleAtVertex(V, B1, B2);
      if ((small && !ccw) || (!small && ccw)) {
        e = kTwoPi - e;
      }
    }
    data.measurement = e;
    double value = e;
    if (kind == 100) {
      value = e * d1;
      data.measurement = value;
    }
    const double start = ccw ? N : Q;
    if (dragStatus != 2 && dragValue != 0) {
      data.textPoint = along(V, start + e / 2, r + h / 2);
      data.textPoint.z = V.z;
    }
    if (iv(kDIMTIH) != 0) {
      rho = 0.0;
    } else {
      rho = MakeDimensions::angleOfLine(&V, &data.textPoint) - kHalfPi;
      if (rho > kHalfPi) rho -= kPi;
    }
    const double c1 = 1.0 - (2 * asz) * (2 * asz) / (2 * r * r);
    const double c2 = 1.0 - asz * asz / (2 * r * r);
    const double theta1 = std::atan2(safeSqrt(1.0 - c1 * c1), c1);
    const double theta2 = std::atan2(safeSqrt(1.0 - c2 * c2), c2);
    Ps = ccw ? X : Y;
    Pe = ccw ? Y : X;
    const double sigmaS = MakeDimensions::angleOfLine(&V, &Ps);
    const double sigmaE = atLeast(MakeDimensions::angleOfLine(&V, &Pe), sigmaS);
    // The text.
    if (kind == 100) {
      // The arc symbol stands before the length unless the dimension asks for none.
      text = b.composeDimTextWide(std::wstring(), &data, 1, &t, value);
      if (arcSymbolType == 0) {
        text = L"\\U+2312" + text;
      }
    } else {
      text = b.composeDimTextWide(std::wstring(), &data, 0, &t, value);
    }
    b.measureText(text, 0.0, h, t, W, H);
    W += 2 * std::fabs(t.real(kDIMGAP) * scale);
    H += 2 * std::fabs(t.real(kDIMGAP) * scale);
    for (int pass = 1; pass <= 2; ++pass) {
      const double side = pass == 1 ? 1.0 : -1.0;
      const double alphaI = sigmaS + side * theta1;
      const double betaI = sigmaE - side * theta1;
      const double alphaB = sigmaS + side * theta2;
      const double betaB = sigmaE - side * theta2;
      dirX = ccw ? alphaB : betaB;
      dirY = ccw ? betaB : alphaB;
      // Direction from a tip to its base: along the tangent, towards the arc's inside or outside.
      {
        const P bx = along(V, dirX, r);
        const P by = along(V, dirY, r);
        dirX = MakeDimensions::angleOfLine(&X, &bx);
        dirY = MakeDimensions::angleOfLine(&Y, &by);
      }
      if (pass == 2) {
        p[0] = betaB;
        p[1] = atLeast(sigmaE + theta1, p[0]);
        p[2] = sigmaS - theta1;
        p[3] = atLeast(alphaB, p[2]);
        if (moveTextOffArc()) {
          p[4] = alphaB;
          p[5] = atLeast(betaB, alphaB);
          k = 5;
        } else {
          k = 3;
        }
        break;
      }
      cut(alphaI, betaI, alphaB, betaB);
      const P ea = along(V, alphaB, r);
      const P eb = along(V, betaB, r);
      const double chord = dist2d(ea, eb);
      const double extent = iv(kDIMTIH) != 0 ? H : W;
      if (chord < extent && dragStatus != 2) {
        if (iv(kDIMTMOVE) == 0) {
          placeOutside(alphaB, betaB);
        }
        break;
      }
      if (iv(kDIMTMOVE) != 0 && k == 1 && dragStatus == 2) {
        break;
      }
      if (k == 3) {
        if (moveTextOffArc()) {
          p[1] = p[3];
          k = 1;
        }
        break;
      }
      cut(alphaB, betaB, alphaB, betaB);
      if (k == 3 || dragStatus == 2) {
        continue;
      }
      if (iv(kDIMTMOVE) != 0) {
        break;
      }
      placeOutside(alphaB, betaB);
      break;
    }
    return emit();
  }

  int emit() {
    const int celweight = b.currentLineWeight();
    std::wstring first;
    std::wstring second;
    MakeDimensions::resolveArrowBlocks(t, first, second, b.database());
    if (!b.openBlock()) {
      return 0;
    }
    KcDbBlockTableRecord* block = b.openRecord();
    double angle = useLeaderAngle ? leaderAngle : rho;
    if (angle > 4.71238898038469) angle -= kTwoPi;
    if (angle > kHalfPi) angle -= kPi;
    const double scale = t.real(kDIMSCALE);
    if (b.appendMText(u"0", iv(kDIMCLRT), data.lineWeight, data.textPoint, text, t, KcDbMText::kMiddleCenter,
                      t.real(kDIMTXT) * scale, angle) != 5100) {
      return 0;
    }
    const int clrE = iv(kDIMCLRE);
    const P* defs[4] = {&data.point13, &data.point14, &data.point15, &data.defPoint};
    const int count = kind == 2 ? 4 : 3;
    for (int i = 0; i < count; ++i) {
      if (b.appendPoint(u"DEFPOINTS", clrE, celweight, *defs[i]) != 5100) {
        return 0;
      }
    }
    const bool sdFirst = iv(ccw ? kDIMSD1 : kDIMSD2) != 0;
    const bool sdSecond = iv(ccw ? kDIMSD2 : kDIMSD1) != 0;
    if (!sdFirst) {
      b.appendArrowhead(first, X, dirX, t);
    }
    if (!sdSecond) {
      b.appendArrowhead(second, Y, dirY, t);
    }
    const bool se1 = iv((ccw || kind == 2) ? kDIMSE1 : kDIMSE2) != 0;
    const bool se2 = iv((ccw || kind == 2) ? kDIMSE2 : kDIMSE1) != 0;
    const int lwE = iv(kDIMLWE);
    if (ext1 && !se1 && MakeDimensions::appendLine(u"0", clrE, lwE, S1, E1, block) != 5100) {
      return 0;
    }
    if (ext2 && !se2 && MakeDimensions::appendLine(u"0", clrE, lwE, S2, E2, block) != 5100) {
      return 0;
    }
    const int clrD = iv(kDIMCLRD);
    const int lwD = iv(kDIMLWD);
    for (int i = 0; i + 1 <= k && i + 1 < 10; i += 2) {
      if (b.appendArc(u"0", clrD, lwD, V, data.normal, r, p[i], p[i + 1]) != 5100) {
        return 0;
      }
    }
    if (leaderFlag && MakeDimensions::appendLine(u"0", clrD, lwD, L0, L1, block) != 5100) {
      return 0;
    }
    if (scale * t.real(kDIMGAP) < 0.0) {
      const double c = std::cos(angle);
      const double s = std::sin(angle);
      const P& T = data.textPoint;
      auto corner = [&](double x, double y) { return P(T.x + x * c - y * s, T.y + x * s + y * c, T.z); };
      const P corners[4] = {corner(-W / 2, H / 2), corner(W / 2, H / 2), corner(-W / 2, -H / 2), corner(W / 2, -H / 2)};
      if (b.appendTextFrame(corners, clrD, lwD) == 0) {
        return 0;
      }
    }
    return 1;
  }
};

}  // namespace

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
  const bool up = std::fabs(phi - 1.570796326795) < 1e-11;
  const bool down = std::fabs(phi - 4.712388980385) < 1e-11;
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
  const bool left = std::fabs(phi - kPi) < 1e-11;
  if (std::fabs(phi) < 1e-11) {
    T.x -= off;
  } else if (phi < 1.570796326795) {
    T = P(Pr.x + W / 2, Pr.y + H / 2, T.z);
  } else if (up) {
    T.y += off;
  } else if (phi < kPi && !left) {
    // Up to pi, where the text beside the arc's left end takes over; no angle falls between.
    T = P(Pr.x - W / 2, Pr.y + H / 2, T.z);
  } else if (left) {
    T.x -= off;
  } else if (tad == 2) {
    if (phi >= 4.712388980375 && down) {
      T.y -= off;
    } else if (phi >= 4.712388980375) {
      T = P(Pr.x + W / 2, Pr.y - H / 2, T.z);
    } else {
      T = P(Pr.x - W / 2, Pr.y - H / 2, T.z);
    }
  } else if (phi < 4.712388980375) {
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
    g = a < kPi ? -1.570796326795 : 1.570796326795;
  } else if (tad == 2) {
    g = 1.570796326795;
  } else {
    return false;
  }
  T = along(T, a + g, off);
  return true;
}

int MakeDimensions::buildAngularDimension(DimData& data, DimVarTable& table) {
  AngularBuild build(*this, table, data, data.flags & 7);
  return build.run();
}

int MakeDimensions::buildArcLengthDimension(DimData& data, DimVarTable& table) {
  AngularBuild build(*this, table, data, 100);
  if (const auto* arc = KcDbArcDimension::cast(m_dimension)) {
    build.arcSymbolType = arc->arcSymbolType();
  }
  return build.run();
}
