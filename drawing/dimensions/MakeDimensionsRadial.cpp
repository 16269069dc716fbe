// MakeDimensions: the geometry of radial and diametric dimensions (and of jogged radial ones). The
// dimension line runs from the centre (or the far end of the diameter) towards the chord point;
// the fit mode DIMFIT chooses whether text and arrowheads stand inside the circle, whether the text
// goes outside at the end of a leader or stays where the user put it. The placement fills the line
// set of a RadialPlacement, the emission draws it.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensionsRadial_p.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/runtime/Resbuf.h"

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
    // fmod keeps the sign of its argument, so a negative angle needs one more turn: -90 degrees
    // stays -90 after fmod and becomes 270. Exactly 2 pi passes unchanged, so callers that need a
    // half-turn value fold the result again.
    theta = std::fmod(theta, kTwoPi);
    if (theta < 0.0) theta += kTwoPi;
  }
  return theta;
}

}  // namespace

bool isLeftward(double theta) {
  theta = inTurn(theta);
  return theta > kHalfPiShort && theta < kThreeHalfPiShort;
}

// True when the direction is at least 15 degrees away from horizontal, whichever way it points.
// 200 degrees folds to 20 and is steep; 170 degrees stays above 90, is measured back from 180 as
// 10, and is not.
bool isSteepAngle(double theta) {
  theta = std::fmod(inTurn(theta), kPi);
  const double off = theta > kHalfPi ? std::fabs(theta - kPi) : std::fabs(theta);
  return off >= kPi / 12;
}

bool isHorizontalAngle(double theta) {
  theta = std::fmod(inTurn(theta), kPi);
  // Both ends of the folded range mean horizontal, because an angle just under pi is as flat as
  // one just above 0.
  return theta < kTurnTol || kPi - theta < kTurnTol;
}

namespace {

// Turns a leftward direction by half a turn so that text along it is not upside down: 135 degrees
// becomes 315, while 45 stays as it is.
double readable(double theta) { return isLeftward(theta) ? theta + kPi : theta; }

double textOffsetOf(const RadialPlacement& rp) { return MakeDimensions::textOffset(rp.t); }

double radialTextAngleOf(const RadialPlacement& rp, bool horizontal, double theta) {
  return MakeDimensions::radialTextAngle(rp.data, horizontal, theta);
}

//! The direction `theta` lies within the dimension's extension arc (every direction does without
//! one).
bool inExtArcRange(const DimData& data, double theta) {
  const double s = data.arcStartAngle;
  const double e = data.arcEndAngle;
  if (std::fabs(e - s) < kDimZero || std::fabs(e - s - kTwoPi) < kShortTol) return true;  // no extension arc
  theta = std::fmod(theta, kTwoPi);
  if (theta < 0) theta += kTwoPi;
  // An arc that crosses the zero direction has an end beyond 2 pi, so a small angle is lifted by a
  // turn before the comparison. With an arc from 300 to 400 degrees, the direction 20 is tested as
  // 380 and lies within it.
  const double t1 = (e > kTwoPi && e > theta + kTwoPi) ? theta + kTwoPi : theta;
  return s <= t1 && t1 <= e;
}

//! The direction opposite `theta` lies within the extension arc.
bool oppositeInExtArcRange(const DimData& data, double theta) {
  // Unlike inExtArcRange, this has no shortcut for a dimension without an extension arc. Both
  // callers ask inExtArcRange first, which accepts every direction in that case.
  const double s = data.arcStartAngle;
  const double e = data.arcEndAngle;
  theta = std::fmod(theta, kTwoPi);
  if (theta < 0) theta += kTwoPi;
  // The arc is shifted by half a turn instead of the angle. For an arc from 200 to 300 degrees the
  // range is 380 to 480, so the direction 50 is tested as 410 and accepted; its opposite, 230, is
  // indeed on the arc.
  const double t2 = (e + kPi > kTwoPi && theta + kTwoPi < e + kPi) ? theta + kTwoPi : theta;
  return s + kPi <= t2 && t2 <= e + kPi;
}

//! The direction of a leader from the chord point: back across the circle for text inside (no
//! arrowhead at the far end), outward otherwise (with the forced inside line). Records the side.
double leaderSide(MakeDimensions& builder, RadialPlacement& rp, bool inside, double theta) {
  double phi = theta + kPi;
  if (inside) {
    rp.ls.arrowOn[0] = 0;
  } else {
    phi = theta;
    builder.addForcedInsideLine(rp);
  }
  rp.ls.inside = inside ? 1 : 0;
  return phi;
}

//! The crossings of segment a-b with the box w x h centred at `centre` turned by `angle`; true
//! for two.
bool clipByTextBox(const P& a, const P& b, const P& centre, double w, double h, double angle, P& k0, P& k1) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  auto corner = [&](double x, double y) { return P(centre.x + x * c - y * s, centre.y + x * s + y * c, a.z); };
  // The corners go round the box, so that each one and its successor form an edge in the loop
  // below.
  const P q[4] = {corner(-w / 2, h / 2), corner(w / 2, h / 2), corner(w / 2, -h / 2), corner(-w / 2, -h / 2)};
  int found = 0;
  for (int i = 0; i < 4 && found < 2; ++i) {
    P x;
    // intersectLines takes the two starts first and then the two ends, so the lines compared are
    // a-b and one box edge. Only the result 3 counts as a crossing here.
    if (MakeDimensions::intersectLines(x, a, q[i], b, q[(i + 1) % 4]) == 3) {
      // A segment through a corner meets two edges at the same point. Counting it twice would end
      // the search with k0 equal to k1 and lose the real exit point.
      if (found == 1 && dist2d(x, k0) < kDimZero) continue;
      (found == 0 ? k0 : k1) = x;
      ++found;
    }
  }
  // A segment that ends inside the box, or lies wholly within it, has fewer than two crossings and
  // gives false; k0 may have been written even so, so callers use the points only on true.
  return found == 2;
}

}  // namespace

