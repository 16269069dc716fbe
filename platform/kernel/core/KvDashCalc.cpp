// Dash calculators of KvT. One walker serves the simple and the complex forms: it steps through the
// pattern's elements along the segment, reporting dashes and zero-length marks (dots, texts, shapes).
// Every call is bounded by an estimate of its pieces made before walking, and by an iteration cap.
#include "kernel/core/KvKernelDash.h"

#include "base/KvConstants.h"
#include "kernel/core/KvKernelKv.h"

#include <cmath>
#include <numbers>

namespace {

using Complex = Kv::stuComplexLineTypeUnit;

//! A pattern seen as signed element lengths (scaled) and marks.
struct PatternView {
  const std::vector<double>* simple = nullptr;
  const std::vector<Complex>* complex = nullptr;
  double scale = 1.0;

  size_t Count() const { return simple ? simple->size() : complex->size(); }
  //! Signed length: > 0 dash, < 0 gap, 0 a mark (dot, or text/shape without advance).
  double Length(size_t i) const {
    if (simple) {
      return (*simple)[i] * scale;
    }
    const Complex& u = (*complex)[i];
    if (u.kind == Complex::kDash) {
      return u.length * scale;
    }
    return -std::fabs(u.length) * scale;  // text and shape advance like a gap
  }
  bool IsPlacedElement(size_t i) const { return complex && (*complex)[i].kind != Complex::kDash; }
};

struct Phase {
  size_t index = 0;
  double offset = 0.0;
};

bool PatternUsable(const PatternView& p, double scale, double& period, size_t& pieceElements) {
  if (p.Count() == 0 || !(scale > 0.0) || !std::isfinite(scale)) {
    return false;
  }
  period = 0.0;
  pieceElements = 0;
  for (size_t i = 0; i < p.Count(); ++i) {
    const double len = p.Length(i);
    if (!std::isfinite(len)) {
      return false;
    }
    period += std::fabs(len);
    if (len >= 0.0 || p.IsPlacedElement(i)) {
      ++pieceElements;
    }
  }
  return true;
}

//! Phase at distance d from the pattern's start (d >= 0).
Phase PhaseAt(const PatternView& p, double period, double d) {
  Phase ph;
  d = std::fmod(d, period);
  for (size_t i = 0; i < p.Count(); ++i) {
    const double len = std::fabs(p.Length(i));
    if (d < len) {
      ph.index = i;
      ph.offset = d;
      return ph;
    }
    d -= len;
  }
  return ph;
}

double PhaseDistance(const PatternView& p, const Phase& ph) {
  double d = ph.offset;
  for (size_t i = 0; i < ph.index; ++i) {
    d += std::fabs(p.Length(i));
  }
  return d;
}

//! Walks [0, len] from `ph`, updating it. onDash(a, b) for dashes and dots, onMark(i, t) for placed
//! elements. False when the walk would exceed the piece cap (nothing reported then).
template <class OnDash, class OnMark>
bool Walk(const PatternView& p, double period, size_t pieceElements, double len, Phase& ph, OnDash onDash,
          OnMark onMark) {
  const size_t n = p.Count();
  const double estimate = (len / period + 2.0) * static_cast<double>(pieceElements);
  if (!(estimate <= static_cast<double>(KvT::kMaxDashPieces)) ||
      !(len / period <= static_cast<double>(KvT::kMaxDashPieces))) {
    return false;
  }
  // Each step consumes an element or ends the walk, so this bound is never reached by a sound pattern;
  // it guards against rounding that stalls t.
  const size_t maxSteps = static_cast<size_t>((len / period + 2.0) * static_cast<double>(n)) + 4 * n + 4;
  double t = 0.0;
  for (size_t step = 0; step < maxSteps && t < len; ++step) {
    const double el = p.Length(ph.index);
    const double remain = std::fabs(el) - ph.offset;
    const bool ends = t + remain <= len;
    const double next = ends ? t + remain : len;
    if (p.IsPlacedElement(ph.index)) {
      if (ph.offset == 0.0) {
        onMark(ph.index, t);
      }
    } else if (el >= 0.0) {
      onDash(t, next);
    }
    if (ends) {
      if (++ph.index == n) {
        ph.index = 0;
      }
      ph.offset = 0.0;
    } else {
      ph.offset += len - t;
    }
    t = next;
  }
  return true;
}

struct Segment {
  KcGePoint2d s;
  KcGeVector2d dir;  // unit
  double len = 0.0;
};

bool MakeSegment(const KcGePoint2d& s, const KcGePoint2d& e, Segment& seg) {
  const double dx = e.x - s.x;
  const double dy = e.y - s.y;
  double len = std::sqrt(dx * dx + dy * dy);
  if (!(len > 0.0) || !std::isfinite(len)) {
    len = std::hypot(dx, dy);  // the squares under- or overflowed
  }
  if (!std::isfinite(len) || len <= 0.0) {
    return false;
  }
  seg.s = s;
  seg.dir = KcGeVector2d(dx / len, dy / len);
  seg.len = len;
  return true;
}

//! Shared body of the four calculators. `phase` null: a fresh run (centred when the new linetype
//! algorithm is on).
bool Calc(const PatternView& p, const KcGePoint2d& s, const KcGePoint2d& e, const KcGeMatrix2d* T, int* index,
          double* offset, bool lastChord, std::vector<KvDashPiece>& out, std::vector<KvComplexPlaced>* placed) {
  out.clear();
  if (placed) {
    placed->clear();
  }
  double period = 0.0;
  size_t pieceElements = 0;
  Segment seg;
  if (!PatternUsable(p, p.scale, period, pieceElements) || !MakeSegment(s, e, seg)) {
    return false;
  }
  Phase ph;
  if (index) {
    const bool inRange = *index >= 0 && static_cast<size_t>(*index) < p.Count() && std::isfinite(*offset) &&
                         *offset >= 0.0 && *offset < std::fabs(p.Length(static_cast<size_t>(*index)));
    if (inRange) {
      ph.index = static_cast<size_t>(*index);
      ph.offset = *offset;
    }
  } else if (Kv::IsNewLineTypeAlgorithm() && period > 0.0) {
    // Centre the pattern: the segment's middle sits at the middle of a period.
    double d = std::fmod(period / 2.0 - seg.len / 2.0, period);
    if (d < 0.0) {
      d += period;
    }
    ph = PhaseAt(p, period, d);
  }

  auto finish = [&](bool solid) {
    if (solid) {
      out.assign(1, KvDashPiece{0.0, seg.len});
      if (placed) {
        placed->clear();
      }
      if (period > 0.0) {
        ph = PhaseAt(p, period, PhaseDistance(p, ph) + seg.len);
      }
    }
    if (index) {
      *index = lastChord ? 0 : static_cast<int>(ph.index);
      *offset = lastChord ? 0.0 : ph.offset;
    }
    return true;
  };
  if (!(period > 0.0)) {
    return finish(true);
  }

  const double segAngle = placed ? std::atan2(seg.dir.y, seg.dir.x) : 0.0;
  auto onDash = [&](double a, double b) { out.push_back(KvDashPiece{a, b}); };
  auto onMark = [&](size_t i, double t) {
    if (!placed) {
      return;
    }
    const Complex& u = (*p.complex)[i];
    const double rot = (u.rotKind == 0 ? 0.0 : segAngle) + u.rotation;
    const double c = std::cos(segAngle);
    const double sn = std::sin(segAngle);
    const double ox = u.xOff * p.scale;
    const double oy = u.yOff * p.scale;
    KvComplexPlaced pl;
    pl.kind = u.kind;
    pl.text = u.text;
    pl.shapeNo = u.shapeNo;
    pl.fontId = u.fontId;
    pl.bigFontId = u.bigFontId;
    pl.position = KcGePoint2d(seg.s.x + seg.dir.x * t + ox * c - oy * sn, seg.s.y + seg.dir.y * t + ox * sn + oy * c);
    pl.rotation = rot;
    pl.height = u.scale * p.scale;
    if (T) {
      const KcGePoint2d tip = pl.position + KcGeVector2d(std::cos(rot), std::sin(rot));
      pl.position.transformBy(*T);
      KcGePoint2d tipT = tip;
      tipT.transformBy(*T);
      pl.rotation = std::atan2(tipT.y - pl.position.y, tipT.x - pl.position.x);
    }
    if (Kv::GetLinetypeTextHeadUp() != 0 && u.kind == Complex::kText) {
      double r = std::remainder(pl.rotation, 2.0 * std::numbers::pi);  // (-pi, pi]
      if (r > KvConst::kHalfPi + KvConst::kZeroTol || r <= -KvConst::kHalfPi - KvConst::kZeroTol) {
        r = std::remainder(r + std::numbers::pi, 2.0 * std::numbers::pi);
      }
      pl.rotation = r;
    }
    placed->push_back(std::move(pl));
  };
  const Phase start = ph;
  if (!Walk(p, period, pieceElements, seg.len, ph, onDash, onMark)) {
    ph = start;
    return finish(true);
  }
  return finish(false);
}

}  // namespace

