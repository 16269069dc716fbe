// MakeDimensions: the geometry of radial and diametric dimensions (and of jogged radial ones). The
// dimension line runs from the centre (or the far end of the diameter) towards the chord point;
// the fit mode DIMFIT chooses whether text and arrowheads stand inside the circle, whether the text
// goes outside at the end of a leader or stays where the user put it. The line set below collects
// the pieces, the emission draws them.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/complex/KcDbMText.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace KvDimShared;

namespace {

using P = KcGePoint3d;

//! `theta` in [0, 2 pi] (0 for a value that is not finite).
double inTurn(double theta) {
  if (!std::isfinite(theta)) return 0.0;
  if (theta < 0.0 || theta > kTwoPi) {
    theta = std::fmod(theta, kTwoPi);
    if (theta < 0.0) theta += kTwoPi;
  }
  return theta;
}

}  // namespace

bool isLeftward(double theta) {
  theta = inTurn(theta);
  return theta > 1.570796326795 && theta < 4.712388980385;
}

bool isSteepAngle(double theta) {
  theta = std::fmod(inTurn(theta), kPi);
  const double off = theta > kHalfPi ? std::fabs(theta - kPi) : std::fabs(theta);
  return off >= 0.2617993877991494;
}

bool isHorizontalAngle(double theta) {
  theta = std::fmod(inTurn(theta), kPi);
  return theta < 1e-7 || kPi - theta < 1e-7;
}

namespace {

double readable(double theta) { return isLeftward(theta) ? theta + kPi : theta; }

//! The crossings of segment a-b with the box w x h centred at `centre` turned by `angle`; true
//! for two.
bool clipByTextBox(const P& a, const P& b, const P& centre, double w, double h, double angle, P& k0, P& k1) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  auto corner = [&](double x, double y) { return P(centre.x + x * c - y * s, centre.y + x * s + y * c, a.z); };
  const P q[4] = {corner(-w / 2, h / 2), corner(w / 2, h / 2), corner(w / 2, -h / 2), corner(-w / 2, -h / 2)};
  int found = 0;
  for (int i = 0; i < 4 && found < 2; ++i) {
    P x;
    if (MakeDimensions::intersectLines(x, a, q[i], b, q[(i + 1) % 4]) == 3) {
      if (found == 1 && dist2d(x, k0) < 1e-11) continue;
      (found == 0 ? k0 : k1) = x;
      ++found;
    }
  }
  return found == 2;
}

struct Piece {
  int on = 0;
  P start, end;
};

}  // namespace

//! The pieces of a radial or diametric dimension.
struct RadialDimLines {
  Piece line[6];
  int arrowOn[2] = {1, 1};
  P arrow[2];
  int inside = 1;
  int fits = 1;
  double textRotation = 0.0;
};

namespace {

struct RadialFit {
  RadialFit(const DimVarTable& table, DimData& record, RadialDimLines& lines, bool isDiametric)
      : t(table), data(record), ls(lines), diametric(isDiametric) {}
  const DimVarTable& t;
  DimData& data;
  RadialDimLines& ls;
  bool diametric;
  P C, P8, P9, P11, P12, P13;
  double r = 0.0, asz = 0.0;
  double W = 0.0, H = 0.0;    // boxRot
  double W0 = 0.0, H0 = 0.0;  // box0

  int iv(int slot) const { return t.integer(slot); }
  bool bothSuppressed() const { return iv(kDIMSD1) != 0 && iv(kDIMSD2) != 0; }
  double textOffset() const { return MakeDimensions::textOffset(t); }
  double radialTextAngle(bool horizontal, double theta) const {
    return MakeDimensions::radialTextAngle(data, horizontal, theta);
  }
  bool inRange(double theta) const {
    const double s = data.arcStartAngle;
    const double e = data.arcEndAngle;
    if (std::fabs(e - s) < 1e-11 || std::fabs(e - s - kTwoPi) < 1e-9) return true;  // no extension arc
    theta = std::fmod(theta, kTwoPi);
    if (theta < 0) theta += kTwoPi;
    const double t1 = (e > kTwoPi && e > theta + kTwoPi) ? theta + kTwoPi : theta;
    return s <= t1 && t1 <= e;
  }
  bool oppositeInRange(double theta) const {
    const double s = data.arcStartAngle;
    const double e = data.arcEndAngle;
    theta = std::fmod(theta, kTwoPi);
    if (theta < 0) theta += kTwoPi;
    const double t2 = (e + kPi > kTwoPi && theta + kTwoPi < e + kPi) ? theta + kTwoPi : theta;
    return s + kPi <= t2 && t2 <= e + kPi;
  }

