// MakeDimensions: the geometry of rotated and aligned dimensions. Everything is worked out in the
// frame of the dimension line (u along it from the first extension line origin, v across it, the
// dimension line on the positive side), then mirrored back and handed to the emission. The fit
// decides whether text and arrowheads stand between the extension lines, where the text goes when
// they do not, which pieces of the dimension line are drawn and where leaders run.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensionsLayout_p.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/entities/KcDbArc.h"
#include "drawing/runtime/ArxData.h"

#include <algorithm>
#include <cmath>

namespace {

using KvDimShared::dist2d;
using KvDimShared::kDimZero;
using KvDimShared::kHalfPiShort;
using KvDimShared::kPi;
using KvDimShared::kPiShort;
using KvDimShared::kShortTol;
using KvDimShared::kThreeHalfPiShort;
using KvDimShared::kTurnTol;
using KvDimShared::kTwoPi;
//! Just past pi/2 and 3pi/2 as the layouts compare them: a text turned between them reads upside down.
constexpr double kUpsideDownFrom = kHalfPiShort + kDimZero;
constexpr double kUpsideDownTo = kThreeHalfPiShort + kDimZero;

using P = KcGePoint3d;

double normalized(double angle) {
  Kv::NormalizeAngles(angle, nullptr);
  return angle;
}

//! The state of one linear build in the frame of the dimension line.
struct LinearFit {
  LinearFit(LinearLayout& layout, const DimVarTable& table, DimData& record, int status)
      : lay(layout), t(table), data(record), dragStatus(status) {
    const double scale = t.real(kDIMSCALE);
    asz = t.real(kDIMASZ) * scale;
    dle = t.real(kDIMDLE) * scale;
    exe = t.real(kDIMEXE) * scale;
    exo = t.real(kDIMEXO) * scale;
    gap = t.real(kDIMGAP) * scale;
    tvp = t.real(kDIMTVP) * scale;
    txtH = t.real(kDIMTXT) * scale;
  }
  LinearLayout& lay;
  const DimVarTable& t;
  DimData& data;
  int dragStatus;
  // Working values.
  double asz = 0, dle = 0, exe = 0, exo = 0, gap = 0, tvp = 0, txtH = 0;
  bool tick1 = false, tick2 = false, flipped = false;
  double a = 0.0;  // frame direction
  double L = 0.0, u2 = 0.0, v2 = 0.0, vD = 0.0, E = 0.0, E2 = 0.0;
  double w0 = 0.0, h0 = 0.0, wR = 0.0, hR = 0.0;
  double tu = 0.0, tv = 0.0;
  bool firstPass = true, secondSide = true;
  double G = 0.0, g = 0.0;
  P X0, X1;
  int code0 = 0, code1 = 0;

  // The frame: its origin (the first extension line's origin), the direction's cosine and sine, the
  // frame coordinates of the dimension line point (uD) and of the text position (uT, vT).
  P O;
  double cosA = 1.0, sinA = 0.0, uD = 0.0, uT = 0.0, vT = 0.0;
  bool isAligned = false;
  int just = 0;
  bool justOnExt = false;  //!< the text stands over an extension line (DIMJUST 3 or 4)
  // Fixed once the lines are laid and the text measured: the dimension line's v, the u of its
  // end (line point 2), the rotation, the switches of the fit and the angles of the text box.
  double vLine = 0.0, uEnd = 0.0, rotation = 0.0;
  int tih = 0, toh = 0, tad = 0, fit = 0;
  bool onLine = true, blankText = false;
  double betaPrime = 0.0, beta = 0.0;

  int iv(int slot) const { return t.integer(slot); }
  bool textOnLine() const { return data.dragWord != 0 || iv(kDIMTMOVE) == 0; }
  bool userPlaced() const {
    return (dragStatus != 0 && (data.flags & 0x80) != 0) || dragStatus == 2 ||
           (iv(kDIMUPT) != 0 && iv(kDIMJUST) != 3 && iv(kDIMJUST) != 4);
  }
  P& lp(int i) { return lay.linePoints[i]; }

  //! Lays the box w x h centred at (tu, tv) turned by `angle` against the line from point 0 to
  //! point 2: the corners and the two crossings.
  void layBox(double w, double h, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const P centre(tu, tv, 0.0);
    auto corner = [&](double x, double y) { return P(centre.x + x * c - y * s, centre.y + x * s + y * c, 0.0); };
    lay.textCorners[0] = corner(-w / 2, h / 2);
    lay.textCorners[1] = corner(w / 2, h / 2);
    lay.textCorners[2] = corner(-w / 2, -h / 2);
    lay.textCorners[3] = corner(w / 2, -h / 2);
    const P& C0 = lay.textCorners[0];
    const P& C1 = lay.textCorners[1];
    const P& C2 = lay.textCorners[2];
    const P& C3 = lay.textCorners[3];
    code0 = MakeDimensions::intersectLines(X0, lp(0), C0, lp(2), C1);
    if (code0 >= 1 && code0 <= 3) {
      code1 = MakeDimensions::intersectLines(X1, lp(0), C2, lp(2), C3);
    } else {
      code0 = MakeDimensions::intersectLines(X0, lp(0), C0, lp(2), C2);
      if (code0 >= 1 && code0 <= 3) {
        code1 = MakeDimensions::intersectLines(X1, lp(0), C1, lp(2), C3);
      }
    }
  }