namespace KvT {

bool CalcDashedLine(const KcGePoint2d& s, const KcGePoint2d& e, const std::vector<double>& pattern, double scale,
                    std::vector<KvDashPiece>& out) {
  PatternView p{&pattern, nullptr, scale};
  return Calc(p, s, e, nullptr, nullptr, nullptr, true, out, nullptr);
}

bool CalcDashedLine2(const KcGePoint2d& s, const KcGePoint2d& e, const std::vector<double>& pattern, double scale,
                     int& index, double& offset, bool lastChord, std::vector<KvDashPiece>& out) {
  PatternView p{&pattern, nullptr, scale};
  return Calc(p, s, e, nullptr, &index, &offset, lastChord, out, nullptr);
}

bool CalcComplexDashedLine(GraphUnitOpt* /*unit*/, const KcGePoint2d& s, const KcGePoint2d& e,
                           const std::vector<Kv::stuComplexLineTypeUnit>& units, const KcGeMatrix2d* T, double scale,
                           std::vector<KvDashPiece>& out, std::vector<KvComplexPlaced>& placed) {
  PatternView p{nullptr, &units, scale};
  return Calc(p, s, e, T, nullptr, nullptr, true, out, &placed);
}

bool CalcComplexDashedLine2(GraphUnitOpt* /*unit*/, const KcGePoint2d& s, const KcGePoint2d& e,
                            const std::vector<Kv::stuComplexLineTypeUnit>& units, const KcGeMatrix2d* T, double scale,
                            int& index, double& offset, bool lastChord, std::vector<KvDashPiece>& out,
                            std::vector<KvComplexPlaced>& placed) {
  PatternView p{nullptr, &units, scale};
  return Calc(p, s, e, T, &index, &offset, lastChord, out, &placed);
}

}  // namespace KvT
