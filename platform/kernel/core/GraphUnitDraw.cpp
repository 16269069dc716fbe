// GraphUnitDraw: paints unit chains through the device context (GDI on Windows, the raster canvas
// natively). Points are mapped with one affine map per call; pens and brushes are made only when the
// colour or width changes, so long runs of units of one property cost one pen.
#include "kernel/core/KvRender.h"

#include "base/KvConstants.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelDash.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvOleData_p.h"
#include "kernel/core/KvRender_p.h"
#include "kernel/core/KvViewData.h"
#include "kernel/fonts/KvTextMeasure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using KvConst::kPi;
size_t g_blinkIndex = 0;

int Round(double v) {
  if (!(v > -1e9)) {
    return -1000000000;
  }
  if (!(v < 1e9)) {
    return 1000000000;
  }
  // As std::lround (halves away from zero) without its library call, and without branching on the
  // part cut off, which goes either way at random: at this size the truncation and that part are exact.
  const int t = static_cast<int>(v);
  const double cut = v - t;
  return t + static_cast<int>(cut >= 0.5) - static_cast<int>(cut <= -0.5);
}

// View pixels beyond this distance are cut off a segment before rounding (rounding clamps far
// beyond it, which would turn the segment): far outside any surface, and within what GDI draws.
constexpr double kFarPixels = 1e8;

bool Near(const KcGePoint2d& q) { return std::fabs(q.x) <= kFarPixels && std::fabs(q.y) <= kFarPixels; }

//! Cuts the segment p-q (view pixels) to the square of kFarPixels about the origin (Liang-Barsky);
//! false when none of it lies inside or an end is not finite.
bool CutToNear(KcGePoint2d& p, KcGePoint2d& q) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) {
    return false;
  }
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double dirs[4] = {-dx, dx, -dy, dy};
  const double room[4] = {p.x + kFarPixels, kFarPixels - p.x, p.y + kFarPixels, kFarPixels - p.y};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (dirs[i] == 0) {
      if (room[i] < 0) {
        return false;
      }
      continue;
    }
    const double t = room[i] / dirs[i];
    if (dirs[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) {
      return false;
    }
  }
  const KcGePoint2d a = p;
  if (t1 < 1) {
    q = KcGePoint2d(a.x + t1 * dx, a.y + t1 * dy);
  }
  if (t0 > 0) {
    p = KcGePoint2d(a.x + t0 * dx, a.y + t0 * dy);
  }
  return true;
}

//! Pen and brush of the painter, restored at the end. Pens are made on first use and kept for the
//! painter's life (up to kMaxPens at once), so that units alternating between a few colours select
//! pens rather than make and delete one at each change; the brush is made on change.
class PenCache {
 public:
  explicit PenCache(CDC* dc) : m_dc(dc) {}
  ~PenCache() {
    // The kept pens go after this, once none of them is selected.
    if (m_oldPen != nullptr) {
      KvRestorePen(m_dc, m_oldPen);
    }
    if (m_oldBrush != nullptr) {
      m_dc->SelectObject(m_oldBrush);
    }
  }
  PenCache(const PenCache&) = delete;
  PenCache& operator=(const PenCache&) = delete;

  void Pen(int style, int width, COLORREF colour) {
    if (m_pen != nullptr && style == m_style && width == m_width && colour == m_colour) {
      return;
    }
    CPen* pen = Kept(style, width, colour);
    void* old = KvSelectPen(m_dc, pen);
    if (m_oldPen == nullptr) {
      m_oldPen = old;
    }
    m_pen = pen;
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
  enum { kMaxPens = 64 };
  struct KeptPen {
    int style, width;
    COLORREF colour;
    std::unique_ptr<CPen> pen;
  };

  //! The kept pen of these values, made now when there is none; when kMaxPens are kept, all but the
  //! selected one go first.
  CPen* Kept(int style, int width, COLORREF colour) {
    for (const KeptPen& k : m_pens) {
      if (k.style == style && k.width == width && k.colour == colour) {
        return k.pen.get();
      }
    }
    if (m_pens.size() >= kMaxPens) {
      std::erase_if(m_pens, [this](const KeptPen& k) { return k.pen.get() != m_pen; });
    }
    auto pen = std::make_unique<CPen>();
    pen->CreatePen(style, width, colour);
    m_pens.push_back({style, width, colour, std::move(pen)});
    return m_pens.back().pen.get();
  }

  CDC* m_dc;
  std::vector<KeptPen> m_pens;
  std::unique_ptr<CBrush> m_brush;
  void* m_oldPen = nullptr;
  CBrush* m_oldBrush = nullptr;
  //! The selected kept pen and its values, or null before the first.
  CPen* m_pen = nullptr;
  int m_style = 0, m_width = 0;
  COLORREF m_colour = 0, m_brushColour = 0;
};

//! Strokes gathered per pen, so that each pen's strokes reach the device in one call and a scene whose
//! units change colour at every unit does not select a pen per unit, without changing the picture: the
//! surface is cut into tiles of kTile x kTile pixels, each remembering the last batch that painted into
//! it; a stroke joins the latest batch of its pen only when no batch begun after that one touches any of
//! its tiles, else it begins a new batch. Batches are painted in the order they were begun, so wherever
//! strokes of different pens may share a pixel the later one is still painted over the earlier. Strokes
//! wholly off the surface are dropped.
class StrokeBatches {
 public:
  StrokeBatches(CDC* dc, PenCache& pens) : m_dc(dc), m_pens(pens) {}

  //! The surface is w x h pixels from (0, 0).
  void SetSurface(int w, int h) {
    m_w = w;
    m_h = h;
    m_cols = (w + kTile - 1) / kTile;
    m_rows = (h + kTile - 1) / kTile;
    m_owner.assign(static_cast<size_t>(m_cols) * static_cast<size_t>(m_rows), 0);
  }
  //! The polyline of n >= 2 points in the pen (style, width, colour).
  void Add(int style, int width, COLORREF colour, const POINT* pts, int n) {
    int x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < n; ++i) {
      x0 = std::min<int>(x0, pts[i].x), x1 = std::max<int>(x1, pts[i].x);
      y0 = std::min<int>(y0, pts[i].y), y1 = std::max<int>(y1, pts[i].y);
    }
    // What the pen may paint around its points: half its width, the one pixel right of a dot, rounding.
    const int r = width / 2 + 2;
    if (x1 + r < 0 || y1 + r < 0 || x0 - r >= m_w || y0 - r >= m_h) {
      return;
    }
    const int reach = Reach(width);
    const int tx0 = TileOf(x0 - reach, m_cols), tx1 = TileOf(x1 + reach, m_cols);
    const int ty0 = TileOf(y0 - reach, m_rows), ty1 = TileOf(y1 + reach, m_rows);
    int b = Latest(style, width, colour);
    // Only batches begun after the pen's latest can be in the way.
    if (b >= 0 && b + 1 < m_live && !Free(tx0, ty0, tx1, ty1, Seq(b))) {
      b = -1;
    }
    if (b < 0) {
      if (m_live == kMaxBatches) {
        Flush();
      }
      b = Begin(style, width, colour);
    }
    Batch& batch = m_batches[static_cast<size_t>(b)];
    batch.pts.insert(batch.pts.end(), pts, pts + n);
    batch.counts.push_back(n);
    const Owner seq = Seq(b);
    for (int ty = ty0; ty <= ty1; ++ty) {
      Owner* row = m_owner.data() + static_cast<size_t>(ty) * static_cast<size_t>(m_cols);
      std::fill(row + tx0, row + tx1 + 1, seq);
    }
    m_points += static_cast<size_t>(n);
    if (m_points >= kMaxPoints) {
      Flush();
    }
  }
  //! Paints every batch in the order they were begun.
  void Flush() {
    for (int i = 0; i < m_live; ++i) {
      Batch& batch = m_batches[static_cast<size_t>(i)];
      if (!batch.counts.empty()) {
        m_pens.Pen(batch.style, batch.width, batch.colour);
        KvPolyPolyline(m_dc, batch.pts.data(), batch.counts.data(), static_cast<int>(batch.counts.size()));
      }
      batch.pts.clear();
      batch.counts.clear();
    }
    // Tiles keep the numbers of flushed batches, all below those of the batches to come.
    m_seqBase += static_cast<Owner>(m_live);
    m_live = 0;
    m_latest.clear();
    m_points = 0;
    if (m_seqBase > kLastBase) {
      std::fill(m_owner.begin(), m_owner.end(), 0);
      m_seqBase = 0;
    }
  }

