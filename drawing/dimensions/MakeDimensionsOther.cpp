// MakeDimensions: the ordinate and jogged radial dimensions. An ordinate dimension shows the X or
// Y distance of a feature point from the origin with a leader from the feature to the leader end
// (a dogleg when the end lies off the leader's axis) and the text beyond it. A jogged radial
// dimension shows a radius whose centre lies off the drawing: the line runs from the chord point
// towards the centre and breaks with a zig-zag at the jog point before it ends at the override
// centre.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/runtime/Resbuf.h"

#include <cmath>
#include <string>

namespace {

using KvDimShared::along;
using KvDimShared::dist2d;
using KvDimShared::kDimZero;
using KvDimShared::kPi;
using P = KcGePoint3d;

}  // namespace

int MakeDimensions::buildOrdinateDimension(DimData& data, DimVarTable& table) {
  const DimVarTable& t = table;
  const double scale = t.real(kDIMSCALE);
  const double asz = t.real(kDIMASZ) * scale;
  const double exo = t.real(kDIMEXO) * scale;
  const double h = t.real(kDIMTXT) * scale;
  const double gap = t.real(kDIMGAP) * scale;
  const bool xAxis = (data.flags & 0x40) != 0;
  const P& origin = data.defPoint;
  const P& feature = data.point13;
  const P& end = data.point14;
  // The X datum measures along X and runs its leader along Y, and the other way round.
  const double value = xAxis ? feature.x - origin.x : feature.y - origin.y;
  data.measurement = std::fabs(value);
  const double along1 = xAxis ? end.y - feature.y : end.x - feature.x;
  const double across = xAxis ? end.x - feature.x : end.y - feature.y;
  const double axis = xAxis ? (along1 >= 0 ? kPi / 2 : -kPi / 2) : (along1 >= 0 ? 0.0 : kPi);
  const std::wstring text = composeDimTextWide(std::wstring(), &data, 1, &t, data.measurement);
  double w = 0.0;
  double th = 0.0;
  // The text reads along the leader unless horizontal text is asked for.
  const bool horizontal = t.integer(kDIMTOH) != 0 && !xAxis ? true : t.integer(kDIMTOH) != 0;
  double textAngle = horizontal ? 0.0 : axis;
  if (textAngle > kPi / 2 + kDimZero) textAngle -= kPi;
  if (textAngle < -kPi / 2 - kDimZero) textAngle += kPi;
  measureText(text, 0.0, h, t, w, th);
  w += 2 * std::fabs(gap);
  th += 2 * std::fabs(gap);
  resolveArrowBlocks(t, m_arrow1, m_arrow2, m_database);
  if (!openBlock()) {
    return 0;
  }
  const int celweight = currentLineWeight();
  const int clrE = t.integer(kDIMCLRE);
  const int clrD = t.integer(kDIMCLRD);
  const int lwD = t.integer(kDIMLWD);
  if (appendPoint(u"DEFPOINTS", clrE, celweight, origin) != KvRb::kRtNorm ||
      appendPoint(u"DEFPOINTS", clrE, celweight, feature) != KvRb::kRtNorm) {
    return 0;
  }
  // The leader: from the feature (less DIMEXO) along the axis, with a dogleg over the last two
  // arrow lengths when the end lies beside the axis.
  const double length = std::fabs(along1);
  const P start = along(feature, axis, std::min(exo, length));
  if (std::fabs(across) > kDimZero && length > 2 * asz) {
    const P bend1 = along(feature, axis, length - 2 * asz);
    P bend2 = bend1;
    (xAxis ? bend2.x : bend2.y) += across;
    const P bend3 = along(bend2, axis, asz);
    const P* points[5] = {&start, &bend1, &bend2, &bend3, &end};
    for (int i = 0; i + 1 < 5; ++i) {
      if (appendLine(u"0", clrD, lwD, *points[i], *points[i + 1], m_blockRecord) != KvRb::kRtNorm) {
        return 0;
      }
    }
  } else if (appendLine(u"0", clrD, lwD, start, end, m_blockRecord) != KvRb::kRtNorm) {
    return 0;
  }
  // The text beyond the leader's end, along the leader.
  const double reach = horizontal && xAxis ? th / 2 : w / 2;
  data.textPoint = along(end, axis, reach);
  return appendMText(u"0", t.integer(kDIMCLRT), data.lineWeight, data.textPoint, text, t, KcDbMText::kMiddleCenter, h,
                     textAngle) == KvRb::kRtNorm
             ? 1
             : 0;
}

