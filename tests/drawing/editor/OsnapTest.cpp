// Object snap: the snap point of each kind for random lines, arcs, circles, ellipses and polylines
// against points computed here from the curves' equations (nearest against dense sampling), the
// intersections of random pairs found under the cursor, the search's order and limits over the
// display (priority of kinds, kernel order, the aperture, hints, offset probes, switches), and a drag
// whose click takes the snap point.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdImpJigOsnap.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/editor/KvOsmodeObject.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/KvInitArx.h"

#include "base/KvConstants.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace {

using Osnap = KcEdImpJigOsnap;
using P2 = KcGePoint2d;

using KvConst::kPi;

// --- Independent geometry.

P2 Lerp(const P2& a, const P2& b, double t) { return P2(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); }
P2 OnCircle(const P2& c, double r, double angle) { return P2(c.x + r * std::cos(angle), c.y + r * std::sin(angle)); }

//! The nearest of `points` to `p`.
P2 NearestOf(const std::vector<P2>& points, const P2& p) {
  return *std::min_element(points.begin(), points.end(),
                           [&](const P2& a, const P2& b) { return a.distanceTo(p) < b.distanceTo(p); });
}

//! The best distance from `p` to `curve`(t), t in [0, 1], over a dense sampling.
double SampledDistance(const std::function<P2(double)>& curve, const P2& p) {
  // Samples lie on the curve, so the result is never below the true distance. The tests therefore
  // require the snapped distance to be at most this value plus 1e-9, not equal to it.
  constexpr int kSamples = 200000;
  double best = 1e300;
  for (int i = 0; i <= kSamples; ++i) {
    best = std::min(best, curve(static_cast<double>(i) / kSamples).distanceTo(p));
  }
  return best;
}

//! The arc of a polyline segment from a to b with `bulge`: centre, radius, start angle and sweep.
struct BulgeArc {
  P2 centre;
  double radius, start, sweep;
};
// The bulge is the tangent of a quarter of the sweep. For a = (0, 0), b = (2, 0) and bulge 1 the
// sweep is pi, the centre (1, 0), the radius 1 and the start angle pi, so the arc runs through (1,
// -1). The bulge must not be zero and the points must differ, because both the tangent and the
// chord are divided by.
BulgeArc ArcOfBulge(const P2& a, const P2& b, double bulge) {
  const double sweep = 4 * std::atan(bulge);
  const double chord = a.distanceTo(b);
  // The centre lies on the chord's bisector, to the left of a→b by (chord/2)/tan(sweep/2) (a negative
  // distance puts it to the right).
  const double toCentre = chord / 2 / std::tan(sweep / 2);
  const P2 m = Lerp(a, b, 0.5);
  const P2 centre(m.x + (a.y - b.y) / chord * toCentre, m.y + (b.x - a.x) / chord * toCentre);
  // The radius takes the absolute sine so that it stays positive for a negative bulge, while the
  // sweep keeps its sign: start + sweep * f then runs from a to b in either direction.
  return {centre, chord / (2 * std::fabs(std::sin(sweep / 2))), std::atan2(a.y - centre.y, a.x - centre.x), sweep};
}

void ExpectNear(const P2& actual, const P2& expected, double scale, const char* what) {
  // The tolerance grows with the size of the coordinates: a scale of 100 allows 1e-7, and scales
  // below 1 still allow 1e-9.
  const double tol = 1e-9 * std::max(1.0, scale);
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

// Calls the entity part of the snap search directly, with no document or display behind it, so a
// failure here concerns the geometry of one entity and not the choice between entities.
class OsnapGeometryTest : public ::testing::Test {
 protected:
  //! The entity's snap point of the single kind `bit` for a probe at `p`.
  Osnap::Candidate Snap(const KcDbEntity& entity, std::int32_t bit, const P2& p, const P2* last = nullptr) {
    Osnap::Query q;
    q.mode = bit;
    q.probe.set(p.x, p.y, 0);
    // The query keeps only a pointer to the last point, so this copy has to live until the call
    // below returns.
    KcGePoint3d l;
    if (last != nullptr) {
      l.set(last->x, last->y, 0);
      q.lastPoint = &l;
    }
    // The probes lie far outside this tiny aperture and the tests still expect a point, so the
    // candidate of a single entity must not be dropped for its distance.
    q.aperture = 1e-12;
    q.viewLength = 1e9;
    std::vector<Osnap::HintCandidate> hints;
    return m_snap.EntitySnapPoints(&entity, KcDbObjectId(), q, hints);
  }
  P2 RandomPoint() { return P2(m_coord(m_rng), m_coord(m_rng)); }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

  Osnap m_snap{nullptr};
  // The seed is fixed and each test gets a new fixture, so a failing round can be repeated by
  // running its test alone.
  std::mt19937 m_rng{20261218};
  std::uniform_real_distribution<double> m_coord{-100.0, 100.0};
};

}  // namespace

