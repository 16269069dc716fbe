// The pattern fill engine: every line of every family of a hatch pattern, intersected with the
// boundary runs, paired into inside intervals, cut by the text boxes and laid with the family's
// dashes. The work of one run is bounded whatever the pattern's scale: at most about 10,000 line
// spacings across the extents, 10,001 lines per family, 100 dashes, a million dash cycles per line
// and 100,000 output segments.
#include "drawing/complex/KcDbHatchFill_p.h"

#include "base/KvMath.h"

#include <algorithm>
#include <cmath>

namespace {

//! A dash pattern shorter than this has no period to repeat.
constexpr double kLeastPeriod = 1e-9;

bool isFiniteValue(double v) { return std::isfinite(v); }

// Dash lengths are not tested here; makeStyle tests the ones it uses.
bool finitePattern(const HatchPatternLine& pattern) {
  return isFiniteValue(pattern.angle) && isFiniteValue(pattern.baseX) && isFiniteValue(pattern.baseY) &&
         isFiniteValue(pattern.offsetX) && isFiniteValue(pattern.offsetY);
}

//! The signed distance of a point beyond a line; exactly on it counts as just below it.
double nudged(double distance) { return distance == 0.0 ? -CHpCreate::kTolerance : distance; }

}  // namespace

// --- CHpFillLineVector -----------------------------------------------------------------------

CHpFillLineVector::~CHpFillLineVector() = default;