int MakeDimensions::buildJoggedRadialDimension(DimData& data, DimVarTable& table) {
  const DimVarTable& t = table;
  const double scale = t.real(kDIMSCALE);
  const double asz = t.real(kDIMASZ) * scale;
  const double h = t.real(kDIMTXT) * scale;
  const P& centre = data.point13;
  const P& chord = data.point15;
  const P& jog = data.point16;
  const double r = dist2d(centre, chord);
  data.radius = r;
  data.measurement = r;
  const std::wstring text = composeDimTextWide(L"R", &data, 1, &t, r);
  resolveArrowBlocks(t, m_arrow1, m_arrow2, m_database);
  if (!openBlock()) {
    return 0;
  }
  const int celweight = currentLineWeight();
  const int clrD = t.integer(kDIMCLRD);
  const int lwD = t.integer(kDIMLWD);
  if (appendPoint(u"DEFPOINTS", clrD, celweight, centre) != KvRb::kRtNorm ||
      appendPoint(u"DEFPOINTS", clrD, celweight, chord) != KvRb::kRtNorm) {
    return 0;
  }
  const double inward = angleOfLine(&chord, &centre);
  // The line ends at the override centre, taken onto the radius (half way when it does not lie
  // on the chord side of the centre).
  P override = data.point14;
  const double toOverride = (override.x - chord.x) * std::cos(inward) + (override.y - chord.y) * std::sin(inward);
  override = along(chord, inward, toOverride > 2 * asz && toOverride <= r ? toOverride : r / 2);
  // The jog: the jog point's projection on the radius, a zig-zag across it at the jog angle.
  double jogAt = (jog.x - chord.x) * std::cos(inward) + (jog.y - chord.y) * std::sin(inward);
  const double reach = dist2d(chord, override);
  if (!(jogAt > asz && jogAt < reach - asz)) {
    jogAt = reach / 2;
  }
  const double jogAngle = std::fabs(data.auxValue) > kDimZero ? data.auxValue : kPi / 4;
  const double size = asz;
  const P j0 = along(chord, inward, jogAt - size / 2);
  const P j1 = along(j0, inward + kPi - jogAngle, size);
  const P j2 = along(along(chord, inward, jogAt + size / 2), inward - jogAngle, size);
  const P j3 = along(chord, inward, jogAt + size / 2);
  const P base = along(chord, inward, asz);
  const P* points[6] = {&base, &j0, &j1, &j2, &j3, &override};
  if (t.integer(kDIMSD1) == 0 || t.integer(kDIMSD2) == 0) {
    for (int i = 0; i + 1 < 6; ++i) {
      if (appendLine(u"0", clrD, lwD, *points[i], *points[i + 1], m_blockRecord) != KvRb::kRtNorm) {
        return 0;
      }
    }
    appendArrowhead(m_arrow2, chord, inward, t);
  }
  double angle = inward + kPi;
  if (angle > kPi / 2 + kDimZero && angle < 3 * kPi / 2 - kDimZero) angle -= kPi;
  if (t.integer(kDIMTIH) != 0) angle = 0.0;
  return appendMText(u"0", t.integer(kDIMCLRT), data.lineWeight, data.textPoint, text, t, KcDbMText::kMiddleCenter, h,
                     angle) == KvRb::kRtNorm
             ? 1
             : 0;
}