  void outerStubs() {
    if (!tick1) {
      lp(0).x -= asz;
    }
    lp(1) = P(lp(0).x - (tick1 ? dle : asz), lp(0).y, lp(0).z);
    if (!tick2) {
      lp(2).x += asz;
    }
    lp(3) = P(lp(2).x + (tick2 ? dle : asz), lp(2).y, lp(2).z);
  }

  void wholeLine() {
    lay.splitLine = 0;
    lp(1) = lp(2);
  }

  //! Horizontal text between the extension lines, raised or lowered by DIMTAD 2 or 3.
  void horizontalTextAdjustment() {
    int top = 0;
    for (int i = 1; i < 4; ++i) {
      if (lay.textCorners[i].y >= lay.textCorners[top].y) {
        top = i;
      }
    }
    const double m = std::fabs(lay.textCorners[top].y - tv) + std::fabs(gap);
    const P& p13 = data.point13;
    const P& p14 = data.point14;
    const bool left = p14.x < p13.x || (std::fabs(p14.x - p13.x) <= kDimZero && p14.y < p13.y);
    const bool aligned = (data.flags & 1) != 0;
    if (iv(kDIMTAD) == 3 && aligned && (left != flipped)) {
      tv -= m;
    } else {
      tv += m;
    }
  }

  //! The leader at 75 degrees for text that does not fit (DIMFIT 4).
  void buildFitLeader(bool fromWholeLine) {
    const P& A = lp(fromWholeLine ? 4 : 0);
    const P& B = lp(fromWholeLine ? 5 : 1);
    const P S((A.x + B.x) / 2, (A.y + B.y) / 2, A.z);
    const double len = (t.real(kDIMEXE) + t.real(kDIMDLI) + t.real(kDIMEXO)) * t.real(kDIMSCALE);
    const double angle = 1.3089969389958334;
    lp(6) = S;
    lp(7) = P(S.x + len * std::cos(angle), S.y + len * std::sin(angle), S.z);
    lp(8) = lp(7);
    lp(9) = lp(7);
    if (iv(kDIMTAD) == 0) {
      lp(9).x += std::fabs(t.real(kDIMGAP) * t.real(kDIMSCALE));
    }
    tu = lp(9).x + w0 / 2;
    tv = lp(9).y;
    if (iv(kDIMTAD) != 0) {
      lp(9).x += w0;
    }
  }

  //! The direction of the landing of a horizontal-text leader, in the drawing.
  double landingAngle(double angle) const {
    if (secondSide) {
      bool turn = flipped;
      if (a > kPi - kTurnTol) {
        turn = !turn;
      }
      angle = (turn || std::fabs(a) < kTurnTol || std::fabs(a - kPi) < kTurnTol) ? 0.0 : kPi;
    }
    return normalized(angle);
  }

  //! The leader square to the line for horizontal text that does not fit (DIMFIT 4 with DIMTOH):
  //! the landing and the text are kept as offsets from the leader's bend, in the drawing's
  //! directions, so that the text stays horizontal.
  void buildFitLeaderHorizontal(bool fromWholeLine) {
    const P& A = lp(fromWholeLine ? 4 : 0);
    const P& B = lp(fromWholeLine ? 5 : 1);
    const P S((A.x + B.x) / 2, (A.y + B.y) / 2, A.z);
    const double len = (t.real(kDIMEXE) + t.real(kDIMDLI) + t.real(kDIMEXO)) * t.real(kDIMSCALE);
    lp(6) = S;
    lp(7) = P(S.x + len * std::cos(kHalfPiShort), S.y + len * std::sin(kHalfPiShort), S.z);
    lp(8) = lp(7);
    // After a repositioning pass the landing is laid out as after the first one (the text would
    // otherwise keep a place that is no offset from the bend).
    const double theta = landingAngle(kHalfPiShort);
    const double absGap = std::fabs(t.real(kDIMGAP)) * t.real(kDIMSCALE);
    const double H = iv(kDIMTAD) != 0 ? w0 : absGap;
    lp(9) = P(H * std::cos(theta), H * std::sin(theta), 0.0);
    const double N = wR / 2 + (iv(kDIMTAD) == 0 ? absGap : 0.0);
    double ox = N * std::cos(theta);
    double oy = N * std::sin(theta);
    if (iv(kDIMTAD) != 0) {
      oy = std::fabs(oy + hR / 2 + (t.real(kDIMGAP) < 0.0 ? absGap : 0.0));
    }
    tu = ox;
    tv = oy;
    lay.offsetLeader = 1;
  }

  //! Text beyond an arrow at a distance no less than an arrow and half the text.
  void placeOutsideText() {
    const double c = secondSide ? lay.extPoints[2].x : lay.extPoints[0].x;
    lp(2).x = c;
    const bool before = lay.extPoints[0].x > tu;
    const double r = std::max(std::fabs(tu - c), t.real(kDIMASZ) * t.real(kDIMSCALE) + wR / 2);
    tu = secondSide ? c + r : c - r;
    double offset;
    if (iv(kDIMTAD) != 0) {
      offset = before ? (secondSide ? 1.5 * wR : -1.5 * wR) : (secondSide ? -wR / 2 : wR / 2);
    } else {
      offset = before ? wR / 2 : -wR / 2;
    }
    lp(3).x = tu + offset;
  }

