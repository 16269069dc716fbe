// CurveToArcFunction: the definitions of what CurveToArcFunction.h declares (described there).
#include "plugins/showcase/CurveToArcFunction.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGeVector3d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Showcase {
namespace {

constexpr double kPassOver = 0.3;
constexpr double kStayOnArc = 3.0;
constexpr double kRecentre = 40.0;
constexpr double kFarAlong = 999999.0;

//! The fitting of one call: samples, the arc being grown and the entities made so far, in order.
class ArcFitter {
 public:
  ArcFitter(std::vector<KcGePoint3d> samples, double precision, double stepLimit)
      : m_p(std::move(samples)), m_n(static_cast<int>(m_p.size())), m_a(precision), m_b(stepLimit) {}

  //! True when the chain began with an arc.
  bool Fit() {
    m_current = StartArc(true);
    if (m_current == nullptr) {
      return false;
    }
    while (m_current != nullptr) {
      std::unique_ptr<KcDbArc> finished = Grow();
      if (finished != nullptr) {
        m_out.push_back(std::move(finished));
      }
    }
    return true;
  }
  std::vector<std::unique_ptr<KcDbEntity>>& Output() { return m_out; }

 private:
  void AddLine(const KcGePoint3d& from, const KcGePoint3d& to) {
    m_out.push_back(std::make_unique<KcDbLine>(from, to));
  }

  //! An arc through three samples from index m_i on (which it advances); null when the samples give
  //! none (the lines made on the way are in the output).
  std::unique_ptr<KcDbArc> StartArc(bool checkRemaining) {
    if (checkRemaining) {
      if (m_n - m_i < 2) {
        return nullptr;
      }
      if (m_n - m_i == 2) {
        AddLine(m_p[m_i], m_p[m_i + 1]);
        return nullptr;
      }
    }
    for (;;) {
      const KcGePoint3d p0 = m_p[m_i];
      ++m_i;
      while (m_i < m_n && p0.distanceTo(m_p[m_i]) <= kPassOver * m_a) {
        ++m_i;
      }
      if (m_i >= m_n) {
        AddLine(p0, m_p[m_n - 1]);
        return nullptr;
      }
      const KcGePoint3d p1 = m_p[m_i];
      if (p0.distanceTo(p1) > m_b) {
        AddLine(p0, p1);
        if (m_n - m_i >= 2) {
          continue;
        }
        return nullptr;
      }
      ++m_i;
      return ArcFromChord(p0, p1);
    }
  }

  //! The first sample from m_i on that leaves the chord p0-p1 gives the arc through the three.
  std::unique_ptr<KcDbArc> ArcFromChord(const KcGePoint3d& p0, const KcGePoint3d& p1) {
    const KcDbLine chord(p0, p1);
    for (; m_i < m_n; ++m_i) {
      const KcGePoint3d& p2 = m_p[m_i];
      KcGePoint3d closest;
      if (chord.getClosestPointTo(p2, closest, true) != Kcad::eOk || p2.distanceTo(closest) <= m_a) {
        continue;
      }
      if (p2.distanceTo(p1) > m_b) {
        AddLine(p0, p2);
        return nullptr;
      }
      auto arc = std::make_unique<KcDbArc>();
      if (arc->computeArc(p0, p1, p2) == Kcad::eOk) {
        return arc;
      }
    }
    AddLine(p0, m_p[m_n - 1]);
    return nullptr;
  }

  //! The arc through the current arc's far and near ends (from `from`) and samples f to last - 1, or a
  //! copy of the current arc; `lastPoint` gets the list's last point.
  std::unique_ptr<KcDbArc> Refit(const KcGePoint3d& from, int f, int last, KcGePoint3d& lastPoint) const {
    KcGePoint3d start;
    KcGePoint3d end;
    m_current->getStartPoint(start);
    m_current->getEndPoint(end);
    const bool endIsFar = end.distanceTo(from) > start.distanceTo(from);
    std::vector<KcGePoint3d> list = {endIsFar ? end : start, endIsFar ? start : end};
    for (int k = f; k < last; ++k) {
      list.push_back(m_p[k]);
    }
    lastPoint = list.back();
    auto arc = std::make_unique<KcDbArc>();
    if (list.size() > 2 && arc->computeArc(list.front(), list[list.size() / 2], list.back()) == Kcad::eOk) {
      return arc;
    }
    return std::unique_ptr<KcDbArc>(KcDbArc::cast(m_current->clone()));
  }