TEST_F(OsnapGeometryTest, LinesSnapToEndsMiddlePerpendicularFootAndNearest) {
  for (int round = 0; round < 40; ++round) {
    const P2 a = RandomPoint(), b = RandomPoint(), p = RandomPoint();
    const KcDbLine line(KcGePoint3d(a.x, a.y, 0), KcGePoint3d(b.x, b.y, 0));
    Osnap::Candidate c = Snap(line, 0x0001, p);
    EXPECT_EQ(c.kind, KvOsnapKind::kEnd);
    ExpectNear(c.point, NearestOf({a, b}, p), 100, "end");
    c = Snap(line, 0x0002, p);
    EXPECT_EQ(c.kind, KvOsnapKind::kMid);
    ExpectNear(c.point, Lerp(a, b, 0.5), 100, "mid");

    // A last point off the line whose foot lies inside the segment.
    const double t = Uniform(0.1, 0.9), side = Uniform(-50, 50);
    const double len = a.distanceTo(b);
    const P2 foot = Lerp(a, b, t);
    // The last point is the foot moved by `side` along the line's unit normal, so the expected
    // answer is known without solving for it. With a = (0, 0), b = (10, 0), t = 0.3 and side = 5
    // the foot is (3, 0) and the last point (3, 5).
    const P2 last(foot.x - side * (b.y - a.y) / len, foot.y + side * (b.x - a.x) / len);
    c = Snap(line, 0x0080, p, &last);
    ASSERT_TRUE(c.Found()) << "perpendicular, round " << round;
    EXPECT_EQ(c.kind, KvOsnapKind::kPerp);
    ExpectNear(c.point, foot, 100, "perpendicular");
    EXPECT_FALSE(Snap(line, 0x0080, p).Found()) << "no perpendicular without a last point";

    c = Snap(line, 0x0200, p);
    ASSERT_TRUE(c.Found());
    EXPECT_EQ(c.kind, KvOsnapKind::kNear);
    EXPECT_LE(c.point.distanceTo(p), SampledDistance([&](double s) { return Lerp(a, b, s); }, p) + 1e-9);
  }
}

TEST_F(OsnapGeometryTest, CirclesSnapToCentreQuadrantsTangentsPerpendicularAndNearest) {
  for (int round = 0; round < 40; ++round) {
    const P2 c0 = RandomPoint(), p = RandomPoint();
    const double r = Uniform(1, 60);
    const KcDbCircle circle(KcGePoint3d(c0.x, c0.y, 0), KcGeVector3d(0, 0, 1), r);
    ExpectNear(Snap(circle, 0x0004, p).point, c0, 100, "centre");
    const Osnap::Candidate quad = Snap(circle, 0x0010, p);
    EXPECT_EQ(quad.kind, KvOsnapKind::kQuad);
    ExpectNear(quad.point, NearestOf({{c0.x + r, c0.y}, {c0.x, c0.y + r}, {c0.x - r, c0.y}, {c0.x, c0.y - r}}, p), 100,
               "quadrant");

    // Tangent points from a last point outside: the foot of the polar line, ± along it.
    const double d = Uniform(r * 1.05, r * 4), dir = Uniform(0, 2 * kPi);
    const P2 last = OnCircle(c0, d, dir);
    const P2 u((last.x - c0.x) / d, (last.y - c0.y) / d);
    // With r = 3 and d = 5, along is 1.8 and across 2.4; their squares add up to 9, so both points
    // lie on the circle.
    const double along = r * r / d, across = r * std::sqrt(d * d - r * r) / d;
    const std::vector<P2> tangents = {{c0.x + u.x * along - u.y * across, c0.y + u.y * along + u.x * across},
                                      {c0.x + u.x * along + u.y * across, c0.y + u.y * along - u.x * across}};
    const Osnap::Candidate tan = Snap(circle, 0x0100, p, &last);
    ASSERT_TRUE(tan.Found()) << "tangent, round " << round;
    EXPECT_EQ(tan.kind, KvOsnapKind::kTan);
    ExpectNear(tan.point, NearestOf(tangents, p), 100, "tangent");
    // At a tangent point the radius and the line to the last point are at right angles. This check
    // does not depend on the formula above, and its tolerance grows with d * d because the
    // products do.
    const double dot = (tan.point.x - c0.x) * (tan.point.x - last.x) + (tan.point.y - c0.y) * (tan.point.y - last.y);
    EXPECT_NEAR(dot, 0.0, 1e-7 * d * d);

    const Osnap::Candidate perp = Snap(circle, 0x0080, p, &last);
    ASSERT_TRUE(perp.Found()) << "perpendicular, round " << round;
    // The line from the last point through the centre cuts the circle twice; the expected point is
    // the one on the last point's side, wherever the probe is.
    ExpectNear(perp.point, OnCircle(c0, r, dir), 100, "perpendicular");

    const Osnap::Candidate nearest = Snap(circle, 0x0200, p);
    EXPECT_LE(nearest.point.distanceTo(p),
              SampledDistance([&](double s) { return OnCircle(c0, r, 2 * kPi * s); }, p) + 1e-9);
    // The bound above would also hold for a point off the circle but close to the probe, so the
    // distance from the centre is checked as well.
    EXPECT_NEAR(nearest.point.distanceTo(c0), r, 1e-9 * 100);
  }
}

