// Text measurement and placement: the box of a laid-out text, its alignment and transform, and the
// strokes of shape-font text units.
#include "kernel/fonts/KvTextMeasure.h"

#include "kernel/fonts/KvOutlineText_p.h"
#include "kernel/fonts/KvShapeTextUnits_p.h"
#include "kernel/fonts/KvTextPlace_p.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxcodepage.h"
#include "base/KvConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using KvConst::kTwoPi;
constexpr double kMinHeight = KvConst::kZeroTol;
// A width or a sweep below this has no extent.
constexpr double kNoExtent = 1e-12;
//! Chords per full turn when a glyph arc becomes a point run.
constexpr int kCacheArcSegments = 32;

bool Finite(double v) { return std::isfinite(v); }

bool AllBlank(PCXSTR text) {
  for (; *text; ++text) {
    if (*text != u' ') {
      return false;
    }
  }
  return true;
}

}  // namespace

KvAffine2 KvAffine2::After(const KvAffine2& m) const {
  KvAffine2 r;
  r.a = a * m.a + b * m.d;
  r.b = a * m.b + b * m.e;
  r.c = a * m.c + b * m.f + c;
  r.d = d * m.a + e * m.d;
  r.e = d * m.b + e * m.e;
  r.f = d * m.c + e * m.f + f;
  return r;
}

bool KvAffine2::IsSimilar() const {
  const double s = std::fabs(a) + std::fabs(b) + std::fabs(d) + std::fabs(e);
  constexpr double kSimilarShare = 1e-9;  // of the coefficients' size
  const double tol = kSimilarShare * s;
  const bool turn = std::fabs(a - e) <= tol && std::fabs(b + d) <= tol;
  const bool mirror = std::fabs(a + e) <= tol && std::fabs(b - d) <= tol;
  return s > 0.0 && (turn || mirror);
}

bool KvPlaceText(double x0, double y0, double x1, double y1, const KvTextPlacement& place, KvAffine2& map) {
  // Fit and aligned texts are stretched to their length: fit in x only, aligned in both directions.
  double fx = 1.0, fy = 1.0;
  const int h = place.horzMode;
  if (place.fitLength > 0.0 && (h == 1 || h == 3 || h == 5) && x1 - x0 > kNoExtent) {
    fx = place.fitLength / (x1 - x0);
    fy = h == 3 ? fx : 1.0;
  }
  const double X0 = fx * x0, X1 = fx * x1, Y0 = fy * y0, Y1 = fy * y1;
  double sx = 0.0, sy = 0.0;
  switch (h) {
    case 1:
    case 4:
      sx = -(X0 + X1) / 2.0;
      break;
    case 2:
      sx = -X1;
      break;
    default:
      sx = -X0;  // left, aligned and fit start at the point
      break;
  }
  switch (place.vertMode) {
    case 1:
      sy = -Y0;
      break;
    case 2:
      sy = -(Y0 + Y1) / 2.0;
      break;
    case 3:
      sy = -Y1;
      break;
    default:
      sy = h == 4 ? -(Y0 + Y1) / 2.0 : 0.0;  // middle: on the box centre both ways
      break;
  }
  KvAffine2 m;
  m.a = fx;
  m.e = fy;
  m.c = sx;
  m.f = sy;
  KvAffine2 shear;
  shear.b = std::tan(place.oblique);
  m = shear.After(m);
  KvAffine2 mirror;
  mirror.a = place.backward ? -1.0 : 1.0;
  mirror.e = place.upsideDown ? -1.0 : 1.0;
  m = mirror.After(m);
  KvAffine2 turn;
  const double cs = std::cos(place.rotation), sn = std::sin(place.rotation);
  turn.a = cs;
  turn.b = -sn;
  turn.d = sn;
  turn.e = cs;
  turn.c = place.refPt.x;
  turn.f = place.refPt.y;
  m = turn.After(m);
  if (place.matrix) {
    const KcGeMatrix2d& t = *place.matrix;
    KvAffine2 mat;
    mat.a = t.entry[0][0];
    mat.b = t.entry[0][1];
    mat.c = t.entry[0][2];
    mat.d = t.entry[1][0];
    mat.e = t.entry[1][1];
    mat.f = t.entry[1][2];
    m = mat.After(m);
  }
  map = m;
  return Finite(m.a) && Finite(m.b) && Finite(m.c) && Finite(m.d) && Finite(m.e) && Finite(m.f);
}