  bool clipByBox(const P& a, const P& b, double w, double h, double angle, P& k0, P& k1) const {
    return clipByTextBox(a, b, P9, w, h, angle, k0, k1);
  }
  bool pointInBox(const P& p, double w, double h, double angle) const {
    return MakeDimensions::pointInTextBox(p, {P9, w, h}, angle);
  }
  bool segmentHitsBox(const P& a, const P& b) const {
    return MakeDimensions::segmentHitsTextBox(a, b, data, t, {P9, W0, H0});
  }

  void centerMark() {
    const double m = std::fabs(t.real(kDIMCEN)) * t.real(kDIMSCALE);
    const int clr = iv(kDIMCLRE);
    const int lw = iv(kDIMLWE);
    MakeDimensions::appendLine(u"0", clr, lw, P(C.x - m, C.y, C.z), P(C.x + m, C.y, C.z), builderBlock());
    MakeDimensions::appendLine(u"0", clr, lw, P(C.x, C.y + m, C.z), P(C.x, C.y - m, C.z), builderBlock());
    if (t.real(kDIMCEN) < 0.0 && !(2 * m - r > 1e-11)) {
      const double dirs[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : dirs) {
        const P from(C.x + d[0] * (m + r), C.y + d[1] * (m + r), C.z);
        const P to(C.x + d[0] * 2 * m, C.y + d[1] * 2 * m, C.z);
        MakeDimensions::appendLine(u"0", clr, lw, from, to, builderBlock());
      }
    }
  }
  KcDbBlockTableRecord* block = nullptr;  //!< the open block of the build
  KcDbBlockTableRecord* builderBlock() const { return block; }

  //! The direction of a leader from the chord point: back across the circle for text inside (no
  //! arrowhead at the far end), outward otherwise (with the forced inside line). Records the side.
  double leaderSide(bool inside, double theta) {
    double phi = theta + kPi;
    if (inside) {
      ls.arrowOn[0] = 0;
    } else {
      phi = theta;
      forcedInsideLine();
    }
    ls.inside = inside ? 1 : 0;
    return phi;
  }

  void forcedInsideLine() {
    ls.arrowOn[0] = 0;
    if (iv(kDIMTOFL) == 0) {
      centerMark();
      return;
    }
    ls.line[5] = {1, P13, C};
    if (diametric) {
      const double alpha = MakeDimensions::angleOfLine(&C, &P13);
      const double rr = dist2d(P13, C);
      const P F = along(C, alpha + kPi, rr);
      ls.line[5].end = F;
      if (bothSuppressed()) {
        ls.arrowOn[0] = ls.arrowOn[1] = 0;
      } else {
        ls.arrowOn[0] = 1;
        ls.arrow[0] = F;
        ls.arrowOn[1] = 1;
        ls.arrow[1] = P13;
        ls.line[4] = {1, along(C, alpha + kPi, rr + asz), along(C, alpha + kPi, rr + 2 * asz)};
      }
    }
  }

  void textAtLanding(P& p, double theta) {
    ls.line[3].on = 0;
    const bool left = isLeftward(theta);
    const bool toh = iv(kDIMTOH) != 0;
    const double h = toh ? (left ? kPi : 0.0) : theta;
    const double g = toh ? kHalfPi : (left ? theta - kHalfPi : theta + kHalfPi);
    double half = W / 2;
    double L = 0.0;
    if (iv(kDIMTAD) != 0) {
      ls.line[3].on = 1;
      L = W;
    } else if (toh && isSteepAngle(theta)) {
      half += asz;
      ls.line[3].on = 1;
      L = asz;
    }
    if (ls.line[2].on != 0) {
      P& end = ls.line[3].on != 0 ? ls.line[3].end : ls.line[2].end;
      end = along(end, h, L);
    } else {
      ls.line[3].on = 0;
    }
    p = along(p, h, half);
    if (iv(kDIMTAD) != 0) {
      p = along(p, g, textOffset());
    }
  }

