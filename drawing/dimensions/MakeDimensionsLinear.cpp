// MakeDimensions: the geometry of rotated and aligned dimensions. Everything is worked out in the
// frame of the dimension line (u along it from the first extension line origin, v across it, the
// dimension line on the positive side), then mirrored back and handed to the emission. The fit
// decides whether text and arrowheads stand between the extension lines, where the text goes when
// they do not, which pieces of the dimension line are drawn and where leaders run.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensionsLayout_p.h"

#include "drawing/entities/KcDbArc.h"
#include "drawing/runtime/ArxData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.570796326795;

using P = KcGePoint3d;

double normalized(double angle) {
  Kv::NormalizeAngles(angle, nullptr);
  return angle;
}

double dist2d(const P& a, const P& b) { return std::hypot(a.x - b.x, a.y - b.y); }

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
    const bool left = p14.x < p13.x || (std::fabs(p14.x - p13.x) <= 1e-11 && p14.y < p13.y);
    const bool aligned = (data.flags & 1) != 0;
    if (iv(kDIMTAD) == 3 && aligned && (left != flipped)) {
      tv -= m;
    } else {
      tv += m;
    }
  }

  //! The leader at 75 degrees for text that does not fit (DIMFIT 4).
  void fitLeader(bool fromWholeLine) {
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
      if (a > 3.1415925535897933) {
        turn = !turn;
      }
      angle = (turn || std::fabs(a) < 1e-7 || std::fabs(a - kPi) < 1e-7) ? 0.0 : kPi;
    }
    return normalized(angle);
  }

  //! The leader square to the line for horizontal text that does not fit (DIMFIT 4 with DIMTOH):
  //! the landing and the text are kept as offsets from the leader's bend, in the drawing's
  //! directions, so that the text stays horizontal.
  void fitLeaderHorizontal(bool fromWholeLine) {
    const P& A = lp(fromWholeLine ? 4 : 0);
    const P& B = lp(fromWholeLine ? 5 : 1);
    const P S((A.x + B.x) / 2, (A.y + B.y) / 2, A.z);
    const double len = (t.real(kDIMEXE) + t.real(kDIMDLI) + t.real(kDIMEXO)) * t.real(kDIMSCALE);
    lp(6) = S;
    lp(7) = P(S.x + len * std::cos(kHalfPi), S.y + len * std::sin(kHalfPi), S.z);
    lp(8) = lp(7);
    // After a repositioning pass the landing is laid out as after the first one (the text would
    // otherwise keep a place that is no offset from the bend).
    const double theta = landingAngle(kHalfPi);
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
    if (iv(kDIMTOH) != 0 && std::fabs(angle) >= 1e-11 && std::fabs(angle - kPi) >= 1e-11) {
      return;
    }
    lp(3).x += secondSide ? wR : -wR;
  }

  //! The direction of the drawing's horizontal in the frame, toward or away from the line.
  static double readableAngle(double angle, bool turn, bool isFlipped) {
    double r = angle;
    if (!isFlipped) {
      if (angle > 0.0 && angle <= 1.5707963267948966) {
        r = turn ? kPi - angle : kTwoPi - angle;
      } else if (angle > kHalfPi && angle <= kPi) {
        r = turn ? 4.712388980385 - (angle - kHalfPi) : kHalfPi - (angle - kHalfPi);
      } else if (angle > kPi && angle < 4.712388980385) {
        r = turn ? kPi - (angle - kPi) : kTwoPi - (angle - kPi);
      } else {
        r = turn ? 4.712388980385 - (angle - 4.712388980385) : kTwoPi - angle;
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
};

}  // namespace

int MakeDimensions::buildLinearDimension(DimData& data, DimVarTable& table) {
  const ArxSwitches& switches = ArxData::current()->switches();
  m_dragStatus = switches.m_nDimDragStatus1;
  data.dragWord = switches.m_nDimDragStatus2;
  LinearLayout lay;
  const DimVarTable& t = table;
  LinearFit f(lay, t, data, m_dragStatus);
  if (std::fabs(data.textHeightOverride) > 1e-11) {
    f.txtH = data.textHeightOverride;
  }
  if (t.integer(kDIMSAH) == 0) {
    const bool tick = !t.text(kDIMBLK).empty() ? isTickArrow(kDIMBLK, t) : std::fabs(t.real(kDIMTSZ)) > 1e-11;
    f.tick1 = f.tick2 = tick;
  } else {
    f.tick1 = !t.text(kDIMBLK1).empty() && isTickArrow(kDIMBLK1, t);
    f.tick2 = !t.text(kDIMBLK2).empty() && isTickArrow(kDIMBLK2, t);
  }
  const double entryTextRotation = data.textRotation;
  if (std::fabs(data.textRotation) > 1e-11) {
    data.textRotationSet = 1;
  }
  const bool aligned = (data.flags & 1) != 0;
  if (aligned) {
    data.rotation = angleOfLine(&data.point13, &data.point14);
  }
  const double alignedRotation = data.rotation;
  const int just = t.integer(kDIMJUST);
  const bool justOnExt = just == 3 || just == 4;
  if ((data.dragWord != 0 || t.integer(kDIMTMOVE) == 0) && !justOnExt && t.integer(kDIMUPT) != 0) {
    data.textPoint = data.defPoint;
  }
  if (m_dragStatus == 2 || (t.integer(kDIMUPT) != 0 && !justOnExt)) {
    data.flags |= 0x80;
  }

  const P O = data.point13;
  double c = 1.0;
  double s = 0.0;
  double uD = 0.0;
  double vT = 0.0;
  double uT = 0.0;
  auto frameOf = [&](const P& p, double& u, double& v) {
    u = (p.x - O.x) * c + (p.y - O.y) * s;
    v = (p.y - O.y) * c - (p.x - O.x) * s;
  };
  auto setFrame = [&]() {
    f.a = data.rotation;
    auto trig = [&]() {
      c = std::cos(f.a);
      s = std::sin(f.a);
      if (std::fabs(c) <= 1e-11) c = 0.0;
      if (std::fabs(s) <= 1e-11) s = 0.0;
    };
    trig();
    for (int guard = 0; guard < 2 && (data.point14.x - O.x) * c + (data.point14.y - O.y) * s < 0.0; ++guard) {
      f.a += kPi;
      trig();
    }
    frameOf(data.defPoint, uD, f.vD);
    frameOf(data.point14, f.u2, f.v2);
    frameOf(data.textPoint, uT, vT);
    if ((data.dragWord != 0 || t.integer(kDIMTMOVE) == 0) &&
        (m_dragStatus == 2 || (t.integer(kDIMUPT) != 0 && !justOnExt))) {
      data.defPoint = P(O.x + uD * c - vT * s, O.y + uD * s + vT * c, O.z);
      f.vD = vT;
    }
    f.flipped = f.vD < 0.0;
    if (f.flipped) {
      f.vD = -f.vD;
      f.v2 = -f.v2;
      vT = -vT;
    }
  };
  setFrame();
  if (!aligned) {
    // A rotated dimension whose line point lies beyond its origins turns by a quarter.
    bool turn = false;
    if (uD < 0.0) {
      const double m = std::max(std::fabs(f.v2), std::fabs(f.vD));
      turn = m < 1e-11 || std::fabs((f.vD - f.v2) / m) < 1e-11 || (f.vD - f.v2) / m < 0.0;
    } else {
      const double m = std::max(std::fabs(f.u2), std::fabs(uD));
      const double r = m >= 1e-11 ? (uD - f.u2) / m : 0.0;
      if (m >= 1e-11 && std::fabs(r) >= 1e-11 && r > 0.0) {
        turn = f.vD <= std::fabs(f.v2);
      }
    }
    if (turn) {
      data.rotation = normalized(data.rotation + 1.5707963267948966);
      setFrame();
    }
  }

  // Extension lines and dimension line.
  const double vD = f.vD;
  f.L = f.u2;
  const double e = vD >= f.v2 ? f.exo : -f.exo;
  const double fe = vD >= f.v2 ? f.exe : -f.exe;
  lay.extPoints[0] = P(0, f.exo, 0);
  lay.extPoints[1] = P(0, vD + f.exe, 0);
  lay.extPoints[2] = P(f.u2, f.v2 + e, 0);
  lay.extPoints[3] = P(f.u2, vD + fe, 0);
  f.lp(0) = f.lp(1) = P(0, vD, 0);
  f.lp(2) = f.lp(3) = P(f.u2, vD, 0);
  lay.arrowTips[1] = P(0, vD, 0);
  lay.arrowTips[0] = P(f.u2, vD, 0);
  if (std::fabs(data.oblique) > 1e-11 && std::fabs(std::sin(data.oblique)) > 1e-11) {
    const double theta = f.flipped ? 3.1415926535 - data.oblique : data.oblique;
    auto oblique = [&](P& p, const P& base) {
      const double sigma = p.y - base.y;
      const double k = sigma * std::sin(1.570796326795) / std::sin(data.oblique);
      p = P(base.x + k * std::cos(theta), base.y + k * std::sin(theta), base.z);
    };
    const P b1(0, 0, 0);
    const P b2(f.u2, f.v2, 0);
    oblique(lay.extPoints[0], b1);
    oblique(lay.extPoints[1], b1);
    oblique(f.lp(0), b1);
    oblique(f.lp(1), b1);
    oblique(lay.extPoints[2], b2);
    oblique(lay.extPoints[3], b2);
    oblique(f.lp(2), b2);
    oblique(f.lp(3), b2);
    lay.arrowTips[1] = f.lp(0);
    lay.arrowTips[0] = f.lp(2);
  }
  f.E = lay.extPoints[1].x;
  f.E2 = lay.extPoints[3].x;
  f.vD = vD;

  // The text.
  if (t.integer(kDIMTIH) == 0 && data.textRotationSet == 0) {
    data.textRotation = data.rotation;
  }
  std::string narrow;
  lay.text = composeDimTextWide(std::wstring(), &data, 1, &t, f.L);
  data.measurement = f.L;
  const double absGap = std::fabs(f.gap);
  measureText(lay.text, data.textRotation, f.txtH, t, f.wR, f.hR);
  f.wR += 2 * absGap;
  f.hR += 2 * absGap;
  measureText(lay.text, 0.0, f.txtH, t, f.w0, f.h0);
  f.w0 += 2 * absGap;
  f.h0 += 2 * absGap;
  lay.boxWidth = f.w0;
  lay.boxHeight = f.h0;

  // The text place along the line.
  const bool onLine = f.textOnLine();
  if (!onLine) {
    f.tu = uT;
    f.tv = vT;
  } else {
    f.tv = vD;
    const bool placed = m_dragStatus == 2 || (t.integer(kDIMUPT) != 0 && !justOnExt) || (data.flags & 0x80) != 0;
    if (placed && !data.textPoint.isEqualTo(KcGePoint3d::kOrigin)) {
      f.tu = uT;
    } else if (std::fabs(data.oblique) > 1e-11) {
      f.tu = dist2d(f.lp(0), f.lp(2)) / 2 + f.lp(0).x;
    } else {
      f.tu = f.u2 / 2;
    }
  }
  const double u2 = f.lp(2).x;
  const double tih = t.integer(kDIMTIH);
  const double toh = t.integer(kDIMTOH);
  const int tad = t.integer(kDIMTAD);
  const int fit = t.integer(kDIMFIT);
  const double rotation = data.rotation;
  const double A = f.asz;
  const double E = f.E;
  const std::wstring& text = lay.text;
  const bool blankText = text.empty() || text == L" ";

  double betaPrime = 0.0;
  if (data.textRotationSet == 1) {
    betaPrime = data.textRotation;
  } else if (tih != 0 && ((E <= f.tu && f.tu <= f.E2) || toh != 0)) {
    betaPrime = f.a;
  }
  const double beta = tih != 0 ? betaPrime : 0.0;

  if (onLine) {
    // Text aligned against an extension line (DIMJUST 1 and 2).
    if ((just == 1 || just == 2) && !(m_dragStatus == 2 && t.integer(kDIMUPT) != 0)) {
      f.layBox(f.wR, f.hR, betaPrime);
      const P* C = lay.textCorners;
      P m1, m2;
      if (f.code0 != 0) {
        m1 = P((C[0].x + C[2].x) / 2, (C[0].y + C[2].y) / 2, 0);
        m2 = P((C[1].x + C[3].x) / 2, (C[1].y + C[3].y) / 2, 0);
      } else {
        m1 = P((C[0].x + C[1].x) / 2, (C[0].y + C[1].y) / 2, 0);
        m2 = P((C[2].x + C[3].x) / 2, (C[2].y + C[3].y) / 2, 0);
      }
      if (f.L > 2 * A || tih == 0) {
        if (just == 1) {
          f.tu -= std::min(m1.x, m2.x);
        } else {
          f.tu += u2 - std::max(m1.x, m2.x);
        }
      } else {
        f.tu = just == 1 ? -A : u2 + A;
      }
    }
    // The passes: the first decides the fit, a second repositions user-placed or aligned text.
    for (;;) {
      f.layBox(f.w0, f.h0, beta);
      if (f.X0.x > f.X1.x) {
        std::swap(f.X0, f.X1);
      }
      if (f.X1.x >= E) {
        if (!blankText) {
          f.lp(1) = f.X0;
          f.lp(3) = f.X1;
        } else {
          f.lp(1) = f.X1;
          f.lp(3) = f.X0;
        }
      } else {
        f.lp(1) = f.lp(0);
        f.lp(3) = f.lp(2);
      }
      f.G = dist2d(f.X0, f.X1);
      f.g = dist2d(P(f.tu, f.tv, 0), f.X0);
      if (f.firstPass) {
        if (f.L > 2 * A + f.G) {
          f.lp(0).x += A;
          f.lp(2).x -= A;
        } else if ((((tad == 2 || tih != 0) && fit != 1)) || f.L <= f.G) {
          if (f.L <= 0.5 * A + A + A || just == 1 || just == 2) {
            lay.textInside = 0;
            lay.arrowsInside = 0;
          } else if (t.integer(kDIMTIX) == 0) {
            if (fit < 3 || f.L <= f.G) {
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
      if (!(f.firstPass && (f.userPlaced() || just == 1 || just == 2))) {
        break;
      }
      // Repositioning.
      const double I = f.flipped ? f.X1.x : f.X0.x;
      const double J = f.flipped ? f.X0.x : f.X1.x;
      if (E < I) {
        if (u2 > J) {
          lay.textInside = 1;
          break;
        }
        if (f.tu >= u2) {
          lay.textInside = 0;
          if (I <= u2 + A) {
            f.tu = (toh != 0 && std::fabs(rotation) > 1e-11) ? u2 + A + f.wR / 2 : u2 + A + f.G;
          }
        } else if (lay.textInside == 0) {
          f.tu = u2 / 2;
          lay.textInside = 1;
        } else {
          f.tu = u2 - (0.25 * A + A + f.G);
        }
      } else {
        f.secondSide = false;
        if (f.tu - E < -1e-11) {
          lay.textInside = 0;
          if (f.X1.x >= -A) {
            f.tu = (toh != 0 && std::fabs(rotation) > 1e-11) ? -(f.wR / 2 + A) : -(A + f.G);
          }
        } else if (f.tu - E <= 0.0) {
          f.tu = u2 + A + f.G;
          lay.textInside = 0;
        } else if (lay.textInside == 0) {
          f.tu = u2 / 2;
          lay.textInside = 1;
        } else {
          f.tu = 0.25 * A + A + f.G;
        }
      }
      f.firstPass = false;
    }
    if ((m_dragStatus == 3 || m_dragStatus == 4 || m_dragStatus == 5) && (data.flags & 0x80) != 0) {
      frameOf(data.textPoint, f.tu, f.tv);
      if (f.flipped) {
        f.tv = -f.tv;
      }
      if (m_dragStatus == 3) {
        f.tv = vD;
      }
    }
    // Outcomes.
    char outcome;
    if (lay.arrowsInside == 0) {
      outcome = lay.textInside == 0 ? 'A' : 'B';
    } else {
      outcome = (lay.textInside != 0 || justOnExt) ? 'B' : 'C';
    }
    if (outcome == 'B' && !justOnExt && (f.tu < E || f.tu > u2)) {
      outcome = 'C';
      lay.textInside = 0;
    }
    const bool tix = t.integer(kDIMTIX) != 0;
    if (outcome == 'A') {
      f.lp(4) = f.lp(0);
      f.lp(5) = f.lp(2);
      if (f.tu >= E) {
        f.outerStubs();
      } else {
        const P first = f.lp(2);
        const P second = f.lp(0);
        f.lp(0) = first;
        if (!f.tick1) f.lp(0).x += A;
        f.lp(1) = P(f.lp(0).x + (f.tick1 ? f.dle : A), f.lp(0).y, f.lp(0).z);
        f.lp(2) = second;
        if (!f.tick2) f.lp(2).x -= A;
        f.lp(3) = P(f.lp(2).x - (f.tick2 ? f.dle : A), f.lp(2).y, f.lp(2).z);
      }
      if (t.integer(kDIMTOFL) != 0) {
        lay.innerLine = 1;
      }
      if (tix) {
        if (t.integer(kDIMSOXD) != 0) {
          lay.noDimLine = 1;
        }
      } else if (toh == 0) {
        if (fit == 4) {
          f.fitLeader(true);
          lay.extraLine1 = lay.extraLine2 = lay.innerLine = 1;
        } else if (!f.firstPass) {
          if (f.tu >= E && !f.flipped && !f.secondSide) {
            f.lp(2).x += A;
          }
          if (tad != 0) {
            f.lp(3).x = f.secondSide ? f.tu - f.wR / 2 : f.tu + f.wR / 2;
          } else {
            f.lp(3).x = f.tu >= E ? f.tu - f.g : f.tu + f.g;
          }
        } else {
          f.tu = f.lp(3).x + f.wR / 2;
          if (tad != 0 || f.tvp != 0.0) {
            f.lp(3).x += f.wR;
          }
        }
        if (data.textRotationSet == 0) {
          data.textRotation = rotation;
        }
      } else {
        if (fit == 4) {
          f.fitLeaderHorizontal(true);
          lay.extraLine1 = lay.extraLine2 = lay.innerLine = 1;
        } else {
          const double b = LinearFit::readableAngle(rotation, f.secondSide, f.flipped);
          if (rotation == 0.0) {
            f.tu = f.lp(3).x + f.wR / 2;
          } else {
            f.sideLeader(b);
            if (b != 0.0 && !justOnExt) {
              lay.extraLine1 = 1;
            }
          }
          f.shiftOutsideText(rotation);
        }
        if (data.textRotationSet == 0) {
          data.textRotation = 0.0;
        }
      }
    } else if (outcome == 'B') {
      if (lay.arrowsInside == 0 && !justOnExt) {
        const P beforeStubs2 = f.lp(2);
        f.lp(4) = f.lp(0);
        f.lp(5) = f.lp(1);
        f.lp(6) = f.lp(2);
        f.lp(7) = f.lp(3);
        const P afterPasses3 = f.lp(3);
        f.outerStubs();
        if (t.integer(kDIMSOXD) == 0) {
          if (fit != 1 && fit != 3) {
            lay.innerLine = 1;
            if ((tad == 0 || tih != 0) && f.tvp == 0.0) {
              lay.extraLine1 = 1;
            }
          }
        } else {
          lay.noDimLine = 1;
        }
        if ((tad == 1 || f.tvp > 0.0) && tih == 0) {
          f.lp(5) = beforeStubs2;
          lay.extraLine1 = 0;
        } else if (tad == 2 || tad == 3) {
          if (std::fabs(data.textRotation) > 1e-11) {
            f.lp(5) = afterPasses3;
          } else {
            f.horizontalTextAdjustment();
            f.lp(5) = beforeStubs2;
            lay.extraLine1 = 0;
          }
        }
        if (data.textRotationSet == 0) {
          data.textRotation = tih != 0 ? 0.0 : rotation;
        }
      } else {
        if (f.tick1 || f.tick2) {
          f.lp(0).x -= A + (f.tick1 ? f.dle : 0.0);
          f.lp(2).x += A + (f.tick2 ? f.dle : 0.0);
        }
        if (((tad == 1 || f.tvp > 0.0 || (tad != 0 && rotation == 0.0)) && (tih == 0 || rotation == 0.0)) ||
            justOnExt) {
          f.wholeLine();
        } else if (tad == 1) {
          if (std::fabs(rotation - 3.1415926535) <= 1e-9) {
            f.wholeLine();
          }
        } else if (tad == 2 || tad == 3) {
          if (std::fabs(data.textRotation) <= 1e-11) {
            f.horizontalTextAdjustment();
          }
          f.wholeLine();
        }
        if (!justOnExt && data.textRotationSet == 0) {
          data.textRotation = tih != 0 ? 0.0 : rotation;
        }
      }
    } else {
      // Text outside, arrows inside.
      f.lp(1).x = u2;
      if (f.tu >= E) {
        f.lp(3) = f.lp(2);
      } else {
        f.lp(2) = P(E, f.lp(0).y, f.lp(0).z);
      }
      if (!f.tick1 && !f.tick2) {
        f.lp(0).x = E + A;
        f.lp(1).x = u2 - A;
        if (fit != 4) {
          f.lp(3).x += A;
        }
      } else {
        f.lp(0).x = E - f.dle;
        f.lp(3).x += f.dle;
      }
      if (f.firstPass) {
        f.tu = f.lp(3).x + f.wR / 2;
      }
      if (toh == 0 || rotation == 0.0) {
        if (fit == 4) {
          f.fitLeader(false);
          lay.extraLine1 = lay.extraLine2 = 1;
        } else if (!f.tick1 && !f.tick2 && !f.firstPass) {
          f.placeOutsideText();
        }
        if (data.textRotationSet == 0) {
          data.textRotation = rotation;
        }
        if (fit != 4 && (tad != 0 || f.tvp != 0.0)) {
          f.lp(3).x += f.wR;
        }
      } else if (fit == 4) {
        f.fitLeaderHorizontal(false);
        lay.extraLine1 = lay.extraLine2 = 1;
        if (data.textRotationSet == 0) {
          data.textRotation = 0.0;
        }
      } else {
        const double b = LinearFit::readableAngle(rotation, f.secondSide, f.flipped);
        f.sideLeader(b);
        if (b != 0.0) {
          lay.extraLine1 = 1;
        }
        if (data.textRotationSet == 0) {
          data.textRotation = 0.0;
        }
        f.shiftOutsideText(rotation);
      }
    }
  } else {
    // Text placed freely (a drag with the text off the line).
    f.layBox(f.w0, f.h0, beta);
    bool crossed = f.code0 == 3 && f.code1 == 3;
    if (!crossed) {
      double box[6] = {0, 0, 0, f.w0, f.h0, 0};
      P a1, a2;
      if (crossTextBox(a1, a2, P(f.tu, f.tv, 0), f.lp(0), box, f.lp(2), beta) == 1) {
        f.X0 = a1;
        f.X1 = a2;
        crossed = true;
      }
    }
    if (t.integer(kDIMTOFL) != 0) {
      lay.innerLine = 1;
    }
    bool arrowsOut = true;
    if (f.tu <= f.lp(0).x || f.tu >= f.lp(2).x || !crossed) {
      f.lp(3) = f.lp(2);
      if (f.L >= 2.5 * A) {
        arrowsOut = false;
        f.wholeLine();
        if (t.integer(kDIMTMOVE) == 1) {
          // The leader runs from the line's middle to the text corner nearest to the line.
          const P M((f.lp(0).x + f.lp(1).x) / 2, (f.lp(0).y + f.lp(1).y) / 2, 0);
          double tx = f.lp(1).x - f.lp(0).x >= 0 ? 1.0 : -1.0;
          if ((f.tu - M.x) * tx < 0) tx = -tx;
          double py = (f.tv - M.y) < 0 ? -1.0 : 1.0;
          f.lp(6) = M;
          f.lp(7) = P(f.tu - f.w0 / 2 * tx, f.tv - f.h0 / 2 * py, 0);
          f.lp(8) = f.lp(7);
          const double F = tad != 0 ? f.w0 : std::fabs(f.gap);
          f.lp(9) = P(f.lp(7).x + F * tx, f.lp(7).y, 0);
          lay.extraLine1 = lay.extraLine2 = lay.innerLine = 1;
        }
      }
    } else {
      if (f.X0.x > f.X1.x) std::swap(f.X0, f.X1);
      if (f.L >= 2.5 * A && f.X0.x - A >= f.lp(0).x && f.X1.x + A <= f.lp(2).x) {
        arrowsOut = false;
        f.lp(1) = f.X0;
        f.lp(3) = f.X1;
        if ((data.flags & 0x80) == 0 &&
            ((((tad == 1 || f.tvp > 0.0 || (tad != 0 && rotation == 0.0)) && (tih == 0 || rotation == 0.0)) ||
              justOnExt) ||
             ((tad == 2 || tad == 3) && std::fabs(data.textRotation) > 1e-11))) {
          f.wholeLine();
        }
      }
    }
    if (arrowsOut) {
      f.lp(4) = f.lp(0);
      f.lp(5) = f.lp(2);
      lay.arrowsInside = 0;
      f.outerStubs();
    }
  }
  double textRotationUsed = rotation;
  // Text over an extension line.
  if (onLine && m_dragStatus != 2 && (t.integer(kDIMUPT) == 0 || justOnExt) && justOnExt) {
    if (just == 3) {
      f.tu = lay.extPoints[1].x;
      f.tv = lay.extPoints[1].y + f.wR / 2;
    } else {
      f.tu = lay.extPoints[3].x;
      f.tv = lay.extPoints[3].y < lay.extPoints[2].y ? lay.extPoints[3].y - f.wR / 2 : lay.extPoints[3].y + f.wR / 2;
    }
    data.textRotation = std::fabs(rotation) > 1e-11 ? rotation - 1.570796326795 : 1.570796326795;
    textRotationUsed += 1.570796326795;
  }
  // The text angle in the drawing: text along the line reads from left to right.
  lay.textAngle = data.textRotation;
  {
    const bool horizontalForced = lay.textInside != 0 ? tih != 0 : toh != 0;
    if (data.textRotation == textRotationUsed && !horizontalForced) {
      const double r = normalized(textRotationUsed);
      if (r > 1.570796326805 && r < 4.712388980395) {
        lay.textAngle = textRotationUsed - kPi;
      }
    }
  }
  // Back to the dimension's side.
  if (f.flipped) {
    lay.arrowTips[0].y = -lay.arrowTips[0].y;
    lay.arrowTips[1].y = -lay.arrowTips[1].y;
    for (P& p : lay.extPoints) p.y = -p.y;
    for (int i = 0; i < 10; ++i) {
      if (i == 9 && lay.offsetLeader != 0) continue;
      f.lp(i).y = -f.lp(i).y;
    }
    for (P& p : lay.textCorners) p.y = -p.y;
    f.vD = -f.vD;
    if (lay.offsetLeader == 0) {
      f.tv = -f.tv;
    }
  }
  if (lay.textInside == 0) {
    f.layBox(f.wR, f.hR, 0.0);
  }
  // Text above or beside the line.
  bool move = tad != 0 || f.tvp > 0.0;
  if (tad != 0 && lay.textInside != 0 && tih != 0 && rotation != 0.0 && std::fabs(rotation - 3.1415926535) > 1e-9) {
    move = false;
  }
  if (tad == 0 && lay.textInside != 0 && tih != 0) {
    move = false;
  }
  if (lay.offsetLeader != 0) {
    move = false;
  }
  const bool keepDragged = (m_dragStatus == 4 || m_dragStatus == 5) && (data.flags & 0x80) != 0;
  if (move && !keepDragged) {
    double h = f.h0 / 2;
    if (f.gap < 0.0) {
      h += absGap;
    }
    const bool withLine = (tih == 0 || lay.textInside == 0) && (toh == 0 || lay.textInside != 0);
    if (withLine) {
      const double an = normalized(f.a);
      double delta;
      if (an <= 1.570796326805 || an >= 4.712388980395) {
        delta = tad != 0 ? ((f.vD < 0.0 && tad == 2) ? -h : h) : f.tvp + h;
      } else {
        delta = tad != 0 ? ((f.vD > 0.0 && tad == 2) ? h : -h) : -(f.tvp + h);
      }
      if (onLine && std::fabs(f.tv - (f.vD + delta)) > 1e-11) {
        f.tv += delta;
      }
    } else {
      const double delta = tad != 0 ? ((f.vD < 0.0 && tad == 2) ? -h : h) : f.tvp + h;
      // Along the drawing's Y axis: in the frame (sin a, cos a) per unit of y.
      f.tu += delta * s;
      f.tv += delta * c;
    }
  }
  lay.textPlace = P(f.tu, f.tv, 0);
  if (m_buildMode == 1) {
    if (aligned) {
      data.rotation = alignedRotation;
    }
    data.textRotation = entryTextRotation;
  }
  return emitDimensionBlock(lay, data, t, c, s, lay.textAngle) ? 1 : 0;
}