TEST_F(OsnapGeometryTest, ArcsAndEllipsesSnapToEndsMiddleCentreAndNearest) {
  for (int round = 0; round < 40; ++round) {
    const P2 c0 = RandomPoint(), p = RandomPoint();
    const double r = Uniform(1, 60), s = Uniform(0, 2 * kPi), sweep = Uniform(0.2, 2 * kPi - 0.2);
    // The end angle is reduced to one turn and can be smaller than the start. For s = 6 and a
    // sweep of 1 it is about 0.717, yet the middle must be at 6.5 and not at the mean of the two
    // stored angles, which would be about 3.36.
    const KcDbArc arc(KcGePoint3d(c0.x, c0.y, 0), r, s, std::fmod(s + sweep, 2 * kPi));
    ExpectNear(Snap(arc, 0x0001, p).point, NearestOf({OnCircle(c0, r, s), OnCircle(c0, r, s + sweep)}, p), 100, "end");
    ExpectNear(Snap(arc, 0x0002, p).point, OnCircle(c0, r, s + sweep / 2), 100, "mid");
    ExpectNear(Snap(arc, 0x0004, p).point, c0, 100, "centre");
    const Osnap::Candidate nearest = Snap(arc, 0x0200, p);
    EXPECT_LE(nearest.point.distanceTo(p),
              SampledDistance([&](double t) { return OnCircle(c0, r, s + sweep * t); }, p) + 1e-9);

    // A full ellipse turned by `angle`: centre and nearest.
    const double major = Uniform(5, 60), ratio = Uniform(0.2, 0.95), angle = Uniform(0, kPi);
    const KcDbEllipse ellipse(KcGePoint3d(c0.x, c0.y, 0), KcGeVector3d(0, 0, 1),
                              KcGeVector3d(major * std::cos(angle), major * std::sin(angle), 0), ratio);
    ExpectNear(Snap(ellipse, 0x0004, p).point, c0, 100, "ellipse centre");
    const auto onEllipse = [&](double t) {
      const double u = 2 * kPi * t;
      // The point is the centre plus major * cos(u) along the turned major axis plus ratio * major
      // * sin(u) along the axis at right angles to it.
      return P2(c0.x + major * std::cos(u) * std::cos(angle) - ratio * major * std::sin(u) * std::sin(angle),
                c0.y + major * std::cos(u) * std::sin(angle) + ratio * major * std::sin(u) * std::cos(angle));
    };
    const Osnap::Candidate en = Snap(ellipse, 0x0200, p);
    ASSERT_TRUE(en.Found());
    EXPECT_LE(en.point.distanceTo(p), SampledDistance(onEllipse, p) + 1e-9) << "ellipse nearest, round " << round;
  }
}

TEST_F(OsnapGeometryTest, PolylinesSnapToVerticesSegmentMiddlesAndNearest) {
  for (int round = 0; round < 30; ++round) {
    const std::vector<P2> v = {RandomPoint(), RandomPoint(), RandomPoint(), RandomPoint()};
    // Only the middle segment is curved, and its direction alternates with the rounds. Bulges
    // above 1 give arcs of more than half a turn. The fourth vertex has no entry here and gets 0
    // below.
    const std::vector<double> bulge = {0.0, Uniform(0.1, 1.5) * (round % 2 == 0 ? 1 : -1), 0.0};
    KcDbPolyline pl;
    for (unsigned i = 0; i < v.size(); ++i) {
      pl.addVertexAt(i, v[i], i < bulge.size() ? bulge[i] : 0.0);
    }
    const P2 p = RandomPoint();
    ExpectNear(Snap(pl, 0x0001, p).point, NearestOf(v, p), 100, "vertex");
    const BulgeArc arc = ArcOfBulge(v[1], v[2], bulge[1]);
    const std::vector<P2> mids = {Lerp(v[0], v[1], 0.5), OnCircle(arc.centre, arc.radius, arc.start + arc.sweep / 2),
                                  Lerp(v[2], v[3], 0.5)};
    ExpectNear(Snap(pl, 0x0002, p).point, NearestOf(mids, p), 100, "segment middle");
    const auto onPolyline = [&](double t) {
      const double s = 3 * t;
      // The three segments share t equally: t = 0.5 gives s = 1.5, the middle of the arc. The
      // limit of 2 keeps t = 1 in the last segment with f = 1, so that v[k + 1] stays inside the
      // vector.
      const int k = std::min(2, static_cast<int>(s));
      const double f = s - k;
      return k == 1 ? OnCircle(arc.centre, arc.radius, arc.start + arc.sweep * f) : Lerp(v[k], v[k + 1], f);
    };
    EXPECT_LE(Snap(pl, 0x0200, p).point.distanceTo(p), SampledDistance(onPolyline, p) + 1e-9) << "round " << round;
  }
}