  //! The line runs on under raised outside text.
  void shiftOutsideText(double angle) {
    if (iv(kDIMTAD) == 0 && t.real(kDIMTVP) * t.real(kDIMSCALE) == 0.0) {
      return;
    }
    if (iv(kDIMTOH) != 0 && std::fabs(angle) >= kDimZero && std::fabs(angle - kPi) >= kDimZero) {
      return;
    }
    lp(3).x += secondSide ? wR : -wR;
  }

  //! The direction of the drawing's horizontal in the frame, toward or away from the line.
  static double readableAngle(double angle, bool turn, bool isFlipped) {
    double r = angle;
    if (!isFlipped) {
      if (angle > 0.0 && angle <= KvDimShared::kHalfPi) {
        r = turn ? kPi - angle : kTwoPi - angle;
      } else if (angle > kHalfPiShort && angle <= kPi) {
        r = turn ? kThreeHalfPiShort - (angle - kHalfPiShort) : kHalfPiShort - (angle - kHalfPiShort);
      } else if (angle > kPi && angle < kThreeHalfPiShort) {
        r = turn ? kPi - (angle - kPi) : kTwoPi - (angle - kPi);
      } else {
        r = turn ? kThreeHalfPiShort - (angle - kThreeHalfPiShort) : kTwoPi - angle;
      }
    } else if (turn) {
      r = angle + kPi;
    }
    return normalized(r);
  }

  //! Horizontal outside text on a sloped line: a short leg from the line's end to the text.
  void sideLeader(double b) {
    const double cb = std::cos(b);
    const double sb = std::sin(b);
    if (!firstPass) {
      lp(7) = P(tu + wR / 2 * cb, tv + wR / 2 * sb, 0.0);
      lp(6) = P(tu + (wR / 2 + asz) * cb, tv + (wR / 2 + asz) * sb, 0.0);
      lp(3) = lp(6);
    } else {
      lp(6) = lp(3);
      const double cr = std::cos(b + kPi);
      const double sr = std::sin(b + kPi);
      if (iv(kDIMTAD) == 0 && tvp == 0.0) {
        lp(7) = P(lp(3).x + asz * cr, lp(3).y + asz * sr, lp(3).z);
        tu = lp(3).x + (wR / 2 + asz) * cr;
        tv = lp(3).y + (wR / 2 + asz) * sr;
      } else {
        lp(7) = P(lp(3).x + wR * cr, lp(3).y + wR * sr, lp(3).z);
        tu = lp(3).x + wR / 2 * cr;
        tv = lp(3).y + wR / 2 * sr;
      }
    }
    const double level = lp(6).y;
    for (int i = 0; i <= 5; ++i) {
      lp(i).y = level;
    }
    lay.arrowTips[0].y = level;
    lay.arrowTips[1].y = level;
    lay.extPoints[1].y = level + exe;
    lay.extPoints[3].y = vD < v2 ? level - exe : level + exe;
    vD = level;
  }

  //! The tick flags of the two arrows (DIMSAH: each arrow its own block).
  void findTicks() {
    if (iv(kDIMSAH) == 0) {
      const bool tick =
          !t.text(kDIMBLK).empty() ? MakeDimensions::isTickArrow(kDIMBLK, t) : std::fabs(t.real(kDIMTSZ)) > kDimZero;
      tick1 = tick2 = tick;
    } else {
      tick1 = !t.text(kDIMBLK1).empty() && MakeDimensions::isTickArrow(kDIMBLK1, t);
      tick2 = !t.text(kDIMBLK2).empty() && MakeDimensions::isTickArrow(kDIMBLK2, t);
    }
  }

  //! The rotation of an aligned dimension, and the text that follows the dimension line point.
  void startBuild() {
    if (std::fabs(data.textHeightOverride) > kDimZero) {
      txtH = data.textHeightOverride;
    }
    findTicks();
    if (std::fabs(data.textRotation) > kDimZero) {
      data.textRotationSet = 1;
    }
    isAligned = (data.flags & 1) != 0;
    if (isAligned) {
      data.rotation = MakeDimensions::angleOfLine(&data.point13, &data.point14);
    }
    just = iv(kDIMJUST);
    justOnExt = just == 3 || just == 4;
    if (textOnLine() && !justOnExt && iv(kDIMUPT) != 0) {
      data.textPoint = data.defPoint;
    }
    if (dragStatus == 2 || (iv(kDIMUPT) != 0 && !justOnExt)) {
      data.flags |= 0x80;
    }
    O = data.point13;
  }

  void frameOf(const P& p, double& u, double& v) const {
    u = (p.x - O.x) * cosA + (p.y - O.y) * sinA;
    v = (p.y - O.y) * cosA - (p.x - O.x) * sinA;
  }

  void frameTrig() {
    cosA = std::cos(a);
    sinA = std::sin(a);
    if (std::fabs(cosA) <= kDimZero) cosA = 0.0;
    if (std::fabs(sinA) <= kDimZero) sinA = 0.0;
  }