// Appends straight to the block record instead of filling the line set, so the block must be open
// before any placement that can get here.
void MakeDimensions::drawCenterMark(const RadialPlacement& rp) {
  const DimVarTable& t = rp.t;
  const P& C = rp.C;
  const double m = std::fabs(t.real(kDIMCEN)) * t.real(kDIMSCALE);
  const int clr = rp.iv(kDIMCLRE);
  const int lw = rp.iv(kDIMLWE);
  appendLine(u"0", clr, lw, P(C.x - m, C.y, C.z), P(C.x + m, C.y, C.z), m_blockRecord);
  appendLine(u"0", clr, lw, P(C.x, C.y + m, C.z), P(C.x, C.y - m, C.z), m_blockRecord);
  // A negative DIMCEN adds centre lines beyond the cross, provided the circle is large enough.
  // With DIMCEN -2, scale 1 and radius 10, the cross reaches 2 from the centre and each extra line
  // runs from 12 back to 4. With radius 3 they are left out, since 4 exceeds 3.
  if (t.real(kDIMCEN) < 0.0 && !(2 * m - rp.r > kDimZero)) {
    const double dirs[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : dirs) {
      const P from(C.x + d[0] * (m + rp.r), C.y + d[1] * (m + rp.r), C.z);
      const P to(C.x + d[0] * 2 * m, C.y + d[1] * 2 * m, C.z);
      appendLine(u"0", clr, lw, from, to, m_blockRecord);
    }
  }
}

void MakeDimensions::addForcedInsideLine(RadialPlacement& rp) {
  RadialDimLines& ls = rp.ls;
  ls.arrowOn[0] = 0;
  if (rp.iv(kDIMTOFL) == 0) {
    drawCenterMark(rp);
    return;
  }
  ls.line[5] = {1, rp.P13, rp.C};
  if (!rp.diametric) {
    return;
  }
  const double alpha = angleOfLine(&rp.C, &rp.P13);
  const double rr = dist2d(rp.P13, rp.C);
  const P F = along(rp.C, alpha + kPi, rr);
  ls.line[5].end = F;
  if (rp.bothSuppressed()) {
    ls.arrowOn[0] = ls.arrowOn[1] = 0;
    return;
  }
  ls.arrowOn[0] = 1;
  ls.arrow[0] = F;
  ls.arrowOn[1] = 1;
  ls.arrow[1] = rp.P13;
  // The far arrowhead has its body outside the circle, and this stub continues behind it. With
  // radius 10 and arrow size 1 it runs from 11 to 12 from the centre, opposite the chord point.
  ls.line[4] = {1, along(rp.C, alpha + kPi, rr + rp.asz), along(rp.C, alpha + kPi, rr + 2 * rp.asz)};
}

void MakeDimensions::placeTextAtLanding(RadialPlacement& rp, KcGePoint3d& p, double theta) {
  RadialDimLines& ls = rp.ls;
  ls.line[3].on = 0;
  const bool left = isLeftward(theta);
  const bool toh = rp.iv(kDIMTOH) != 0;
  // h is the direction in which the text runs on from the bend, g the direction in which it is
  // lifted off the line. The lift turns the other way for a leftward direction so that it still
  // points upward: 180 degrees gives 90.
  const double h = toh ? (left ? kPi : 0.0) : theta;
  const double g = toh ? kHalfPi : (left ? theta - kHalfPi : theta + kHalfPi);
  double half = rp.W / 2;
  double L = 0.0;
  // Text above the line gets a landing along its full width. Horizontal text beside a steep leader
  // gets a landing of one arrow size: with W 6 and arrow size 1 the text's centre is 4 from the
  // bend and its near edge 1. Otherwise the text follows the leader directly and L stays 0.
  if (rp.iv(kDIMTAD) != 0) {
    ls.line[3].on = 1;
    L = rp.W;
  } else if (toh && isSteepAngle(theta)) {
    half += rp.asz;
    ls.line[3].on = 1;
    L = rp.asz;
  }
  if (ls.line[2].on != 0) {
    P& end = ls.line[3].on != 0 ? ls.line[3].end : ls.line[2].end;
    end = along(end, h, L);
  } else {
    // Without a leader there is nothing for a landing to continue, but the text is still moved
    // below.
    ls.line[3].on = 0;
  }
  p = along(p, h, half);
  if (rp.iv(kDIMTAD) != 0) {
    p = along(p, g, textOffsetOf(rp));
  }
}