namespace {

//! A jig that asks for one point.
class PointJig : public KcEdJig {
 public:
  PointJig() : m_line(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)) {}
  DragStatus sampler() override {
    KcGePoint3d p;
    const DragStatus status = acquirePoint(p);
    // The point is stored for a normal sample only; any other status leaves the last good one in
    // place.
    if (status == kNormal) {
      point = p;
    }
    return status;
  }
  // The dragged line never follows the cursor. It only gives the drag an entity to work with, as
  // the test looks at `point` alone.
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_line; }

  KcGePoint3d point;

 private:
  KcDbLine m_line;
};

// A document whose view shows the drawing window (0, 0)-(100, 100) in 400 x 300 pixels, and a jig
// cycle on it whose snap search the tests call as a mouse move would.
class OsnapSearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    // Status 0x01 lets the search run; the first search test shows that 0x03 switches it off.
    vars()->SetSysVar(u"GETPOINTESTATUS", 0x01, true);
    ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 100, m_doc.KcApDoc()));
    m_cyc.SetDoc(&m_doc);
    // The aperture is in drawing units and so depends on the view's scale; it has to be read after
    // the zoom. The tests place their cursors in fractions of it, which keeps them clear of the
    // actual pick box size.
    a = vars()->GetPickBox();
    ASSERT_GT(a, 0.0);
  }
  void TearDown() override {
    osmode(0);
    // The marks must go while the cycle still has its document, so this comes before
    // SetDoc(nullptr). The cycle is declared after the document and is therefore also destroyed
    // before it.
    m_cyc.getJigOsnap()->RemoveMarks();
    m_cyc.SetDoc(nullptr);
    Kv::SetActiveDoc(nullptr);
  }

  KvDabebaseSystemVariable* vars() { return m_doc.DataBase()->GetImp()->SysVar(); }
  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  KvTempDisplayObjectControl* list() { return KvDisplay::GetTempDisplayObjectControl(m_doc.DisplayHandle()); }
  void osmode(std::int32_t mode) { vars()->SetOSmode(mode); }
  KcDbObjectId add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(m_doc.DataBase()->modelSpace(), entity);
    // The search works on what the display lists, so a new entity can be found only after this
    // regeneration.
    Kv::Regen(m_doc.KcApDoc());
    return id;
  }
  // Does not regenerate, so that a caller can erase several entities and then regenerate once.
  void erase(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Kcad::eOk);
    entity->erase();
  }
  P2 viewOf(const P2& drawing) { return view()->DpointToVpoint(drawing); }
  //! One mouse move at the drawing point `at`; the result starts as a sentinel.
  Osnap::Result find(const P2& at) {
    Osnap::Result r;
    // No test expects -7 or -999 from a search that ran, so finding them afterwards shows that the
    // result was not written.
    r.kind = -7;
    r.point.set(-999, -999);
#if defined(_WIN32)
    // The search stops early while mouse input waits: moves Wine's X server queued on its own go first.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
#endif
    // The search takes the cursor in view coordinates but gives its point in drawing units; only
    // the marker's own points and the click are in view coordinates.
    m_cyc.getJigOsnap()->FindSnapPoint(viewOf(at), &m_offsets, m_excluded, r);
    return r;
  }
  std::vector<KvTempDisplayObject*> all(const KvDynCreate* cls) {
    std::vector<KvTempDisplayObject*> out;
    list()->GetAll(cls, out);
    return out;
  }
  std::vector<KvTempDisplayObject*> markers() { return all(&KvOsmodeObject::classKvOsmodeObject); }
  std::vector<KvTempDisplayObject*> hints() { return all(&KvOsmodeTipObject::classKvOsmodeTipObject); }

  KvDocArx m_doc;
  KcEdImpJigCyc m_cyc{nullptr};
  std::vector<KcGeVector3d> m_offsets;
  std::set<KcDbObjectId> m_excluded;
  double a = 0;  // the aperture in drawing units
};

}  // namespace