  void placeInside(P K0, P K1, double theta) {
    P13 = along(C, theta, r);
    const bool lifted = !(iv(kDIMTAD) == 0 || iv(kDIMTIH) != 0);
    if (!lifted) {
      if (dist2d(K1, ls.line[0].start) < dist2d(K0, ls.line[0].start)) std::swap(K0, K1);
      ls.line[0].end = K0;
      if (diametric) {
        ls.line[1].end = K1;
      } else {
        ls.line[2].end = K1;
      }
    } else {
      P9 = along(P9, isLeftward(theta) ? theta - kHalfPi : theta + kHalfPi, textOffset());
    }
    ls.line[3].on = 0;
    if (bothSuppressed()) {
      ls.line[0].on = ls.line[1].on = ls.line[2].on = 0;
      ls.arrowOn[0] = ls.arrowOn[1] = 0;
    } else if (lifted) {
      ls.line[0].on = ls.line[1].on = 0;
      ls.line[2].on = 1;
      ls.arrowOn[1] = 1;
      ls.arrowOn[0] = diametric ? 1 : 0;
    } else if (diametric) {
      ls.line[2].on = 0;
      ls.line[0].on = ls.arrowOn[0] = iv(kDIMSD1) == 0 ? 1 : 0;
      ls.line[1].on = ls.arrowOn[1] = iv(kDIMSD2) == 0 ? 1 : 0;
    } else {
      ls.line[2].on = ls.arrowOn[1] = 1;
      ls.line[0].on = iv(kDIMSD1) == 0 ? 1 : 0;
      ls.line[1].on = ls.arrowOn[0] = 0;
    }
    ls.arrow[0] = along(C, theta - kPi, r);
    ls.arrow[1] = P13;
    ls.textRotation = radialTextAngle(iv(kDIMTIH) != 0, theta);
  }

  void placeOutside(double theta) {
    ls.inside = 0;
    ls.line[0].on = ls.line[1].on = 0;
    const int on = bothSuppressed() ? 0 : 1;
    ls.line[2].on = ls.arrowOn[1] = on;
    ls.arrow[1] = P13;
    const P E = along(C, theta, r + 2 * asz);
    ls.line[2].start = along(C, theta, r + asz);
    ls.line[2].end = E;
    ls.line[3].start = ls.line[3].end = E;
    P9 = E;
    forcedInsideLine();
    ls.textRotation = radialTextAngle(iv(kDIMTOH) != 0, theta);
    textAtLanding(P9, theta);
  }

  void placeOpposite(double theta) {
    ls.inside = 0;
    ls.arrowOn[0] = 0;
    ls.line[0].on = ls.line[1].on = 0;
    if (bothSuppressed()) {
      ls.line[2].on = ls.arrowOn[1] = 0;
    } else {
      ls.line[2] = {1, along(C, theta + kPi, r - asz), P9};
      ls.line[3] = {1, P9, P9};
      ls.arrowOn[1] = 1;
      ls.arrow[1] = along(C, theta + kPi, r);
    }
    ls.textRotation = radialTextAngle(iv(kDIMTOH) != 0, theta);
    textAtLanding(P9, theta);
  }

  void snapToExtArcEnd(double& theta) {
    const P a = along(C, data.arcStartAngle, r);
    const P b = along(C, data.arcEndAngle, r);
    P13 = dist2d(a, P9) < dist2d(b, P9) ? a : b;
    theta = MakeDimensions::angleOfLine(&C, &P13);
  }