 private:
  enum { kTile = 8, kMaxBatches = 4096 };
  //! The number of the last batch that painted into a tile, counted on from the flushed batches.
  using Owner = uint16_t;
  //! After a flush from this number on, the tiles start again from 0 (the live batches' numbers
  //! must stay below the type's end).
  static constexpr Owner kLastBase = static_cast<Owner>(static_cast<Owner>(~Owner(0)) - 2 * kMaxBatches);
  static constexpr size_t kMaxPoints = size_t(1) << 20;
  struct Batch {
    int style = 0, width = 0;
    COLORREF colour = 0;
    std::vector<POINT> pts;
    std::vector<int> counts;
  };
  struct PenBatch {
    int style, width;
    COLORREF colour;
    int batch;
  };
  //! How far beyond the box of its points, in pixels either way, a pen of this width paints: a
  //! one-pixel line steps from pixel to pixel between its ends and stays inside; a wider pen reaches
  //! half its width, with a margin for how its outline is rounded.
  static int Reach(int width) { return width <= 1 ? 0 : width / 2 + 2; }
  //! The tile column or row of pixel px; pixels off the surface count in its edge tiles (the device
  //! may be larger).
  static int TileOf(int px, int count) { return std::clamp(px / kTile, 0, count - 1); }
  Owner Seq(int batch) const { return static_cast<Owner>(m_seqBase + batch + 1); }
  int Latest(int style, int width, COLORREF colour) const {
    for (const PenBatch& l : m_latest) {
      if (l.colour == colour && l.width == width && l.style == style) {
        return l.batch;
      }
    }
    return -1;
  }
  //! No batch begun after the one numbered seq touches the tiles.
  bool Free(int tx0, int ty0, int tx1, int ty1, Owner seq) const {
    for (int ty = ty0; ty <= ty1; ++ty) {
      const Owner* row = m_owner.data() + static_cast<size_t>(ty) * static_cast<size_t>(m_cols);
      for (int tx = tx0; tx <= tx1; ++tx) {
        if (row[tx] > seq) {
          return false;
        }
      }
    }
    return true;
  }
  int Begin(int style, int width, COLORREF colour) {
    const int b = m_live++;
    if (m_batches.size() < static_cast<size_t>(m_live)) {
      m_batches.emplace_back();
    }
    Batch& batch = m_batches[static_cast<size_t>(b)];
    batch.style = style;
    batch.width = width;
    batch.colour = colour;
    bool found = false;
    for (PenBatch& l : m_latest) {
      if (l.colour == colour && l.width == width && l.style == style) {
        l.batch = b;
        found = true;
      }
    }
    if (!found) {
      m_latest.push_back({style, width, colour, b});
    }
    return b;
  }

  CDC* m_dc;
  PenCache& m_pens;
  int m_w = 0, m_h = 0, m_cols = 1, m_rows = 1;
  std::vector<Owner> m_owner;
  std::vector<Batch> m_batches;
  int m_live = 0;
  Owner m_seqBase = 0;
  std::vector<PenBatch> m_latest;
  size_t m_points = 0;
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
      constexpr double kDashUsedUp = 1e-12;  // this little left of a dash ends it
      if (left <= kDashUsedUp) {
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

//! Winding number of the closed ring about (x, y) (the ring's last point joins its first).
int WindingAt(const std::vector<KcGePoint2d>& ring, double x, double y) {
  int w = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const KcGePoint2d& a = ring[i];
    const KcGePoint2d& b = ring[(i + 1) % n];
    const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    if (a.y <= y) {
      if (b.y > y && side > 0.0) {
        ++w;
      }
    } else if (b.y <= y && side < 0.0) {
      --w;
    }
  }
  return w;
}

//! One boundary of a clip in pixels (not closed): what is painted lies inside it (non-zero winding), or
//! outside it for an inverted block clip.
struct ClipRing {
  std::vector<KcGePoint2d> points;
  bool outside = false;
};
using ClipRings = std::vector<ClipRing>;

//! Whether (x, y) passes every ring of the clip.
bool PassesRings(const ClipRings& rings, double x, double y) {
  return std::all_of(rings.begin(), rings.end(),
                     [&](const ClipRing& r) { return (WindingAt(r.points, x, y) != 0) != r.outside; });
}

//! Hands `emit` the pieces of the segment a-b that pass the clip's rings: the segment is split where it
//! crosses the rings' edges and each piece is kept by its middle. A zero-length segment is kept when its
//! point passes. `ts` is scratch space of the caller's.
template <class Emit>
void ClipSegmentToRing(const ClipRings& rings, const KcGePoint2d& a, const KcGePoint2d& b, std::vector<double>& ts,
                       Emit emit) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0.0 && dy == 0.0) {
    if (PassesRings(rings, a.x, a.y)) {
      emit(a, b);
    }
    return;
  }
  ts.assign({0.0, 1.0});
  for (const ClipRing& ring : rings) {
    const size_t n = ring.points.size();
    for (size_t i = 0; i < n; ++i) {
      const KcGePoint2d& c = ring.points[i];
      const KcGePoint2d& d = ring.points[(i + 1) % n];
      const double ex = d.x - c.x, ey = d.y - c.y;
      const double denom = dx * ey - dy * ex;
      if (denom == 0.0) {
        continue;  // parallel: a piece along an edge is judged by its middle
      }
      const double t = ((c.x - a.x) * ey - (c.y - a.y) * ex) / denom;
      const double u = ((c.x - a.x) * dy - (c.y - a.y) * dx) / denom;
      if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) {
        ts.push_back(t);
      }
    }
  }
  std::sort(ts.begin(), ts.end());
  for (size_t i = 0; i + 1 < ts.size(); ++i) {
    const double t0 = ts[i], t1 = ts[i + 1];
    if (!(t1 > t0)) {
      continue;
    }
    const double tm = (t0 + t1) / 2;
    if (PassesRings(rings, a.x + dx * tm, a.y + dy * tm)) {
      emit(KcGePoint2d(a.x + dx * t0, a.y + dy * t0), KcGePoint2d(a.x + dx * t1, a.y + dy * t1));
    }
  }
}

//! The x where the edge a-b crosses the row y, when it does (half-open in y so a vertex counts once).
bool RowCrossing(const KcGePoint2d& a, const KcGePoint2d& b, double y, double& x) {
  if ((a.y <= y) == (b.y <= y)) {
    return false;
  }
  x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
  return true;
}

using Spans = std::vector<std::pair<double, double>>;

//! The spans of the row y inside the ring (non-zero winding), left to right; outside it when `outside`.
void RingSpans(const ClipRing& ring, double y, std::vector<std::pair<double, int>>& edges, Spans& spans) {
  edges.clear();
  for (size_t i = 0, n = ring.points.size(); i < n; ++i) {
    const KcGePoint2d& a = ring.points[i];
    const KcGePoint2d& b = ring.points[(i + 1) % n];
    double x = 0.0;
    if (RowCrossing(a, b, y, x)) {
      edges.emplace_back(x, b.y > a.y ? 1 : -1);
    }
  }
  std::sort(edges.begin(), edges.end());
  spans.clear();
  constexpr double kFar = 1e300;
  if (ring.outside) {
    spans.emplace_back(-kFar, kFar);
  }
  int w = 0;
  for (const auto& edge : edges) {
    const int before = w;
    w += edge.second;
    const bool enters = before == 0 && w != 0, leaves = before != 0 && w == 0;
    if (enters) {
      ring.outside ? void(spans.back().second = edge.first) : void(spans.emplace_back(edge.first, edge.first));
    } else if (leaves) {
      ring.outside ? void(spans.emplace_back(edge.first, kFar)) : void(spans.back().second = edge.first);
    }
  }
}