void MakeDimensions::placeRadialInside(RadialPlacement& rp, KcGePoint3d k0, KcGePoint3d k1, double theta) {
  RadialDimLines& ls = rp.ls;
  rp.P13 = along(rp.C, theta, rp.r);
  // Text is lifted off an unbroken line only when DIMTAD is set and the text is not forced
  // horizontal. In the other cases the line is split at the text box.
  const bool lifted = !(rp.iv(kDIMTAD) == 0 || rp.iv(kDIMTIH) != 0);
  if (!lifted) {
    if (dist2d(k1, ls.line[0].start) < dist2d(k0, ls.line[0].start)) std::swap(k0, k1);
    ls.line[0].end = k0;
    (rp.diametric ? ls.line[1] : ls.line[2]).end = k1;
  } else {
    rp.P9 = along(rp.P9, isLeftward(theta) ? theta - kHalfPi : theta + kHalfPi, textOffsetOf(rp));
  }
  ls.line[3].on = 0;
  if (rp.bothSuppressed()) {
    ls.line[0].on = ls.line[1].on = ls.line[2].on = 0;
    ls.arrowOn[0] = ls.arrowOn[1] = 0;
  } else if (lifted) {
    ls.line[0].on = ls.line[1].on = 0;
    ls.line[2].on = 1;
    ls.arrowOn[1] = 1;
    ls.arrowOn[0] = rp.diametric ? 1 : 0;
  } else if (rp.diametric) {
    ls.line[2].on = 0;
    ls.line[0].on = ls.arrowOn[0] = rp.iv(kDIMSD1) == 0 ? 1 : 0;
    ls.line[1].on = ls.arrowOn[1] = rp.iv(kDIMSD2) == 0 ? 1 : 0;
  } else {
    ls.line[2].on = ls.arrowOn[1] = 1;
    ls.line[0].on = rp.iv(kDIMSD1) == 0 ? 1 : 0;
    ls.line[1].on = ls.arrowOn[0] = 0;
  }
  ls.arrow[0] = along(rp.C, theta - kPi, rp.r);
  ls.arrow[1] = rp.P13;
  ls.textRotation = radialTextAngleOf(rp, rp.iv(kDIMTIH) != 0, theta);
}

// Needs P13 on the circle in direction theta. Outward from there follow the arrowhead up to r +
// asz, the leader up to r + 2 asz, and then the landing or text.
void MakeDimensions::placeRadialOutside(RadialPlacement& rp, double theta) {
  RadialDimLines& ls = rp.ls;
  ls.inside = 0;
  ls.line[0].on = ls.line[1].on = 0;
  const int on = rp.bothSuppressed() ? 0 : 1;
  ls.line[2].on = ls.arrowOn[1] = on;
  ls.arrow[1] = rp.P13;
  const P E = along(rp.C, theta, rp.r + 2 * rp.asz);
  ls.line[2].start = along(rp.C, theta, rp.r + rp.asz);
  ls.line[2].end = E;
  ls.line[3].start = ls.line[3].end = E;
  // The user's text position is given up here: the text starts from the leader's end and
  // placeTextAtLanding moves it on from there.
  rp.P9 = E;
  addForcedInsideLine(rp);
  ls.textRotation = radialTextAngleOf(rp, rp.iv(kDIMTOH) != 0, theta);
  placeTextAtLanding(rp, rp.P9, theta);
}

// Here theta points to the text, while the arrowhead touches the circle on the opposite side. The
// line starts behind that arrowhead and crosses the centre on its way to the text. Clearing inside
// makes the emission turn the arrowhead's body along theta, which from there is toward the centre.
void MakeDimensions::placeTextOpposite(RadialPlacement& rp, double theta) {
  RadialDimLines& ls = rp.ls;
  ls.inside = 0;
  ls.arrowOn[0] = 0;
  ls.line[0].on = ls.line[1].on = 0;
  if (rp.bothSuppressed()) {
    ls.line[2].on = ls.arrowOn[1] = 0;
  } else {
    ls.line[2] = {1, along(rp.C, theta + kPi, rp.r - rp.asz), rp.P9};
    ls.line[3] = {1, rp.P9, rp.P9};
    ls.arrowOn[1] = 1;
    ls.arrow[1] = along(rp.C, theta + kPi, rp.r);
  }
  ls.textRotation = radialTextAngleOf(rp, rp.iv(kDIMTOH) != 0, theta);
  placeTextAtLanding(rp, rp.P9, theta);
}

// Moves the chord point to the arc end nearer the text, taking the end angle on a tie, and updates
// theta to match, as the later placement and the arrowheads depend on both.
void MakeDimensions::snapToExtArcEnd(RadialPlacement& rp, double& theta) {
  const P a = along(rp.C, rp.data.arcStartAngle, rp.r);
  const P b = along(rp.C, rp.data.arcEndAngle, rp.r);
  rp.P13 = dist2d(a, rp.P9) < dist2d(b, rp.P9) ? a : b;
  theta = angleOfLine(&rp.C, &rp.P13);
}

