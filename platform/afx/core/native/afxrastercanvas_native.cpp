// The raster canvas over a cairo image surface. Every primitive is first rendered into an 8-bit mask
// (cairo without anti-aliasing, or our own line stepping for thin pens, which GDI draws without their
// end point), then the mask's pixels are mixed with the colour through the mix mode.
#include "afx/core/afxrastercanvas.h"

#include "afx/core/afxcodepage.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace afx {

std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t dest) {
  // R2 codes are truth tables: bit (2*P + D) of (rop2 - 1) is the result for pen bit P, destination bit D.
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  const std::uint32_t all = 0xFFFFFFFFu;
  std::uint32_t r = 0;
  if (table & 8) r |= pen & dest;
  if (table & 4) r |= pen & ~dest;
  if (table & 2) r |= ~pen & dest;
  if (table & 1) r |= ~pen & ~dest;
  return r & all & 0x00FFFFFFu;
}

}  // namespace afx

namespace {

constexpr int kMaxSide = 16384;

// Products of two coordinate differences (each up to 2^32) for the line walk.
__extension__ typedef __int128 Wide;

std::uint32_t ToPixel(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

COLORREF FromPixel(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// On/off runs of the cosmetic dash styles, in pixels.
std::vector<int> DashRuns(int style) {
  switch (style) {
    case PS_DASH:
      return {18, 6};
    case PS_DOT:
      return {3, 3};
    case PS_DASHDOT:
      return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

// Cairo keeps coordinates in 24.8 fixed point: paths reaching beyond about 8 million pixels would wrap.
// What is given to it is first cut to the surface grown by a margin (in doubles, so a cut keeps the
// line's direction); nothing of the cut parts can show.
struct Box {
  double x0, y0, x1, y1;
};

Box GrownSurface(int width, int height, double margin) {
  return Box{-margin, -margin, width + margin, height + margin};
}

//! Cuts the segment p-q to the box (Liang-Barsky); false when none of it lies inside.
bool ClipToBox(const Box& box, double& px, double& py, double& qx, double& qy) {
  double t0 = 0, t1 = 1;
  const double dx = qx - px, dy = qy - py;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {px - box.x0, box.x1 - px, py - box.y0, box.y1 - py};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ax = px, ay = py;
  if (t1 < 1) qx = ax + t1 * dx, qy = ay + t1 * dy;
  if (t0 > 0) px = ax + t0 * dx, py = ay + t0 * dy;
  return true;
}

struct DPoint {
  double x, y;
};

//! The polygon cut to the box (Sutherland-Hodgman, one side at a time): the area inside is kept with
//! its winding, what is outside runs along the box's sides.
std::vector<DPoint> ClipPolygonToBox(const Box& box, std::vector<DPoint> poly) {
  auto side = [&](int which, const DPoint& p) {
    switch (which) {
      case 0:
        return p.x - box.x0;
      case 1:
        return box.x1 - p.x;
      case 2:
        return p.y - box.y0;
      default:
        return box.y1 - p.y;
    }
  };
  for (int which = 0; which < 4 && !poly.empty(); ++which) {
    std::vector<DPoint> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const DPoint& a = poly[i];
      const DPoint& b = poly[(i + 1) % poly.size()];
      const double sa = side(which, a), sb = side(which, b);
      if (sa >= 0) out.push_back(a);
      if ((sa >= 0) != (sb >= 0)) {
        const double t = sa / (sa - sb);
        out.push_back(DPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      }
    }
    poly.swap(out);
  }
  return poly;
}

// Beyond this cairo's fixed-point coordinates come near their end: an ellipse reaching further is
// given to it as a polygon of its own, cut to the surface.
constexpr double kCairoReach = 1 << 22;

//! The ellipse (centre, radii) as a closed polygon that fills and strokes as the ellipse inside `box`:
//! pieces of the outline whose bounds miss the box become one chord each (chord and arc then differ
//! only outside it), the others are halved until they lie within a tenth of a pixel of their chords.
std::vector<DPoint> EllipseOutline(const Box& box, double cx, double cy, double rx, double ry) {
  std::vector<DPoint> out;
  const double r = std::max(rx, ry);
  auto at = [&](double t) { return DPoint{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
  // An explicit stack of parameter intervals, each at most a quarter turn.
  std::vector<std::pair<double, double>> pending;
  for (int q = 3; q >= 0; --q) pending.emplace_back(q * M_PI / 2, (q + 1) * M_PI / 2);
  while (!pending.empty()) {
    const auto [t0, t1] = pending.back();
    pending.pop_back();
    const DPoint a = at(t0), b = at(t1);
    const double sag = r * (1 - std::cos((t1 - t0) / 2));
    const bool misses = std::max(a.x, b.x) + sag < box.x0 || std::min(a.x, b.x) - sag > box.x1 ||
                        std::max(a.y, b.y) + sag < box.y0 || std::min(a.y, b.y) - sag > box.y1;
    if (misses || sag <= 0.1 || t1 - t0 < 1e-15) {
      out.push_back(a);
      continue;
    }
    const double mid = (t0 + t1) / 2;
    pending.emplace_back(mid, t1);
    pending.emplace_back(t0, mid);
  }
  return out;
}

}  // namespace

class KvRasterCanvas::Imp {
 public:
  Imp(int w, int h) {
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
      release();
      return;
    }
    width = w;
    height = h;
    cairo_surface_flush(surface);
    std::memset(cairo_image_surface_get_data(surface), 0, static_cast<size_t>(stride()) * h);
    cairo_surface_mark_dirty(surface);
  }
  ~Imp() { release(); }

  void release() {
    if (surface) cairo_surface_destroy(surface);
    if (mask) cairo_surface_destroy(mask);
    surface = mask = nullptr;
    width = height = 0;
  }

  int stride() const { return surface ? cairo_image_surface_get_stride(surface) : 0; }
  std::uint32_t* row(int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) + static_cast<size_t>(y) * stride());
  }
  const std::uint32_t* row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                  static_cast<size_t>(y) * stride());
  }
  unsigned char* maskRow(int y) {
    return cairo_image_surface_get_data(mask) + static_cast<size_t>(y) * cairo_image_surface_get_stride(mask);
  }

  // --- Mask.
  //! Zeroes what the previous primitive left in the mask (only its bounding box).
  void clearMask() {
    cairo_surface_flush(mask);
    const int x0 = std::max<LONG>(0, dirty.left), x1 = std::min<LONG>(width, dirty.right);
    for (int y = std::max<LONG>(0, dirty.top); y < std::min<LONG>(height, dirty.bottom); ++y) {
      if (x1 > x0) std::memset(maskRow(y) + x0, 0, static_cast<size_t>(x1 - x0));
    }
    cairo_surface_mark_dirty(mask);
    dirty = RECT{width, height, 0, 0};
  }
  void expandDirty(double x0, double y0, double x1, double y1) {
    dirty.left = std::min<LONG>(dirty.left, static_cast<LONG>(std::floor(x0)) - 1);
    dirty.top = std::min<LONG>(dirty.top, static_cast<LONG>(std::floor(y0)) - 1);
    dirty.right = std::max<LONG>(dirty.right, static_cast<LONG>(std::ceil(x1)) + 1);
    dirty.bottom = std::max<LONG>(dirty.bottom, static_cast<LONG>(std::ceil(y1)) + 1);
  }
  //! Fills or strokes the current path into the mask, widening the dirty box by its extents.
  void paintPath(cairo_t* cr, bool fill) {
    double x0, y0, x1, y1;
    if (fill) {
      cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
      expandDirty(x0, y0, x1, y1);
      cairo_fill(cr);
    } else {
      cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
      expandDirty(x0, y0, x1, y1);
      cairo_stroke(cr);
    }
  }
  void markAll() { dirty = RECT{0, 0, width, height}; }
  cairo_t* maskContext() {
    cairo_surface_flush(mask);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    return cr;
  }
  void doneContext(cairo_t* cr) {
    cairo_destroy(cr);
    cairo_surface_flush(mask);
  }
  //! Mixes `color` into every pixel the mask covers.
  void applyMask(COLORREF color, int rop2) {
    cairo_surface_flush(surface);
    const std::uint32_t pen = ToPixel(color);
    for (int y = std::max<LONG>(0, dirty.top); y < std::min<LONG>(height, dirty.bottom); ++y) {
      const unsigned char* m = maskRow(y);
      std::uint32_t* d = row(y);
      for (int x = std::max<LONG>(0, dirty.left); x < std::min<LONG>(width, dirty.right); ++x) {
        if (m[x] >= 128) d[x] = afx::ApplyRop2(rop2, pen, d[x] & 0x00FFFFFFu);
      }
    }
    cairo_surface_mark_dirty(surface);
  }

  // --- Thin lines: every pixel from a to b, b excluded, with the dash pattern running on `phase`, mixed
  // straight into the surface (as GDI, segment by segment: a pixel two segments cross is mixed twice).
  // The walk takes one step a pixel along the longer axis; only the steps whose pixel can lie on the
  // surface are walked, from the state the whole walk would have there, so a line reaching far off the
  // surface paints the same pixels as walked whole, in time of the surface's size.
  void thinLine(POINT a, POINT b, const std::vector<int>& runs, int& phase, std::uint32_t pen, int rop2) {
    const std::int64_t dx = std::llabs(std::int64_t{b.x} - a.x), dy = -std::llabs(std::int64_t{b.y} - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int period = 0;
    for (int r : runs) period += r;
    const std::int64_t steps = std::max(dx, -dy);
    std::int64_t first = 0, last = 0;
    if (steps > 0 && visibleSteps(a, dx, -dy, sx, sy, first, last)) {
      // The walk's state at step `first`: the offsets along both axes and the error term they imply.
      const std::int64_t major = first, minor = MinorOffset(first, std::max(dx, -dy), std::min(dx, -dy));
      const std::int64_t ox = dx >= -dy ? major : minor, oy = dx >= -dy ? minor : major;
      std::int64_t x = a.x + sx * ox, y = a.y + sy * oy;
      std::int64_t err = static_cast<std::int64_t>(static_cast<Wide>(dx) + dy + static_cast<Wide>(dy) * ox +
                                                   static_cast<Wide>(dx) * oy);
      int at = period > 0 ? static_cast<int>((phase + first % period) % period) : 0;
      for (std::int64_t k = first; k <= last; ++k) {
        if (dashOn(runs, period, at) && x >= 0 && y >= 0 && x < width && y < height) {
          std::uint32_t& d = row(static_cast<int>(y))[x];
          d = afx::ApplyRop2(rop2, pen, d & 0x00FFFFFFu);
        }
        if (period > 0) at = (at + 1) % period;
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y += sy;
        }
      }
    }
    phase = period > 0 ? static_cast<int>((phase + steps % period) % period) : 0;
  }
  static bool dashOn(const std::vector<int>& runs, int period, int at) {
    if (period <= 0) return true;
    for (size_t i = 0; i < runs.size(); ++i) {
      if (at < runs[i]) return (i % 2) == 0;
      at -= runs[i];
    }
    return true;
  }
  //! The offset along the shorter axis at step k of a walk of `len` steps that moves `rise` along it:
  //! the line's own offset rounded, halves up.
  static std::int64_t MinorOffset(std::int64_t k, std::int64_t len, std::int64_t rise) {
    return static_cast<std::int64_t>((2 * static_cast<Wide>(rise) * k + len) / (2 * static_cast<Wide>(len)));
  }
  //! The first and last step (of 0 .. steps - 1) whose pixel can lie on the surface; false when none.
  bool visibleSteps(POINT a, std::int64_t adx, std::int64_t ady, int sx, int sy, std::int64_t& first,
                    std::int64_t& last) const {
    const bool xMajor = adx >= ady;
    const std::int64_t len = std::max(adx, ady), rise = std::min(adx, ady);
    // Offsets along an axis that keep the pixel inside [0, size) from `start`, moving by `s`.
    auto span = [](std::int64_t start, int s, int size, std::int64_t& lo, std::int64_t& hi) {
      lo = s > 0 ? -start : start - (size - 1);
      hi = s > 0 ? size - 1 - start : start;
    };
    std::int64_t majLo, majHi, minLo, minHi;
    span(xMajor ? a.x : a.y, xMajor ? sx : sy, xMajor ? width : height, majLo, majHi);
    span(xMajor ? a.y : a.x, xMajor ? sy : sx, xMajor ? height : width, minLo, minHi);
    first = std::max<std::int64_t>(0, majLo);
    last = std::min(len - 1, majHi);
    if (first > last || MinorOffset(first, len, rise) > minHi || MinorOffset(last, len, rise) < minLo) return false;
    // The minor offset grows with the step: the steps where it enters and leaves the span, by halving.
    auto firstAtLeast = [&](std::int64_t lo, std::int64_t hi, std::int64_t want) {
      while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (MinorOffset(mid, len, rise) >= want)
          hi = mid;
        else
          lo = mid + 1;
      }
      return lo;
    };
    first = firstAtLeast(first, last, minLo);
    last = firstAtLeast(first, last + 1, minHi + 1) - 1;
    return first <= last;
  }

