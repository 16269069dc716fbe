// The pattern fill engine: every line of every family of a hatch pattern, intersected with the
// boundary runs, paired into inside intervals, cut by the text boxes and laid with the family's
// dashes. The work of one run is bounded whatever the pattern's scale: at most about 10,000 line
// spacings across the extents, 10,001 lines per family, 100 dashes, a million dash cycles per line
// and 100,000 output segments.
#include "drawing/complex/KcDbHatchImp.h"

#include "base/KvMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNudge = 1e-6;
constexpr int kMaxDashes = 100;
constexpr int kMaxCycles = 1000000;

//! The output of one run: segments, optionally taken through a matrix at the elevation.
class FillOutput {
 public:
  FillOutput(std::vector<Kv::stuLineSeg>& out, const KcGeMatrix3d* matrix, double elevation)
      : m_out(out), m_matrix(matrix), m_elevation(elevation) {}

  bool addSegment(double x1, double y1, double x2, double y2) {
    if (m_out.size() > KvHatchFill::kMaxSegments) {
      return false;
    }
    if (m_matrix) {
      KcGePoint3d a(x1, y1, m_elevation), b(x2, y2, m_elevation);
      a.transformBy(*m_matrix);
      b.transformBy(*m_matrix);
      x1 = a.x;
      y1 = a.y;
      x2 = b.x;
      y2 = b.y;
    }
    m_out.push_back({x1, y1, x2, y2});
    return true;
  }

 private:
  std::vector<Kv::stuLineSeg>& m_out;
  const KcGeMatrix3d* m_matrix;
  double m_elevation;
};

//! One line of a family: its origin and the sorted crossing parameters (t: origin + t * direction).
struct LineInstance {
  double ox = 0.0, oy = 0.0;
  double originDist = 0.0;
  double originPos = 0.0;
  std::vector<double> params;
};

//! The dash state along one line.
class DashStyle {
 public:
  explicit DashStyle(const std::vector<double>& dashes) : m_dashes(dashes) {
    for (double d : dashes) {
      m_period += std::fabs(d);
      m_anyDrawn = m_anyDrawn || d >= 0.0;
    }
    m_inversePeriod = m_period > 0.0 ? 1.0 / m_period : 0.0;
  }
  double period() const { return m_period; }
  bool anyDrawn() const { return m_anyDrawn; }

  void begin(double t) {
    m_start = std::floor(t * m_inversePeriod) * m_period;
    m_index = 0;
    m_cycles = 0;
    m_end = m_start + std::fabs(m_dashes[0]);
    if (m_dashes[0] < 0.0) {
      (void)advance();
    }
  }

  //! To the next drawn dash; false after too many cycles.
  bool advance() {
    do {
      m_start = m_end;
      if (++m_index >= static_cast<int>(m_dashes.size())) {
        m_index = 0;
        if (++m_cycles > kMaxCycles) {
          return false;
        }
      }
      m_end += std::fabs(m_dashes[static_cast<std::size_t>(m_index)]);
    } while (m_dashes[static_cast<std::size_t>(m_index)] < 0.0);
    return true;
  }

  //! Every drawn piece of the line's intervals; false when the output or the cycle limit stopped it.
  bool emit(const LineInstance& line, double dx, double dy, FillOutput& out) {
    const std::vector<double>& p = line.params;
    std::size_t i = 0;
    while (i + 1 < p.size()) {
      const double a = std::max(p[i], m_start);
      const double d = p[i + 1];
      double end = 0.0;
      if (m_end >= d) {
        end = d;
        i += 2;
      } else {
        end = m_end;
        if (!advance()) {
          return false;
        }
      }
      if (end >= a &&
          !out.addSegment(line.ox + a * dx, line.oy + a * dy, line.ox + end * dx, line.oy + end * dy)) {
        return false;
      }
    }
    return true;
  }

 private:
  const std::vector<double>& m_dashes;
  double m_period = 0.0;
  double m_inversePeriod = 0.0;
  bool m_anyDrawn = false;
  int m_index = 0;
  int m_cycles = 0;
  double m_start = 0.0;
  double m_end = 0.0;
};