  //! The frame of the rotation: turned by half turns until the second origin lies ahead; the
  //! dimension line follows a user-placed text; a line on the negative side is mirrored.
  void setFrame() {
    a = data.rotation;
    frameTrig();
    for (int guard = 0; guard < 2 && (data.point14.x - O.x) * cosA + (data.point14.y - O.y) * sinA < 0.0; ++guard) {
      a += kPi;
      frameTrig();
    }
    frameOf(data.defPoint, uD, vD);
    frameOf(data.point14, u2, v2);
    frameOf(data.textPoint, uT, vT);
    if (textOnLine() && (dragStatus == 2 || (iv(kDIMUPT) != 0 && !justOnExt))) {
      data.defPoint = P(O.x + uD * cosA - vT * sinA, O.y + uD * sinA + vT * cosA, O.z);
      vD = vT;
    }
    flipped = vD < 0.0;
    if (flipped) {
      vD = -vD;
      v2 = -v2;
      vT = -vT;
    }
  }

  //! A rotated dimension whose line point lies beyond its origins turns by a quarter.
  void autoRotate() {
    if (isAligned) {
      return;
    }
    bool turn = false;
    if (uD < 0.0) {
      const double m = std::max(std::fabs(v2), std::fabs(vD));
      turn = m < kDimZero || std::fabs((vD - v2) / m) < kDimZero || (vD - v2) / m < 0.0;
    } else {
      const double m = std::max(std::fabs(u2), std::fabs(uD));
      const double r = m >= kDimZero ? (uD - u2) / m : 0.0;
      if (m >= kDimZero && std::fabs(r) >= kDimZero && r > 0.0) {
        turn = vD <= std::fabs(v2);
      }
    }
    if (turn) {
      data.rotation = normalized(data.rotation + KvDimShared::kHalfPi);
      setFrame();
    }
  }

  //! Moves `p` along the oblique extension line through `base`, keeping its distance across the
  //! dimension line.
  void obliquePoint(P& p, const P& base) const {
    const double theta = flipped ? kPiShort - data.oblique : data.oblique;
    const double sigma = p.y - base.y;
    const double k = sigma * std::sin(kHalfPiShort) / std::sin(data.oblique);
    p = P(base.x + k * std::cos(theta), base.y + k * std::sin(theta), base.z);
  }

  //! The extension lines and the dimension line (turned along oblique extension lines).
  void layLines() {
    vLine = vD;
    L = u2;
    const double e = vD >= v2 ? exo : -exo;
    const double fe = vD >= v2 ? exe : -exe;
    lay.extPoints[0] = P(0, exo, 0);
    lay.extPoints[1] = P(0, vD + exe, 0);
    lay.extPoints[2] = P(u2, v2 + e, 0);
    lay.extPoints[3] = P(u2, vD + fe, 0);
    lp(0) = lp(1) = P(0, vD, 0);
    lp(2) = lp(3) = P(u2, vD, 0);
    lay.arrowTips[1] = P(0, vD, 0);
    lay.arrowTips[0] = P(u2, vD, 0);
    if (std::fabs(data.oblique) > kDimZero && std::fabs(std::sin(data.oblique)) > kDimZero) {
      const P b1(0, 0, 0);
      const P b2(u2, v2, 0);
      obliquePoint(lay.extPoints[0], b1);
      obliquePoint(lay.extPoints[1], b1);
      obliquePoint(lp(0), b1);
      obliquePoint(lp(1), b1);
      obliquePoint(lay.extPoints[2], b2);
      obliquePoint(lay.extPoints[3], b2);
      obliquePoint(lp(2), b2);
      obliquePoint(lp(3), b2);
      lay.arrowTips[1] = lp(0);
      lay.arrowTips[0] = lp(2);
    }
    E = lay.extPoints[1].x;
    E2 = lay.extPoints[3].x;
  }

  //! The text and its two boxes (at the text rotation and at 0), each with its gaps.
  void composeAndMeasure(const MakeDimensions& builder) {
    if (iv(kDIMTIH) == 0 && data.textRotationSet == 0) {
      data.textRotation = data.rotation;
    }
    lay.text = builder.composeDimTextWide(std::wstring(), &data, 1, &t, L);
    data.measurement = L;
    const double absGap = std::fabs(gap);
    builder.measureText(lay.text, data.textRotation, txtH, t, wR, hR);
    wR += 2 * absGap;
    hR += 2 * absGap;
    builder.measureText(lay.text, 0.0, txtH, t, w0, h0);
    w0 += 2 * absGap;
    h0 += 2 * absGap;
    lay.boxWidth = w0;
    lay.boxHeight = h0;
  }