bool MakeDimensions::checkInsideTextFits(RadialPlacement& rp, double theta, KcGePoint3d& k0, KcGePoint3d& k1) {
  RadialDimLines& ls = rp.ls;
  const double angle =
      rp.data.textRotation != 0.0 ? rp.data.textRotation : (rp.iv(kDIMTIH) != 0 ? 0.0 : readable(theta));
  // The stretch of line covered by the text plus two arrowheads must not exceed the measurement.
  // With a measurement of 10 and arrow size 1, a covered stretch of 8 still fits and 8.5 does not.
  if (!clipByTextBox(ls.line[0].start, ls.line[1].start, rp.P9, rp.W0, rp.H0, angle, k0, k1) ||
      dist2d(k0, k1) + 2 * rp.asz > rp.data.measurement) {
    ls.inside = ls.fits = 0;
  }
  return ls.inside != 0 && ls.fits != 0;
}

// Takes the direction from the user's text position but puts the text itself at a fixed place: the
// centre of a diameter, the middle of a radius, or outside. The changed theta goes back to the
// caller for the arrowheads.
void MakeDimensions::fitRadialDefault(RadialPlacement& rp, double& theta) {
  RadialDimLines& ls = rp.ls;
  const P& C = rp.C;
  theta = angleOfLine(&C, &rp.P12);
  if (!inExtArcRange(rp.data, theta)) {
    if (oppositeInExtArcRange(rp.data, theta)) {
      rp.P13 = along(C, theta + kPi, rp.r);
      placeTextOpposite(rp, theta);
      rp.P13 = along(C, theta - kPi, rp.r);
    } else {
      snapToExtArcEnd(rp, theta);
      placeRadialOutside(rp, theta);
    }
    return;
  }
  rp.P13 = along(C, theta, rp.r);  // the chord point follows the text's direction
  const P B1 = along(C, theta, rp.r - rp.asz);
  ls.line[1].start = B1;
  ls.line[2].start = B1;
  if (rp.diametric) {
    rp.P9 = C;
    ls.line[0].start = along(C, theta - kPi, rp.r - rp.asz);
    ls.line[2].end = ls.line[0].start;
  } else {
    rp.P9 = along(C, theta, rp.r / 2);
    ls.line[0].start = C;
    ls.line[2].end = C;
  }
  P k0, k1;
  // Text wider than the radius goes outside without a box test, for a diameter too; k0 and k1 then
  // stay unset and are not used.
  if (rp.W > rp.r) {
    ls.inside = ls.fits = 0;
  } else {
    checkInsideTextFits(rp, theta, k0, k1);
  }
  if (ls.inside != 0 && ls.fits != 0) {
    placeRadialInside(rp, k0, k1, theta);
  } else {
    placeRadialOutside(rp, theta);
  }
}