  cairo_surface_t* surface = nullptr;
  cairo_surface_t* mask = nullptr;
  int width = 0;
  int height = 0;
  RECT dirty{0, 0, 0, 0};
};

KvRasterCanvas::KvRasterCanvas(int width, int height) : m_imp(std::make_unique<Imp>(width, height)) {}
KvRasterCanvas::~KvRasterCanvas() = default;

bool KvRasterCanvas::IsValid() const { return m_imp->surface != nullptr; }
int KvRasterCanvas::Width() const { return m_imp->width; }
int KvRasterCanvas::Height() const { return m_imp->height; }
const BYTE* KvRasterCanvas::Data() const {
  if (!IsValid()) return nullptr;
  cairo_surface_flush(m_imp->surface);
  return cairo_image_surface_get_data(m_imp->surface);
}
int KvRasterCanvas::Stride() const { return m_imp->stride(); }

bool KvRasterCanvas::WritePng(const std::string& path) const {
  if (!IsValid()) return false;
  return cairo_surface_write_to_png(m_imp->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void KvRasterCanvas::Polyline(const POINT* pts, int count) {
  if (!IsValid() || pts == nullptr || count < 2 || m_pen.style == PS_NULL) return;
  Imp& im = *m_imp;
  if (m_pen.width <= 1) {
    static const std::vector<int> solid;
    const std::vector<int> runs = m_pen.style == PS_SOLID ? solid : DashRuns(m_pen.style);
    int phase = 0;
    cairo_surface_flush(im.surface);
    for (int i = 1; i < count; ++i) im.thinLine(pts[i - 1], pts[i], runs, phase, ToPixel(m_pen.color), m_rop2);
    cairo_surface_mark_dirty(im.surface);
    return;
  }
  im.clearMask();
  cairo_t* cr = im.maskContext();
  cairo_set_line_width(cr, m_pen.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const Box box = GrownSurface(im.width, im.height, m_pen.width + 2.0);
  bool open = false;
  double endX = 0, endY = 0;
  for (int i = 1; i < count; ++i) {
    double px = pts[i - 1].x + 0.5, py = pts[i - 1].y + 0.5, qx = pts[i].x + 0.5, qy = pts[i].y + 0.5;
    if (!ClipToBox(box, px, py, qx, qy)) {
      open = false;
      continue;
    }
    if (!open || px != endX || py != endY) cairo_move_to(cr, px, py);
    cairo_line_to(cr, qx, qy);
    open = true;
    endX = qx, endY = qy;
  }
  im.paintPath(cr, false);
  im.doneContext(cr);
  im.applyMask(m_pen.color, m_rop2);
}

void KvRasterCanvas::LineTo(int x, int y) {
  const POINT pts[2] = {m_current, POINT{x, y}};
  Polyline(pts, 2);
  m_current = POINT{x, y};
}

void KvRasterCanvas::Polygon(const POINT* pts, int count) {
  if (!IsValid() || pts == nullptr || count < 2) return;
  Imp& im = *m_imp;
  if (m_brush.style != BS_NULL) {
    im.clearMask();
    cairo_t* cr = im.maskContext();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);  // GDI's default ALTERNATE
    std::vector<DPoint> poly(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) poly[i] = DPoint{double(pts[i].x), double(pts[i].y)};
    poly = ClipPolygonToBox(GrownSurface(im.width, im.height, 2.0), std::move(poly));
    for (size_t i = 0; i < poly.size(); ++i) {
      if (i == 0)
        cairo_move_to(cr, poly[i].x, poly[i].y);
      else
        cairo_line_to(cr, poly[i].x, poly[i].y);
    }
    if (!poly.empty()) cairo_close_path(cr);
    im.paintPath(cr, true);
    im.doneContext(cr);
    im.applyMask(m_brush.color, m_rop2);
  }
  std::vector<POINT> closed(pts, pts + count);
  closed.push_back(pts[0]);
  Polyline(closed.data(), static_cast<int>(closed.size()));
}

void KvRasterCanvas::Rectangle(const RECT& r) {
  if (!IsValid() || r.right <= r.left || r.bottom <= r.top) return;
  if (m_brush.style != BS_NULL) {
    Imp& im = *m_imp;
    const std::uint32_t brush = ToPixel(m_brush.color);
    cairo_surface_flush(im.surface);
    for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(im.height, r.bottom); ++y) {
      std::uint32_t* d = im.row(y);
      for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(im.width, r.right); ++x) {
        d[x] = afx::ApplyRop2(m_rop2, brush, d[x] & 0x00FFFFFFu);
      }
    }
    cairo_surface_mark_dirty(im.surface);
  }
  const POINT outline[5] = {
      {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
  Polyline(outline, 5);
}

void KvRasterCanvas::Ellipse(const RECT& r) {
  if (!IsValid() || r.right <= r.left || r.bottom <= r.top) return;
  Imp& im = *m_imp;
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
  const bool distant = std::max({std::fabs(cx) + rx, std::fabs(cy) + ry}) > kCairoReach;
  auto path = [&](cairo_t* cr, double inset) {
    if (distant) {
      const Box box = GrownSurface(im.width, im.height, std::max(1, m_pen.width) + 2.0);
      const std::vector<DPoint> poly =
          ClipPolygonToBox(box, EllipseOutline(box, cx, cy, std::max(rx - inset, 0.01), std::max(ry - inset, 0.01)));
      for (size_t i = 0; i < poly.size(); ++i) {
        if (i == 0)
          cairo_move_to(cr, poly[i].x, poly[i].y);
        else
          cairo_line_to(cr, poly[i].x, poly[i].y);
      }
      if (!poly.empty()) cairo_close_path(cr);
      return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx - inset, 0.01), std::max(ry - inset, 0.01));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  };
  if (m_brush.style != BS_NULL) {
    im.clearMask();
    cairo_t* cr = im.maskContext();
    path(cr, 0);
    im.paintPath(cr, true);
    im.doneContext(cr);
    im.applyMask(m_brush.color, m_rop2);
  }
  if (m_pen.style != PS_NULL) {
    im.clearMask();
    cairo_t* cr = im.maskContext();
    const double w = std::max(1, m_pen.width);
    path(cr, w / 2);
    cairo_set_line_width(cr, w);
    im.paintPath(cr, false);
    im.doneContext(cr);
    im.applyMask(m_pen.color, m_rop2);
  }
}

void KvRasterCanvas::FillRect(const RECT& r, COLORREF color) {
  if (!IsValid()) return;
  Imp& im = *m_imp;
  cairo_surface_flush(im.surface);
  const std::uint32_t p = ToPixel(color);
  for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(im.height, r.bottom); ++y) {
    std::uint32_t* d = im.row(y);
    for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(im.width, r.right); ++x) d[x] = p;
  }
  cairo_surface_mark_dirty(im.surface);
}