  //! The text place along the line (or where it was dragged off it), the switches of the fit and
  //! the angles at which the text box is laid against the line.
  void placeTextAlongLine() {
    onLine = textOnLine();
    if (!onLine) {
      tu = uT;
      tv = vT;
    } else {
      tv = vLine;
      const bool placed = dragStatus == 2 || (iv(kDIMUPT) != 0 && !justOnExt) || (data.flags & 0x80) != 0;
      if (placed && !data.textPoint.isEqualTo(KcGePoint3d::kOrigin)) {
        tu = uT;
      } else if (std::fabs(data.oblique) > kDimZero) {
        tu = dist2d(lp(0), lp(2)) / 2 + lp(0).x;
      } else {
        tu = u2 / 2;
      }
    }
    uEnd = lp(2).x;
    tih = iv(kDIMTIH);
    toh = iv(kDIMTOH);
    tad = iv(kDIMTAD);
    fit = iv(kDIMFIT);
    rotation = data.rotation;
    blankText = lay.text.empty() || lay.text == L" ";
    if (data.textRotationSet == 1) {
      betaPrime = data.textRotation;
    } else if (tih != 0 && ((E <= tu && tu <= E2) || toh != 0)) {
      betaPrime = a;
    }
    beta = tih != 0 ? betaPrime : 0.0;
  }

  //! Text aligned against an extension line (DIMJUST 1 and 2).
  void justifyAgainstExtLine() {
    if ((just != 1 && just != 2) || (dragStatus == 2 && iv(kDIMUPT) != 0)) {
      return;
    }
    layBox(wR, hR, betaPrime);
    const P* C = lay.textCorners;
    P m1, m2;
    if (code0 != 0) {
      m1 = P((C[0].x + C[2].x) / 2, (C[0].y + C[2].y) / 2, 0);
      m2 = P((C[1].x + C[3].x) / 2, (C[1].y + C[3].y) / 2, 0);
    } else {
      m1 = P((C[0].x + C[1].x) / 2, (C[0].y + C[1].y) / 2, 0);
      m2 = P((C[2].x + C[3].x) / 2, (C[2].y + C[3].y) / 2, 0);
    }
    const double A = asz;
    if (L > 2 * A || tih == 0) {
      if (just == 1) {
        tu -= std::min(m1.x, m2.x);
      } else {
        tu += uEnd - std::max(m1.x, m2.x);
      }
    } else {
      tu = just == 1 ? -A : uEnd + A;
    }
  }

  //! The first pass decides whether text and arrows stand between the extension lines.
  void decideFit() {
    const double A = asz;
    if (L > 2 * A + G) {
      lp(0).x += A;
      lp(2).x -= A;
    } else if ((((tad == 2 || tih != 0) && fit != 1)) || L <= G) {
      if (L <= 0.5 * A + A + A || just == 1 || just == 2) {
        lay.textInside = 0;
        lay.arrowsInside = 0;
      } else if (iv(kDIMTIX) == 0) {
        if (fit < 3 || L <= G) {
          lay.textInside = 0;
        } else {
          lay.arrowsInside = 0;
        }
      } else {
        lay.arrowsInside = 0;
      }
    } else {
      lay.arrowsInside = 0;
    }
  }

  //! Moves user-placed or aligned text for the second pass; false when no second pass follows.
  bool repositionText() {
    const double A = asz;
    const double I = flipped ? X1.x : X0.x;
    const double J = flipped ? X0.x : X1.x;
    if (E < I) {
      if (uEnd > J) {
        lay.textInside = 1;
        return false;
      }
      if (tu >= uEnd) {
        lay.textInside = 0;
        if (I <= uEnd + A) {
          tu = (toh != 0 && std::fabs(rotation) > kDimZero) ? uEnd + A + wR / 2 : uEnd + A + G;
        }
      } else if (lay.textInside == 0) {
        tu = uEnd / 2;
        lay.textInside = 1;
      } else {
        tu = uEnd - (0.25 * A + A + G);
      }
      return true;
    }
    secondSide = false;
    if (tu - E < -kDimZero) {
      lay.textInside = 0;
      if (X1.x >= -A) {
        tu = (toh != 0 && std::fabs(rotation) > kDimZero) ? -(wR / 2 + A) : -(A + G);
      }
    } else if (tu - E <= 0.0) {
      tu = uEnd + A + G;
      lay.textInside = 0;
    } else if (lay.textInside == 0) {
      tu = uEnd / 2;
      lay.textInside = 1;
    } else {
      tu = 0.25 * A + A + G;
    }
    return true;
  }

  //! The passes: the first decides the fit, a second repositions user-placed or aligned text.
  void runPasses() {
    for (;;) {
      layBox(w0, h0, beta);
      if (X0.x > X1.x) {
        std::swap(X0, X1);
      }
      if (X1.x >= E) {
        lp(1) = blankText ? X1 : X0;
        lp(3) = blankText ? X0 : X1;
      } else {
        lp(1) = lp(0);
        lp(3) = lp(2);
      }
      G = dist2d(X0, X1);
      g = dist2d(P(tu, tv, 0), X0);
      if (firstPass) {
        decideFit();
      }
      if (!(firstPass && (userPlaced() || just == 1 || just == 2))) {
        return;
      }
      if (!repositionText()) {
        return;
      }
      firstPass = false;
    }
  }

  //! A grip drag of the text keeps the place it was dragged to (on the line for drag status 3).
  void takeDraggedPlace() {
    if ((dragStatus == 3 || dragStatus == 4 || dragStatus == 5) && (data.flags & 0x80) != 0) {
      frameOf(data.textPoint, tu, tv);
      if (flipped) {
        tv = -tv;
      }
      if (dragStatus == 3) {
        tv = vLine;
      }
    }
  }