//! The sweep of a counter-clockwise arc node a0 -> a1 in (0, 2π] (0 for a degenerate one).
double ArcSweep(double a0, double a1) {
  const double raw = a1 - a0;
  double sweep = std::fmod(raw, kTwoPi);
  if (sweep < 0.0) {
    sweep += kTwoPi;
  }
  if (sweep < kNoExtent) {
    sweep = std::fabs(raw) > kNoExtent ? kTwoPi : 0.0;
  }
  return sweep;
}

//! The map of one laid character's glyph units to drawing units.
KvAffine2 GlyphMap(const KvLaidChar& laid, const KvAffine2& map) {
  KvAffine2 g;
  g.a = laid.sx;
  g.e = laid.sy;
  g.c = laid.x;
  g.f = laid.y;
  return map.After(g);
}

void KvStrokeLayout(const KvTextLayout& layout, const KvAffine2& map, int arcSegments, std::vector<KcGePoint2d>& pts,
                    std::vector<int32_t>& runs) {
  for (const KvLaidChar& laid : layout.chars) {
    if (!laid.glyph) {
      continue;
    }
    const KvAffine2 g = GlyphMap(laid, map);
    const KvShxGlyph& glyph = *laid.glyph;
    for (const KvShxNode& node : glyph.nodes) {
      if (node.kind == KvShxNode::kRun) {
        for (int32_t i = 0; i < node.count; ++i) {
          const KvShxPoint& p = glyph.pts[static_cast<size_t>(node.first + i)];
          pts.push_back(g.Map(p.x, p.y));
        }
        runs.push_back(node.count);
        continue;
      }
      const double sweep = ArcSweep(node.a0, node.a1);
      const int n = std::max(1, static_cast<int>(std::ceil(arcSegments * sweep / kTwoPi)));
      for (int i = 0; i <= n; ++i) {
        const double a = node.a0 + sweep * i / n;
        pts.push_back(g.Map(node.cx + node.r * std::cos(a), node.cy + node.r * std::sin(a)));
      }
      runs.push_back(n + 1);
    }
  }
}

// --- Measurement.

namespace {

bool Measure(const CString& text, double height, double wf, bool vertical, long fontId, long bigId, PCXSTR typeface,
             bool bold, int charset, int pitchFamily, double spacing, KvTextLayout& layout) {
  if (typeface && *typeface) {
    const CStringA bytes = afx::ToMulti(text, Kv::SystemCodePage());
    layout = KvTextLayout();
    layout.width = Kv::ShxFilesManager()->ComputeTrueTypeTextWidth(bytes.GetString(), typeface, bold, charset,
                                                                   pitchFamily, height, wf);
    layout.top = height;
    return true;
  }
  if (KvShapeFontsLack(text, fontId, bigId)) {
    // Drawn in the substitute outline face: its advance, the text height tall.
    layout = KvTextLayout();
    layout.top = height;
    return KvOutlineTextWidth(text, KvOutlineTextFace(), height, wf, layout.width);
  }
  return Kv::ShxFilesManager()->Imp()->Layout(text.GetString(), text.GetLength(), fontId, bigId, height, wf, spacing,
                                              vertical, layout);
}

}  // namespace

namespace KvT {

bool CalcTextWidth(KvExtents& ext, const KcGePoint3d& refPt, const KcGeVector3d& normal, double rotation, double height,
                   double widthFactor, double oblique, PCXSTR text, bool backward, bool upsideDown, bool vertical,
                   GraphUnitOpt::TextHorzMode h, GraphUnitOpt::TextVertMode v, long shxId, long bigShxId,
                   const KcGeMatrix2d* matrix, PCXSTR typeface, bool bold, bool italic, int charset, int pitchFamily,
                   KcGePoint2d* c1, KcGePoint2d* c2, KcGePoint2d* c3, KcGePoint2d* c4, bool, double fitLength) {
  (void)normal;  // text lies in the XY plane; an entity's own system comes in through the matrix
  (void)italic;
  if (!text || AllBlank(text) || !(height > kMinHeight) || !Finite(height)) {
    return false;
  }
  KvTextLayout layout;
  if (!Measure(CString(text), height, widthFactor, vertical, shxId, bigShxId, typeface, bold, charset, pitchFamily, 0.0,
               layout)) {
    return false;
  }
  KvTextPlacement place;
  place.refPt = KcGePoint2d(refPt.x, refPt.y);
  place.rotation = rotation;
  place.oblique = oblique;
  place.backward = backward;
  place.upsideDown = upsideDown;
  place.horzMode = h;
  place.vertMode = v;
  place.fitLength = fitLength;
  place.matrix = matrix;
  KvAffine2 map;
  if (!KvPlaceText(0.0, layout.bottom, layout.width, layout.top, place, map)) {
    return false;
  }
  const KcGePoint2d corners[4] = {map.Map(0.0, layout.bottom), map.Map(0.0, layout.top),
                                  map.Map(layout.width, layout.bottom), map.Map(layout.width, layout.top)};
  KcGePoint2d* out[4] = {c1, c2, c3, c4};
  for (int i = 0; i < 4; ++i) {
    if (out[i]) {
      *out[i] = corners[i];
    }
  }
  ext = KvExtents();
  for (const KcGePoint2d& p : corners) {
    ext.addPoint(p);
  }
  return true;
}

}  // namespace KvT