//! Removes [l, h] from the inside intervals of `params` (pairs of sorted parameters).
void cutInterval(std::vector<double>& params, double l, double h) {
  std::vector<double> kept;
  kept.reserve(params.size() + 2);
  for (std::size_t i = 0; i + 1 < params.size(); i += 2) {
    const double a = params[i], b = params[i + 1];
    if (b <= l || a >= h) {
      kept.push_back(a);
      kept.push_back(b);
      continue;
    }
    if (a < l) {
      kept.push_back(a);
      kept.push_back(l);
    }
    if (b > h) {
      kept.push_back(h);
      kept.push_back(b);
    }
  }
  params.swap(kept);
}

bool finite(double v) { return std::isfinite(v); }

//! One family; true when it was filled to the end.
bool fillFamily(const HatchPatternLine& pattern, const KvHatchFillInput& in, FillOutput& out) {
  if (!finite(pattern.angle) || !finite(pattern.baseX) || !finite(pattern.baseY) || !finite(pattern.offsetX) ||
      !finite(pattern.offsetY)) {
    return false;
  }
  std::vector<double> dashes;
  const int dashCount = std::min(pattern.dashes.length(), kMaxDashes);
  for (int i = 0; i < dashCount; ++i) {
    if (!finite(pattern.dashes[i])) {
      return false;
    }
    dashes.push_back(pattern.dashes[i]);
  }
  std::unique_ptr<DashStyle> dash;
  if (dashes.size() > 1) {
    dash = std::make_unique<DashStyle>(dashes);
    if (!(dash->period() >= 1e-9) || !finite(dash->period())) {
      return false;
    }
  }
  const double dx = std::cos(pattern.angle), dy = std::sin(pattern.angle);
  double nx = -dy, ny = dx;
  double spacing = pattern.offsetX * nx + pattern.offsetY * ny;
  if (spacing < 0.0) {
    spacing = -spacing;
    nx = -nx;
    ny = -ny;
  }
  // The step from one line to the next; it is stretched with the spacing when that is clamped, so
  // that the lines always spread over the whole extents.
  double stepX = pattern.offsetX, stepY = pattern.offsetY;
  const double baseDist = pattern.baseX * nx + pattern.baseY * ny;
  const double corners[4] = {in.minx * nx + in.miny * ny, in.maxx * nx + in.miny * ny, in.minx * nx + in.maxy * ny,
                             in.maxx * nx + in.maxy * ny};
  const double lo = *std::min_element(corners, corners + 4);
  const double hi = *std::max_element(corners, corners + 4);
  if (spacing * 10000.0 < hi - lo) {
    const double clamped = (hi - lo) / 10000.0;
    if (spacing > 0.0) {
      stepX *= clamped / spacing;
      stepY *= clamped / spacing;
    } else {
      stepX = nx * clamped;
      stepY = ny * clamped;
    }
    spacing = clamped;
  }
  if (!(spacing > 0.0) || !finite(spacing)) {
    return false;
  }
  const double inverse = 1.0 / spacing;
  const double firstD = std::ceil((lo - baseDist) * inverse);
  const double lastD = std::floor((hi - baseDist) * inverse);
  if (lastD < firstD) {
    // No line of the family crosses the extents: it is filled, with nothing to draw there (a small
    // region between two lines of a coarse pattern), so the drawing can fall back to a solid fill.
    return true;
  }
  if (!(lastD >= firstD) || lastD - firstD + 1.0 > KvHatchFill::kMaxLines) {
    return false;
  }
  const int first = static_cast<int>(firstD);
  const int last = static_cast<int>(lastD);
  const int lineCount = last - first + 1;
  std::vector<LineInstance> lines(static_cast<std::size_t>(lineCount));
  for (int k = first; k <= last; ++k) {
    LineInstance& line = lines[static_cast<std::size_t>(k - first)];
    line.ox = pattern.baseX + k * stepX;
    line.oy = pattern.baseY + k * stepY;
    line.originDist = line.ox * nx + line.oy * ny;
    line.originPos = line.ox * dx + line.oy * dy;
  }
  auto indexOf = [&](double along) {
    const double v = std::floor((along - baseDist) * inverse);
    if (!(v >= first)) {
      return first;
    }
    if (v > last) {
      return last;
    }
    return static_cast<int>(v);
  };
  // Crossings of the boundary runs.
  for (const KcArray<KcGePoint2d>& run : *in.boundaries) {
    for (int i = 1; i < run.length(); ++i) {
      const KcGePoint2d& P = run[i - 1];
      const KcGePoint2d& Q = run[i];
      const double pn = P.x * nx + P.y * ny, qn = Q.x * nx + Q.y * ny;
      int k0 = indexOf(pn), k1 = indexOf(qn);
      if (k0 > k1) {
        std::swap(k0, k1);
      }
      for (int k = k0; k <= k1; ++k) {
        LineInstance& line = lines[static_cast<std::size_t>(k - first)];
        double dP = pn - line.originDist, dQ = qn - line.originDist;
        if (dP == 0.0) {
          dP = -kNudge;
        }
        if (dQ == 0.0) {
          dQ = -kNudge;
        }
        if (dP * dQ > 0.0) {
          continue;
        }
        const double wP = std::fabs(dP), wQ = std::fabs(dQ);
        const double x = (wP * Q.x + wQ * P.x) / (wP + wQ);
        const double y = (wP * Q.y + wQ * P.y) / (wP + wQ);
        line.params.push_back(x * dx + y * dy - line.originPos);
      }
    }
  }
  for (LineInstance& line : lines) {
    std::sort(line.params.begin(), line.params.end());
    if (line.params.size() % 2 == 1) {
      line.params.erase(line.params.begin() + static_cast<std::ptrdiff_t>(line.params.size() / 2));
    }
  }
  // Text boxes: closed quadrilaterals cut out of every line they cover.
  for (const KcArray<KcGePoint2d>& box : *in.textBoxes) {
    if (box.length() != 5) {
      continue;
    }
    int k0 = last, k1 = first;
    for (int i = 0; i < 5; ++i) {
      const int k = indexOf(box[i].x * nx + box[i].y * ny);
      k0 = std::min(k0, k);
      k1 = std::max(k1, k);
    }
    for (int k = k0; k <= k1; ++k) {
      LineInstance& line = lines[static_cast<std::size_t>(k - first)];
      bool any = false;
      double l = 0.0, h = 0.0;
      for (int i = 1; i < 5; ++i) {
        const KcGePoint2d& P = box[i - 1];
        const KcGePoint2d& Q = box[i];
        double dP = P.x * nx + P.y * ny - line.originDist, dQ = Q.x * nx + Q.y * ny - line.originDist;
        if (dP == 0.0) {
          dP = -kNudge;
        }
        if (dQ == 0.0) {
          dQ = -kNudge;
        }
        if (!(dP * dQ < 0.0)) {
          continue;
        }
        const double wP = std::fabs(dP), wQ = std::fabs(dQ);
        const double t = ((wP * Q.x + wQ * P.x) * dx + (wP * Q.y + wQ * P.y) * dy) / (wP + wQ) - line.originPos;
        l = any ? std::min(l, t) : t;
        h = any ? std::max(h, t) : t;
        any = true;
      }
      if (any && h > l) {
        cutInterval(line.params, l, h);
      }
    }
  }
  // Emitting.
  if (dash && !dash->anyDrawn()) {
    return true;
  }
  for (const LineInstance& line : lines) {
    if (line.params.size() < 2) {
      continue;
    }
    if (dash) {
      dash->begin(line.params.front());
      if (!dash->emit(line, dx, dy, out)) {
        return false;
      }
    } else {
      for (std::size_t i = 0; i + 1 < line.params.size(); i += 2) {
        const double a = line.params[i], b = line.params[i + 1];
        if (!out.addSegment(line.ox + a * dx, line.oy + a * dy, line.ox + b * dx, line.oy + b * dy)) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

namespace KvHatchFill {

bool generateHatchSegments(const KvHatchFillInput& input, std::vector<Kv::stuLineSeg>& out,
                           const std::vector<GraphUnitOpt::stuLoop>& rings) {
  if (rings.empty() || KvT::IsEqual(input.minx, input.maxx, KvBase::kDblEpsilon) ||
      KvT::IsEqual(input.miny, input.maxy, KvBase::kDblEpsilon) || !std::isfinite(input.minx) ||
      !std::isfinite(input.maxx) || !std::isfinite(input.miny) || !std::isfinite(input.maxy)) {
    return false;
  }
  out.clear();
  static const std::vector<KcArray<KcGePoint2d>> kNone;
  KvHatchFillInput in = input;
  if (!in.boundaries) {
    in.boundaries = &kNone;
  }
  if (!in.textBoxes) {
    in.textBoxes = &kNone;
  }
  FillOutput output(out, in.matrix, in.elevation);
  bool filled = false;
  if (in.lines) {
    for (const HatchPatternLine& line : *in.lines) {
      if (fillFamily(line, in, output)) {
        filled = true;
      }
    }
  }
  return filled;
}

}  // namespace KvHatchFill