  void fitDefault(double& theta) {
    theta = MakeDimensions::angleOfLine(&C, &P12);
    if (inRange(theta)) {
      P13 = along(C, theta, r);  // the chord point follows the text's direction
      const P B1 = along(C, theta, r - asz);
      ls.line[1].start = B1;
      if (diametric) {
        P9 = C;
        ls.line[0].start = along(C, theta - kPi, r - asz);
        ls.line[2].start = B1;
        ls.line[2].end = ls.line[0].start;
      } else {
        P9 = along(C, theta, r / 2);
        ls.line[0].start = C;
        ls.line[2].start = B1;
        ls.line[2].end = C;
      }
      P K0, K1;
      if (W > r) {
        ls.inside = ls.fits = 0;
      } else {
        const double angle = data.textRotation != 0.0 ? data.textRotation : (iv(kDIMTIH) != 0 ? 0.0 : readable(theta));
        if (!clipByBox(ls.line[0].start, ls.line[1].start, W0, H0, angle, K0, K1)) {
          ls.inside = ls.fits = 0;
        } else if (dist2d(K0, K1) + 2 * asz > data.measurement) {
          ls.inside = ls.fits = 0;
        }
      }
      if (ls.inside != 0 && ls.fits != 0) {
        placeInside(K0, K1, theta);
      } else {
        placeOutside(theta);
      }
    } else if (oppositeInRange(theta)) {
      P13 = along(C, theta + kPi, r);
      placeOpposite(theta);
      P13 = along(C, theta - kPi, r);
    } else {
      snapToExtArcEnd(theta);
      placeOutside(theta);
    }
  }

  void horizontalLeader(double theta) {
    bool inside;
    bool between;
    if (isLeftward(theta)) {
      inside = P13.x < P9.x;
      between = inside && P8.x > P9.x;
    } else {
      inside = P13.x > P9.x;
      between = inside && P9.x > P8.x;
    }
    P T(P9.x, C.y, 0.0);
    const double phi = leaderSide(inside, theta);
    const double minimum = 2 * asz + W / 2;
    if (dist2d(T, P13) < minimum) {
      T = along(P13, phi, minimum);
    }
    ls.line[2] = {1, along(P13, phi, asz), T};
    P9 = T;
    const double half = P13.x > P9.x ? -W / 2 : W / 2;
    if (iv(kDIMTAD) != 0) {
      ls.line[2].end.x += half;
      P9.y += textOffset();
    } else {
      ls.line[2].end.x -= half;
    }
    ls.line[0].on = ls.line[1].on = ls.line[3].on = 0;
    if (bothSuppressed()) {
      ls.line[2].on = ls.arrowOn[1] = 0;
    } else {
      ls.arrowOn[1] = 1;
      ls.arrow[1] = P13;
    }
    if (data.textRotation != 0.0) {
      ls.textRotation = data.textRotation;
    } else {
      ls.textRotation = iv(between ? kDIMTIH : kDIMTOH) != 0 ? 0.0 : readable(phi);
    }
  }