// --- Shape-font text units.

namespace {

KvTextPlacement UnitPlacement(const SpaceData::stuShapeTextUnit& unit) {
  KvTextPlacement place;
  place.refPt = unit.m_pos;
  place.rotation = unit.m_rotation;
  place.oblique = unit.m_oblique;
  place.backward = unit.m_bBackward;
  place.upsideDown = unit.m_bUpsideDown;
  place.horzMode = unit.m_nHorzMode;
  place.vertMode = unit.m_nVertMode;
  place.matrix = unit.m_bHasMatrix ? &unit.m_matrix : nullptr;
  return place;
}

}  // namespace

bool KvLayoutShapeTextUnit(const SpaceData::stuShapeTextUnit& unit, KvTextLayout& layout, KvAffine2& map) {
  if (!(unit.m_height > kMinHeight) || !Finite(unit.m_height)) {
    return false;
  }
  KvShxFilesManageImp* imp = Kv::ShxFilesManager()->Imp();
  bool ok = false;
  if (unit.m_bShape) {
    ok = imp->LayoutShape(unit.m_nShapeNo, unit.m_nFontId, unit.m_height, unit.m_widthFactor, layout);
  } else if (!unit.m_text.IsEmpty()) {
    ok = imp->Layout(unit.m_text.GetString(), unit.m_text.GetLength(), unit.m_nFontId, unit.m_nBigFontId, unit.m_height,
                     unit.m_widthFactor, 0.0, unit.m_bVertical, layout);
  }
  KvTextPlacement place = UnitPlacement(unit);
  place.fitLength = unit.m_fitLength;
  return ok && KvPlaceText(0.0, layout.bottom, layout.width, layout.top, place, map);
}

void KvMeasureShapeTextUnit(SpaceData::stuShapeTextUnit& unit) {
  KvTextLayout layout;
  KvAffine2 map;
  if (!KvLayoutShapeTextUnit(unit, layout, map)) {
    return;  // the box stays at the insertion point
  }
  // The advance box, reaching down to the text font's descent so that queries find descenders.
  KvExtents box;
  box.addPoint(map.Map(0.0, layout.inkBottom));
  box.addPoint(map.Map(0.0, layout.top));
  box.addPoint(map.Map(layout.width, layout.inkBottom));
  box.addPoint(map.Map(layout.width, layout.top));
  // A text's box is its advance box; a symbol shape may lie anywhere about its insertion point, so
  // its strokes (one glyph, decoded once) are boxed as well and kept.
  if (unit.m_bShape) {
    unit.m_strokePts.clear();
    unit.m_strokeRuns.clear();
    KvStrokeLayout(layout, map, kCacheArcSegments, unit.m_strokePts, unit.m_strokeRuns);
    for (const KcGePoint2d& p : unit.m_strokePts) {
      box.addPoint(p);
    }
    unit.m_bStroked = true;
  }
  if (!box.IsValid()) {
    return;
  }
  unit.m_ext[0] = box.minx;
  unit.m_ext[1] = box.miny;
  unit.m_ext[2] = box.maxx;
  unit.m_ext[3] = box.maxy;
}

bool KvGetShapeTextStrokes(const SpaceData::stuShapeTextUnit& unit, const std::vector<KcGePoint2d>*& pts,
                           const std::vector<int32_t>*& runs) {
  if (!unit.m_bStroked) {
    // A text without a font is not looked for again on every paint, only once the fonts changed.
    const uint32_t version = KvShxFontsVersion();
    if (unit.m_strokeMissAt == version) {
      return false;
    }
    KvTextLayout layout;
    KvAffine2 map;
    if (!KvLayoutShapeTextUnit(unit, layout, map)) {
      unit.m_strokeMissAt = version;
      return false;
    }
    unit.m_strokePts.clear();
    unit.m_strokeRuns.clear();
    KvStrokeLayout(layout, map, kCacheArcSegments, unit.m_strokePts, unit.m_strokeRuns);
    unit.m_bStroked = true;
  }
  pts = &unit.m_strokePts;
  runs = &unit.m_strokeRuns;
  return true;
}