namespace {

//! Where a leader's text stands (DIMFIT 4 and 3): whether the text lies inside the circle, whether
//! it is horizontal, and the bend of the leader (where the line from the chord point meets the
//! text's landing direction).
struct LeaderChoice {
  bool inside = false;
  bool horizontal = false;
  P bend;
};

LeaderChoice chooseLeaderSide(RadialPlacement& rp, double theta) {
  LeaderChoice choice;
  // Slope of the perpendicular to the dimension line. It grows without bound as theta nears
  // horizontal, which is why fitRadialLeader sends those angles to placeHorizontalLeader first.
  const double k = std::tan(theta + kHalfPi);
  double yT = rp.P9.y;
  double y8 = rp.P8.y + k * (rp.P9.x - rp.P8.x);
  double y13 = rp.P13.y + k * (rp.P9.x - rp.P13.x);
  // With the chord point below the centre all three heights are negated, so that the comparisons
  // below hold for both cases. For a centre at 0 and a chord point at height 10, text at 6 is
  // inside and between, text at 12 is outside, and text at -3 is inside but beyond the centre of a
  // radius, so it keeps the DIMTOH setting.
  if (rp.C.y > rp.P13.y) {
    yT = -yT;
    y8 = -y8;
    y13 = -y13;
  }
  choice.horizontal = rp.iv(kDIMTOH) != 0;
  if (yT < y13) {
    choice.inside = true;
    if (yT > y8) {
      // Between the perpendiculars through the far end and the chord point: inside text.
      choice.horizontal = rp.iv(kDIMTIH) != 0;
    }
  }
  choice.bend = P(0, 0, 0);
  const P dirEnd = choice.horizontal ? P(rp.P9.x + 1.0, rp.P9.y, rp.P9.z) : along(rp.P9, theta + kHalfPi, 1.0);
  P x;
  if (MakeDimensions::intersectLines(x, rp.P13, rp.P9, rp.C, dirEnd) >= 0) {
    choice.bend = x;
  }
  rp.C.z = rp.P11.z;
  if (choice.horizontal) {
    // With horizontal text the side is decided again at the bend, which can differ from the text's
    // own side. For centre (0, 0), chord point (7, 7) and text at (2, 9), the first test compares
    // 9 with 12 and says inside. The bend is at (9, 9), where the perpendicular has height 5, so
    // the leader runs outward.
    const double o = rp.P13.y + std::tan(theta + kHalfPi) * (choice.bend.x - rp.P13.x);
    choice.inside = rp.C.y <= rp.P13.y ? rp.P9.y < o : rp.P9.y > o;
  }
  return choice;
}

//! The text at the end of a leader of direction `phi` from the chord point to the bend `K`
//! (`J` the length the text has to work with): beside the landing or the leader (DIMTAD 0) or
//! above it.
void landLeaderText(RadialPlacement& rp, double phi, double theta, bool horizontal, bool left, double J, const P& K) {
  RadialDimLines& ls = rp.ls;
  // The shortest leader: one arrow size for the arrowhead and one for the line behind it.
  const double N = 2 * rp.asz;
  const double W = rp.W;
  if (rp.iv(kDIMTAD) == 0) {
    if (horizontal) {
      const bool steep = isSteepAngle(phi);
      ls.line[3].on = steep ? 1 : 0;
      const double sign = left ? -1.0 : 1.0;
      const double v = (steep ? rp.asz : 0.0) * sign;
      const double half = sign * W / 2;
      // Text too close to the bend is pushed out to its minimum distance; otherwise it keeps its x
      // and the landing reaches its near edge. With W 6, arrow size 1 and a steep leader to the
      // right, the minimum is 4, so J 2 puts the text's centre 4 from the bend and J 10 leaves it
      // there.
      if (std::fabs(half + v) > J) {
        ls.line[3].end.x += v;
        rp.P9 = P(K.x + half + v, K.y, rp.P9.z);
      } else {
        ls.line[3].end.x = rp.P9.x - half;
        rp.P9.y = K.y;
      }
    } else if (J < N + W / 2) {
      rp.P9 = along(rp.P13, phi, N + W / 2);
      ls.line[2].end = along(rp.P13, phi, N);
    } else {
      ls.line[2].end = along(rp.P13, phi, J - W / 2);
      rp.P9 = K;
    }
    return;
  }
  if (horizontal) {
    ls.line[3].on = 1;
    const double half = (left ? -1.0 : 1.0) * W / 2;
    // The landing passes under the whole text. When the bend would fall beneath the text, the text
    // is moved so that its near edge starts at the bend.
    if (J < std::fabs(half)) {
      ls.line[3].end.x = K.x + 2 * half;
      rp.P9.x = K.x + half;
    } else {
      ls.line[3].end.x = rp.P9.x + half;
    }
    rp.P9.y = K.y + textOffsetOf(rp);
    return;
  }
  ls.line[3].on = 0;
  if (J < N + W / 2) {
    rp.P9 = along(rp.P13, phi, N + W / 2);
    ls.line[2].end = along(rp.P13, phi, N + W);
  } else {
    // The leader runs on to the far edge of the text, which is then lifted off it at the end of
    // the function.
    ls.line[2].end = along(rp.P13, phi, J + W / 2);
    rp.P9 = K;
  }
  rp.P9 = along(rp.P9, isLeftward(theta) ? theta - kHalfPi : theta + kHalfPi, textOffsetOf(rp));
}

}  // namespace

void MakeDimensions::placeHorizontalLeader(RadialPlacement& rp, double theta) {
  RadialDimLines& ls = rp.ls;
  const P& P13 = rp.P13;
  bool inside;
  bool between;
  if (isLeftward(theta)) {
    inside = P13.x < rp.P9.x;
    between = inside && rp.P8.x > rp.P9.x;
  } else {
    inside = P13.x > rp.P9.x;
    between = inside && rp.P9.x > rp.P8.x;
  }
  // The text is pulled onto the height of the centre, so the leader stays straight and needs no
  // landing.
  P T(rp.P9.x, rp.C.y, 0.0);
  const double phi = leaderSide(*this, rp, inside, theta);
  const double minimum = 2 * rp.asz + rp.W / 2;
  // Leaves room for the arrowhead, a short line and half the text. With the chord point at x 10,
  // theta 0, arrow size 1, W 6 and text at x 11, the text moves to x 15; the line then ends at 12,
  // or at 18 when the text stands above it.
  if (dist2d(T, P13) < minimum) {
    T = along(P13, phi, minimum);
  }
  ls.line[2] = {1, along(P13, phi, rp.asz), T};
  rp.P9 = T;
  const double half = P13.x > rp.P9.x ? -rp.W / 2 : rp.W / 2;
  if (rp.iv(kDIMTAD) != 0) {
    ls.line[2].end.x += half;
    rp.P9.y += textOffsetOf(rp);
  } else {
    ls.line[2].end.x -= half;
  }
  ls.line[0].on = ls.line[1].on = ls.line[3].on = 0;
  if (rp.bothSuppressed()) {
    ls.line[2].on = ls.arrowOn[1] = 0;
  } else {
    ls.arrowOn[1] = 1;
    ls.arrow[1] = P13;
  }
  if (rp.data.textRotation != 0.0) {
    ls.textRotation = rp.data.textRotation;
  } else {
    ls.textRotation = rp.iv(between ? kDIMTIH : kDIMTOH) != 0 ? 0.0 : readable(phi);
  }
}