  //! The new arc about the point at its radius from `junction` toward the finished arc's centre, when
  //! its own centre lies within 40a of that point.
  void MeetTangentially(const KcDbArc& finished, const KcGePoint3d& junction, std::unique_ptr<KcDbArc>& next) const {
    const KcGePoint3d along = junction + (finished.center() - junction) * kFarAlong;
    KcGeVector3d toward = along - junction;
    if (toward.length() == 0.0) {
      return;
    }
    toward = toward / toward.length();
    const double radius = next->radius();
    const KcGePoint3d centre = junction + toward * radius;
    if (next->center().distanceTo(centre) >= kRecentre * m_a) {
      return;
    }
    KcGePoint3d start;
    KcGePoint3d end;
    next->getStartPoint(start);
    next->getEndPoint(end);
    next = std::make_unique<KcDbArc>(centre, radius, std::atan2(start.y - centre.y, start.x - centre.x),
                                     std::atan2(end.y - centre.y, end.x - centre.x));
  }

  //! Grows the current arc through the following samples; the finished arc (null for none).
  std::unique_ptr<KcDbArc> Grow() {
    if (m_i >= m_n - 1 || m_i < 0) {
      return std::move(m_current);
    }
    const KcGePoint3d ps = m_p[m_i];
    const int f = m_i + 1;
    m_i = f;
    for (; m_i < m_n; ++m_i) {
      KcGePoint3d closest;
      if (m_current->getClosestPointTo(m_p[m_i], closest, true) == Kcad::eOk &&
          m_p[m_i].distanceTo(closest) > kStayOnArc * m_a) {
        return EndAt(ps, f);
      }
    }
    KcGePoint3d unused;
    std::unique_ptr<KcDbArc> finished = Refit(ps, f, m_n, unused);
    m_current.reset();
    return finished;
  }

  //! The current arc ends before sample m_i: it is refitted and the next arc or line begins.
  std::unique_ptr<KcDbArc> EndAt(const KcGePoint3d& ps, int f) {
    KcGePoint3d junction;
    std::unique_ptr<KcDbArc> finished = Refit(ps, f, m_i, junction);
    m_current.reset();
    if (m_p[m_i].distanceTo(m_p[m_i - 1]) > m_b) {
      AddLine(m_p[m_i - 1], m_p[m_i]);
      m_current = StartArc(true);
    } else if (m_i + 1 < m_n) {
      const int old = m_i;
      m_i = old - 1;
      std::unique_ptr<KcDbArc> next = StartArc(true);
      const int j = m_i;
      m_i = j > old ? j : old + 1;
      if (finished != nullptr && next != nullptr) {
        MeetTangentially(*finished, junction, next);
      }
      m_current = std::move(next);
    } else {
      AddLine(ps, m_p[m_n - 1]);
    }
    return finished;
  }

  std::vector<KcGePoint3d> m_p;
  int m_n;
  int m_i = 0;
  double m_a;
  double m_b;
  std::unique_ptr<KcDbArc> m_current;
  std::vector<std::unique_ptr<KcDbEntity>> m_out;
};

}  // namespace

bool CurveToArc(KvResbuf* arguments, KvResbuf* /*result*/) {
  KcDbObjectId id;
  double precision = 0.0;
  double stepLimit = 0.0;
  if (!ReadIdItem(arguments, 0, id) || id.isNull() || !arguments->AtDouble(1, precision) ||
      !arguments->AtDouble(2, stepLimit) || !(precision > 0.0) || !(stepLimit > 0.0)) {
    return false;
  }
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk || curve->isA() != KcDbSpline::desc()) {
    return false;
  }
  KcArray<KcGePoint3d> sampled;
  KcArray<double> params;
  if (curve->InnerGetSamplePoints(precision, sampled, params) != Kcad::eOk) {
    return false;
  }
  std::vector<KcGePoint3d> samples;
  for (int k = 0; k < sampled.length(); ++k) {
    samples.emplace_back(sampled[k].x, sampled[k].y, 0.0);
  }
  ArcFitter fitter(std::move(samples), precision, stepLimit);
  if (!fitter.Fit() || fitter.Output().empty()) {
    return false;
  }
  for (std::unique_ptr<KcDbEntity>& entity : fitter.Output()) {
    if (KvxDbgUtils::addToCurrentSpaceAndClose(entity.get()) == 0) {
      entity.release();
    }
  }
  if (curve->upgradeOpen() == Kcad::eOk) {
    curve->erase(true);
  }
  return true;
}

}  // namespace Showcase
