// GraphUnitDraw: paints unit chains through the device context (GDI on Windows, the raster canvas
// natively). Points are mapped with one affine map per call; pens and brushes are made only when the
// colour or width changes, so long runs of units of one property cost one pen.
#include "kernel/core/KvRender.h"

#include "kernel/core/KvKernelDash.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvOleData_p.h"
#include "kernel/core/KvRender_p.h"
#include "kernel/core/KvViewData.h"
#include "kernel/fonts/KvTextMeasure.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;
size_t g_blinkIndex = 0;

int Round(double v) {
  if (!(v > -1e9)) {
    return -1000000000;
  }
  if (!(v < 1e9)) {
    return 1000000000;
  }
  return static_cast<int>(std::lround(v));
}

//! Pen and brush of the painter: made on change only, restored at the end.
class PenCache {
 public:
  explicit PenCache(CDC* dc) : m_dc(dc) {}
  ~PenCache() {
    if (m_oldPen != nullptr) {
      m_dc->SelectObject(m_oldPen);
    }
    if (m_oldBrush != nullptr) {
      m_dc->SelectObject(m_oldBrush);
    }
  }
  PenCache(const PenCache&) = delete;
  PenCache& operator=(const PenCache&) = delete;

  void Pen(int style, int width, COLORREF colour) {
    if (m_havePen && style == m_style && width == m_width && colour == m_colour) {
      return;
    }
    auto pen = std::make_unique<CPen>();
    pen->CreatePen(style, width, colour);
    CPen* old = m_dc->SelectObject(pen.get());
    if (m_oldPen == nullptr) {
      m_oldPen = old;
    }
    m_pen = std::move(pen);
    m_havePen = true;
    m_style = style;
    m_width = width;
    m_colour = colour;
  }
  void Brush(COLORREF colour) {
    if (m_brush && colour == m_brushColour) {
      return;
    }
    auto brush = std::make_unique<CBrush>();
    brush->CreateSolidBrush(colour);
    CBrush* old = m_dc->SelectObject(brush.get());
    if (m_oldBrush == nullptr) {
      m_oldBrush = old;
    }
    m_brush = std::move(brush);
    m_brushColour = colour;
  }

 private:
  CDC* m_dc;
  std::unique_ptr<CPen> m_pen;
  std::unique_ptr<CBrush> m_brush;
  CPen* m_oldPen = nullptr;
  CBrush* m_oldBrush = nullptr;
  bool m_havePen = false;
  int m_style = 0, m_width = 0;
  COLORREF m_colour = 0, m_brushColour = 0;
};

//! Splits the run `pts` into the pieces of a complex pattern and places its text and shape elements,
//! continuing the pattern across vertices unless restartEach. `emit` gets each dash (a == b for a dot),
//! `place` each element. A segment the calculator refuses (a pattern without length) is drawn whole.
template <class Emit, class Place>
void ComplexRun(const KcGePoint2d* pts, size_t n, const std::vector<Kv::stuComplexLineTypeUnit>& pattern,
                bool restartEach, Emit emit, Place place) {
  int index = 0;
  double offset = 0.0;
  std::vector<KvDashPiece> pieces;
  std::vector<KvComplexPlaced> placed;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (restartEach) {
      index = 0;
      offset = 0.0;
    }
    const KcGePoint2d& s = pts[i];
    const KcGePoint2d& e = pts[i + 1];
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double len = std::hypot(dx, dy);
    if (!(len > 0.0)) {
      continue;
    }
    const bool last = restartEach || i + 2 == n;
    if (!KvT::CalcComplexDashedLine2(nullptr, s, e, pattern, nullptr, 1.0, index, offset, last, pieces, placed)) {
      emit(s, e);
      continue;
    }
    for (const KvDashPiece& d : pieces) {
      const double t0 = d.a / len, t1 = d.b / len;
      emit(KcGePoint2d(s.x + dx * t0, s.y + dy * t0), KcGePoint2d(s.x + dx * t1, s.y + dy * t1));
    }
    for (const KvComplexPlaced& c : placed) {
      place(c);
    }
  }
}