  void fitLeader(double& theta) {
    ls.inside = 0;
    const double z13 = P13.z;
    P13.z = 0.0;
    if (isHorizontalAngle(theta)) {
      horizontalLeader(theta);
      P13.z = z13;
      return;
    }
    const double k = std::tan(theta + kHalfPi);
    double yT = P9.y;
    double y8 = P8.y + k * (P9.x - P8.x);
    double y13 = P13.y + k * (P9.x - P13.x);
    if (C.y > P13.y) {
      yT = -yT;
      y8 = -y8;
      y13 = -y13;
    }
    bool horizontal = iv(kDIMTOH) != 0;
    bool inside = false;
    if (yT < y13) {
      inside = true;
      if (yT > y8) {
        // Between the perpendiculars through the far end and the chord point: inside text.
        horizontal = iv(kDIMTIH) != 0;
      }
    }
    P K(0, 0, 0);
    {
      const P dirEnd = horizontal ? P(P9.x + 1.0, P9.y, P9.z) : along(P9, theta + kHalfPi, 1.0);
      P x;
      if (MakeDimensions::intersectLines(x, P13, P9, C, dirEnd) >= 0) {
        K = x;
      }
    }
    C.z = P11.z;
    if (horizontal) {
      const double o = P13.y + std::tan(theta + kHalfPi) * (K.x - P13.x);
      inside = C.y <= P13.y ? P9.y < o : P9.y > o;
    }
    // The arrowhead at the chord point has its body along the leader.
    const double phi = leaderSide(inside, theta);
    const double B = horizontal ? 2 * asz : 2 * asz + W / 2;
    if (dist2d(K, P13) < B) {
      K = along(P13, phi, B);
    }
    ls.line[2] = {1, along(P13, phi, asz), K};
    ls.line[3] = {0, K, K};
    bool left = false;
    double J;
    if (horizontal) {
      const double textAngle = MakeDimensions::angleOfLine(&C, &P9);
      if (std::fabs(theta - textAngle) < 1e-11 || std::fabs(theta - (textAngle - kPi)) < 1e-11) {
        // The text lies on the side toward which the leader runs.
        P9 = K;
        left = isLeftward(MakeDimensions::angleOfLine(&P13, &K));
      } else {
        left = K.x > P9.x;
      }
      J = dist2d(P9, K);
    } else {
      J = dist2d(P13, K);
    }
    const double N = 2 * asz;
    if (iv(kDIMTAD) == 0) {
      if (horizontal) {
        const bool steep = isSteepAngle(phi);
        ls.line[3].on = steep ? 1 : 0;
        const double sign = left ? -1.0 : 1.0;
        const double v = (steep ? asz : 0.0) * sign;
        const double half = sign * W / 2;
        if (std::fabs(half + v) > J) {
          ls.line[3].end.x += v;
          P9 = P(K.x + half + v, K.y, P9.z);
        } else {
          ls.line[3].end.x = P9.x - half;
          P9.y = K.y;
        }
      } else {
        const double half = W / 2;
        if (J < N + half) {
          P9 = along(P13, phi, N + half);
          ls.line[2].end = along(P13, phi, N);
        } else {
          ls.line[2].end = along(P13, phi, J - half);
          P9 = K;
        }
      }
    } else if (horizontal) {
      ls.line[3].on = 1;
      const double half = (left ? -1.0 : 1.0) * W / 2;
      if (J < std::fabs(half)) {
        ls.line[3].end.x = K.x + 2 * half;
        P9.x = K.x + half;
      } else {
        ls.line[3].end.x = P9.x + half;
      }
      P9.y = K.y + textOffset();
    } else {
      ls.line[3].on = 0;
      const double half = W / 2;
      if (J < N + half) {
        P9 = along(P13, phi, N + half);
        ls.line[2].end = along(P13, phi, N + W);
      } else {
        ls.line[2].end = along(P13, phi, J + half);
        P9 = K;
      }
      P9 = along(P9, isLeftward(theta) ? theta - kHalfPi : theta + kHalfPi, textOffset());
    }
    ls.line[0].on = ls.line[1].on = 0;
    if (bothSuppressed()) {
      ls.line[2].on = ls.line[3].on = ls.arrowOn[1] = 0;
    } else {
      ls.line[2].on = ls.arrowOn[1] = 1;
      ls.arrow[1] = P13;
    }
    ls.textRotation = radialTextAngle(horizontal, phi);
    P13.z = z13;
  }

  void fitBest(double& theta) {
    ls.inside = 0;
    theta = MakeDimensions::angleOfLine(&C, &P9);
    if (inRange(theta)) {
      P13 = along(C, theta, r);
      fitLeader(theta);
    } else if (oppositeInRange(theta)) {
      P13 = along(P11, theta + kPi, r);
      if (diametric) {
        P8 = along(P11, theta, r);
      }
      placeOpposite(theta);
    } else {
      snapToExtArcEnd(theta);
      fitLeader(theta);
    }
  }

  void fitNoLeader(double& theta) {
    ls.inside = 1;
    ls.line[2].on = 1;
    // Line 2 carries the whole dimension line here: the two halves of the other modes stay off
    // (left on, they would be drawn as empty lines at the block's origin).
    ls.line[0].on = ls.line[1].on = 0;
    theta = MakeDimensions::angleOfLine(&C, &P13);
    const DimTextBox box{P9, W0, H0};
    const bool coversChord = MakeDimensions::textCoversChordSide(data, t, box, diametric, C, P13);
    const bool coversCentre = MakeDimensions::textCoversCentreSide(data, t, box, diametric, C, P8, P13);
    if (W + asz > r || coversChord || coversCentre) {
      ls.inside = 0;
    }
    if (ls.inside != 0) {
      const P start = diametric ? along(C, theta - kPi, r - asz) : C;
      const P Lend = along(C, theta, r - asz);
      ls.line[2].start = start;
      P k0, k1;
      if (clipByBox(start, Lend, W0, H0, radialTextAngle(iv(kDIMTIH) != 0, theta), k0, k1)) {
        if (dist2d(k1, start) < dist2d(k0, start)) std::swap(k0, k1);
        ls.line[2].end = k0;
        ls.line[4] = {1, Lend, k1};
      } else {
        ls.line[2].end = Lend;
      }
      ls.arrowOn[0] = diametric ? 1 : 0;
      ls.arrow[0] = along(C, theta - kPi, r);
    } else {
      ls.line[2] = {1, along(P13, theta, asz), along(P13, theta, 2 * asz)};
      forcedInsideLine();
    }
    ls.arrowOn[1] = 1;
    ls.arrow[1] = P13;
    if (bothSuppressed()) {
      for (Piece& piece : ls.line) piece.on = 0;
      ls.arrowOn[0] = ls.arrowOn[1] = 0;
    } else {
      ls.textRotation = radialTextAngle(iv(kDIMTIH) != 0, theta);
    }
  }
};

}  // namespace