namespace {

// cairo keeps its font faces (and fontconfig's patterns behind them) for the life of the process; they
// are released at exit so that leak checkers see a clean process.
void ReleaseFontCachesAtExit() {
  static const bool registered = [] {
    std::atexit([] {
      cairo_debug_reset_static_data();
      FcFini();
    });
    return true;
  }();
  (void)registered;
}

void SetFont(cairo_t* cr, int height) {
  ReleaseFontCachesAtExit();
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, height);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

std::string Utf8(const CString& text) {
  const CStringA a = afx::ToMulti(text, CP_UTF8);
  return std::string(a.GetString(), static_cast<size_t>(a.GetLength()));
}

}  // namespace

CSize KvRasterCanvas::TextExtent(const CString& text) const {
  if (!IsValid()) return CSize(0, 0);
  cairo_t* cr = cairo_create(m_imp->mask);
  SetFont(cr, m_fontHeight);
  cairo_text_extents_t te;
  cairo_font_extents_t fe;
  const std::string s = Utf8(text);
  cairo_text_extents(cr, s.c_str(), &te);
  cairo_font_extents(cr, &fe);
  cairo_destroy(cr);
  return CSize(static_cast<int>(std::lround(te.x_advance)), static_cast<int>(std::lround(fe.ascent + fe.descent)));
}