TEST_F(OsnapSearchTest, SnapOffByModeOrStatusRemovesTheMarkerAndLeavesTheResult) {
  const KcDbObjectId line = add(new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(60, 10, 0)));
  const P2 cursor(10 + 0.2 * a, 10 + 0.1 * a);
  struct Off {
    std::int32_t mode, status;
  };
  // Three ways to switch the snap off: no kind at all, the 0x4000 bit beside the endpoint bit, and
  // status 0x03 with the endpoint bit still set.
  for (const Off off : {Off{0, 0x01}, Off{0x4001, 0x01}, Off{0x0001, 0x03}}) {
    // Each row first turns the snap on and finds the endpoint, so that there is a marker and a
    // click point for the second search to remove.
    osmode(0x0001);
    vars()->SetSysVar(u"GETPOINTESTATUS", 0x01, true);
    Osnap::Result r = find(cursor);
    EXPECT_EQ(r.id, line);
    EXPECT_EQ(r.kind, KvOsnapKind::kEnd);
    ExpectNear(r.point, P2(10, 10), 100, "endpoint");
    ASSERT_EQ(markers().size(), 1u);
    KcGePoint2d click;
    ASSERT_TRUE(m_cyc.getJigOsnap()->GetClickPoint(click));
    ExpectNear(click, viewOf(P2(10, 10)), 400, "click");

    osmode(off.mode);
    vars()->SetSysVar(u"GETPOINTESTATUS", off.status, true);
    r = find(cursor);
    EXPECT_EQ(r.kind, -7) << off.mode;
    EXPECT_EQ(r.point.x, -999);
    EXPECT_TRUE(markers().empty());
    EXPECT_FALSE(m_cyc.getJigOsnap()->GetClickPoint(click));
  }
}

TEST_F(OsnapSearchTest, EarlierKindInsideTheApertureBeatsANearerPointAndTheMarkerStays) {
  const double r = 0.4 * a;
  add(new KcDbArc(KcGePoint3d(50, 50, 0), r, 0.0, kPi / 2));
  // The cursor is 0.9 r = 0.36 a from the centre but only about 0.11 r from the arc's end. With
  // both kinds on, the centre still wins; the endpoint is found once the centre bit is gone.
  const P2 cursor(50 + 0.9 * r, 50.0 + 0.05 * r);
  osmode(0x0005);
  Osnap::Result found = find(cursor);
  EXPECT_EQ(found.kind, KvOsnapKind::kCen);
  ExpectNear(found.point, P2(50, 50), 100, "centre");
  osmode(0x0001);
  found = find(cursor);
  EXPECT_EQ(found.kind, KvOsnapKind::kEnd);
  ExpectNear(found.point, P2(50 + r, 50), 100, "endpoint");
  // A move that finds the same point keeps the marker object itself.
  const std::vector<KvTempDisplayObject*> before = markers();
  find(P2(cursor.x + 0.01 * r, cursor.y));
  // The lists hold pointers, so equality means that the very same object is still there, not an
  // equal new one.
  EXPECT_EQ(markers(), before);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(static_cast<KvOsmodeObject*>(before[0])->m_nKind, KvOsnapKind::kEnd);
}

TEST_F(OsnapSearchTest, IntersectionReplacesTheNearestPointOnlyInsideTheAperture) {
  add(new KcDbLine(KcGePoint3d(20, 50, 0), KcGePoint3d(80, 50, 0)));
  add(new KcDbLine(KcGePoint3d(50, 20, 0), KcGePoint3d(50, 80, 0)));
  // Nearest (0x0200) and intersection (0x0020) together. The first cursor is about 0.32 a from the
  // crossing and gets it; the second is 15 units along the line and gets the nearest point.
  osmode(0x0220);
  Osnap::Result r = find(P2(50 + 0.3 * a, 50 + 0.1 * a));
  EXPECT_EQ(r.kind, KvOsnapKind::kInt);
  ExpectNear(r.point, P2(50, 50), 100, "intersection");
  r = find(P2(65, 50 + 0.1 * a));
  EXPECT_EQ(r.kind, KvOsnapKind::kNear);
  ExpectNear(r.point, P2(65, 50), 100, "nearest");
  // Intersection alone has no limit: the crossing is taken from farther off while both are listed.
  osmode(0x0020);
  // This cursor is about 0.64 a from the crossing but only 0.45 a from each line.
  r = find(P2(50 + 0.45 * a, 50 + 0.45 * a));
  EXPECT_EQ(r.kind, KvOsnapKind::kInt);
  ExpectNear(r.point, P2(50, 50), 100, "intersection");
}