  //! 'A' text and arrows outside, 'B' text inside (or over an extension line), 'C' text outside
  //! with the arrows inside.
  char outcome() {
    char result;
    if (lay.arrowsInside == 0) {
      result = lay.textInside == 0 ? 'A' : 'B';
    } else {
      result = (lay.textInside != 0 || justOnExt) ? 'B' : 'C';
    }
    if (result == 'B' && !justOnExt && (tu < E || tu > uEnd)) {
      result = 'C';
      lay.textInside = 0;
    }
    return result;
  }

  //! Outcome A: the arrows go outside the extension lines on stubs (pointing in from beyond the
  //! text's side when the text lies before the first line).
  void arrowsOutsideOnStubs() {
    const double A = asz;
    lp(4) = lp(0);
    lp(5) = lp(2);
    if (tu >= E) {
      outerStubs();
      return;
    }
    const P first = lp(2);
    const P second = lp(0);
    lp(0) = first;
    if (!tick1) lp(0).x += A;
    lp(1) = P(lp(0).x + (tick1 ? dle : A), lp(0).y, lp(0).z);
    lp(2) = second;
    if (!tick2) lp(2).x -= A;
    lp(3) = P(lp(2).x - (tick2 ? dle : A), lp(2).y, lp(2).z);
  }

  //! Outcome A with the text along the line (DIMTOH 0): a leader, or the text beyond an arrow.
  void outsideTextAlongLine() {
    if (fit == 4) {
      buildFitLeader(true);
      lay.extraLine1 = lay.extraLine2 = lay.innerLine = 1;
    } else if (!firstPass) {
      if (tu >= E && !flipped && !secondSide) {
        lp(2).x += asz;
      }
      if (tad != 0) {
        lp(3).x = secondSide ? tu - wR / 2 : tu + wR / 2;
      } else {
        lp(3).x = tu >= E ? tu - g : tu + g;
      }
    } else {
      tu = lp(3).x + wR / 2;
      if (tad != 0 || tvp != 0.0) {
        lp(3).x += wR;
      }
    }
    if (data.textRotationSet == 0) {
      data.textRotation = rotation;
    }
  }

  //! Horizontal outside text (DIMTOH): a square leader for DIMFIT 4, else beside the line's end
  //! (with a leg on a sloped line).
  void outsideTextHorizontal(bool legOverExtLine) {
    if (fit == 4) {
      buildFitLeaderHorizontal(true);
      lay.extraLine1 = lay.extraLine2 = lay.innerLine = 1;
    } else {
      const double b = readableAngle(rotation, secondSide, flipped);
      if (rotation == 0.0) {
        tu = lp(3).x + wR / 2;
      } else {
        sideLeader(b);
        if (b != 0.0 && legOverExtLine) {
          lay.extraLine1 = 1;
        }
      }
      shiftOutsideText(rotation);
    }
    if (data.textRotationSet == 0) {
      data.textRotation = 0.0;
    }
  }

  //! Outcome A: text and arrows outside.
  void fitTextAndArrowsOutside() {
    arrowsOutsideOnStubs();
    if (iv(kDIMTOFL) != 0) {
      lay.innerLine = 1;
    }
    if (iv(kDIMTIX) != 0) {
      if (iv(kDIMSOXD) != 0) {
        lay.noDimLine = 1;
      }
    } else if (toh == 0) {
      outsideTextAlongLine();
    } else {
      outsideTextHorizontal(!justOnExt);
    }
  }

  //! Outcome B with the arrows outside: stubs beyond the extension lines, an inner line as the fit
  //! asks, and the text raised or lowered as DIMTAD asks.
  void insideTextArrowsOutside() {
    const P beforeStubs2 = lp(2);
    lp(4) = lp(0);
    lp(5) = lp(1);
    lp(6) = lp(2);
    lp(7) = lp(3);
    const P afterPasses3 = lp(3);
    outerStubs();
    if (iv(kDIMSOXD) == 0) {
      if (fit != 1 && fit != 3) {
        lay.innerLine = 1;
        if ((tad == 0 || tih != 0) && tvp == 0.0) {
          lay.extraLine1 = 1;
        }
      }
    } else {
      lay.noDimLine = 1;
    }
    if ((tad == 1 || tvp > 0.0) && tih == 0) {
      lp(5) = beforeStubs2;
      lay.extraLine1 = 0;
    } else if (tad == 2 || tad == 3) {
      if (std::fabs(data.textRotation) > kDimZero) {
        lp(5) = afterPasses3;
      } else {
        horizontalTextAdjustment();
        lp(5) = beforeStubs2;
        lay.extraLine1 = 0;
      }
    }
    if (data.textRotationSet == 0) {
      data.textRotation = tih != 0 ? 0.0 : rotation;
    }
  }