void MakeDimensions::fitRadialLeader(RadialPlacement& rp, double& theta) {
  RadialDimLines& ls = rp.ls;
  ls.inside = 0;
  const double z13 = rp.P13.z;
  // The leader is worked out at height 0, where loadRadialPoints put the text. Each exit has to
  // restore the chord point's z, because the point is later emitted and written back to the
  // record.
  rp.P13.z = 0.0;
  if (isHorizontalAngle(theta)) {
    placeHorizontalLeader(rp, theta);
    rp.P13.z = z13;
    return;
  }
  const LeaderChoice choice = chooseLeaderSide(rp, theta);
  const bool horizontal = choice.horizontal;
  P K = choice.bend;
  // The arrowhead at the chord point has its body along the leader.
  const double phi = leaderSide(*this, rp, choice.inside, theta);
  // Horizontal text stands on the landing, so the leader itself needs no room for it; aligned text
  // takes half its width from the leader.
  const double B = horizontal ? 2 * rp.asz : 2 * rp.asz + rp.W / 2;
  if (dist2d(K, rp.P13) < B) {
    K = along(rp.P13, phi, B);
  }
  ls.line[2] = {1, along(rp.P13, phi, rp.asz), K};
  ls.line[3] = {0, K, K};
  bool left = false;
  double J;
  if (horizontal) {
    const double textAngle = angleOfLine(&rp.C, &rp.P9);
    // Text in line with the leader gives no side of its own, so the leader's direction supplies
    // it. Moving the text to the bend makes J 0, and landLeaderText then applies its minimum
    // distance.
    if (std::fabs(theta - textAngle) < kDimZero || std::fabs(theta - (textAngle - kPi)) < kDimZero) {
      // The text lies on the side toward which the leader runs.
      rp.P9 = K;
      left = isLeftward(angleOfLine(&rp.P13, &K));
    } else {
      left = K.x > rp.P9.x;
    }
    J = dist2d(rp.P9, K);
  } else {
    J = dist2d(rp.P13, K);
  }
  landLeaderText(rp, phi, theta, horizontal, left, J, K);
  ls.line[0].on = ls.line[1].on = 0;
  if (rp.bothSuppressed()) {
    ls.line[2].on = ls.line[3].on = ls.arrowOn[1] = 0;
  } else {
    ls.line[2].on = ls.arrowOn[1] = 1;
    ls.arrow[1] = rp.P13;
  }
  ls.textRotation = radialTextAngleOf(rp, horizontal, phi);
  rp.P13.z = z13;
}

// Turns the chord point toward the text before the leader is built, whereas DIMFIT 4 calls
// fitRadialLeader with the chord point and theta as recorded. If the text's direction is off the
// extension arc, the opposite side is tried before the nearer arc end.
void MakeDimensions::fitRadialBest(RadialPlacement& rp, double& theta) {
  rp.ls.inside = 0;
  theta = angleOfLine(&rp.C, &rp.P9);
  if (inExtArcRange(rp.data, theta)) {
    rp.P13 = along(rp.C, theta, rp.r);
    fitRadialLeader(rp, theta);
  } else if (oppositeInExtArcRange(rp.data, theta)) {
    rp.P13 = along(rp.P11, theta + kPi, rp.r);
    if (rp.diametric) {
      rp.P8 = along(rp.P11, theta, rp.r);
    }
    placeTextOpposite(rp, theta);
  } else {
    snapToExtArcEnd(rp, theta);
    fitRadialLeader(rp, theta);
  }
}

// Leaves the text where it is and fits the line around it. It counts as inside only if the text
// and an arrowhead fit in the radius and the text box covers neither end of the dimension line.
void MakeDimensions::fitRadialNoLeader(RadialPlacement& rp, double& theta) {
  RadialDimLines& ls = rp.ls;
  const P& C = rp.C;
  ls.inside = 1;
  ls.line[2].on = 1;
  // Line 2 carries the whole dimension line here: the two halves of the other modes stay off
  // (left on, they would be drawn as empty lines at the block's origin).
  ls.line[0].on = ls.line[1].on = 0;
  theta = angleOfLine(&C, &rp.P13);
  const DimTextBox box{rp.P9, rp.W0, rp.H0};
  const bool coversChord = textCoversChordSide(rp.data, rp.t, box, rp.diametric, C, rp.P13);
  const bool coversCentre = textCoversCentreSide(rp.data, rp.t, box, rp.diametric, C, rp.P8, rp.P13);
  if (rp.W + rp.asz > rp.r || coversChord || coversCentre) {
    ls.inside = 0;
  }
  if (ls.inside != 0) {
    const P start = rp.diametric ? along(C, theta - kPi, rp.r - rp.asz) : C;
    const P lineEnd = along(C, theta, rp.r - rp.asz);
    ls.line[2].start = start;
    P k0, k1;
    if (clipByTextBox(start, lineEnd, rp.P9, rp.W0, rp.H0, radialTextAngleOf(rp, rp.iv(kDIMTIH) != 0, theta), k0, k1)) {
      if (dist2d(k1, start) < dist2d(k0, start)) std::swap(k0, k1);
      ls.line[2].end = k0;
      ls.line[4] = {1, lineEnd, k1};
    } else {
      ls.line[2].end = lineEnd;
    }
    ls.arrowOn[0] = rp.diametric ? 1 : 0;
    ls.arrow[0] = along(C, theta - kPi, rp.r);
  } else {
    ls.line[2] = {1, along(rp.P13, theta, rp.asz), along(rp.P13, theta, 2 * rp.asz)};
    addForcedInsideLine(rp);
  }
  ls.arrowOn[1] = 1;
  ls.arrow[1] = rp.P13;
  if (rp.bothSuppressed()) {
    // Also removes a forced inside line that addForcedInsideLine may just have switched on, so
    // this has to come after it.
    for (RadialPiece& piece : ls.line) piece.on = 0;
    ls.arrowOn[0] = ls.arrowOn[1] = 0;
  } else {
    ls.textRotation = radialTextAngleOf(rp, rp.iv(kDIMTIH) != 0, theta);
  }
}