TEST_F(OsnapSearchTest, RandomPairsIntersectWhereTheirEquationsMeet) {
  std::mt19937 rng(65);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  osmode(0x0020);
  for (int round = 0; round < 12; ++round) {
    // A circle about (50, 50) and a line through it, or two circles: each pair crosses at q.
    const P2 c0(40 + 20 * u(rng), 40 + 20 * u(rng));
    const double r0 = 10 + 20 * u(rng);
    const double angle = 2 * kPi * u(rng);
    // The crossing is chosen first and both curves are built through it, so the expected point
    // needs no equation solving. With centres in 40 to 60 and radii of 10 to 30 it stays inside
    // the zoomed window.
    const P2 q = OnCircle(c0, r0, angle);
    KcDbEntity* other = nullptr;
    if (round % 2 == 0) {
      const double dir = angle + 0.3 + 2.5 * u(rng);  // not tangent
      const P2 d(std::cos(dir), std::sin(dir));
      // The line runs 5 units back and 8 ahead of q, so the crossing is inside the segment and not
      // at one of its ends.
      other = new KcDbLine(KcGePoint3d(q.x - 5 * d.x, q.y - 5 * d.y, 0), KcGePoint3d(q.x + 8 * d.x, q.y + 8 * d.y, 0));
    } else {
      const double r1 = 5 + 15 * u(rng);
      // The second centre is r1 away from q, so that circle passes through q too. The added angle
      // of 0.5 to 2.5 stays clear of 0 and pi, where the centres and q would be in line and the
      // circles would only touch.
      const P2 c1 = OnCircle(q, r1, angle + 0.5 + 2 * u(rng));
      other = new KcDbCircle(KcGePoint3d(c1.x, c1.y, 0), KcGeVector3d(0, 0, 1), r1);
    }
    const KcDbObjectId first = add(new KcDbCircle(KcGePoint3d(c0.x, c0.y, 0), KcGeVector3d(0, 0, 1), r0));
    const KcDbObjectId second = add(other);
    const Osnap::Result r = find(P2(q.x + 0.2 * a, q.y - 0.1 * a));
    EXPECT_EQ(r.kind, KvOsnapKind::kInt) << "round " << round;
    ExpectNear(r.point, q, 100, "intersection");
    // Both go before the next round, so that each search sees one pair only.
    erase(first);
    erase(second);
    Kv::Regen(m_doc.KcApDoc());
  }
}

TEST_F(OsnapSearchTest, CentresOutsideTheApertureBecomeHintsThatAttractLater) {
  add(new KcDbCircle(KcGePoint3d(50, 50, 0), KcGeVector3d(0, 0, 1), 30));
  osmode(0x0004);
  // The cursor is by the rim and the centre about 30 units away, too far to snap to, so the search
  // leaves a hint there instead.
  Osnap::Result r = find(P2(80 + 0.1 * a, 50));
  // A search that ran and found nothing gives kEnd with a null id, not the sentinel. An offset
  // probe that did find a point also has a null id, so the marker list is checked too.
  EXPECT_EQ(r.kind, KvOsnapKind::kEnd);
  EXPECT_TRUE(r.id.isNull());
  EXPECT_TRUE(markers().empty());
  ASSERT_EQ(hints().size(), 1u);
  ExpectNear(P2(static_cast<KvOsmodeTipObject*>(hints()[0])->m_point.x,
                static_cast<KvOsmodeTipObject*>(hints()[0])->m_point.y),
             P2(50, 50), 100, "hint");
  // Over empty space nearest the hint: its centre.
  r = find(P2(50 + 0.5 * a, 50));
  EXPECT_EQ(r.kind, KvOsnapKind::kCen);
  ExpectNear(r.point, P2(50, 50), 100, "centre from the hint");
  EXPECT_EQ(markers().size(), 1u);

  // With a temporary mode no hint is made, but the earlier one still attracts.
  add(new KcDbCircle(KcGePoint3d(25, 25, 0), KcGeVector3d(0, 0, 1), 12));
  m_cyc.getJigOsnap()->SetTempOsmode(0x0004);
  // The cursor is on the new circle's rim, which would add a second hint if the temporary mode
  // were not set.
  find(P2(37, 25));
  EXPECT_EQ(hints().size(), 1u);
  r = find(P2(50, 50 + 0.5 * a));
  EXPECT_EQ(r.kind, KvOsnapKind::kCen);
  // The temporary mode stays in force until it is cleared.
  m_cyc.getJigOsnap()->SetTempOsmode(0);
}

TEST_F(OsnapSearchTest, OffsetProbeShowsTheSnapPointAndClicksLessTheOffset) {
  add(new KcDbLine(KcGePoint3d(60, 40, 0), KcGePoint3d(60, 90, 0)));
  osmode(0x0001);
  // Each offset is added to the cursor for a probe of its own. From (50, 40) the zero offset meets
  // nothing, while (10, 0) reaches the line's end at (60, 40). The marker is shown there, but the
  // result and the click are (60, 40) less the offset, so that the offset point lands on the end.
  m_offsets = {KcGeVector3d(0, 0, 0), KcGeVector3d(10, 0, 0)};
  const Osnap::Result r = find(P2(50, 40));
  EXPECT_TRUE(r.id.isNull());
  EXPECT_EQ(r.kind, KvOsnapKind::kEnd);
  ExpectNear(r.point, P2(50, 40), 100, "point less the offset");
  ASSERT_EQ(markers().size(), 1u);
  const auto* marker = static_cast<KvOsmodeObject*>(markers()[0]);
  ExpectNear(marker->m_marker, viewOf(P2(60, 40)), 400, "marker");
  ExpectNear(marker->m_click, viewOf(P2(50, 40)), 400, "click");
  m_offsets.clear();
}