double MakeDimensions::radialTextAngle(const DimData& data, bool horizontal, double theta) {
  if (data.textRotation != 0.0) return data.textRotation;
  return horizontal ? 0.0 : readable(theta);
}

bool MakeDimensions::pointInTextBox(const KcGePoint3d& p, const DimTextBox& box, double rotation) {
  const double dx = p.x - box.centre.x;
  const double dy = p.y - box.centre.y;
  const double u = dx * std::cos(rotation) + dy * std::sin(rotation);
  const double v = dy * std::cos(rotation) - dx * std::sin(rotation);
  return std::fabs(u) <= box.width / 2 && std::fabs(v) <= box.height / 2;
}

bool MakeDimensions::segmentHitsTextBox(const KcGePoint3d& a, const KcGePoint3d& b, const DimData& data,
                                        const DimVarTable& table, const DimTextBox& box) {
  const double angle = radialTextAngle(data, table.integer(kDIMTIH) != 0, angleOfLine(&a, &b));
  if (pointInTextBox(a, box, angle) || pointInTextBox(b, box, angle)) return true;
  P k0, k1;
  return clipByTextBox(a, b, box.centre, box.width, box.height, angle, k0, k1);
}

bool MakeDimensions::textCoversChordSide(const DimData& data, const DimVarTable& table, const DimTextBox& box,
                                         bool diametric, const KcGePoint3d& centre, const KcGePoint3d& chordPoint) {
  const double theta = angleOfLine(&centre, &chordPoint);
  if (!diametric) {
    return pointInTextBox(chordPoint, box, radialTextAngle(data, table.integer(kDIMTIH) != 0, theta));
  }
  const double asz = table.real(kDIMASZ) * table.real(kDIMSCALE);
  return segmentHitsTextBox(chordPoint, along(centre, theta, dist2d(chordPoint, centre) - asz), data, table, box);
}

bool MakeDimensions::textCoversCentreSide(const DimData& data, const DimVarTable& table, const DimTextBox& box,
                                          bool diametric, const KcGePoint3d& centre, const KcGePoint3d& farPoint,
                                          const KcGePoint3d& chordPoint) {
  const double asz = table.real(kDIMASZ) * table.real(kDIMSCALE);
  if (!diametric) {
    return segmentHitsTextBox(farPoint, along(centre, angleOfLine(&centre, &chordPoint), asz), data, table, box);
  }
  const P end = along(centre, angleOfLine(&centre, &farPoint), dist2d(farPoint, centre) - asz);
  return segmentHitsTextBox(farPoint, end, data, table, box);
}

