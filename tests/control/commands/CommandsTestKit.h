// Shared pieces of the command tests: a fixture whose active document has a working database, the
// entities of its current space, and dense sampling of curves for distance checks.
#pragma once

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/testkit/KvTestKernel.h"

#include "geometry/KcGePoint3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

class CommandsTestFixture : public KvTestKernel {
 protected:
  static void SetUpTestSuite() {
    ArxBuiltInClasses::registerAll();
    Kv::RegisterHostApplicationServicesClasses();
  }
  void SetUp() override {
    KvTestKernel::SetUp();
    m_services = std::make_unique<KcDbHostApplicationServices>();
    Kv::SetDocumentHostApplicationServices(Doc(), m_services.get());
  }
  void TearDown() override {
    Kv::SetDocumentHostApplicationServices(Doc(), nullptr);
    m_services.reset();
    KvTestKernel::TearDown();
  }
  KcDbDatabase* Db() const { return m_services->workingDatabase(); }

  //! The ids of the current space's entities, oldest first.
  std::vector<KcDbObjectId> SpaceEntities() const {
    std::vector<KcDbObjectId> ids;
    KcDbObjectPointer<KcDbBlockTableRecord> space(Db()->currentSpaceId(), KcDb::kForRead);
    if (space.openStatus() != Kcad::eOk) {
      ADD_FAILURE() << "the current space does not open";
      return ids;
    }
    KcDbBlockTableRecordIterator* walk = nullptr;
    space->newIterator(walk, false);
    std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
    for (; it && !it->done(); it->step(false)) {
      KcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    return ids;
  }

 private:
  std::unique_ptr<KcDbHostApplicationServices> m_services;
};

namespace kvtest {

//! `n` + 1 points of the arc (counter-clockwise from its start to its end angle), computed here from
//! its centre, radius and angles.
inline std::vector<KcGePoint3d> denseArc(const KcGePoint3d& c, double r, double a0, double a1, int n = 400) {
  const double twoPi = 2.0 * std::acos(-1.0);
  double sweep = std::fmod(a1 - a0, twoPi);
  if (sweep <= 0.0) {
    sweep += twoPi;
  }
  std::vector<KcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + sweep * i / n;
    pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z);
  }
  return pts;
}

inline std::vector<KcGePoint3d> denseSegment(const KcGePoint3d& a, const KcGePoint3d& b, int n = 50) {
  std::vector<KcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    pts.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  }
  return pts;
}

//! `n` + 1 points of a curve by its own parameters.
inline std::vector<KcGePoint3d> denseCurve(const KcDbCurve& curve, int n = 4000) {
  double p0 = 0.0, p1 = 0.0;
  curve.getStartParam(p0);
  curve.getEndParam(p1);
  std::vector<KcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    KcGePoint3d p;
    if (curve.getPointAtParam(p0 + (p1 - p0) * i / n, p) == Kcad::eOk) {
      pts.push_back(p);
    }
  }
  return pts;
}

//! Distance from `p` to the polyline through `pts` (segment by segment).
inline double distanceToRun(const KcGePoint3d& p, const std::vector<KcGePoint3d>& pts) {
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const KcGeVector3d ab = pts[i + 1] - pts[i];
    const double len2 = ab.dotProduct(ab);
    double t = len2 > 0.0 ? (p - pts[i]).dotProduct(ab) / len2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    best = std::fmin(best, p.distanceTo(pts[i] + ab * t));
  }
  if (pts.size() == 1) {
    best = p.distanceTo(pts[0]);
  }
  return best;
}

//! The largest distance from a point of `from` to the nearest of the runs `to`.
inline double farthest(const std::vector<KcGePoint3d>& from, const std::vector<std::vector<KcGePoint3d>>& to) {
  double worst = 0.0;
  for (const KcGePoint3d& p : from) {
    double best = std::numeric_limits<double>::max();
    for (const auto& run : to) {
      best = std::fmin(best, distanceToRun(p, run));
    }
    worst = std::fmax(worst, best);
  }
  return worst;
}

}  // namespace kvtest
