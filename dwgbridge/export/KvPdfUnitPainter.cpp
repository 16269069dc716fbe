// Graph units into a PDF page's content stream.
#include "dwgbridge/export/KvPdfUnitPainter.h"

#include "dwgbridge/export/KvPdfDocument.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/SpaceData.h"
#include "kernel/fonts/KvTextMeasure.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <cmath>

namespace {

//! The kernel's draw class of units whose light colours turn to the contrast colour.
constexpr int32_t kContrastClass = 0x30000;
//! A pattern fill whose lines lie closer than this on the paper (points) is filled solid.
constexpr double kSolidSpacing = 0.5;
//! Arcs are flattened finer the larger they show, as the screen's painter does, from this many pieces.
constexpr int kFewestArcPieces = 8;
constexpr int kMostArcPieces = 4096;
//! The width of a letter of a text without strokes, in text heights.
constexpr double kLetterWidth = 0.8;
//! What is left of a dash this small ends it (drawing units).
constexpr double kDashUsedUp = 1e-12;

int Luma(COLORREF c) { return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000; }

//! Splits the run `pts` into the dashes of `dash` (> 0 dash, < 0 gap, 0 dot) as the kernel's painter
//! does, the pattern going on across vertices unless restartEach.
template <class Emit>
void DashRun(const KcGePoint2d* pts, size_t n, const double* dash, int nDash, bool restartEach, Emit emit) {
  double total = 0.0;
  for (int i = 0; i < nDash; ++i) {
    total += std::fabs(dash[i]);
  }
  if (nDash <= 0 || !(total > 0.0)) {
    for (size_t i = 0; i + 1 < n; ++i) {
      emit(pts[i], pts[i + 1]);
    }
    return;
  }
  int k = 0;
  double left = std::fabs(dash[0]);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (restartEach) {
      k = 0;
      left = std::fabs(dash[0]);
    }
    const double dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
    const double len = std::hypot(dx, dy);
    double at = 0.0;
    int guard = 0;
    while (at < len && guard++ < 100000) {
      const double step = std::min(left, len - at);
      const double t0 = at / len, t1 = (at + step) / len;
      if (dash[k] > 0.0) {
        emit(KcGePoint2d(pts[i].x + dx * t0, pts[i].y + dy * t0), KcGePoint2d(pts[i].x + dx * t1, pts[i].y + dy * t1));
      } else if (dash[k] == 0.0) {
        const KcGePoint2d p(pts[i].x + dx * t0, pts[i].y + dy * t0);
        emit(p, p);
      }
      at += step;
      left -= step;
      if (left <= kDashUsedUp) {
        k = (k + 1) % nDash;
        left = std::fabs(dash[k]);
        if (left == 0.0 && dash[k] == 0.0) {
          const KcGePoint2d p(pts[i].x + dx * (at / len), pts[i].y + dy * (at / len));
          emit(p, p);
          k = (k + 1) % nDash;
          left = std::fabs(dash[k]);
        }
      }
    }
  }
}

}  // namespace

KvPdfUnitPainter::KvPdfUnitPainter(KvPageSink& out, const Map& map, int policy, double pointsPerLineweight)
    : m_out(out),
      m_map(map),
      m_policy(policy),
      m_pointsPerLineweight(pointsPerLineweight),
      m_scale(std::sqrt(std::fabs(map.a * map.e - map.b * map.d))) {}

COLORREF KvPdfUnitPainter::PolicyColour(COLORREF colour, int policy) {
  if (policy == kMono) {
    return colour == RGB(255, 255, 255) ? colour : RGB(0, 0, 0);
  }
  if (policy == kGrayscale) {
    const int grey = Luma(colour);
    return RGB(grey, grey, grey);
  }
  return colour;
}

KcGePoint2d KvPdfUnitPainter::Page(const KcGePoint2d& p) const {
  return KcGePoint2d(m_map.a * p.x + m_map.b * p.y + m_map.c, m_map.d * p.x + m_map.e * p.y + m_map.f);
}