void MakeDimensions::placeRadialByFit(RadialPlacement& rp, double& theta) {
  int fit = rp.iv(kDIMFIT);
  if (fit < 0 || fit > 5) {
    fit = 3;  // an unknown fit mode is the default best fit
  }
  if (fit <= 2) {
    fitRadialDefault(rp, theta);
  } else if (fit == 3) {
    fitRadialBest(rp, theta);
  } else if (fit == 4) {
    fitRadialLeader(rp, theta);
  } else {
    fitRadialNoLeader(rp, theta);
  }
}

// Draws the finished line set without changing the placement; a line, text or point that cannot be
// appended ends it with false. theta must be the direction the placement returned.
bool MakeDimensions::emitRadialDimension(const RadialPlacement& rp, const std::wstring& text, double theta) {
  const DimVarTable& t = rp.t;
  const RadialDimLines& ls = rp.ls;
  const int celweight = currentLineWeight();
  const int clrD = t.integer(kDIMCLRD);
  const int lwD = t.integer(kDIMLWD);
  for (const RadialPiece& piece : ls.line) {
    if (piece.on != 0 && appendLine(u"0", clrD, lwD, piece.start, piece.end, m_blockRecord) != KvRb::kRtNorm) {
      return false;
    }
  }
  if (ls.arrowOn[0] != 0) {
    // The angle points from the tip along the arrowhead's body. At the far end theta leads back to
    // the centre and theta + pi outward; at the chord point it is the reverse.
    appendArrowhead(m_arrow1, ls.arrow[0], ls.inside != 0 ? theta : theta + kPi, t);
  }
  if (ls.arrowOn[1] != 0) {
    appendArrowhead(m_arrow2, ls.arrow[1], ls.inside != 0 ? theta + kPi : theta, t);
  }
  const double scale = t.real(kDIMSCALE);
  if (appendMText(u"0", t.integer(kDIMCLRT), rp.data.lineWeight, rp.P9, text, t, KcDbMText::kMiddleCenter,
                  t.real(kDIMTXT) * scale, ls.textRotation) != KvRb::kRtNorm) {
    return false;
  }
  if (appendPoint(u"DEFPOINTS", clrD, celweight, rp.P8) != KvRb::kRtNorm ||
      appendPoint(u"DEFPOINTS", clrD, celweight, rp.P13) != KvRb::kRtNorm) {
    return false;
  }
  // A negative DIMGAP asks for a frame around the text. measureRadialText uses its absolute value,
  // so the box has the same size either way.
  if (t.real(kDIMGAP) * scale >= 0.0) {
    return true;
  }
  const double c = std::cos(ls.textRotation);
  const double s = std::sin(ls.textRotation);
  const P& T = rp.P9;
  auto corner = [&](double x, double y) { return P(T.x + x * c - y * s, T.y + x * s + y * c, T.z); };
  // These corners go row by row, upper then lower, unlike the round order in clipByTextBox.
  const P corners[4] = {corner(-rp.W0 / 2, rp.H0 / 2), corner(rp.W0 / 2, rp.H0 / 2), corner(-rp.W0 / 2, -rp.H0 / 2),
                        corner(rp.W0 / 2, -rp.H0 / 2)};
  return appendTextFrame(corners, clrD, lwD) != 0;
}

double MakeDimensions::radialTextAngle(const DimData& data, bool horizontal, double theta) {
  // A stored rotation of 0 counts as none and leaves the choice to the horizontal flag and the
  // direction.
  if (data.textRotation != 0.0) return data.textRotation;
  return horizontal ? 0.0 : readable(theta);
}

bool MakeDimensions::pointInTextBox(const KcGePoint3d& p, const DimTextBox& box, double rotation) {
  const double dx = p.x - box.centre.x;
  const double dy = p.y - box.centre.y;
  // The offset is turned into the box's own axes, and a point on the edge counts as inside. For a
  // box 6 wide and 2 high turned by 90 degrees, a point 2 above the centre has u 2 and v 0 and is
  // inside.
  const double u = dx * std::cos(rotation) + dy * std::sin(rotation);
  const double v = dy * std::cos(rotation) - dx * std::sin(rotation);
  return std::fabs(u) <= box.width / 2 && std::fabs(v) <= box.height / 2;
}

bool MakeDimensions::segmentHitsTextBox(const KcGePoint3d& a, const KcGePoint3d& b, const DimData& data,
                                        const DimVarTable& table, const DimTextBox& box) {
  const double angle = radialTextAngle(data, table.integer(kDIMTIH) != 0, angleOfLine(&a, &b));
  // The ends are tested first because a segment that ends in the box crosses its outline too few
  // times for clipByTextBox to report it.
  if (pointInTextBox(a, box, angle) || pointInTextBox(b, box, angle)) return true;
  P k0, k1;
  return clipByTextBox(a, b, box.centre, box.width, box.height, angle, k0, k1);
}