//! The spans both `a` and `b` cover, into `out`.
void IntersectSpans(const Spans& a, const Spans& b, Spans& out) {
  out.clear();
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    const double l = std::max(a[i].first, b[j].first), r = std::min(a[i].second, b[j].second);
    if (r > l) {
      out.emplace_back(l, r);
    }
    (a[i].second < b[j].second ? i : j)++;
  }
}

//! The spans of the row y that pass every ring of the clip.
void ClipSpans(const ClipRings& rings, double y, std::vector<std::pair<double, int>>& edges, Spans& inside) {
  Spans ring, both;
  inside.assign(1, {-1e300, 1e300});
  for (const ClipRing& r : rings) {
    RingSpans(r, y, edges, ring);
    IntersectSpans(inside, ring, both);
    inside.swap(both);
  }
}

//! Fills the pixels whose centres lie inside the rings (alternate rule) and pass the clip's rings, one
//! row of spans at a time; rows run over [y0, y1).
void FillClippedSpans(CDC* dc, const std::vector<std::vector<KcGePoint2d>>& rings, const ClipRings& clip, int y0,
                      int y1, COLORREF colour) {
  std::vector<double> fill;
  std::vector<std::pair<double, int>> edges;
  Spans inside;
  for (int py = y0; py < y1; ++py) {
    const double yc = py + 0.5;
    fill.clear();
    for (const std::vector<KcGePoint2d>& ring : rings) {
      for (size_t i = 0, n = ring.size(); i < n; ++i) {
        double x = 0.0;
        if (RowCrossing(ring[i], ring[(i + 1) % n], yc, x)) {
          fill.push_back(x);
        }
      }
    }
    if (fill.size() < 2) {
      continue;
    }
    std::sort(fill.begin(), fill.end());
    ClipSpans(clip, yc, edges, inside);
    size_t k = 0;
    for (size_t i = 0; i + 1 < fill.size(); i += 2) {
      const double l = fill[i], r = fill[i + 1];
      while (k < inside.size() && inside[k].second <= l) {
        ++k;
      }
      for (size_t j = k; j < inside.size() && inside[j].first < r; ++j) {
        const double a = std::max(l, inside[j].first), b = std::min(r, inside[j].second);
        // Pixels whose centres x + 0.5 lie in [a, b).
        const int px0 = static_cast<int>(std::ceil(a - 0.5)), px1 = static_cast<int>(std::ceil(b - 0.5));
        if (px1 > px0) {
          dc->FillSolidRect(px0, py, px1 - px0, 1, colour);
        }
      }
    }
  }
}

//! Paints the picture with its corners at `c` (pixels, lower-left first, counter-clockwise) where it lies
//! inside the clip ring: the picture is drawn over a copy of the target's pixels and the pixels whose
//! centres lie inside both the picture and the ring are copied back. False when the platform cannot
//! draw the picture.
bool DrawImageClipped(CDC* dc, Gdiplus::Image* image, const KcGePoint2d c[4], const ClipRings& rings, double minX,
                      double minY, double maxX, double maxY) {
  double x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), y0 = std::min(y0, c[i].y), x1 = std::max(x1, c[i].x), y1 = std::max(y1, c[i].y);
  }
  constexpr double kMaxSide = 4096.0;
  x0 = std::max({x0, minX, -1e6}), y0 = std::max({y0, minY, -1e6});
  x1 = std::min({x1, maxX, x0 + kMaxSide}), y1 = std::min({y1, maxY, y0 + kMaxSide});
  const int ox = static_cast<int>(std::floor(x0)), oy = static_cast<int>(std::floor(y0));
  const int w = static_cast<int>(std::ceil(x1)) - ox, h = static_cast<int>(std::ceil(y1)) - oy;
  if (w < 1 || h < 1) {
    return true;  // nothing of it inside
  }
  KvDIBSectionDC under;
  if (!under.Create(w, h)) {
    return false;
  }
  under.GetDC()->BitBlt(0, 0, w, h, dc, ox, oy, SRCCOPY);
  POINT shifted[4];
  for (int i = 0; i < 4; ++i) {
    shifted[i] = POINT{Round(c[i].x) - ox, Round(c[i].y) - oy};
  }
  if (!KvDrawGraphImage(under.GetDC(), image, shifted)) {
    return false;
  }
  // Row by row, each run of pixels inside both goes back in one copy.
  const std::vector<KcGePoint2d> quad(c, c + 4);
  for (int y = 0; y < h; ++y) {
    int run = -1;
    for (int x = 0; x <= w; ++x) {
      const double px = ox + x + 0.5, py = oy + y + 0.5;
      const bool in = x < w && WindingAt(quad, px, py) != 0 && PassesRings(rings, px, py);
      if (in && run < 0) {
        run = x;
      } else if (!in && run >= 0) {
        dc->BitBlt(ox + run, oy + y, x - run, 1, under.GetDC(), run, y, SRCCOPY);
        run = -1;
      }
    }
  }
  return true;
}