void KvPdfUnitPainter::Paint(const std::vector<SpaceData::stuGraphUnit*>& heads) {
  if (m_depth == 0) {
    m_out.RoundEnds();
  }
  for (SpaceData::stuGraphUnit* head : heads) {
    SpaceData::ForEachInDrawOrder(head, [this](SpaceData::stuGraphUnit* u) {
      if (SelectUnit(*u)) {
        const bool clipped = BeginUnitClip(*u);
        PaintUnit(*u);
        if (clipped) {
          m_out.Restore();
        }
      }
    });
  }
}

//! As on a printed page: virtual, pick-only and temporary units, hidden ones and those of layers that are
//! off or not plotted are left out (a viewport there keeps what it shows, without its frame).
bool KvPdfUnitPainter::SelectUnit(const SpaceData::stuGraphUnit& u) {
  if ((u.m_nFlag & (SpaceData::kVirtual | SpaceData::kPickOnly | SpaceData::kTemporary)) != 0 ||
      u.Kind() == SpaceData::kPickLineUnit || u.Kind() == SpaceData::kTempLinesUnit) {
    return false;
  }
  const bool isViewport = u.Kind() == SpaceData::kViewPortUnit;
  m_frameShown = true;
  m_colour = 0;
  if (!KvRenderUtil::UnitColour(u, m_colour)) {
    if (!isViewport) {
      return false;
    }
    m_frameShown = false;
  }
  const Kv::stuLineGraphProperty* prop = u.m_pContext != nullptr ? u.Prop() : nullptr;
  if (prop != nullptr && prop->layerAttrs != nullptr && prop->layerAttrs[1] == 0) {
    if (!isViewport) {
      return false;
    }
    m_frameShown = false;
  }
  m_colour &= 0xFFFFFF;
  // White (colour 7) turns black on light paper; any other colour is printed as it is.
  if (u.m_pContext != nullptr && u.DrawClass() == kContrastClass && m_colour == RGB(255, 255, 255) &&
      Luma(m_paper) >= 128) {
    m_colour = RGB(0, 0, 0);
  }
  m_colour = PolicyColour(m_colour, m_policy);
  int32_t lw = 0;
  if (prop != nullptr) {
    lw = (prop->lwByRef != 0 && prop->lwPtr != nullptr) ? *prop->lwPtr : prop->lineweight;
  }
  m_out.StrokeColour(m_colour);
  m_out.LineWidth(lw > 0 ? lw * m_pointsPerLineweight : 0.0);
  return true;
}

void KvPdfUnitPainter::PaintUnit(const SpaceData::stuGraphUnit& u) {
  switch (u.Kind()) {
    case SpaceData::kStrokeUnit: {
      const auto& su = static_cast<const SpaceData::stuStrokeUnit&>(u);
      if (su.m_nNodeKind == SpaceData::stuStrokeUnit::kArc) {
        Arc(su);
      } else {
        KcGePoint2d line[2];
        StrokeRun(su.Points(line), static_cast<size_t>(su.m_nPoints), &su);
      }
      m_out.Stroke();
      break;
    }
    case SpaceData::kSolidFillUnit:
      SolidFill(static_cast<const SpaceData::stuSolidFillUnit&>(u));
      break;
    case SpaceData::kWidePolylineUnit:
      for (const std::vector<KcGePoint2d>& o : static_cast<const SpaceData::stuWidePolylineUnit&>(u).m_outlines) {
        FillRings({&o}, false);
      }
      break;
    case SpaceData::kPatternFillUnit:
      PatternFill(static_cast<const SpaceData::stuPatternFillUnit&>(u));
      break;
    case SpaceData::kShapeTextUnit:
      ShapeText(static_cast<const SpaceData::stuShapeTextUnit&>(u));
      break;
    case SpaceData::kOutlineUnit:
      Outline(static_cast<const SpaceData::stuOutlineUnit&>(u));
      break;
    case SpaceData::kImageUnit:
    case SpaceData::kOleUnit: {
      // Pictures are shown by their frame.
      const KcGePoint2d* c = u.Kind() == SpaceData::kImageUnit
                                 ? static_cast<const SpaceData::stuImageUnit&>(u).m_corners
                                 : static_cast<const SpaceData::stuOleUnit&>(u).m_corners;
      const KcGePoint2d ring[5] = {c[0], c[1], c[2], c[3], c[0]};
      PlainRun(ring, 5);
      m_out.Stroke();
      break;
    }
    case SpaceData::kViewPortUnit:
      Viewport(static_cast<const SpaceData::stuViewPortUnit&>(u));
      break;
    default:
      break;  // grips, owner-drawn units, shells and exchange units have no place on paper
  }
}