bool MakeDimensions::textCoversChordSide(const DimData& data, const DimVarTable& table, const DimTextBox& box,
                                         bool diametric, const KcGePoint3d& centre, const KcGePoint3d& chordPoint) {
  const double theta = angleOfLine(&centre, &chordPoint);
  // A radius tests just the chord point; a diameter tests the full length of the arrowhead inward
  // from it.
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
  // For a radius the far point is the centre, and the first arrow size of line from there toward
  // the chord point is tested. For a diameter it is the stretch under the far arrowhead.
  if (!diametric) {
    return segmentHitsTextBox(farPoint, along(centre, angleOfLine(&centre, &chordPoint), asz), data, table, box);
  }
  const P end = along(centre, angleOfLine(&centre, &farPoint), dist2d(farPoint, centre) - asz);
  return segmentHitsTextBox(farPoint, end, data, table, box);
}

namespace {

//! The points of the build from the geometry record: the text follows the user's position unless
//! it is dragged freely (DIMTMOVE 2); a diameter's far end lies opposite the chord point.
void loadRadialPoints(RadialPlacement& rp) {
  const DimData& data = rp.data;
  rp.P8 = data.defPoint;
  rp.P9 = data.textPoint;
  rp.P11 = data.point13;
  rp.P12 = data.point14;
  rp.P13 = data.point15;
  rp.P12.z = 0.0;
  rp.P9.z = 0.0;
  if (rp.iv(kDIMTMOVE) != 2) {
    rp.P9 = P(rp.P12.x, rp.P12.y, 0.0);
  }
  if (rp.diametric) {
    const double alpha = MakeDimensions::angleOfLine(&rp.P11, &rp.P13);
    // Uses the radius the record came with; buildRadialDimension then derives a new one from the
    // resulting points.
    rp.P8 = along(rp.P11, alpha - kPi, data.radius);
  }
}

//! The two text boxes of the build, each with its gaps: the measured box is a tenth taller than the
//! drawn text, and so is its gap.
void measureRadialText(const MakeDimensions& builder, RadialPlacement& rp, const std::wstring& text) {
  const DimVarTable& t = rp.t;
  const double scale = t.real(kDIMSCALE);
  const double measureHeight = 1.1 * t.real(kDIMTXT) * scale;
  const double g = std::fabs(1.1 * t.real(kDIMGAP) * scale);
  builder.measureText(text, rp.data.textRotation, measureHeight, t, rp.W, rp.H);
  rp.W += 2 * g;
  rp.H += 2 * g;
  builder.measureText(text, 0.0, measureHeight, t, rp.W0, rp.H0);
  rp.W0 += 2 * g;
  rp.H0 += 2 * g;
}

}  // namespace

// Returns 1 when everything was drawn and 0 when the block could not be opened or an entity
// failed. Besides drawing, it updates the record's radius, measurement, centre, text point and
// chord point.
int MakeDimensions::buildRadialDimension(DimData& data, DimVarTable& table) {
  const DimVarTable& t = table;
  const bool diametric = (data.flags & 7) == 3;
  RadialPlacement rp(t, data, diametric);
  loadRadialPoints(rp);
  // The line runs from the centre (or the far end) to the chord point; a text dragged freely
  // (DIMTMOVE 2) keeps that direction as well.
  double theta = angleOfLine(&rp.P8, &rp.P13);
  const double d = dist2d(rp.P13, rp.P8);
  // For a diameter, d spans the circle: far point (0, 0) and chord point (10, 0) give measurement
  // 10 and radius 5. Both are stored before the text is composed from the record and before
  // checkInsideTextFits reads the measurement.
  data.radius = diametric ? d / 2 : d;
  data.measurement = d;
  rp.r = data.radius;
  rp.asz = t.real(kDIMASZ) * t.real(kDIMSCALE);
  const std::wstring text = composeDimTextWide(diametric ? L"D" : L"R", &data, 1, &t, d);
  measureRadialText(*this, rp, text);
  rp.C = diametric ? P((rp.P8.x + rp.P13.x) / 2, (rp.P8.y + rp.P13.y) / 2, (rp.P8.z + rp.P13.z) / 2) : rp.P8;
  data.auxPoint = rp.C;
  resolveArrowBlocks(t, m_arrow1, m_arrow2, m_database);
  // Must come before the placement, which may append a centre mark to the block.
  if (!openBlock()) {
    return 0;
  }
  if (d < kDimZero) {
    // A chord point on the centre has no direction: the text and the definition points only.
    for (RadialPiece& piece : rp.ls.line) piece.on = 0;
    rp.ls.arrowOn[0] = rp.ls.arrowOn[1] = 0;
  } else {
    placeRadialByFit(rp, theta);
  }
  // The placement may have moved both points, so the record takes over their final positions,
  // including any lift of the text off its line.
  data.textPoint = rp.P9;
  data.point15 = rp.P13;
  return emitRadialDimension(rp, text, theta) ? 1 : 0;
}