// The limit is tested before the segment is added, so the list can end one longer than
// kMaxSegments. The false return passes up through emit and emitLines to fillFamily, which then
// counts the family as not filled; segments already stored stay in the list.
bool CHpFillLineVector::addSegment(double x1, double y1, double x2, double y2) {
  if (m_out.size() > KvHatchFill::kMaxSegments) {
    return false;
  }
  // All earlier work is in the hatch's own plane, so this is the one step that leaves it. The
  // elevation matters only with a matrix, and the transformed z is dropped.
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

// --- CHpInstance -----------------------------------------------------------------------------

CHpInstance::CHpInstance(double x, double y, double normalX, double normalY, double directionX, double directionY,
                         CHpFillLineVector* out)
    : originX(x),
      originY(y),
      originDistance(x * normalX + y * normalY),
      originPosition(x * directionX + y * directionY),
      output(out) {
  // Crossings arrive one at a time: grow in steps that keep the number of reallocations small.
  setGrowStep(kCrossingsGrowStep);
}

CHpInstance::~CHpInstance() = default;

void CHpInstance::sort() {
  if (m_sorted) {
    return;
  }
  std::sort(items(), items() + count());
  m_sorted = true;
}

// Once sorted, items 0-1, 2-3 and so on are the inside intervals (even-odd), which cut and the
// line styles rely on. An odd count loses its middle value: 1, 4, 6 becomes the interval 1 to 6,
// and a single crossing leaves the line empty.
void CHpInstance::pairUp() {
  sort();
  if (count() % 2 == 1) {
    removeAt(count() / 2);
  }
}

// Takes the span l to h out of the inside intervals, so pairUp must have run. With the interval 0
// to 10 and a span of 3 to 5, the result is 0 to 3 and 5 to 10; an interval wholly within the span
// disappears. Order and even count are kept. The intervals do not overlap, so at most one is split
// in two, hence room for two more values.
void CHpInstance::cut(double l, double h) {
  std::vector<double> kept;
  kept.reserve(static_cast<std::size_t>(count()) + 2);
  for (std::int32_t i = 0; i + 1 < count(); i += 2) {
    const double a = (*this)[i], b = (*this)[i + 1];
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
  removeAll();
  for (double v : kept) {
    append(v);
  }
}

// a and b are distances along the line from its origin, because the direction is a unit vector.
bool CHpInstance::addPiece(double a, double b, double directionX, double directionY) const {
  return output->addSegment(originX + a * directionX, originY + a * directionY, originX + b * directionX,
                            originY + b * directionY);
}

// --- Line styles -----------------------------------------------------------------------------

CHpLineStyle::~CHpLineStyle() = default;

void CHpLineStyle::begin(double) {}

// Draws one interval per call and is done when no full pair is left. The line must hold at least
// one pair at currentIndex, which emitLines ensures.
bool CHpSolid::emit(double directionX, double directionY, CHpInstance& line, bool& done) {
  const std::int32_t i = line.currentIndex;
  line.currentIndex += 2;
  done = line.currentIndex + 1 >= line.count();
  return line.addPiece(line[i], line[i + 1], directionX, directionY);
}

CHpDash::CHpDash(const std::vector<double>& dashes)
    : m_dashes(dashes.begin(), dashes.begin() + std::min<std::ptrdiff_t>(kMaxDashes, std::ssize(dashes))) {
  for (double d : m_dashes) {
    m_period += std::fabs(d);
    // A zero length is a dot and counts as drawn; only negative lengths are gaps.
    m_anyDrawn = m_anyDrawn || d >= 0.0;
  }
  m_inversePeriod = m_period > 0.0 ? 1.0 / m_period : 0.0;
}

// Finds the start of the dash cycle that contains t. With dashes 2, -1 (period 3) and t = 7.5, the
// cycle starts at 6 and the first dash runs from 6 to 8. Rounding down makes this hold for
// negative t too: -1 gives a cycle starting at -3.
void CHpDash::begin(double t) {
  // The dash pattern is anchored at the line's origin (parameter 0).
  m_dashStart = std::floor(t * m_inversePeriod) * m_period;
  m_dashIndex = 0;
  m_cycleCount = 0;
  m_dashEnd = m_dashStart + std::fabs(m_dashes[0]);
  // A list that opens with a gap moves on to its first drawn dash. Lists made only of gaps do not
  // get here, since fillFamily does not emit them.
  if (m_dashes[0] < 0.0) {
    (void)advance();
  }
}

// Moves to the next drawn dash, adding up the gaps passed on the way: with 2, -1, the dash 6 to 8
// is followed by 9 to 11. Returns false once the cycles since begin exceed kMaxCycles, which
// bounds the work on a very long line with a tiny period.
bool CHpDash::advance() {
  do {
    m_dashStart = m_dashEnd;
    if (++m_dashIndex >= static_cast<std::int32_t>(m_dashes.size())) {
      m_dashIndex = 0;
      if (++m_cycleCount > kMaxCycles) {
        return false;
      }
    }
    m_dashEnd += std::fabs(m_dashes[static_cast<std::size_t>(m_dashIndex)]);
  } while (m_dashes[static_cast<std::size_t>(m_dashIndex)] < 0.0);
  return true;
}

bool CHpDash::emit(double directionX, double directionY, CHpInstance& line, bool& done) {
  // Runs through the whole line: each step draws the part of the current dash within the current
  // interval, then moves on to the next interval or the next dash.
  const std::int32_t count = line.count();
  const double* p = line.data();
  done = false;
  while (!done) {
    const std::int32_t i = line.currentIndex;
    // Must be read before advance(), which overwrites the start and end of the current dash.
    const double a = std::max(p[i], m_dashStart);
    const double d = p[i + 1];
    double end = d;
    // The dash reaches the interval's end, so the interval is finished, but the dash is kept
    // because it may continue into the next one.
    if (m_dashEnd >= d) {
      line.currentIndex += 2;
      done = line.currentIndex + 1 >= count;
    } else {
      end = m_dashEnd;
      if (!advance()) {
        return false;
      }
    }
    // The test drops a dash that lies in the space before the interval or starts after its end,
    // while equality keeps dots. With dashes 2, -1 and the interval 7.5 to 11.5, the pieces are
    // 7.5 to 8 and 9 to 11; the next dash starts at 12 and gives nothing.
    if (end >= a && !line.addPiece(a, end, directionX, directionY)) {
      return false;
    }
  }
  return true;
}

// --- CHpCreate -------------------------------------------------------------------------------

CHpCreate::CHpCreate(const KvHatchFillInput& input, CHpFillLineVector& output) : m_input(input), m_output(output) {}

CHpCreate::~CHpCreate() = default;

// A family that fails does not stop the others; the result is true as soon as one family is
// filled.
bool CHpCreate::run() {
  bool filled = false;
  if (m_input.lines) {
    for (const HatchPatternLine& pattern : *m_input.lines) {
      if (fillFamily(pattern)) {
        filled = true;
      }
    }
  }
  return filled;
}

// A null result with skip set means the family must be left out. Lists of no or one dash give
// continuous lines, whatever the sign of that dash.
std::unique_ptr<CHpLineStyle> CHpCreate::makeStyle(const HatchPatternLine& pattern, bool& skip) const {
  skip = false;
  std::vector<double> dashes;
  const int dashCount = std::min(pattern.dashes.length(), CHpDash::kMaxDashes);
  for (int i = 0; i < dashCount; ++i) {
    if (!isFiniteValue(pattern.dashes[i])) {
      skip = true;
      return nullptr;
    }
    dashes.push_back(pattern.dashes[i]);
  }
  if (dashes.size() <= 1) {
    return std::make_unique<CHpSolid>();
  }
  auto dash = std::make_unique<CHpDash>(dashes);
  // Written as a negated comparison so that a NaN period is refused too; the second test catches
  // finite dashes whose sum overflows.
  if (!(dash->period() >= kLeastPeriod) || !isFiniteValue(dash->period())) {
    skip = true;
    return nullptr;
  }
  return dash;
}

// Prepares the directions, the step and the range of line numbers. Returns 1 when there are lines
// to make, 0 when none falls within the extents and -1 when the family cannot be laid out.
int CHpCreate::setUpFamily(const HatchPatternLine& pattern) {
  m_directionX = std::cos(pattern.angle);
  m_directionY = std::sin(pattern.angle);
  m_normalX = -m_directionY;
  m_normalY = m_directionX;
  double spacing = pattern.offsetX * m_normalX + pattern.offsetY * m_normalY;
  // Turning the normal makes the spacing positive, so line numbers grow along it. The base
  // distance and the extents below must be measured with the turned normal.
  if (spacing < 0.0) {
    spacing = -spacing;
    m_normalX = -m_normalX;
    m_normalY = -m_normalY;
  }
  // The step from one line to the next; it is stretched with the spacing when that is clamped, so
  // that the lines always spread over the whole extents.
  m_stepX = pattern.offsetX;
  m_stepY = pattern.offsetY;
  m_baseDistance = pattern.baseX * m_normalX + pattern.baseY * m_normalY;
  const KvHatchFillInput& in = m_input;
  const double corners[4] = {in.minx * m_normalX + in.miny * m_normalY, in.maxx * m_normalX + in.miny * m_normalY,
                             in.minx * m_normalX + in.maxy * m_normalY, in.maxx * m_normalX + in.maxy * m_normalY};
  const double lo = *std::min_element(corners, corners + 4);
  const double hi = *std::max_element(corners, corners + 4);
  // Extents 100 wide with a spacing of 0.001 are clamped to 0.01, and the step grows tenfold with
  // it. A spacing of exactly zero has no step to stretch, so the lines are stepped along the
  // normal instead.
  if (spacing * 10000.0 < hi - lo) {
    const double clamped = (hi - lo) / 10000.0;
    if (spacing > 0.0) {
      m_stepX *= clamped / spacing;
      m_stepY *= clamped / spacing;
    } else {
      m_stepX = m_normalX * clamped;
      m_stepY = m_normalY * clamped;
    }
    spacing = clamped;
  }
  if (!(spacing > 0.0) || !isFiniteValue(spacing)) {
    return -1;
  }
  m_inverseSpacing = 1.0 / spacing;
  // Line k lies at the base distance plus k spacings. With base 0, spacing 2 and extents from 3 to
  // 9, the lines are 2 to 4, at 4, 6 and 8; extents from 2.5 to 3.5 give first 2 and last 1, so no
  // line.
  const double first = std::ceil((lo - m_baseDistance) * m_inverseSpacing);
  const double last = std::floor((hi - m_baseDistance) * m_inverseSpacing);
  if (last < first) {
    return 0;
  }
  if (!(last >= first) || last - first + 1.0 > KvHatchFill::kMaxLines) {
    return -1;
  }
  m_firstLine = static_cast<int>(first);
  m_lastLine = static_cast<int>(last);
  return 1;
}

// Each line's origin is the base point moved by k whole steps. The part of the step that runs
// along the lines therefore shifts the dashes from one line to the next.
void CHpCreate::makeLines(const HatchPatternLine& pattern) {
  m_lines.clear();
  for (int k = m_firstLine; k <= m_lastLine; ++k) {
    m_lines.emplace_back(pattern.baseX + k * m_stepX, pattern.baseY + k * m_stepY, m_normalX, m_normalY, m_directionX,
                         m_directionY, &m_output);
  }
}

// Gives the line at or below a distance, held within the family's range. The negated test sends
// NaN to the first line, so the cast gets only values in range.
int CHpCreate::lineNumberOf(double along) const {
  const double v = std::floor((along - m_baseDistance) * m_inverseSpacing);
  if (!(v >= m_firstLine)) {
    return m_firstLine;
  }
  if (v > m_lastLine) {
    return m_lastLine;
  }
  return static_cast<int>(v);
}

// Tests each boundary side only against the lines between its two ends. Rounding down can include
// a line below both: with lines every 2, a side from 3 to 7 tries those at 2, 4 and 6, and the
// sign test rejects 2.
bool CHpCreate::addCrossings() {
  for (const KcArray<KcGePoint2d>& run : *m_input.boundaries) {
    for (int i = 1; i < run.length(); ++i) {
      const KcGePoint2d& P = run[i - 1];
      const KcGePoint2d& Q = run[i];
      const double pn = P.x * m_normalX + P.y * m_normalY, qn = Q.x * m_normalX + Q.y * m_normalY;
      const int k0 = std::min(lineNumberOf(pn), lineNumberOf(qn));
      const int k1 = std::max(lineNumberOf(pn), lineNumberOf(qn));
      for (int k = k0; k <= k1; ++k) {
        CHpInstance& instance = line(k);
        // A vertex exactly on the line counts as below it, so a boundary passing through gives one
        // crossing, not two, and one that only touches gives none or two equal ones. Pairing
        // depends on this. A side lying along the line gives no crossing.
        const double dP = nudged(pn - instance.originDistance), dQ = nudged(qn - instance.originDistance);
        if (dP * dQ > 0.0) {
          continue;
        }
        const double wP = std::fabs(dP), wQ = std::fabs(dQ);
        // Each end is weighted by the other end's distance: with P at 1 and Q at 3 on opposite
        // sides, the crossing is a quarter of the way from P to Q.
        const double x = (wP * Q.x + wQ * P.x) / (wP + wQ);
        const double y = (wP * Q.y + wQ * P.y) / (wP + wQ);
        if (instance.append(x * m_directionX + y * m_directionY - instance.originPosition) != 0) {
          return false;
        }
      }
    }
  }
  return true;
}

// Cuts each line between its lowest and highest crossing with the box. The box must have five
// points, its four sides being taken between neighbours.
void CHpCreate::cutTextBox(const KcArray<KcGePoint2d>& box) {
  // The range starts reversed so that the first corner sets both ends.
  int k0 = m_lastLine, k1 = m_firstLine;
  for (int i = 0; i < 5; ++i) {
    const int k = lineNumberOf(box[i].x * m_normalX + box[i].y * m_normalY);
    k0 = std::min(k0, k);
    k1 = std::max(k1, k);
  }
  for (int k = k0; k <= k1; ++k) {
    CHpInstance& instance = line(k);
    bool any = false;
    double l = 0.0, h = 0.0;
    for (int i = 1; i < 5; ++i) {
      const KcGePoint2d& P = box[i - 1];
      const KcGePoint2d& Q = box[i];
      const double dP = nudged(P.x * m_normalX + P.y * m_normalY - instance.originDistance);
      const double dQ = nudged(Q.x * m_normalX + Q.y * m_normalY - instance.originDistance);
      if (!(dP * dQ < 0.0)) {
        continue;
      }
      const double wP = std::fabs(dP), wQ = std::fabs(dQ);
      const double t = ((wP * Q.x + wQ * P.x) * m_directionX + (wP * Q.y + wQ * P.y) * m_directionY) / (wP + wQ) -
                       instance.originPosition;
      l = any ? std::min(l, t) : t;
      h = any ? std::max(h, t) : t;
      any = true;
    }
    if (any && h > l) {
      instance.cut(l, h);
    }
  }
}

void CHpCreate::cutTextBoxes() {
  for (const KcArray<KcGePoint2d>& box : *m_input.textBoxes) {
    // Only closed quadrilaterals cut.
    if (box.length() == 5) {
      cutTextBox(box);
    }
  }
}

bool CHpCreate::emitLines() {
  for (CHpInstance& instance : m_lines) {
    if (instance.count() < 2) {
      continue;
    }
    instance.currentIndex = 0;
    // Starting from the first crossing puts the first dash cycle at or before the first interval.
    m_lineStyle->begin(instance[0]);
    for (bool done = false; !done;) {
      if (!m_lineStyle->emit(m_directionX, m_directionY, instance, done)) {
        return false;
      }
    }
  }
  return true;
}

// The order matters: crossings must be complete before pairing, and text boxes can cut only paired
// intervals.
bool CHpCreate::fillFamily(const HatchPatternLine& pattern) {
  if (!finitePattern(pattern)) {
    return false;
  }
  bool skip = false;
  const std::unique_ptr<CHpLineStyle> style = makeStyle(pattern, skip);
  if (skip) {
    return false;
  }
  const int lines = setUpFamily(pattern);
  if (lines <= 0) {
    // No line of the family crosses the extents: it is filled, with nothing to draw there (a small
    // region between two lines of a coarse pattern), so the drawing can fall back to a solid fill.
    return lines == 0;
  }
  makeLines(pattern);
  m_lineStyle = style.get();
  bool filled = addCrossings();
  if (filled) {
    for (CHpInstance& instance : m_lines) {
      instance.pairUp();
    }
    cutTextBoxes();
    // A dash list that draws nothing leaves every line empty.
    const auto* dash = dynamic_cast<const CHpDash*>(style.get());
    filled = (dash && !dash->anyDrawn()) || emitLines();
  }
  // The pointer is borrowed from the local style, which is destroyed on return.
  m_lineStyle = nullptr;
  m_lines.clear();
  return filled;
}

namespace KvHatchFill {

bool generateHatchSegments(const KvHatchFillInput& input, std::vector<Kv::stuLineSeg>& out,
                           const std::vector<GraphUnitOpt::stuLoop>& rings) {
  // A flat or non-finite region is refused before the output is cleared, so the caller's list is
  // then left as it was. The rings serve only for the test that there are some.
  if (rings.empty() || KvT::IsEqual(input.minx, input.maxx, KvBase::kDblEpsilon) ||
      KvT::IsEqual(input.miny, input.maxy, KvBase::kDblEpsilon) || !std::isfinite(input.minx) ||
      !std::isfinite(input.maxx) || !std::isfinite(input.miny) || !std::isfinite(input.maxy)) {
    return false;
  }
  out.clear();
  static const std::vector<KcArray<KcGePoint2d>> kNone;
  // Works on a copy, so that empty lists can stand in for absent ones without changing the
  // caller's input; the loops over boundaries and text boxes then need no null tests.
  KvHatchFillInput in = input;
  if (!in.boundaries) {
    in.boundaries = &kNone;
  }
  if (!in.textBoxes) {
    in.textBoxes = &kNone;
  }
  CHpFillLineVector output(out, in.matrix, in.elevation);
  CHpCreate create(in, output);
  return create.run();
}

}  // namespace KvHatchFill