bool KvPdfUnitPainter::BeginUnitClip(const SpaceData::stuGraphUnit& u) {
  const KvClipPoints* clip = u.m_pContext != nullptr ? u.Clip() : nullptr;
  // The boundary's points, then its box's two corners.
  if (clip == nullptr || clip->GetCount() < 5) {
    return false;
  }
  const KcGePoint2d* p = clip->GetData();
  const std::size_t n = static_cast<std::size_t>(clip->GetCount() - 2);
  m_out.Save();
  PlainRun(p, n);
  m_out.Close();
  if (clip->IsInverted()) {
    // A frame far round the page, turning the other way from the boundary: inside the boundary the
    // two windings cancel, and the non-zero rule leaves it out.
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const KcGePoint2d a = Page(p[i]), b = Page(p[(i + 1) % n]);
      twiceArea += a.x * b.y - b.x * a.y;
    }
    constexpr double kFar = 1e6;
    const double turn = twiceArea > 0.0 ? 1.0 : -1.0;
    m_out.MoveTo(-kFar, -kFar);
    m_out.LineTo(-kFar * turn, kFar * turn);
    m_out.LineTo(kFar, kFar);
    m_out.LineTo(kFar * turn, -kFar * turn);
    m_out.Close();
  }
  m_out.Clip();
  return true;
}

void KvPdfUnitPainter::PlainRun(const KcGePoint2d* pts, std::size_t n) {
  if (n == 0) {
    return;
  }
  const KcGePoint2d first = Page(pts[0]);
  m_out.MoveTo(first.x, first.y);
  if (n == 1) {
    m_out.LineTo(first.x, first.y);
    return;
  }
  for (std::size_t i = 1; i < n; ++i) {
    const KcGePoint2d p = Page(pts[i]);
    m_out.LineTo(p.x, p.y);
  }
}

void KvPdfUnitPainter::Segment(const KcGePoint2d& a, const KcGePoint2d& b) {
  const KcGePoint2d pa = Page(a), pb = Page(b);
  m_out.MoveTo(pa.x, pa.y);
  m_out.LineTo(pb.x, pb.y);
}

void KvPdfUnitPainter::StrokeRun(const KcGePoint2d* pts, std::size_t n, const SpaceData::stuStrokeUnit* pattern) {
  // Complex linetypes keep their dashes only when the pattern is simple; their texts and shapes are
  // not placed on paper.
  if (pattern != nullptr && pattern->DashCount() > 0) {
    DashRun(pts, n, pattern->Dashes(), pattern->DashCount(), pattern->IsPerSegmentPattern(),
            [this](const KcGePoint2d& a, const KcGePoint2d& b) { Segment(a, b); });
    return;
  }
  PlainRun(pts, n);
}

void KvPdfUnitPainter::Arc(const SpaceData::stuStrokeUnit& su) {
  const double* a = su.Arc();
  double sweep = a[4] - a[3];
  while (sweep <= 0.0 && std::isfinite(sweep)) {
    sweep += 2.0 * KvConst::kPi;
  }
  if (!std::isfinite(sweep) || !std::isfinite(a[2])) {
    return;
  }
  const double radius = a[2] * m_scale;
  const int pieces = std::clamp(static_cast<int>(std::ceil(sweep * std::sqrt(std::max(radius, 1.0)) * 3.0)),
                                kFewestArcPieces, kMostArcPieces);
  m_work.resize(static_cast<size_t>(pieces) + 1);
  for (int i = 0; i <= pieces; ++i) {
    const double t = a[3] + sweep * i / pieces;
    m_work[static_cast<size_t>(i)] = KcGePoint2d(a[0] + a[2] * std::cos(t), a[1] + a[2] * std::sin(t));
  }
  StrokeRun(m_work.data(), m_work.size(), &su);
}