  //! Outcome B with the arrows inside: the line whole under raised text, else split by the text.
  void insideTextArrowsInside() {
    const double A = asz;
    if (tick1 || tick2) {
      lp(0).x -= A + (tick1 ? dle : 0.0);
      lp(2).x += A + (tick2 ? dle : 0.0);
    }
    if (((tad == 1 || tvp > 0.0 || (tad != 0 && rotation == 0.0)) && (tih == 0 || rotation == 0.0)) || justOnExt) {
      wholeLine();
    } else if (tad == 1) {
      if (std::fabs(rotation - kPiShort) <= kShortTol) {
        wholeLine();
      }
    } else if (tad == 2 || tad == 3) {
      if (std::fabs(data.textRotation) <= kDimZero) {
        horizontalTextAdjustment();
      }
      wholeLine();
    }
    if (!justOnExt && data.textRotationSet == 0) {
      data.textRotation = tih != 0 ? 0.0 : rotation;
    }
  }

  //! Outcome C: text outside, arrows inside.
  void fitTextOutsideArrowsInside() {
    const double A = asz;
    lp(1).x = uEnd;
    if (tu >= E) {
      lp(3) = lp(2);
    } else {
      lp(2) = P(E, lp(0).y, lp(0).z);
    }
    if (!tick1 && !tick2) {
      lp(0).x = E + A;
      lp(1).x = uEnd - A;
      if (fit != 4) {
        lp(3).x += A;
      }
    } else {
      lp(0).x = E - dle;
      lp(3).x += dle;
    }
    if (firstPass) {
      tu = lp(3).x + wR / 2;
    }
    if (toh == 0 || rotation == 0.0) {
      if (fit == 4) {
        buildFitLeader(false);
        lay.extraLine1 = lay.extraLine2 = 1;
      } else if (!tick1 && !tick2 && !firstPass) {
        placeOutsideText();
      }
      if (data.textRotationSet == 0) {
        data.textRotation = rotation;
      }
      if (fit != 4 && (tad != 0 || tvp != 0.0)) {
        lp(3).x += wR;
      }
    } else if (fit == 4) {
      buildFitLeaderHorizontal(false);
      lay.extraLine1 = lay.extraLine2 = 1;
      if (data.textRotationSet == 0) {
        data.textRotation = 0.0;
      }
    } else {
      const double b = readableAngle(rotation, secondSide, flipped);
      sideLeader(b);
      if (b != 0.0) {
        lay.extraLine1 = 1;
      }
      if (data.textRotationSet == 0) {
        data.textRotation = 0.0;
      }
      shiftOutsideText(rotation);
    }
  }

  //! The fit of text on the line.
  void fitTextOnLine() {
    justifyAgainstExtLine();
    runPasses();
    takeDraggedPlace();
    switch (outcome()) {
      case 'A':
        fitTextAndArrowsOutside();
        break;
      case 'B':
        if (lay.arrowsInside == 0 && !justOnExt) {
          insideTextArrowsOutside();
        } else {
          insideTextArrowsInside();
        }
        break;
      default:
        fitTextOutsideArrowsInside();
        break;
    }
  }

  //! The leader from the line's middle to the text corner nearest to the line, for text moved off
  //! the line (DIMTMOVE 1).
  void buildMoveLeader() {
    const P M((lp(0).x + lp(1).x) / 2, (lp(0).y + lp(1).y) / 2, 0);
    double tx = lp(1).x - lp(0).x >= 0 ? 1.0 : -1.0;
    if ((tu - M.x) * tx < 0) tx = -tx;
    double py = (tv - M.y) < 0 ? -1.0 : 1.0;
    lp(6) = M;
    lp(7) = P(tu - w0 / 2 * tx, tv - h0 / 2 * py, 0);
    lp(8) = lp(7);
    const double F = tad != 0 ? w0 : std::fabs(gap);
    lp(9) = P(lp(7).x + F * tx, lp(7).y, 0);
  }

  //! Text placed freely (a drag with the text off the line).
  void fitFreeText() {
    const double A = asz;
    layBox(w0, h0, beta);
    bool crossed = code0 == 3 && code1 == 3;
    if (!crossed) {
      double box[6] = {0, 0, 0, w0, h0, 0};
      P a1, a2;
      if (MakeDimensions::crossTextBox(a1, a2, P(tu, tv, 0), lp(0), box, lp(2), beta) == 1) {
        X0 = a1;
        X1 = a2;
        crossed = true;
      }
    }
    if (iv(kDIMTOFL) != 0) {
      lay.innerLine = 1;
    }
    bool arrowsOut = true;
    if (tu <= lp(0).x || tu >= lp(2).x || !crossed) {
      lp(3) = lp(2);
      if (L >= 2.5 * A) {
        arrowsOut = false;
        wholeLine();
        if (iv(kDIMTMOVE) == 1) {
          buildMoveLeader();
          lay.extraLine1 = lay.extraLine2 = lay.innerLine = 1;
        }
      }
    } else {
      if (X0.x > X1.x) std::swap(X0, X1);
      if (L >= 2.5 * A && X0.x - A >= lp(0).x && X1.x + A <= lp(2).x) {
        arrowsOut = false;
        lp(1) = X0;
        lp(3) = X1;
        if ((data.flags & 0x80) == 0 &&
            ((((tad == 1 || tvp > 0.0 || (tad != 0 && rotation == 0.0)) && (tih == 0 || rotation == 0.0)) ||
              justOnExt) ||
             ((tad == 2 || tad == 3) && std::fabs(data.textRotation) > kDimZero))) {
          wholeLine();
        }
      }
    }
    if (arrowsOut) {
      lp(4) = lp(0);
      lp(5) = lp(2);
      lay.arrowsInside = 0;
      outerStubs();
    }
  }