COLORREF Blend(COLORREF c, COLORREF bk, int percent) {
  auto mix = [&](int shift) {
    const int a = static_cast<int>((c >> shift) & 0xFF);
    const int b = static_cast<int>((bk >> shift) & 0xFF);
    return static_cast<COLORREF>(b + (a - b) * percent / 100) << shift;
  };
  return mix(0) | mix(8) | mix(16);
}

bool NearColour(COLORREF a, COLORREF b) {
  return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= 40 &&
         std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= 40 && std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= 40;
}

//! The longest gap of a dash pattern (negative lengths), in drawing units.
double LargestGap(const double* dash, int n) {
  double gap = 0.0;
  for (int i = 0; i < n; ++i) {
    gap = std::max(gap, -dash[i]);
  }
  return gap;
}

//! The period (sum of all lengths) and the longest gap of a complex pattern, in drawing units.
void ComplexMeasures(const std::vector<Kv::stuComplexLineTypeUnit>& pattern, double& period, double& gap) {
  period = 0.0;
  gap = 0.0;
  for (const Kv::stuComplexLineTypeUnit& unit : pattern) {
    period += std::fabs(unit.length);
    gap = std::max(gap, -unit.length);
  }
}

int Luma(COLORREF c) { return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000; }

//! Splits the run `pts` into the dashes of `dash` (lengths in drawing units: > 0 dash, < 0 gap, 0 dot),
//! continuing the pattern across vertices unless restartEach.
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
      if (left <= 1e-12) {
        k = (k + 1) % nDash;
        left = std::fabs(dash[k]);
        if (left == 0.0 && dash[k] == 0.0) {
          // A dot: painted at this position, then the next element.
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

bool KvRenderUtil::UnitColour(const SpaceData::stuGraphUnit& unit, COLORREF& colour) {
  const Kv::stuLineGraphProperty* prop = unit.m_pContext != nullptr ? unit.Prop() : nullptr;
  if (prop == nullptr) {
    colour = RGB(255, 255, 255);
    return true;
  }
  if (prop->visible == 0 || (prop->layerOnFlag != nullptr && *prop->layerOnFlag == 0)) {
    return false;
  }
  colour = (prop->colourByRef != 0 && prop->colourPtr != nullptr) ? *prop->colourPtr : prop->colour;
  colour &= 0xFFFFFF;
  return true;
}

void KvRenderUtil::FillGradient(CDC* dc, int w, int h, COLORREF from, COLORREF to, int mode) {
  if (dc == nullptr || w < 1 || h < 1) {
    return;
  }
  if (mode != 1 && mode != 2) {
    dc->FillSolidRect(0, 0, w, h, from);
    return;
  }
  const int steps = mode == 1 ? h : w;
  auto channel = [&](int shift, int i) {
    const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
    if (steps == 1) {
      return static_cast<COLORREF>(a) << shift;
    }
    // Rounded to the nearest level: a + (b - a) * i / (steps - 1).
    const int64_t num = int64_t(b - a) * i * 2, den = int64_t(steps - 1) * 2;
    const int64_t q = (num >= 0 ? num + (steps - 1) : num - (steps - 1)) / den;
    return static_cast<COLORREF>(a + q) << shift;
  };
  for (int i = 0; i < steps; ++i) {
    const COLORREF c = channel(0, i) | channel(8, i) | channel(16, i);
    if (mode == 1) {
      dc->FillSolidRect(0, i, w, 1, c);
    } else {
      dc->FillSolidRect(i, 0, 1, h, c);
    }
  }
}

GraphUnitDraw::GraphUnitDraw(const std::vector<SpaceData::stuGraphUnit*>& heads, KvViewData* view)
    : m_heads(heads), m_pView(view) {}

GraphUnitDraw::Map GraphUnitDraw::ViewMap() const {
  Map m{1, 0, 0, 0, -1, 0};
  if (m_pView == nullptr) {
    return m;
  }
  const double x0 = m_pView->DxToVx(0.0, 0.0), y0 = m_pView->DyToVy(0.0, 0.0);
  m.a = m_pView->DxToVx(1.0, 0.0) - x0;
  m.d = m_pView->DyToVy(1.0, 0.0) - y0;
  m.b = m_pView->DxToVx(0.0, 1.0) - x0;
  m.e = m_pView->DyToVy(0.0, 1.0) - y0;
  m.c = x0;
  m.f = y0;
  return m;
}

void GraphUnitDraw::NormalCDCDraw(CDC* dc, bool dashed, int /*reserved*/, bool bold, bool outlinesOnly) {
  Paint(dc, kNormal, ViewMap(), dashed, bold ? 1 : 0, outlinesOnly, 0, -1.0);
}

void GraphUnitDraw::XorDraw(CDC* dc, int style, int /*reserved*/) {
  Paint(dc, kXor, ViewMap(), style == 1, 0, true, (~m_bk) & 0xFFFFFF, -1.0);
}

void GraphUnitDraw::RetSetColorIndex() { g_blinkIndex = 0; }

void GraphUnitDraw::TwinkeDraw(CDC* dc) {
  const std::vector<unsigned long> colours = Kv::GetTwinkeColor();
  COLORREF c = RGB(255, 0, 0);
  if (!colours.empty()) {
    c = static_cast<COLORREF>(colours[g_blinkIndex % colours.size()]) & 0xFFFFFF;
    g_blinkIndex = (g_blinkIndex + 1) % colours.size();
  }
  Paint(dc, kBlink, ViewMap(), false, 0, false, c, -1.0);
}

void GraphUnitDraw::PrintDraw(double lwFactor, const KcGeMatrix2d& toPage, double /*pxPerUnit*/, double pxPerMm,
                              CDC* dc, int /*reserved1*/, int /*reserved2*/, bool showLw) {
  if (dc == nullptr) {
    return;
  }
  const int height = KvDeviceHeight(dc);
  Map m;
  m.a = toPage(0, 0);
  m.b = toPage(0, 1);
  m.c = toPage(0, 2);
  m.d = -toPage(1, 0);
  m.e = -toPage(1, 1);
  m.f = height - toPage(1, 2);
  const double lwPx = showLw ? pxPerMm / 100.0 * lwFactor * Kv::GetPrintLineWidthXs() : 0.0;
  Paint(dc, kPrint, m, false, 0, false, 0, lwPx);
}

bool GraphUnitDraw::GetParam(KvDIBSectionDC& out, bool transparent) {
  const int w = m_pView != nullptr ? m_pView->GetVxlong() : 1;
  const int h = m_pView != nullptr ? m_pView->GetVylong() : 1;
  if (!out.Create(w, h)) {
    return false;
  }
  out.GetDC()->FillSolidRect(0, 0, w, h, m_bk);
  NormalCDCDraw(out.GetDC(), false, 0, false, false);
  unsigned char* px = out.Data();
  const unsigned char bb = GetBValue(m_bk), bg = GetGValue(m_bk), br = GetRValue(m_bk);
  for (int64_t i = 0, n = int64_t(w) * h; i < n; ++i, px += 4) {
    const bool isBk = px[0] == bb && px[1] == bg && px[2] == br;
    px[3] = (transparent && isBk) ? 0 : 255;
  }
  return true;
}

void GraphUnitDraw::Paint(CDC* dc, Mode mode, const Map& m, bool dashedPen, int extraWidth, bool outlinesOnly,
                          COLORREF fixed, double lwPx) {
  if (dc == nullptr) {
    return;
  }
  PenCache pens(dc);
  const int oldRop = dc->SetROP2(mode == kXor ? R2_XORPEN : R2_COPYPEN);
  const bool bw = mode == kPrint && Kv::GetIsUseBlackAndWhitePrint();
  const std::map<unsigned long, unsigned long> printMap =
      mode == kPrint ? Kv::GetPrintColorConfig() : std::map<unsigned long, unsigned long>();
  const int penStyle = dashedPen ? PS_DASH : PS_SOLID;
  std::vector<POINT> pts;
  std::vector<KcGePoint2d> work;
  auto P = [&](const KcGePoint2d& p) {
    return POINT{Round(m.a * p.x + m.b * p.y + m.c), Round(m.d * p.x + m.e * p.y + m.f)};
  };
  const double scale = std::sqrt(std::fabs(m.a * m.e - m.b * m.d));
  auto ownerDraw = [&](const SpaceData::stuGraphUnit* u, int drawKind) {
    const auto* ou = static_cast<const SpaceData::stuOwnerDrawUnit*>(u);
    if (ou->m_draw == nullptr) {
      return;
    }
    const POINT a = P(ou->m_p1), b = P(ou->m_p2);
    ou->m_draw(KvDeviceHandle(dc), (a.x + b.x) / 2, (a.y + b.y) / 2, std::abs(b.x - a.x), std::abs(b.y - a.y), 0, 0,
               drawKind, nullptr, (u->m_nFlag & SpaceData::kHighlighted) != 0 ? 1 : 0, ou->m_bFlag2 ? 1 : 0, 0,
               ou->m_pUser);
  };
  // Owner-drawn units without their own stroke phase paint first, beneath everything (fill phase).
  if (mode == kNormal) {
    for (SpaceData::stuGraphUnit* head : m_heads) {
      for (SpaceData::stuGraphUnit* u = head; u != nullptr; u = u->m_pNext) {
        if (u->Kind() == SpaceData::kOwnerDrawUnit &&
            (u->m_nFlag & (SpaceData::kVirtual | SpaceData::kPickOnly)) == 0 &&
            !static_cast<const SpaceData::stuOwnerDrawUnit*>(u)->m_bFlag1) {
          COLORREF c = 0;
          if (KvRenderUtil::UnitColour(*u, c)) {
            ownerDraw(u, 4);
          }
        }
      }
    }
  }

  for (SpaceData::stuGraphUnit* head : m_heads) {
    for (SpaceData::stuGraphUnit* u = head; u != nullptr; u = u->m_pNext) {
      if ((u->m_nFlag & (SpaceData::kVirtual | SpaceData::kPickOnly)) != 0) {
        continue;
      }
      if (mode == kPrint && (u->m_nFlag & SpaceData::kTemporary) != 0) {
        continue;
      }
      COLORREF colour = 0;
      if (!KvRenderUtil::UnitColour(*u, colour)) {
        continue;
      }
      const Kv::stuLineGraphProperty* prop = u->m_pContext != nullptr ? u->Prop() : nullptr;
      if (prop != nullptr && prop->layerAttrs != nullptr) {
        if (mode == kPrint && prop->layerAttrs[1] == 0) {
          continue;
        }
        if (mode == kNormal && prop->layerAttrs[0] < 100) {
          colour = Blend(colour, m_bk, prop->layerAttrs[0]);
        }
      }
      if (mode == kNormal && u->m_pContext != nullptr && u->DrawClass() == 0x30000 && NearColour(colour, m_bk)) {
        // Light colours drawn on a background like them turn to the contrast colour.
        colour = Luma(m_bk) < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
      }
      int32_t lw = 0;
      if (prop != nullptr) {
        lw = (prop->lwByRef != 0 && prop->lwPtr != nullptr) ? *prop->lwPtr : prop->lineweight;
      }
      int width = 1;
      if (mode == kPrint) {
        auto it = printMap.find(colour);
        if (it != printMap.end()) {
          colour = static_cast<COLORREF>(it->second) & 0xFFFFFF;
        }
        if (bw && colour != RGB(255, 255, 255)) {
          colour = 0;
        }
        if (lwPx > 0.0 && lw > 0) {
          width = std::max(1, Round(lw * lwPx));
        }
      } else {
        if (mode != kNormal) {
          colour = fixed;
        }
        if (m_bShowWidth && lw > 0 && m_dWidthScale > 0.0) {
          width = std::max(1, Round(lw * m_dWidthScale));
        }
      }
      width += extraWidth;
      pens.Pen(penStyle, width, colour);

      const uint32_t kind = u->Kind();
      auto dashSeg = [&](const KcGePoint2d& a, const KcGePoint2d& b) {
        const POINT pa = P(a), pb = P(b);
        if (pa.x == pb.x && pa.y == pb.y) {
          dc->MoveTo(pa.x, pa.y);
          dc->LineTo(pa.x + 1, pa.y);
        } else {
          dc->MoveTo(pa.x, pa.y);
          dc->LineTo(pb.x, pb.y);
        }
      };
      auto plainRun = [&](const KcGePoint2d* p, size_t n) {
        pts.resize(n);
        for (size_t i = 0; i < n; ++i) {
          pts[i] = P(p[i]);
        }
        if (n == 1 || (n == 2 && pts[0].x == pts[1].x && pts[0].y == pts[1].y)) {
          dc->MoveTo(pts[0].x, pts[0].y);
          dc->LineTo(pts[0].x + 1, pts[0].y);
          return;
        }
        dc->Polyline(pts.data(), static_cast<int>(n));
      };
      auto strokeRun = [&](const KcGePoint2d* p, size_t n, const SpaceData::stuStrokeUnit* su) {
        if (n == 0) {
          return;
        }
        if (su != nullptr && su->Complex() != nullptr && !su->Complex()->empty()) {
          double period = 0.0, gap = 0.0;
          ComplexMeasures(*su->Complex(), period, gap);
          if (period * scale < 1.0) {
            // A whole repeat inside one pixel: the line looks solid and its text and shape elements are
            // left out, as a pattern this small is when the units are built.
            plainRun(p, n);
            return;
          }
          // Gaps all under one pixel: the dashes are stroked as one solid run, the elements still placed.
          const bool solidDashes = gap * scale < 1.0;
          if (solidDashes) {
            plainRun(p, n);
          }
          auto noDash = [](const KcGePoint2d&, const KcGePoint2d&) {};
          auto place = [&](const KvComplexPlaced& c) {
            // The element is painted as a text unit of its own, laid out at its place on the line.
            SpaceData::stuShapeTextUnit element;
            element.m_bShape = c.kind == Kv::stuComplexLineTypeUnit::kShape;
            element.m_pos = c.position;
            element.m_text = c.text;
            element.m_nShapeNo = c.shapeNo;
            element.m_nFontId = c.fontId;
            element.m_nBigFontId = c.bigFontId;
            element.m_height = c.height;
            element.m_rotation = c.rotation;
            const std::vector<KcGePoint2d>* sp = nullptr;
            const std::vector<int32_t>* runs = nullptr;
            if (!KvGetShapeTextStrokes(element, sp, runs)) {
              return;
            }
            size_t at = 0;
            for (int32_t count : *runs) {
              if (count <= 0 || at + static_cast<size_t>(count) > sp->size()) {
                break;
              }
              plainRun(sp->data() + at, static_cast<size_t>(count));
              at += static_cast<size_t>(count);
            }
          };
          if (solidDashes) {
            ComplexRun(p, n, *su->Complex(), su->IsPerSegmentPattern(), noDash, place);
          } else {
            ComplexRun(p, n, *su->Complex(), su->IsPerSegmentPattern(), dashSeg, place);
          }
          return;
        }
        if (su != nullptr && su->DashCount() > 0 && LargestGap(su->Dashes(), su->DashCount()) * scale >= 1.0) {
          // A pattern whose gaps all fall under one pixel at this scale looks solid: it is stroked whole.
          DashRun(p, n, su->Dashes(), su->DashCount(), su->IsPerSegmentPattern(), dashSeg);
          return;
        }
        plainRun(p, n);
      };
      auto fillLoops = [&](const std::vector<const std::vector<KcGePoint2d>*>& loops) {
        // One polygon of every ring, each closed back to the first ring's start: with the alternate rule
        // the joins (walked twice) add nothing and islands stay open.
        pts.clear();
        for (const std::vector<KcGePoint2d>* loop : loops) {
          if (loop->size() < 2) {
            continue;
          }
          for (const KcGePoint2d& p : *loop) {
            pts.push_back(P(p));
          }
          pts.push_back(P(loop->front()));
          if (!pts.empty() && loop != loops.front()) {
            pts.push_back(pts.front());
          }
        }
        if (pts.size() < 3) {
          return;
        }
        if (outlinesOnly || mode == kXor) {
          for (const std::vector<KcGePoint2d>* loop : loops) {
            work.assign(loop->begin(), loop->end());
            if (!work.empty()) {
              work.push_back(work.front());
            }
            strokeRun(work.data(), work.size(), nullptr);
          }
          return;
        }
        pens.Pen(PS_NULL, 1, colour);
        pens.Brush(colour);
        dc->Polygon(pts.data(), static_cast<int>(pts.size()));
        pens.Pen(penStyle, width, colour);
      };

      switch (kind) {
        case SpaceData::kStrokeUnit:
        case SpaceData::kPickLineUnit:
        case SpaceData::kTempLinesUnit: {
          const auto* su = static_cast<const SpaceData::stuStrokeUnit*>(u);
          if (su->m_nNodeKind == SpaceData::stuStrokeUnit::kArc) {
            const double* a = su->Arc();
            double sweep = a[4] - a[3];
            while (sweep <= 0.0) {
              sweep += 2.0 * kPi;
            }
            const double rpx = a[2] * scale;
            const int segs =
                std::clamp(static_cast<int>(std::ceil(sweep * std::sqrt(std::max(rpx, 1.0)) * 1.5)), 4, 4096);
            work.resize(static_cast<size_t>(segs) + 1);
            for (int i = 0; i <= segs; ++i) {
              const double t = a[3] + sweep * i / segs;
              work[static_cast<size_t>(i)] = KcGePoint2d(a[0] + a[2] * std::cos(t), a[1] + a[2] * std::sin(t));
            }
            strokeRun(work.data(), work.size(), su);
          } else {
            strokeRun(su->Pts(), static_cast<size_t>(su->m_nPoints), su);
          }
          break;
        }
        case SpaceData::kSolidFillUnit: {
          const auto* fu = static_cast<const SpaceData::stuSolidFillUnit*>(u);
          std::vector<const std::vector<KcGePoint2d>*> loops;
          for (const SpaceData::stuFillLoop& l : fu->m_loops) {
            loops.push_back(&l.pts);
          }
          fillLoops(loops);
          break;
        }
        case SpaceData::kWidePolylineUnit: {
          const auto* wu = static_cast<const SpaceData::stuWidePolylineUnit*>(u);
          for (const std::vector<KcGePoint2d>& o : wu->m_outlines) {
            fillLoops({&o});
          }
          break;
        }
        case SpaceData::kPatternFillUnit: {
          const auto* pu = static_cast<const SpaceData::stuPatternFillUnit*>(u);
          if (!pu->m_rings.empty() && pu->m_dSpacing > 0.0 && pu->m_dSpacing * scale < 1.0) {
            // Lines closer than a pixel would cover the area anyway: one solid fill of the rings.
            std::vector<const std::vector<KcGePoint2d>*> loops;
            for (const SpaceData::stuFillLoop& l : pu->m_rings) {
              loops.push_back(&l.pts);
            }
            fillLoops(loops);
            break;
          }
          for (const Kv::stuLineSeg& s : pu->m_segs) {
            const KcGePoint2d seg[2] = {KcGePoint2d(s.x1, s.y1), KcGePoint2d(s.x2, s.y2)};
            strokeRun(seg, 2, nullptr);
          }
          break;
        }
        case SpaceData::kShapeTextUnit: {
          const auto* tu = static_cast<const SpaceData::stuShapeTextUnit*>(u);
          const std::vector<KcGePoint2d>* sp = nullptr;
          const std::vector<int32_t>* runs = nullptr;
          if (KvGetShapeTextStrokes(*tu, sp, runs)) {
            size_t at = 0;
            for (int32_t n : *runs) {
              if (n <= 0 || at + static_cast<size_t>(n) > sp->size()) {
                break;
              }
              strokeRun(sp->data() + at, static_cast<size_t>(n), nullptr);
              at += static_cast<size_t>(n);
            }
          }
          break;
        }
        case SpaceData::kOutlineUnit: {
          const auto* ou = static_cast<const SpaceData::stuOutlineUnit*>(u);
          std::vector<std::vector<KcGePoint2d>> flat;
          for (const std::vector<KcGePoint2d>& c : ou->m_contours) {
            if (c.empty()) {
              continue;
            }
            flat.emplace_back();
            flat.back().push_back(c[0]);
            for (size_t i = 1; i + 2 < c.size(); i += 3) {
              const KcGePoint2d p0 = flat.back().back(), p1 = c[i], p2 = c[i + 1], p3 = c[i + 2];
              for (int s = 1; s <= 8; ++s) {
                const double t = s / 8.0, q = 1.0 - t;
                flat.back().emplace_back(
                    q * q * q * p0.x + 3 * q * q * t * p1.x + 3 * q * t * t * p2.x + t * t * t * p3.x,
                    q * q * q * p0.y + 3 * q * q * t * p1.y + 3 * q * t * t * p2.y + t * t * t * p3.y);
              }
            }
          }
          std::vector<const std::vector<KcGePoint2d>*> loops;
          for (const auto& f : flat) {
            loops.push_back(&f);
          }
          fillLoops(loops);
          break;
        }
        case SpaceData::kImageUnit:
        case SpaceData::kOleUnit: {
          // The picture where the platform can draw it (corners from its lower-left, counter-clockwise), else
          // its frame; XOR shows the frame only.
          const KcGePoint2d* c = kind == SpaceData::kImageUnit
                                     ? static_cast<const SpaceData::stuImageUnit*>(u)->m_corners
                                     : static_cast<const SpaceData::stuOleUnit*>(u)->m_corners;
          if (kind == SpaceData::kImageUnit && mode != kXor) {
            Gdiplus::Image* image = static_cast<const SpaceData::stuImageUnit*>(u)->m_pImage;
            const POINT corners[4] = {P(c[0]), P(c[1]), P(c[2]), P(c[3])};
            if (image != nullptr && KvDrawGraphImage(dc, image, corners)) {
              break;
            }
          }
          if (kind == SpaceData::kOleUnit && mode != kXor) {
            COleClientItem* item = static_cast<const SpaceData::stuOleUnit*>(u)->m_pItem;
            const POINT corners[4] = {P(c[0]), P(c[1]), P(c[2]), P(c[3])};
            if (item != nullptr && KvDrawOleItem(dc, item, corners)) {
              break;
            }
          }
          const KcGePoint2d ring[5] = {c[0], c[1], c[2], c[3], c[0]};
          strokeRun(ring, 5, nullptr);
          break;
        }
        case SpaceData::kPermanentGripUnit: {
          const auto* gu = static_cast<const SpaceData::stuPermanentGripUnit*>(u);
          const POINT p = P(KcGePoint2d(gu->m_point.x, gu->m_point.y));
          const int half = static_cast<int>(gu->m_nSize / 2);
          const COLORREF gc = mode == kNormal ? static_cast<COLORREF>(gu->m_nColour) & 0xFFFFFF : colour;
          if (mode == kXor) {
            const POINT sq[5] = {{p.x - half, p.y - half},
                                 {p.x + half, p.y - half},
                                 {p.x + half, p.y + half},
                                 {p.x - half, p.y + half},
                                 {p.x - half, p.y - half}};
            dc->Polyline(sq, 5);
          } else {
            dc->FillSolidRect(p.x - half, p.y - half, static_cast<int>(gu->m_nSize), static_cast<int>(gu->m_nSize), gc);
          }
          break;
        }
        case SpaceData::kOwnerDrawUnit: {
          const bool ownStrokes = static_cast<const SpaceData::stuOwnerDrawUnit*>(u)->m_bFlag1;
          if (mode != kNormal || ownStrokes) {
            ownerDraw(u, mode == kXor ? 2 : (mode == kBlink ? 3 : 1));
          }
          break;
        }
        default:
          break;  // viewports, shells and exchange units are painted by their owners
      }
    }
  }
  dc->SetROP2(oldRop);
}