void KvRasterCanvas::TextOut(int x, int y, const CString& text) {
  if (!IsValid() || text.IsEmpty()) return;
  if (m_bkMode == OPAQUE) {
    const CSize size = TextExtent(text);
    FillRect(RECT{x, y, x + size.cx, y + size.cy}, m_bkColor);
  }
  Imp& im = *m_imp;
  im.clearMask();
  cairo_t* cr = im.maskContext();
  SetFont(cr, m_fontHeight);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_move_to(cr, x, y + fe.ascent);
  const std::string s = Utf8(text);
  im.markAll();  // glyphs may reach outside the advance box
  cairo_show_text(cr, s.c_str());
  im.doneContext(cr);
  im.applyMask(m_textColor, R2_COPYPEN);
}

bool KvRasterCanvas::Blit(int x, int y, int w, int h, const KvCanvas* src, int sx, int sy, DWORD rop) {
  if (!IsValid() || w <= 0 || h <= 0) return false;
  Imp& im = *m_imp;
  const auto* raster = dynamic_cast<const KvRasterCanvas*>(src);
  const bool needsSource = rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT;
  if (needsSource && (raster == nullptr || !raster->IsValid())) return false;
  if (!needsSource && rop != DSTINVERT && rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) return false;
  // The source rows are copied first: source and destination may be the same canvas.
  std::vector<std::uint32_t> line(static_cast<size_t>(w));
  cairo_surface_flush(im.surface);
  // The columns that land inside the destination, and of those the ones read from inside the source.
  const int i0 = std::max(0, -x), i1 = std::min(w, im.width - x);
  const int s0 = needsSource ? std::max(i0, -sx) : i1, s1 = needsSource ? std::min(i1, raster->m_imp->width - sx) : i1;
  for (int j = 0; j < h && i0 < i1; ++j) {
    const int dy = y + j, syy = sy + j;
    if (dy < 0 || dy >= im.height) continue;
    const bool sourceRow = needsSource && syy >= 0 && syy < raster->m_imp->height && s0 < s1;
    std::fill(line.begin() + i0, line.begin() + i1, 0u);
    if (sourceRow) {
      const std::uint32_t* from = raster->m_imp->row(syy);
      for (int i = s0; i < s1; ++i) {
        line[static_cast<size_t>(i)] = from[sx + i] & 0x00FFFFFFu;
      }
    }
    std::uint32_t* d = im.row(dy);
    if (rop == SRCCOPY) {
      std::copy(line.begin() + i0, line.begin() + i1, d + x + i0);
      continue;
    }
    for (int i = i0; i < i1; ++i) {
      const std::uint32_t s = line[static_cast<size_t>(i)], dv = d[x + i] & 0x00FFFFFFu;
      std::uint32_t out = dv;
      switch (rop) {
        case SRCPAINT:
          out = s | dv;
          break;
        case SRCAND:
          out = s & dv;
          break;
        case SRCINVERT:
          out = s ^ dv;
          break;
        case DSTINVERT:
          out = ~dv & 0x00FFFFFFu;
          break;
        case PATCOPY:
          out = ToPixel(m_brush.color);
          break;
        case BLACKNESS:
          out = 0;
          break;
        case WHITENESS:
          out = 0x00FFFFFFu;
          break;
        default:
          break;
      }
      d[x + i] = out;
    }
  }
  cairo_surface_mark_dirty(im.surface);
  return true;
}

COLORREF KvRasterCanvas::GetPixel(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= m_imp->width || y >= m_imp->height) return CLR_INVALID;
  cairo_surface_flush(m_imp->surface);
  return FromPixel(m_imp->row(y)[x]);
}

COLORREF KvRasterCanvas::SetPixel(int x, int y, COLORREF color) {
  if (!IsValid() || x < 0 || y < 0 || x >= m_imp->width || y >= m_imp->height) return CLR_INVALID;
  cairo_surface_flush(m_imp->surface);
  m_imp->row(y)[x] = ToPixel(color);
  cairo_surface_mark_dirty(m_imp->surface);
  return color & 0x00FFFFFF;
}