  //! Text over an extension line (DIMJUST 3 and 4) stands across the dimension line; the rotation
  //! the text angle compares with.
  double textOverExtLine() {
    double textRotationUsed = rotation;
    if (!(onLine && dragStatus != 2 && justOnExt)) {
      return textRotationUsed;
    }
    if (just == 3) {
      tu = lay.extPoints[1].x;
      tv = lay.extPoints[1].y + wR / 2;
    } else {
      tu = lay.extPoints[3].x;
      tv = lay.extPoints[3].y < lay.extPoints[2].y ? lay.extPoints[3].y - wR / 2 : lay.extPoints[3].y + wR / 2;
    }
    data.textRotation = std::fabs(rotation) > kDimZero ? rotation - kHalfPiShort : kHalfPiShort;
    return textRotationUsed + kHalfPiShort;
  }

  //! The text angle in the drawing: text along the line reads from left to right.
  void textAngleInDrawing(double textRotationUsed) {
    lay.textAngle = data.textRotation;
    const bool horizontalForced = lay.textInside != 0 ? tih != 0 : toh != 0;
    if (data.textRotation == textRotationUsed && !horizontalForced) {
      const double r = normalized(textRotationUsed);
      if (r > kUpsideDownFrom && r < kUpsideDownTo) {
        lay.textAngle = textRotationUsed - kPi;
      }
    }
  }

  //! Back to the dimension's side; outside text gets its corners anew.
  void mirrorBack() {
    if (flipped) {
      lay.arrowTips[0].y = -lay.arrowTips[0].y;
      lay.arrowTips[1].y = -lay.arrowTips[1].y;
      for (P& p : lay.extPoints) p.y = -p.y;
      for (int i = 0; i < 10; ++i) {
        if (i == 9 && lay.offsetLeader != 0) continue;
        lp(i).y = -lp(i).y;
      }
      for (P& p : lay.textCorners) p.y = -p.y;
      vD = -vD;
      if (lay.offsetLeader == 0) {
        tv = -tv;
      }
    }
    if (lay.textInside == 0) {
      layBox(wR, hR, 0.0);
    }
  }

  //! Text above or beside the line (DIMTAD, DIMTVP).
  void liftText() {
    bool move = tad != 0 || tvp > 0.0;
    if (tad != 0 && lay.textInside != 0 && tih != 0 && rotation != 0.0 && std::fabs(rotation - kPiShort) > kShortTol) {
      move = false;
    }
    if (tad == 0 && lay.textInside != 0 && tih != 0) {
      move = false;
    }
    if (lay.offsetLeader != 0) {
      move = false;
    }
    const bool keepDragged = (dragStatus == 4 || dragStatus == 5) && (data.flags & 0x80) != 0;
    if (!move || keepDragged) {
      return;
    }
    double h = h0 / 2;
    if (gap < 0.0) {
      h += std::fabs(gap);
    }
    const bool withLine = (tih == 0 || lay.textInside == 0) && (toh == 0 || lay.textInside != 0);
    if (!withLine) {
      const double delta = tad != 0 ? ((vD < 0.0 && tad == 2) ? -h : h) : tvp + h;
      // Along the drawing's Y axis: in the frame (sin a, cos a) per unit of y.
      tu += delta * sinA;
      tv += delta * cosA;
      return;
    }
    const double an = normalized(a);
    double delta;
    if (an <= kUpsideDownFrom || an >= kUpsideDownTo) {
      delta = tad != 0 ? ((vD < 0.0 && tad == 2) ? -h : h) : tvp + h;
    } else {
      delta = tad != 0 ? ((vD > 0.0 && tad == 2) ? h : -h) : -(tvp + h);
    }
    if (onLine && std::fabs(tv - (vD + delta)) > kDimZero) {
      tv += delta;
    }
  }
};

}  // namespace

int MakeDimensions::buildLinearDimension(DimData& data, DimVarTable& table) {
  const ArxSwitches& switches = ArxData::current()->switches();
  m_dragStatus = switches.m_nDimDragStatus1;
  data.dragWord = switches.m_nDimDragStatus2;
  LinearLayout lay;
  LinearFit f(lay, table, data, m_dragStatus);
  const double entryTextRotation = data.textRotation;
  f.startBuild();
  const double alignedRotation = data.rotation;
  f.setFrame();
  f.autoRotate();
  f.layLines();
  f.composeAndMeasure(*this);
  f.placeTextAlongLine();
  if (f.onLine) {
    f.fitTextOnLine();
  } else {
    f.fitFreeText();
  }
  f.textAngleInDrawing(f.textOverExtLine());
  f.mirrorBack();
  f.liftText();
  lay.textPlace = P(f.tu, f.tv, 0);
  if (m_buildMode == 1) {
    if (f.isAligned) {
      data.rotation = alignedRotation;
    }
    data.textRotation = entryTextRotation;
  }
  return emitDimensionBlock(lay, data, table, f.cosA, f.sinA, lay.textAngle) ? 1 : 0;
}