void KvPdfUnitPainter::FillRings(const std::vector<const std::vector<KcGePoint2d>*>& rings, bool evenOdd) {
  bool any = false;
  for (const std::vector<KcGePoint2d>* ring : rings) {
    if (ring->size() < 3) {
      continue;
    }
    PlainRun(ring->data(), ring->size());
    m_out.Close();
    any = true;
  }
  if (!any) {
    return;
  }
  m_out.FillColour(m_colour);
  if (evenOdd) {
    m_out.FillEvenOdd();
  } else {
    m_out.Fill();
  }
}

//! A fill in the unit's colour; a wipeout's in the paper's white, with its frame when it draws one.
void KvPdfUnitPainter::SolidFill(const SpaceData::stuSolidFillUnit& fill) {
  std::vector<const std::vector<KcGePoint2d>*> rings;
  for (const SpaceData::stuFillLoop& loop : fill.m_loops) {
    rings.push_back(&loop.pts);
  }
  if (!fill.m_bFrame) {
    FillRings(rings, true);
    return;
  }
  const COLORREF ink = m_colour;
  m_colour = m_paper;
  FillRings(rings, true);
  m_colour = ink;
  if (fill.m_bDrawFrame) {
    for (const std::vector<KcGePoint2d>* ring : rings) {
      if (!ring->empty()) {
        PlainRun(ring->data(), ring->size());
        m_out.Close();
      }
    }
    m_out.Stroke();
  }
}

void KvPdfUnitPainter::PatternFill(const SpaceData::stuPatternFillUnit& fill) {
  if (!fill.m_rings.empty() && fill.m_dSpacing > 0.0 && fill.m_dSpacing * m_scale < kSolidSpacing) {
    std::vector<const std::vector<KcGePoint2d>*> rings;
    for (const SpaceData::stuFillLoop& loop : fill.m_rings) {
      rings.push_back(&loop.pts);
    }
    FillRings(rings, true);
    return;
  }
  if (fill.m_segs.empty()) {
    return;
  }
  for (const Kv::stuLineSeg& s : fill.m_segs) {
    Segment(KcGePoint2d(s.x1, s.y1), KcGePoint2d(s.x2, s.y2));
  }
  m_out.Stroke();
}

void KvPdfUnitPainter::ShapeText(const SpaceData::stuShapeTextUnit& text) {
  const std::vector<KcGePoint2d>* pts = nullptr;
  const std::vector<int32_t>* runs = nullptr;
  static const std::vector<KcGePoint2d> kNoStrokes;
  if (!KvGetShapeTextStrokes(text, pts, runs)) {
    // A text whose font cannot be had is not drawn, but it can still be found.
    if (!text.m_bShape) {
      SearchText(text, kNoStrokes);
    }
    return;
  }
  std::size_t at = 0;
  bool any = false;
  for (int32_t count : *runs) {
    if (count <= 0 || at + static_cast<std::size_t>(count) > pts->size()) {
      break;
    }
    PlainRun(pts->data() + at, static_cast<std::size_t>(count));
    at += static_cast<std::size_t>(count);
    any = true;
  }
  if (any) {
    m_out.Stroke();
  }
  if (!text.m_bShape) {
    SearchText(text, *pts);
  }
}

//! The text, not painted, along the text's direction over the box of its strokes: from the strokes'
//! lowest point across, as wide as they reach and as high as the text.
void KvPdfUnitPainter::SearchText(const SpaceData::stuShapeTextUnit& text, const std::vector<KcGePoint2d>& strokes) {
  SearchText(text.m_text, text.m_pos, text.m_rotation, text.m_height, text.m_widthFactor, strokes);
}