//! Whether the segments a-b and c-d meet (touching counts).
bool SegmentsMeet(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint2d& c, const KcGePoint2d& d) {
  auto side = [](const KcGePoint2d& p, const KcGePoint2d& q, const KcGePoint2d& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  auto within = [](const KcGePoint2d& p, const KcGePoint2d& q, const KcGePoint2d& r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
         (d4 == 0 && within(a, b, d));
}

//! Whether the quadrilateral lies wholly inside the ring: its corners inside and no edges meeting.
bool QuadInsideRing(const KcGePoint2d c[4], const std::vector<KcGePoint2d>& ring) {
  for (int i = 0; i < 4; ++i) {
    if (WindingAt(ring, c[i].x, c[i].y) == 0) {
      return false;
    }
  }
  for (size_t j = 0, n = ring.size(); j < n; ++j) {
    for (int i = 0; i < 4; ++i) {
      if (SegmentsMeet(c[i], c[(i + 1) % 4], ring[j], ring[(j + 1) % n])) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

//! A viewport's outline, a block reference's clip, or both: the rings every painted pixel passes, and
//! the box of the rings that keep their inside.
struct GraphUnitDraw::Clip {
  ClipRings rings;
  double minX = -1e300, minY = -1e300, maxX = 1e300, maxY = 1e300;

  bool Inside(double x, double y) const {
    return x >= minX && x <= maxX && y >= minY && y <= maxY && PassesRings(rings, x, y);
  }
  //! Whether the quadrilateral passes every ring whole: inside each that keeps its inside, and no ring
  //! keeps its outside.
  bool HoldsQuad(const KcGePoint2d c[4]) const {
    return std::all_of(rings.begin(), rings.end(),
                       [&](const ClipRing& r) { return !r.outside && QuadInsideRing(c, r.points); });
  }
  //! Adds a ring (pixels, not closed).
  void Add(std::vector<KcGePoint2d> points, bool outside) {
    rings.push_back(ClipRing{std::move(points), outside});
    if (!outside) {
      Narrow(rings.back().points);
    }
  }

 private:
  //! The box shrunk to the ring's box.
  void Narrow(const std::vector<KcGePoint2d>& points) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const KcGePoint2d& q : points) {
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    minX = std::max(minX, x0), minY = std::max(minY, y0), maxX = std::min(maxX, x1), maxY = std::min(maxY, y1);
  }
};

std::vector<KcGePoint2d> KvRenderUtil::ViewPortOutline(const SpaceData::stuViewPortUnit& unit) {
  std::vector<KcGePoint2d> outline;
  if (unit.m_boundary.size() >= 3) {
    for (const KcGePoint3d& p : unit.m_boundary) {
      outline.emplace_back(p.x, p.y);
    }
    return outline;
  }
  outline = {KcGePoint2d(unit.m_ll.x, unit.m_ll.y), KcGePoint2d(unit.m_ur.x, unit.m_ll.y),
             KcGePoint2d(unit.m_ur.x, unit.m_ur.y), KcGePoint2d(unit.m_ll.x, unit.m_ur.y)};
  return outline;
}

bool KvRenderUtil::ViewPortContentMap(const SpaceData::stuViewPortUnit& unit, KcGeMatrix2d& toSheet) {
  auto* inner = static_cast<KvDisplay*>(unit.m_pDisplay);
  KvViewData* view = inner != nullptr ? KvDisplay::GetViewData(inner) : nullptr;
  if (view == nullptr) {
    return false;
  }
  const double w = view->GetVxlong(), h = view->GetVylong();
  const double width = unit.m_ur.x - unit.m_ll.x;
  if (!(w > 0.0) || !(h > 0.0) || !(std::fabs(width) > 0.0) || !std::isfinite(width)) {
    return false;
  }
  // Drawing -> inner view pixel (rows down): vx = a x + b y + c, vy = d x + e y + f.
  const double x0 = view->DxToVx(0.0, 0.0), y0 = view->DyToVy(0.0, 0.0);
  const double a = view->DxToVx(1.0, 0.0) - x0, d = view->DyToVy(1.0, 0.0) - y0;
  const double b = view->DxToVx(0.0, 1.0) - x0, e = view->DyToVy(0.0, 1.0) - y0;
  // Pixel -> sheet: the view's middle on the frame's centre, rows turned upwards.
  const double s = width / w;
  const double cx = (unit.m_ll.x + unit.m_ur.x) / 2, cy = (unit.m_ll.y + unit.m_ur.y) / 2;
  toSheet = KcGeMatrix2d();
  toSheet(0, 0) = s * a;
  toSheet(0, 1) = s * b;
  toSheet(0, 2) = cx + s * (x0 - w / 2);
  toSheet(1, 0) = -s * d;
  toSheet(1, 1) = -s * e;
  toSheet(1, 2) = cy + s * (h / 2 - y0);
  return true;
}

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

//! One pass of painting over unit chains: the device, the map into pixels, the pens, the colour and width
//! of the unit in hand, and the work buffers the units share. Each unit kind has a painting step of its own;
//! strokes, dashes and fills are the steps they share.
class GraphUnitDraw::ChainPainter {
 public:
  ChainPainter(const GraphUnitDraw& owner, CDC* dc, const Pass& pass)
      : m_owner(owner),
        m_dc(dc),
        m_pass(pass),
        m_passClip(pass.clip),
        m_pens(dc),
        m_batches(dc, m_pens),
        m_batching(pass.surfaceW > 0 && pass.surfaceH > 0 && !pass.dashed),
        m_oldRop(dc->SetROP2(pass.mode == kXor ? R2_XORPEN : R2_COPYPEN)),
        m_blackAndWhite(pass.mode == kPrint && Kv::GetIsUseBlackAndWhitePrint()),
        m_penStyle(pass.dashed ? PS_DASH : PS_SOLID),
        m_scale(std::sqrt(std::fabs(pass.map.a * pass.map.e - pass.map.b * pass.map.d))),
        m_widestReach(WidestReach()) {
    if (pass.mode == kPrint) {
      m_printColours = Kv::GetPrintColorConfig();
    }
    if (m_batching) {
      m_batches.SetSurface(pass.surfaceW, pass.surfaceH);
    }
  }
  ~ChainPainter() { m_dc->SetROP2(m_oldRop); }
  ChainPainter(const ChainPainter&) = delete;
  ChainPainter& operator=(const ChainPainter&) = delete;

  //! ownerFills false: the chains are known to hold no owner-drawn fill, and the fill phase is skipped.
  void Run(const std::vector<SpaceData::stuGraphUnit*>& heads, bool ownerFills) {
    if (m_pass.mode == kNormal && ownerFills) {
      PaintOwnerFills(heads);
    }
    for (SpaceData::stuGraphUnit* head : heads) {
      SpaceData::ForEachInDrawOrder(head, [this](SpaceData::stuGraphUnit* u) {
        UseClipOf(*u);
        if (!StrokeOffSurface(*u) && SelectUnitPen(*u)) {
          PaintUnit(u);
        }
      });
    }
    m_batches.Flush();
  }

 private:
  using Loops = std::vector<const std::vector<KcGePoint2d>*>;

  KcGePoint2d ToPixels(const KcGePoint2d& p) const {
    const Map& m = m_pass.map;
    return KcGePoint2d(m.a * p.x + m.b * p.y + m.c, m.d * p.x + m.e * p.y + m.f);
  }
  //! The device pixel of view pixel q: rounded first, so that a part of the view paints its pixels as
  //! the whole view does.
  POINT Device(const KcGePoint2d& q) const { return POINT{Round(q.x) - m_pass.originX, Round(q.y) - m_pass.originY}; }
  POINT ToPoint(const KcGePoint2d& p) const { return Device(ToPixels(p)); }
  //! Inside the clip (always without one), for units that cannot be cut: judged by one point.
  bool Shows(const KcGePoint2d& p) const {
    if (m_pass.clip == nullptr) {
      return true;
    }
    const KcGePoint2d q = ToPixels(p);
    return m_pass.clip->Inside(q.x, q.y);
  }
  //! A unit paints inside the pass's clip and, drawn by a clipped block reference, inside (or for an
  //! inverted clip outside) the reference's boundary as well: its points, then its box's two corners.
  void UseClipOf(const SpaceData::stuGraphUnit& u) {
    const KvClipPoints* points = u.m_pContext != nullptr ? u.Clip() : nullptr;
    if (points == m_unitClipSource) {
      return;
    }
    m_unitClipSource = points;
    if (points == nullptr || points->GetCount() < 5) {
      m_pass.clip = m_passClip;
      return;
    }
    m_unitClip = m_passClip != nullptr ? *m_passClip : Clip();
    std::vector<KcGePoint2d> ring;
    const KcGePoint2d* p = points->GetData();
    for (int i = 0; i + 2 < points->GetCount(); ++i) {
      ring.push_back(ToPixels(p[i]));
    }
    m_unitClip.Add(std::move(ring), points->IsInverted());
    m_pass.clip = &m_unitClip;
  }
  static KcGePoint2d Middle(const SpaceData::stuOwnerDrawUnit& u) {
    return KcGePoint2d((u.m_p1.x + u.m_p2.x) / 2, (u.m_p1.y + u.m_p2.y) / 2);
  }

  // Unit selection and pens.

  void OwnerDraw(const SpaceData::stuGraphUnit* u, int drawKind) {
    const auto* ou = static_cast<const SpaceData::stuOwnerDrawUnit*>(u);
    if (ou->m_draw == nullptr) {
      return;
    }
    Direct();
    const POINT a = ToPoint(ou->m_p1), b = ToPoint(ou->m_p2);
    ou->m_draw(KvDeviceHandle(m_dc), (a.x + b.x) / 2, (a.y + b.y) / 2, std::abs(b.x - a.x), std::abs(b.y - a.y), 0, 0,
               drawKind, nullptr, (u->m_nFlag & SpaceData::kHighlighted) != 0 ? 1 : 0, ou->m_bFlag2 ? 1 : 0, 0,
               ou->m_pUser);
  }

  //! Owner-drawn units without their own stroke phase paint first, beneath everything (fill phase).
  void PaintOwnerFills(const std::vector<SpaceData::stuGraphUnit*>& heads) {
    for (SpaceData::stuGraphUnit* head : heads) {
      for (SpaceData::stuGraphUnit* u = head; u != nullptr; u = u->m_pNext) {
        if (!SpaceData::IsOwnerFill(*u) || (u->m_nFlag & (SpaceData::kVirtual | SpaceData::kPickOnly)) != 0) {
          continue;
        }
        COLORREF c = 0;
        if (KvRenderUtil::UnitColour(*u, c) && Shows(Middle(*static_cast<const SpaceData::stuOwnerDrawUnit*>(u)))) {
          OwnerDraw(u, 4);
        }
      }
    }
  }

  //! Decides whether `u` paints in this pass and selects its pen: the colour after layer state,
  //! brightness, contrast and the print colour map, the width from its lineweight. A viewport whose own
  //! layer is off, hidden or not plotted loses its frame, not what it shows.
  bool SelectUnitPen(const SpaceData::stuGraphUnit& u) {
    if ((u.m_nFlag & (SpaceData::kVirtual | SpaceData::kPickOnly)) != 0 ||
        (m_pass.mode == kPrint && (u.m_nFlag & SpaceData::kTemporary) != 0)) {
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
    if (prop != nullptr && prop->layerAttrs != nullptr) {
      if (m_pass.mode == kPrint && prop->layerAttrs[1] == 0 && !m_owner.m_bPrintsEveryLayer) {
        if (!isViewport) {
          return false;
        }
        m_frameShown = false;
      }
      if (m_pass.mode == kNormal && prop->layerAttrs[0] < 100) {
        m_colour = Blend(m_colour, m_owner.m_bk, prop->layerAttrs[0]);
      }
    }
    // White (colour 7) drawn on a light background turns black; a printed page's background is the
    // white paper. Any other colour, however light or dark, is drawn as it is.
    const COLORREF background = m_pass.mode == kPrint ? RGB(255, 255, 255) : m_owner.m_bk;
    if ((m_pass.mode == kNormal || m_pass.mode == kPrint) && u.m_pContext != nullptr && u.DrawClass() == 0x30000 &&
        m_colour == RGB(255, 255, 255) && NearColour(m_colour, background)) {
      m_colour = RGB(0, 0, 0);
    }
    int32_t lw = 0;
    if (prop != nullptr) {
      lw = (prop->lwByRef != 0 && prop->lwPtr != nullptr) ? *prop->lwPtr : prop->lineweight;
    }
    m_width = PassColourAndWidth(lw) + m_pass.extraWidth;
    if (!m_batching) {
      m_pens.Pen(m_penStyle, m_width, m_colour);
    }
    return true;
  }

  //! The pass's turn on the unit's colour (print map, black and white, the fixed colour of a drag or blink)
  //! and the pen width for lineweight `lw`.
  int PassColourAndWidth(int32_t lw) {
    if (m_pass.mode == kPrint) {
      auto it = m_printColours.find(m_colour);
      if (it != m_printColours.end()) {
        m_colour = static_cast<COLORREF>(it->second) & 0xFFFFFF;
      }
      if (m_blackAndWhite && m_colour != RGB(255, 255, 255)) {
        m_colour = 0;
      }
      return m_pass.lwPx > 0.0 && lw > 0 ? std::max(1, Round(lw * m_pass.lwPx)) : 1;
    }
    if (m_pass.mode != kNormal) {
      m_colour = m_pass.fixed;
    }
    if (m_owner.m_bShowWidth && lw > 0 && m_owner.m_dWidthScale > 0.0) {
      return std::max(1, Round(lw * m_owner.m_dWidthScale));
    }
    return 1;
  }

  void PaintUnit(const SpaceData::stuGraphUnit* u) {
    switch (u->Kind()) {
      case SpaceData::kStrokeUnit:
      case SpaceData::kPickLineUnit:
      case SpaceData::kTempLinesUnit:
        PaintStroke(static_cast<const SpaceData::stuStrokeUnit*>(u));
        break;
      case SpaceData::kSolidFillUnit:
        PaintSolidFill(*static_cast<const SpaceData::stuSolidFillUnit*>(u));
        break;
      case SpaceData::kWidePolylineUnit:
        for (const std::vector<KcGePoint2d>& o : static_cast<const SpaceData::stuWidePolylineUnit*>(u)->m_outlines) {
          FillLoops({&o});
        }
        break;
      case SpaceData::kPatternFillUnit:
        PaintPatternFill(static_cast<const SpaceData::stuPatternFillUnit*>(u));
        break;
      case SpaceData::kShapeTextUnit:
        PaintShapeText(*static_cast<const SpaceData::stuShapeTextUnit*>(u));
        break;
      case SpaceData::kOutlineUnit:
        PaintOutline(static_cast<const SpaceData::stuOutlineUnit*>(u));
        break;
      case SpaceData::kImageUnit:
      case SpaceData::kOleUnit:
        PaintPicture(u);
        break;
      case SpaceData::kPermanentGripUnit:
        PaintGrip(static_cast<const SpaceData::stuPermanentGripUnit*>(u));
        break;
      case SpaceData::kOwnerDrawUnit:
        PaintOwnerDrawn(u);
        break;
      case SpaceData::kViewPortUnit:
        PaintViewport(static_cast<const SpaceData::stuViewPortUnit*>(u));
        break;
      default:
        break;  // shells and exchange units are painted by their owners
    }
  }

  // Strokes.

  //! What the widest pen of the pass paints around a stroke's points, in pixels (not finite when the
  //! width scale is not).
  double WidestReach() const {
    constexpr double kWidestLineweight = 211.0;  // 1/100 mm
    const double widest =
        (m_owner.m_bShowWidth && m_owner.m_dWidthScale > 0.0 ? kWidestLineweight * m_owner.m_dWidthScale : 1.0) +
        m_pass.extraWidth;
    return widest / 2 + 2;
  }
  //! A stroke unit off the surface by more than the widest pen reaches, found from its extents alone
  //! before its properties are read (on a pan most of the units lie off the strips painted). Keeps the
  //! unit's pixel box for PaintStroke.
  bool StrokeOffSurface(const SpaceData::stuGraphUnit& u) {
    m_boxKnown = false;
    if (!m_batching || (u.Kind() != SpaceData::kStrokeUnit && u.Kind() != SpaceData::kPickLineUnit &&
                        u.Kind() != SpaceData::kTempLinesUnit)) {
      return false;
    }
    m_boxKnown = PixelBox(u.m_ext, m_box[0], m_box[1], m_box[2], m_box[3]);
    if (!m_boxKnown || !std::isfinite(m_widestReach)) {
      return false;
    }
    const double r = m_widestReach, ox = m_pass.originX, oy = m_pass.originY;
    return m_box[2] + r < ox || m_box[3] + r < oy || m_box[0] - r > ox + m_pass.surfaceW ||
           m_box[1] - r > oy + m_pass.surfaceH;
  }
  //! Before painting anything but strokes: the gathered strokes go first and the unit's pen is selected.
  void Direct() {
    if (m_batching) {
      m_batches.Flush();
      m_pens.Pen(m_penStyle, m_width, m_colour);
    }
  }
  //! One pixel: a segment to the next pixel on the right, whose last pixel is left out.
  void Dot(const POINT& p) {
    if (m_batching) {
      const POINT d[2] = {p, POINT{p.x + 1, p.y}};
      m_batches.Add(m_penStyle, m_width, m_colour, d, 2);
      return;
    }
    m_dc->MoveTo(p.x, p.y);
    m_dc->LineTo(p.x + 1, p.y);
  }
  void PixelSeg(const POINT& pa, const POINT& pb) {
    if (pa.x == pb.x && pa.y == pb.y) {
      Dot(pa);
    } else if (m_batching) {
      const POINT s[2] = {pa, pb};
      m_batches.Add(m_penStyle, m_width, m_colour, s, 2);
    } else {
      m_dc->MoveTo(pa.x, pa.y);
      m_dc->LineTo(pb.x, pb.y);
    }
  }
  //! A unit whose pixel box (x0, y0)-(x1, y1) lies off the surface, with what its pen paints around it.
  bool OffSurface(double x0, double y0, double x1, double y1) const {
    const double r = m_width / 2 + 2;
    const double ox = m_pass.originX, oy = m_pass.originY;
    return m_batching && (x1 + r < ox || y1 + r < oy || x0 - r > ox + m_pass.surfaceW || y0 - r > oy + m_pass.surfaceH);
  }
  //! A unit smaller than a pixel both ways is painted as the one pixel at its middle (hairlines only,
  //! outside viewports).
  bool PaintedAsDot(double x0, double y0, double x1, double y1) {
    if (!m_batching || m_width != 1 || m_pass.clip != nullptr || !(x1 - x0 < 1.0) || !(y1 - y0 < 1.0)) {
      return false;
    }
    Dot(Device(KcGePoint2d((x0 + x1) / 2, (y0 + y1) / 2)));
    return true;
  }
  //! The pixel box of the drawing box e (min x, min y, max x, max y); false when e is not finite.
  bool PixelBox(const double* e, double& x0, double& y0, double& x1, double& y1) const {
    if (!std::isfinite(e[0]) || !std::isfinite(e[1]) || !std::isfinite(e[2]) || !std::isfinite(e[3]) || e[0] > e[2] ||
        e[1] > e[3]) {
      return false;
    }
    const Map& m = m_pass.map;
    if (m.b == 0.0 && m.d == 0.0) {
      // Without a twist x maps from x alone and y from y: two corners give the box (the same values).
      const KcGePoint2d p = ToPixels(KcGePoint2d(e[0], e[1])), q = ToPixels(KcGePoint2d(e[2], e[3]));
      x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x), y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
      return true;
    }
    const KcGePoint2d c[4] = {ToPixels(KcGePoint2d(e[0], e[1])), ToPixels(KcGePoint2d(e[2], e[1])),
                              ToPixels(KcGePoint2d(e[2], e[3])), ToPixels(KcGePoint2d(e[0], e[3]))};
    x0 = x1 = c[0].x;
    y0 = y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
      x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x), y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return true;
  }
  //! Inside a clip a segment is cut at the clip's ring in pixels before it is rounded.
  void ClippedSeg(const KcGePoint2d& a, const KcGePoint2d& b) {
    ClipSegmentToRing(m_pass.clip->rings, ToPixels(a), ToPixels(b), m_cuts,
                      [&](const KcGePoint2d& p, const KcGePoint2d& q) { PixelSeg(Device(p), Device(q)); });
  }
  void DashSeg(const KcGePoint2d& a, const KcGePoint2d& b) {
    if (m_pass.clip != nullptr) {
      ClippedSeg(a, b);
      return;
    }
    KcGePoint2d pa = ToPixels(a), pb = ToPixels(b);
    if ((Near(pa) && Near(pb)) || CutToNear(pa, pb)) {
      PixelSeg(Device(pa), Device(pb));
    }
  }
  //! A run reaching far off the view: each segment cut in view pixels, the pieces that go on from
  //! each other painted as one run.
  void FarRun(const KcGePoint2d* p, size_t n) {
    m_pts.clear();
    KcGePoint2d end;
    auto flush = [&] {
      if (!m_pts.empty()) {
        RunOfPoints(m_pts.size());
      }
      m_pts.clear();
    };
    for (size_t i = 0; i + 1 < n; ++i) {
      KcGePoint2d a = ToPixels(p[i]), b = ToPixels(p[i + 1]);
      if (!CutToNear(a, b)) {
        flush();
        continue;
      }
      if (!m_pts.empty() && (a.x != end.x || a.y != end.y)) {
        flush();
      }
      if (m_pts.empty()) {
        m_pts.push_back(Device(a));
      }
      m_pts.push_back(Device(b));
      end = b;
    }
    flush();
  }
  void PlainRun(const KcGePoint2d* p, size_t n) {
    if (m_pass.clip != nullptr) {
      if (n == 1) {
        ClippedSeg(p[0], p[0]);
      }
      for (size_t i = 0; i + 1 < n; ++i) {
        ClippedSeg(p[i], p[i + 1]);
      }
      return;
    }
    m_pts.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const KcGePoint2d q = ToPixels(p[i]);
      if (n > 1 && !Near(q)) {
        FarRun(p, n);
        return;
      }
      m_pts[i] = Device(q);
    }
    RunOfPoints(n);
  }
  //! Paints the first n points of m_pts as one run (one point or two alike as a dot).
  void RunOfPoints(size_t n) {
    if (n == 1 || (n == 2 && m_pts[0].x == m_pts[1].x && m_pts[0].y == m_pts[1].y)) {
      Dot(m_pts[0]);
      return;
    }
    if (m_batching) {
      m_batches.Add(m_penStyle, m_width, m_colour, m_pts.data(), static_cast<int>(n));
      return;
    }
    m_dc->Polyline(m_pts.data(), static_cast<int>(n));
  }
  //! Runs of counted points out of one buffer, as shapes and texts give their strokes.
  void PlainRuns(const std::vector<KcGePoint2d>& points, const std::vector<int32_t>& runs) {
    size_t at = 0;
    for (int32_t count : runs) {
      if (count <= 0 || at + static_cast<size_t>(count) > points.size()) {
        break;
      }
      PlainRun(points.data() + at, static_cast<size_t>(count));
      at += static_cast<size_t>(count);
    }
  }
  void StrokeRun(const KcGePoint2d* p, size_t n, const SpaceData::stuStrokeUnit* su) {
    if (n == 0) {
      return;
    }
    if (su != nullptr && su->Complex() != nullptr && !su->Complex()->empty()) {
      ComplexStrokeRun(p, n, *su);
      return;
    }
    if (su != nullptr && su->DashCount() > 0 && LargestGap(su->Dashes(), su->DashCount()) * m_scale >= 1.0) {
      // A pattern whose gaps all fall under one pixel at this scale looks solid: it is stroked whole.
      DashRun(p, n, su->Dashes(), su->DashCount(), su->IsPerSegmentPattern(),
              [this](const KcGePoint2d& a, const KcGePoint2d& b) { DashSeg(a, b); });
      return;
    }
    PlainRun(p, n);
  }
  void ComplexStrokeRun(const KcGePoint2d* p, size_t n, const SpaceData::stuStrokeUnit& su) {
    double period = 0.0, gap = 0.0;
    ComplexMeasures(*su.Complex(), period, gap);
    if (period * m_scale < 1.0) {
      // A whole repeat inside one pixel: the line looks solid and its text and shape elements are left
      // out, as a pattern this small is when the units are built.
      PlainRun(p, n);
      return;
    }
    // Gaps all under one pixel: the dashes are stroked as one solid run, the elements still placed.
    const bool solidDashes = gap * m_scale < 1.0;
    if (solidDashes) {
      PlainRun(p, n);
    }
    auto place = [this](const KvComplexPlaced& c) { PlaceComplexElement(c); };
    if (solidDashes) {
      ComplexRun(
          p, n, *su.Complex(), su.IsPerSegmentPattern(), [](const KcGePoint2d&, const KcGePoint2d&) {}, place);
    } else {
      ComplexRun(
          p, n, *su.Complex(), su.IsPerSegmentPattern(),
          [this](const KcGePoint2d& a, const KcGePoint2d& b) { DashSeg(a, b); }, place);
    }
  }
  //! A text or shape element of a complex line, painted as a text unit of its own at its place.
  void PlaceComplexElement(const KvComplexPlaced& c) {
    SpaceData::stuShapeTextUnit element;
    element.m_bShape = c.kind == Kv::stuComplexLineTypeUnit::kShape;
    element.m_pos = c.position;
    element.m_text = c.text;
    element.m_nShapeNo = c.shapeNo;
    element.m_nFontId = c.fontId;
    element.m_nBigFontId = c.bigFontId;
    element.m_height = c.height;
    element.m_rotation = c.rotation;
    PaintShapeText(element);
  }

  // Fills.

  template <class Rings>
  static Loops RingsOf(const Rings& rings) {
    Loops loops;
    for (const SpaceData::stuFillLoop& l : rings) {
      loops.push_back(&l.pts);
    }
    return loops;
  }
  //! One polygon of every ring, each closed back to the first ring's start: with the alternate rule the
  //! joins (walked twice) add nothing and islands stay open. Outlines only and XOR stroke the rings.
  void FillLoops(const Loops& loops) {
    m_pts.clear();
    for (const std::vector<KcGePoint2d>* loop : loops) {
      if (loop->size() < 2) {
        continue;
      }
      for (const KcGePoint2d& p : *loop) {
        m_pts.push_back(ToPoint(p));
      }
      m_pts.push_back(ToPoint(loop->front()));
      if (!m_pts.empty() && loop != loops.front()) {
        m_pts.push_back(m_pts.front());
      }
    }
    if (m_pts.size() < 3) {
      return;
    }
    if (m_pass.outlinesOnly || m_pass.mode == kXor) {
      StrokeRings(loops);
      return;
    }
    Direct();
    if (m_pass.clip != nullptr) {
      FillClipped(loops);
      return;
    }
    m_pens.Pen(PS_NULL, 1, m_colour);
    m_pens.Brush(m_colour);
    m_dc->Polygon(m_pts.data(), static_cast<int>(m_pts.size()));
    m_pens.Pen(m_penStyle, m_width, m_colour);
  }
  //! A fill in the unit's colour; a wipeout's in the background (the paper's white when printing), with
  //! its outline in the unit's colour when it draws one. Passes that only mark units stroke the outline.
  void PaintSolidFill(const SpaceData::stuSolidFillUnit& fill) {
    const Loops rings = RingsOf(fill.m_loops);
    if (!fill.m_bFrame) {
      FillLoops(rings);
      return;
    }
    const bool masks = (m_pass.mode == kNormal || m_pass.mode == kPrint) && !m_pass.outlinesOnly;
    if (masks) {
      const COLORREF ink = m_colour;
      m_colour = m_pass.mode == kPrint ? RGB(255, 255, 255) : m_owner.m_bk;
      FillLoops(rings);
      m_colour = ink;
      m_pens.Pen(m_penStyle, m_width, m_colour);
    }
    if (fill.m_bDrawFrame || !masks) {
      StrokeRings(rings);
    }
  }
  void StrokeRings(const Loops& loops) {
    for (const std::vector<KcGePoint2d>* loop : loops) {
      m_work.assign(loop->begin(), loop->end());
      if (!m_work.empty()) {
        m_work.push_back(m_work.front());
      }
      StrokeRun(m_work.data(), m_work.size(), nullptr);
    }
  }
  //! Inside a clip the rings are filled row by row over the rows both cover.
  void FillClipped(const Loops& loops) {
    const Clip& clip = *m_pass.clip;
    std::vector<std::vector<KcGePoint2d>> rings;
    double y0 = clip.maxY, y1 = clip.minY;
    for (const std::vector<KcGePoint2d>* loop : loops) {
      if (loop->size() < 2) {
        continue;
      }
      rings.emplace_back();
      for (const KcGePoint2d& p : *loop) {
        rings.back().push_back(ToPixels(p));
        y0 = std::min(y0, rings.back().back().y);
        y1 = std::max(y1, rings.back().back().y);
      }
    }
    y0 = std::max(y0, clip.minY);
    y1 = std::min(y1, clip.maxY);
    if (y1 > y0) {
      FillClippedSpans(m_dc, rings, clip.rings, static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(y1)),
                       m_colour);
    }
  }

  // The unit kinds.

  void PaintStroke(const SpaceData::stuStrokeUnit* su) {
    // The box StrokeOffSurface found for this unit (known only when batching).
    const double* b = m_box;
    if (m_boxKnown && (OffSurface(b[0], b[1], b[2], b[3]) || PaintedAsDot(b[0], b[1], b[2], b[3]))) {
      return;
    }
    if (su->m_nNodeKind != SpaceData::stuStrokeUnit::kArc) {
      KcGePoint2d line[2];
      StrokeRun(su->Points(line), static_cast<size_t>(su->m_nPoints), su);
      return;
    }
    PaintArc(su);
  }
  //! An arc is flattened finer the larger it shows. Kept out of PaintStroke, whose runs are the many.
  [[gnu::noinline]] void PaintArc(const SpaceData::stuStrokeUnit* su) {
    const double* a = su->Arc();
    double sweep = a[4] - a[3];
    while (sweep <= 0.0) {
      sweep += 2.0 * kPi;
    }
    const double rpx = a[2] * m_scale;
    const int segs = std::clamp(static_cast<int>(std::ceil(sweep * std::sqrt(std::max(rpx, 1.0)) * 1.5)), 4, 4096);
    m_work.resize(static_cast<size_t>(segs) + 1);
    for (int i = 0; i <= segs; ++i) {
      const double t = a[3] + sweep * i / segs;
      m_work[static_cast<size_t>(i)] = KcGePoint2d(a[0] + a[2] * std::cos(t), a[1] + a[2] * std::sin(t));
    }
    StrokeRun(m_work.data(), m_work.size(), su);
  }
  void PaintPatternFill(const SpaceData::stuPatternFillUnit* pu) {
    if (!pu->m_rings.empty() && pu->m_dSpacing > 0.0 && pu->m_dSpacing * m_scale < 1.0) {
      // Lines closer than a pixel would cover the area anyway: one solid fill of the rings.
      FillLoops(RingsOf(pu->m_rings));
      return;
    }
    for (const Kv::stuLineSeg& s : pu->m_segs) {
      const KcGePoint2d seg[2] = {KcGePoint2d(s.x1, s.y1), KcGePoint2d(s.x2, s.y2)};
      StrokeRun(seg, 2, nullptr);
    }
  }
  //! A text or shape in its strokes, never dashed.
  void PaintShapeText(const SpaceData::stuShapeTextUnit& tu) {
    if (FarOffSurface(tu)) {
      return;
    }
    const std::vector<KcGePoint2d>* sp = nullptr;
    const std::vector<int32_t>* runs = nullptr;
    if (!KvGetShapeTextStrokes(tu, sp, runs)) {
      return;
    }
    if (m_batching && !sp->empty()) {
      // Its box is known only from its strokes.
      KcGePoint2d lo = ToPixels(sp->front()), hi = lo;
      for (const KcGePoint2d& p : *sp) {
        const KcGePoint2d q = ToPixels(p);
        lo.x = std::min(lo.x, q.x), lo.y = std::min(lo.y, q.y), hi.x = std::max(hi.x, q.x), hi.y = std::max(hi.y, q.y);
      }
      if (OffSurface(lo.x, lo.y, hi.x, hi.y) || PaintedAsDot(lo.x, lo.y, hi.x, hi.y)) {
        return;
      }
    }
    PlainRuns(*sp, *runs);
  }
  //! A text (not a shape, not placed through a matrix) whose insertion point lies farther off the
  //! surface than the text can reach: its characters, each at most twice the height across, laid
  //! out in any direction from it. Found before the text is laid out, which costs more.
  bool FarOffSurface(const SpaceData::stuShapeTextUnit& tu) const {
    // Aligned and fitted texts (modes 3 and 5) stretch between their points.
    if (!m_batching || tu.m_bShape || tu.m_bHasMatrix || tu.m_nHorzMode == 3 || tu.m_nHorzMode == 5) {
      return false;
    }
    const double across = std::fabs(tu.m_height) * std::max(1.0, std::fabs(tu.m_widthFactor));
    const double reach = std::max((tu.m_text.GetLength() + 2) * across, std::fabs(tu.m_fitLength)) * 2.0 * m_scale;
    const KcGePoint2d p = ToPixels(KcGePoint2d(tu.m_pos.x, tu.m_pos.y));
    return std::isfinite(reach) && OffSurface(p.x - reach, p.y - reach, p.x + reach, p.y + reach);
  }
  //! A TrueType outline: its cubic pieces flattened in eight steps each, filled as rings.
  void PaintOutline(const SpaceData::stuOutlineUnit* ou) {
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
          flat.back().emplace_back(q * q * q * p0.x + 3 * q * q * t * p1.x + 3 * q * t * t * p2.x + t * t * t * p3.x,
                                   q * q * q * p0.y + 3 * q * q * t * p1.y + 3 * q * t * t * p2.y + t * t * t * p3.y);
        }
      }
    }
    Loops loops;
    for (const auto& f : flat) {
      loops.push_back(&f);
    }
    FillLoops(loops);
    // A fill covers only the pixels whose centres it holds: the stems of small glyphs would break up,
    // so glyphs a few pixels tall are traced along their outlines as well.
    const KcGePoint2d foot = ToPixels(ou->m_pos);
    const KcGePoint2d head = ToPixels(KcGePoint2d(ou->m_pos.x, ou->m_pos.y + ou->m_height));
    constexpr double kSmallGlyphPixels = 16.0;
    if (!m_pass.outlinesOnly && m_pass.mode != kXor &&
        std::hypot(head.x - foot.x, head.y - foot.y) < kSmallGlyphPixels) {
      StrokeRings(loops);
    }
  }
  //! The picture where the platform can draw it (corners from its lower-left, counter-clockwise), else its
  //! frame; XOR shows the frame only.
  void PaintPicture(const SpaceData::stuGraphUnit* u) {
    const bool isImage = u->Kind() == SpaceData::kImageUnit;
    const KcGePoint2d* c = isImage ? static_cast<const SpaceData::stuImageUnit*>(u)->m_corners
                                   : static_cast<const SpaceData::stuOleUnit*>(u)->m_corners;
    if (m_pass.mode != kXor) {
      const bool drawn = isImage ? DrawImage(static_cast<const SpaceData::stuImageUnit*>(u)->m_pImage, c)
                                 : DrawOle(static_cast<const SpaceData::stuOleUnit*>(u)->m_pItem, c);
      if (drawn) {
        return;
      }
    }
    const KcGePoint2d ring[5] = {c[0], c[1], c[2], c[3], c[0]};
    StrokeRun(ring, 5, nullptr);
  }
  bool DrawImage(Gdiplus::Image* image, const KcGePoint2d* c) {
    if (image == nullptr) {
      return false;
    }
    Direct();
    const KcGePoint2d px[4] = {ToPixels(c[0]), ToPixels(c[1]), ToPixels(c[2]), ToPixels(c[3])};
    const Clip* clip = m_pass.clip;
    if (clip != nullptr && !clip->HoldsQuad(px)) {
      return DrawImageClipped(m_dc, image, px, clip->rings, clip->minX, clip->minY, clip->maxX, clip->maxY);
    }
    const POINT corners[4] = {ToPoint(c[0]), ToPoint(c[1]), ToPoint(c[2]), ToPoint(c[3])};
    return KvDrawGraphImage(m_dc, image, corners);
  }
  bool DrawOle(COleClientItem* item, const KcGePoint2d* c) {
    Direct();
    const POINT corners[4] = {ToPoint(c[0]), ToPoint(c[1]), ToPoint(c[2]), ToPoint(c[3])};
    return item != nullptr && KvDrawOleItem(m_dc, item, corners);
  }
  void PaintGrip(const SpaceData::stuPermanentGripUnit* gu) {
    if (!Shows(KcGePoint2d(gu->m_point.x, gu->m_point.y))) {
      return;
    }
    Direct();
    const POINT p = ToPoint(KcGePoint2d(gu->m_point.x, gu->m_point.y));
    const int half = static_cast<int>(gu->m_nSize / 2);
    if (m_pass.mode == kXor) {
      const POINT sq[5] = {{p.x - half, p.y - half},
                           {p.x + half, p.y - half},
                           {p.x + half, p.y + half},
                           {p.x - half, p.y + half},
                           {p.x - half, p.y - half}};
      m_dc->Polyline(sq, 5);
      return;
    }
    const COLORREF gc = m_pass.mode == kNormal ? static_cast<COLORREF>(gu->m_nColour) & 0xFFFFFF : m_colour;
    m_dc->FillSolidRect(p.x - half, p.y - half, static_cast<int>(gu->m_nSize), static_cast<int>(gu->m_nSize), gc);
  }
  void PaintOwnerDrawn(const SpaceData::stuGraphUnit* u) {
    const auto* ou = static_cast<const SpaceData::stuOwnerDrawUnit*>(u);
    if ((m_pass.mode != kNormal || ou->m_bFlag1) && Shows(Middle(*ou))) {
      OwnerDraw(u, m_pass.mode == kXor ? 2 : (m_pass.mode == kBlink ? 3 : 1));
    }
  }
  //! The frame (unless its layer hides it), then the model window inside: not for outlines of a drag or a
  //! blink, nor inside another viewport.
  void PaintViewport(const SpaceData::stuViewPortUnit* vu) {
    const std::vector<KcGePoint2d> outline = KvRenderUtil::ViewPortOutline(*vu);
    if (m_frameShown) {
      m_work.assign(outline.begin(), outline.end());
      m_work.push_back(outline.front());
      StrokeRun(m_work.data(), m_work.size(), nullptr);
    }
    KcGeMatrix2d toSheet;
    if (m_pass.mode == kXor || m_pass.mode == kBlink || m_pass.depth > 0 ||
        !KvRenderUtil::ViewPortContentMap(*vu, toSheet)) {
      return;
    }
    auto* inner = static_cast<KvDisplay*>(vu->m_pDisplay);
    std::vector<SpaceData::stuGraphUnit*> innerHeads;
    SpaceData::stuGraphUnit* innerVirtual = nullptr;
    if (!KvDisplay::GetDisplayDataAndVirtual(innerHeads, innerVirtual, inner, true)) {
      return;
    }
    Direct();
    Clip innerClip = ClipOf(outline);
    Pass innerPass = m_pass;
    innerPass.map = Through(toSheet);
    innerPass.clip = &innerClip;
    innerPass.depth = m_pass.depth + 1;
    ChainPainter(m_owner, m_dc, innerPass).Run(innerHeads, KvDisplay::GetOwnerFillCount(inner) > 0);
  }
  //! Model -> sheet by `toSheet`, then this pass's sheet -> pixels.
  Map Through(const KcGeMatrix2d& toSheet) const {
    const Map& m = m_pass.map;
    const double ta = toSheet(0, 0), tb = toSheet(0, 1), tc = toSheet(0, 2);
    const double td = toSheet(1, 0), te = toSheet(1, 1), tf = toSheet(1, 2);
    Map out;
    out.a = m.a * ta + m.b * td;
    out.b = m.a * tb + m.b * te;
    out.c = m.a * tc + m.b * tf + m.c;
    out.d = m.d * ta + m.e * td;
    out.e = m.d * tb + m.e * te;
    out.f = m.d * tc + m.e * tf + m.f;
    return out;
  }
  //! The clip of a viewport's outline, in this pass's pixels.
  Clip ClipOf(const std::vector<KcGePoint2d>& outline) const {
    Clip clip;
    std::vector<KcGePoint2d> ring;
    for (const KcGePoint2d& p : outline) {
      ring.push_back(ToPixels(p));
    }
    clip.Add(std::move(ring), false);
    return clip;
  }

  const GraphUnitDraw& m_owner;
  CDC* m_dc;
  //! The pass, its clip replaced by m_unitClip while a unit of a clipped block reference paints.
  Pass m_pass;
  const Clip* const m_passClip;
  Clip m_unitClip;
  const KvClipPoints* m_unitClipSource = nullptr;
  PenCache m_pens;
  StrokeBatches m_batches;
  //! Strokes go through m_batches, not straight to the device.
  const bool m_batching;
  const int m_oldRop;
  const bool m_blackAndWhite;
  const int m_penStyle;
  //! Pixels per drawing unit (the map's mean scale).
  const double m_scale;
  const double m_widestReach;
  std::map<unsigned long, unsigned long> m_printColours;
  // The unit in hand.
  COLORREF m_colour = 0;
  int m_width = 1;
  bool m_frameShown = true;
  //! The pixel box of the stroke unit in hand (min x, min y, max x, max y), when known.
  bool m_boxKnown = false;
  double m_box[4] = {0.0, 0.0, 0.0, 0.0};
  // Work buffers shared by the steps.
  std::vector<POINT> m_pts;
  std::vector<KcGePoint2d> m_work;
  std::vector<double> m_cuts;
};

void GraphUnitDraw::Paint(CDC* dc, Mode mode, const Map& m, bool dashedPen, int extraWidth, bool outlinesOnly,
                          COLORREF fixed, double lwPx) {
  if (dc == nullptr) {
    return;
  }
  // On the view's own pixels (not on a page) the surface is the view.
  const bool onView = m_pView != nullptr && (mode == kNormal || mode == kBlink);
  const bool part = onView && m_part[2] > 0 && m_part[3] > 0;
  Pass pass{mode,
            m,
            dashedPen,
            extraWidth,
            outlinesOnly,
            fixed,
            lwPx,
            nullptr,
            0,
            part ? m_part[2] : (onView ? m_pView->GetVxlong() : 0),
            part ? m_part[3] : (onView ? m_pView->GetVylong() : 0),
            part ? m_part[0] : 0,
            part ? m_part[1] : 0};
  const bool ownerFills = m_pFiledIn == nullptr || KvDisplay::GetOwnerFillCount(m_pFiledIn) > 0;
  ChainPainter(*this, dc, pass).Run(m_heads, ownerFills);
}