int MakeDimensions::buildRadialDimension(DimData& data, DimVarTable& table) {
  const DimVarTable& t = table;
  RadialDimLines ls;
  ls.line[0].on = ls.line[1].on = 1;
  const bool diametric = (data.flags & 7) == 3;
  RadialFit f(t, data, ls, diametric);
  f.P8 = data.defPoint;
  f.P9 = data.textPoint;
  f.P11 = data.point13;
  f.P12 = data.point14;
  f.P13 = data.point15;
  f.P12.z = 0.0;
  f.P9.z = 0.0;
  if (t.integer(kDIMTMOVE) != 2) {
    f.P9 = P(f.P12.x, f.P12.y, 0.0);
  }
  if (diametric) {
    const double alpha = angleOfLine(&f.P11, &f.P13);
    f.P8 = along(f.P11, alpha - kPi, data.radius);
  }
  // The line runs from the centre (or the far end) to the chord point; a text dragged freely
  // (DIMTMOVE 2) keeps that direction as well.
  double theta = angleOfLine(&f.P8, &f.P13);
  const double d = dist2d(f.P13, f.P8);
  data.radius = diametric ? d / 2 : d;
  data.measurement = d;
  f.r = data.radius;
  const double scale = t.real(kDIMSCALE);
  f.asz = t.real(kDIMASZ) * scale;
  const std::wstring text = composeDimTextWide(diametric ? L"D" : L"R", &data, 1, &t, d);
  const double measureHeight = 1.1 * t.real(kDIMTXT) * scale;
  const double g = std::fabs(1.1 * t.real(kDIMGAP) * scale);
  measureText(text, data.textRotation, measureHeight, t, f.W, f.H);
  f.W += 2 * g;
  f.H += 2 * g;
  measureText(text, 0.0, measureHeight, t, f.W0, f.H0);
  f.W0 += 2 * g;
  f.H0 += 2 * g;
  f.C = diametric ? P((f.P8.x + f.P13.x) / 2, (f.P8.y + f.P13.y) / 2, (f.P8.z + f.P13.z) / 2) : f.P8;
  data.auxPoint = f.C;
  resolveArrowBlocks(t, m_arrow1, m_arrow2, m_database);
  if (!openBlock()) {
    return 0;
  }
  f.block = m_blockRecord;
  int fit = t.integer(kDIMFIT);
  if (fit < 0 || fit > 5) {
    fit = 3;  // an unknown fit mode is the default best fit
  }
  if (d < 1e-11) {
    // A chord point on the centre has no direction: the text and the definition points only.
    for (Piece& piece : ls.line) piece.on = 0;
    ls.arrowOn[0] = ls.arrowOn[1] = 0;
  } else if (fit <= 2) {
    f.fitDefault(theta);
  } else if (fit == 3) {
    f.fitBest(theta);
  } else if (fit == 4) {
    f.fitLeader(theta);
  } else {
    f.fitNoLeader(theta);
  }
  data.textPoint = f.P9;
  data.point15 = f.P13;

  // Emission.
  const int celweight = currentLineWeight();
  const int clrD = t.integer(kDIMCLRD);
  const int lwD = t.integer(kDIMLWD);
  for (const Piece& piece : ls.line) {
    if (piece.on != 0 && appendLine(u"0", clrD, lwD, piece.start, piece.end, m_blockRecord) != 5100) {
      return 0;
    }
  }
  if (ls.arrowOn[0] != 0) {
    appendArrowhead(m_arrow1, ls.arrow[0], ls.inside != 0 ? theta : theta + kPi, t);
  }
  if (ls.arrowOn[1] != 0) {
    appendArrowhead(m_arrow2, ls.arrow[1], ls.inside != 0 ? theta + kPi : theta, t);
  }
  if (appendMText(u"0", t.integer(kDIMCLRT), data.lineWeight, f.P9, text, t, KcDbMText::kMiddleCenter,
                  t.real(kDIMTXT) * scale, ls.textRotation) != 5100) {
    return 0;
  }
  if (appendPoint(u"DEFPOINTS", clrD, celweight, f.P8) != 5100 ||
      appendPoint(u"DEFPOINTS", clrD, celweight, f.P13) != 5100) {
    return 0;
  }
  if (t.real(kDIMGAP) * scale < 0.0) {
    const double c = std::cos(ls.textRotation);
    const double s = std::sin(ls.textRotation);
    auto corner = [&](double x, double y) { return P(f.P9.x + x * c - y * s, f.P9.y + x * s + y * c, f.P9.z); };
    const P corners[4] = {corner(-f.W0 / 2, f.H0 / 2), corner(f.W0 / 2, f.H0 / 2), corner(-f.W0 / 2, -f.H0 / 2),
                          corner(f.W0 / 2, -f.H0 / 2)};
    return appendTextFrame(corners, clrD, lwD);
  }
  return 1;
}