void KvPdfUnitPainter::SearchText(const CString& text, const KcGePoint2d& pos, double rotation, double height,
                                  double widthFactor, const std::vector<KcGePoint2d>& strokes) {
  const int length = text.GetLength();
  if (length == 0) {
    return;
  }
  // The text's direction on the page, from its rotation in drawing units.
  const KcGePoint2d origin = Page(pos);
  const KcGePoint2d ahead = Page(KcGePoint2d(pos.x + std::cos(rotation), pos.y + std::sin(rotation)));
  double ux = ahead.x - origin.x, uy = ahead.y - origin.y;
  const double norm = std::hypot(ux, uy);
  if (!(norm > 0.0)) {
    return;
  }
  ux /= norm;
  uy /= norm;
  const double size = std::fabs(height) * m_scale;
  if (!(size > 0.0) || !std::isfinite(size)) {
    return;
  }
  // Without strokes: from the insertion point, each character about as wide as the font's letters.
  double lowU = origin.x * ux + origin.y * uy, lowV = -origin.x * uy + origin.y * ux;
  double highU = lowU + size * length * kLetterWidth * std::fabs(widthFactor);
  if (!strokes.empty()) {
    lowU = lowV = 1e300;
    highU = -1e300;
  }
  for (const KcGePoint2d& p : strokes) {
    const KcGePoint2d q = Page(p);
    const double u = q.x * ux + q.y * uy, v = -q.x * uy + q.y * ux;
    lowU = std::min(lowU, u), highU = std::max(highU, u), lowV = std::min(lowV, v);
  }
  const double width = std::max(highU - lowU, size * 0.1);
  const double matrix[6] = {ux, uy, -uy, ux, lowU * ux - lowV * uy, lowU * uy + lowV * ux};
  m_out.InvisibleText(text, matrix, size, 100.0 * width / (size * length));
}

void KvPdfUnitPainter::Outline(const SpaceData::stuOutlineUnit& outline) {
  bool any = false;
  for (const std::vector<KcGePoint2d>& c : outline.m_contours) {
    if (c.size() < 4) {
      continue;
    }
    const KcGePoint2d start = Page(c[0]);
    m_out.MoveTo(start.x, start.y);
    for (std::size_t i = 1; i + 2 < c.size(); i += 3) {
      const KcGePoint2d p1 = Page(c[i]), p2 = Page(c[i + 1]), p3 = Page(c[i + 2]);
      m_out.CurveTo(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    }
    m_out.Close();
    any = true;
  }
  if (any) {
    m_out.FillColour(m_colour);
    m_out.FillEvenOdd();
  }
  if (any && !outline.m_text.IsEmpty()) {
    std::vector<KcGePoint2d> ink;
    for (const std::vector<KcGePoint2d>& c : outline.m_contours) {
      ink.insert(ink.end(), c.begin(), c.end());
    }
    SearchText(outline.m_text, outline.m_pos, outline.m_rotation, outline.m_height, outline.m_widthFactor, ink);
  }
}

//! The frame (unless its layer hides it), then what it shows of the model, cut at its outline; not
//! inside another viewport.
void KvPdfUnitPainter::Viewport(const SpaceData::stuViewPortUnit& viewport) {
  const std::vector<KcGePoint2d> outline = KvRenderUtil::ViewPortOutline(viewport);
  if (outline.empty()) {
    return;
  }
  if (m_frameShown) {
    m_work.assign(outline.begin(), outline.end());
    m_work.push_back(outline.front());
    PlainRun(m_work.data(), m_work.size());
    m_out.Stroke();
  }
  KcGeMatrix2d toSheet;
  if (m_depth > 0 || !KvRenderUtil::ViewPortContentMap(viewport, toSheet)) {
    return;
  }
  auto* inner = static_cast<KvDisplay*>(viewport.m_pDisplay);
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (!KvDisplay::GetDisplayDataAndVirtual(heads, virtualChain, inner, true)) {
    return;
  }
  m_out.Save();
  PlainRun(outline.data(), outline.size());
  m_out.Close();
  m_out.Clip();
  Map through;
  const Map& m = m_map;
  through.a = m.a * toSheet(0, 0) + m.b * toSheet(1, 0);
  through.b = m.a * toSheet(0, 1) + m.b * toSheet(1, 1);
  through.c = m.a * toSheet(0, 2) + m.b * toSheet(1, 2) + m.c;
  through.d = m.d * toSheet(0, 0) + m.e * toSheet(1, 0);
  through.e = m.d * toSheet(0, 1) + m.e * toSheet(1, 1);
  through.f = m.d * toSheet(0, 2) + m.e * toSheet(1, 2) + m.f;
  KvPdfUnitPainter inside(m_out, through, m_policy, m_pointsPerLineweight);
  inside.m_paper = m_paper;
  inside.m_depth = m_depth + 1;
  inside.Paint(heads);
  m_out.Restore();
}