namespace {

//! Where a reference at `at`, turned by `angle` and scaled by `scale`, shows the point `q` of a block
//! whose base point is `origin`.
P2 Placed(const P2& q, const P2& origin, const P2& at, double angle, double scale) {
  // The base point is subtracted first, then come scale, turn and move; another order gives
  // another place. For q = (3, 1), origin (2, 1), at (30, 60), a quarter turn and scale 2, the
  // local point is (2, 0) and the result (30, 62).
  const double x = scale * (q.x - origin.x), y = scale * (q.y - origin.y);
  return P2(at.x + x * std::cos(angle) - y * std::sin(angle), at.y + x * std::sin(angle) + y * std::cos(angle));
}

KcDbBlockReference* Reference(const KcDbObjectId& block, const P2& at, double angle, double scale) {
  auto* reference = new KcDbBlockReference(KcGePoint3d(at.x, at.y, 0), block);
  reference->setRotation(angle);
  reference->setScaleFactors(KcGeScale3d(scale, scale, scale));
  return reference;
}

}  // namespace

TEST_F(OsnapSearchTest, EntitiesInsideBlockReferencesSnapWhereTheReferenceShowsThem) {
  // A line and a circle in block INNER; INNER placed in model space and inside block OUTER, whose
  // reference places it a second time.
  KcDbDatabase& db = *m_doc.DataBase();
  const P2 innerBase(2, 1), lineStart(2, 1), lineEnd(12, 4), centre(6, -3);
  const KcDbObjectId inner = kvtest::makeBlock(db, u"INNER", KcGePoint3d(innerBase.x, innerBase.y, 0));
  kvtest::appendEntity(inner,
                       new KcDbLine(KcGePoint3d(lineStart.x, lineStart.y, 0), KcGePoint3d(lineEnd.x, lineEnd.y, 0)));
  // A circle small enough that its centre lies inside the aperture from its rim.
  const double radius = 0.2 * a;
  // The references enlarge the radius by 1.5 and by 0.8 * 2 = 1.6, so the rim is shown 0.3 a and
  // 0.32 a from the centre, still within reach.
  kvtest::appendEntity(inner, new KcDbCircle(KcGePoint3d(centre.x, centre.y, 0), KcGeVector3d(0, 0, 1), radius));
  const KcDbObjectId outer = kvtest::makeBlock(db, u"OUTER");
  kvtest::appendEntity(outer, Reference(inner, P2(4, -2), -0.4, 0.8));
  const KcDbObjectId direct = add(Reference(inner, P2(30, 60), 0.7, 1.5));
  const KcDbObjectId nested = add(Reference(outer, P2(65, 30), 1.1, 2.0));

  struct Case {
    const char* name;
    KcDbObjectId id;
    std::function<P2(const P2&)> place;
  };
  const std::vector<Case> cases = {
      {"direct", direct, [&](const P2& q) { return Placed(q, innerBase, P2(30, 60), 0.7, 1.5); }},
      {"nested", nested, [&](const P2& q) {
         // The inner placement is applied first, since its result is in OUTER's coordinates, which
         // the second placement then takes to model space.
         return Placed(Placed(q, innerBase, P2(4, -2), -0.4, 0.8), P2(0, 0), P2(65, 30), 1.1, 2.0);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Kind {
      std::int32_t mode, kind;
      P2 point, cursor;
    };
    const P2 end = c.place(lineEnd), mid = c.place(Lerp(lineStart, lineEnd, 0.5));
    const P2 rim = c.place(P2(centre.x + radius, centre.y));
    for (const Kind& k : {Kind{0x0001, KvOsnapKind::kEnd, end, P2(end.x + 0.2 * a, end.y - 0.1 * a)},
                          Kind{0x0002, KvOsnapKind::kMid, mid, P2(mid.x + 0.2 * a, mid.y - 0.1 * a)},
                          Kind{0x0004, KvOsnapKind::kCen, c.place(centre), rim}}) {
      osmode(k.mode);
      const Osnap::Result r = find(k.cursor);
      EXPECT_EQ(r.kind, k.kind);
      // The id is that of the reference in model space, also for the nested case, and not that of
      // the line or circle inside the block.
      EXPECT_EQ(r.id, c.id);
      ExpectNear(r.point, k.point, 100, "snap point");
    }
  }
}

TEST_F(OsnapSearchTest, MarkerChangesRepaintTheirSquaresAsAWholeRepaintWould) {
  add(new KcDbLine(KcGePoint3d(10, 20, 0), KcGePoint3d(90, 80, 0)));
  add(new KcDbCircle(KcGePoint3d(50, 50, 0), KcGeVector3d(0, 0, 1), 20));
  osmode(0x0007);
  KvDisplay* display = m_doc.DisplayHandle();
  // The picture the temporary buffer holds, read through a bitmap (no recomposition while current).
  auto picture = [&] {
    KvBmpDC bmp;
    KvDisplay::UpdateDisplay(&m_doc, display, nullptr, 0, 0, &bmp, 0, true, true, true, true);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < bmp.GetHeight(); ++y) {
      for (int x = 0; x < bmp.GetWidth(); ++x) {
        pixels.push_back(bmp.GetDC()->GetPixel(x, y));
      }
    }
    return pixels;
  };
  // Taken before any move, as the picture that must come back once the marks are removed.
  const std::vector<COLORREF> bare = picture();
  // Endpoint, midpoint, the circle's rim (its centre a hint), back to the endpoint, empty paper.
  for (const P2& at : {P2(10 + 0.2 * a, 20), P2(50 + 0.2 * a, 50), P2(70, 50 + 0.1 * a), P2(10, 20 + 0.3 * a),
                       P2(95, 5), P2(90 - 0.2 * a, 80)}) {
    find(at);
    // A stale buffer would be composed again by picture(), and the comparison below would then set
    // two whole repaints against each other.
    EXPECT_FALSE(KvDisplay::IsTempBufferStale(display));
    const std::vector<COLORREF> partial = picture();
    // The partly repainted picture has to be read before this call, which forces the next one to
    // be composed from scratch. Any square left over or not drawn by the move shows as a
    // difference.
    KvDisplay::InvalidateTempObjectBufer(display);
    EXPECT_EQ(picture(), partial) << "after a move to " << at.x << ", " << at.y;
  }
  // The end of the drag takes the marker and the hint off the picture where they were, and the next
  // drag starts from a current buffer.
  ASSERT_EQ(markers().size(), 1u);
  ASSERT_FALSE(hints().empty());
  const std::vector<COLORREF> marked = picture();
  m_cyc.getJigOsnap()->RemoveMarks();
  EXPECT_TRUE(markers().empty());
  EXPECT_TRUE(hints().empty());
  EXPECT_FALSE(KvDisplay::IsTempBufferStale(display));
#if defined(_WIN32)  // natively markers and hints draw nothing
  EXPECT_NE(marked, bare);
  EXPECT_EQ(picture(), bare);
#else
  (void)marked;
  (void)bare;
#endif
}

TEST_F(OsnapSearchTest, ExcludedEntitiesAreSkipped) {
  const KcDbObjectId nearest = add(new KcDbLine(KcGePoint3d(30, 30, 0), KcGePoint3d(30, 70, 0)));
  osmode(0x0001);
  EXPECT_EQ(find(P2(30, 30 + 0.2 * a)).id, nearest);
  // The only entity in the drawing is now excluded, so the same cursor must give the result of a
  // search that found nothing.
  m_excluded.insert(nearest);
  const Osnap::Result r = find(P2(30, 30 + 0.2 * a));
  EXPECT_TRUE(r.id.isNull());
  EXPECT_EQ(r.kind, KvOsnapKind::kEnd);
  EXPECT_TRUE(markers().empty());
}

TEST_F(OsnapSearchTest, DragClickTakesTheSnapPointAndTheMarkerGoesAtTheEnd) {
  add(new KcDbLine(KcGePoint3d(20, 20, 0), KcGePoint3d(70, 60, 0)));
  osmode(0x0001);
  const P2 end = viewOf(P2(20, 20));
  // Mouse positions are whole pixels. The cursor goes one pixel off the rounded end in both
  // directions, so a point within 1e-9 of (20, 20) can come only from the snap and not from the
  // click itself.
  const int x = static_cast<int>(std::lround(end.x)) + 1, y = static_cast<int>(std::lround(end.y)) - 1;
  PointJig jig;
  KvScriptedInput input(&m_doc);
  input.Move(x, y).Click(x, y);
  // The script has to be installed before the drag starts, because drag() runs until the scripted
  // click ends it. The move comes first so that the snap point is already found when the click
  // arrives.
  input.Install();
  EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
  EXPECT_NEAR(jig.point.x, 20, 1e-9);
  EXPECT_NEAR(jig.point.y, 20, 1e-9);
  // The drag itself must have removed its marks; TearDown has not run yet.
  EXPECT_TRUE(markers().empty());
  EXPECT_TRUE(hints().empty());
}
