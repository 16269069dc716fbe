// Grips with scripted input: a click on a grip queues the stretch, which moves exactly the geometry
// the grip stands for (the expected entity is computed here from the original's own geometry) and
// one undo takes it back; the drag shows a block reference with its attributes where the stretch
// will put them; shared grips move together, Escape and a pick on the grip itself change
// nothing; hovering holds the cursor on a grip until the hand has moved it far enough; grips follow
// commands and erasing.
#include "control/view/IntelliGridEdit.h"
#include "control/view/KvGripEditDispEntity.h"
#include "control/view/KvGripObjects.h"
#include "control/view/KvGripOpt.h"
#include "control/view/KvGripTools.h"
#include "tests/control/view/ViewToolsTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KvUndo.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "kernel/testkit/KvScriptedInput.h"

#include <cstdio>
#include <functional>
#include <numbers>

namespace {

using viewtest::ViewToolsFixture;

// One call from the editor reactor; `ended` is true for gripEditEnded and false for
// gripEditCancelled, so both kinds sit in one list in the order in which they came.
struct GripEvent {
  KcDbObjectId entity;
  int index;
  bool ended;
};

// Notes the grip events the editor sends. The tests read the integer that comes with an event as
// the index of the grip that was dragged and compare it with the indices of getGripPoints.
class GripEvents : public KcEditorReactor {
 public:
  void gripEditEnded(KcDbDatabase*, KcDbObjectId entity, std::int32_t value) override {
    events.push_back({entity, value, true});
  }
  void gripEditCancelled(KcDbDatabase*, KcDbObjectId entity, std::int32_t value) override {
    events.push_back({entity, value, false});
  }
  std::vector<GripEvent> events;
};

//! The numbers that fix an entity's geometry, read from its own accessors.
using Signature = std::vector<double>;

// A 3D point adds three numbers and a 2D point two. Expected signatures are written out by hand in
// the same layout, so a change here shifts every number after it.
void Put(Signature& s, const KcGePoint3d& p) { s.insert(s.end(), {p.x, p.y, p.z}); }
void Put(Signature& s, const KcGePoint2d& p) { s.insert(s.end(), {p.x, p.y}); }

// Takes the first cast that fits and appends that type's numbers in a fixed order; a circle, for
// instance, gives centre x, y, z and then the radius. A type without a branch gives an empty
// signature, so a new entity type needs its own branch before it can appear in the stretch table.
Signature SignatureOf(const KcDbEntity* entity) {
  Signature s;
  if (const auto* line = KcDbLine::cast(entity)) {
    Put(s, line->startPoint());
    Put(s, line->endPoint());
  } else if (const auto* arc = KcDbArc::cast(entity)) {
    Put(s, arc->center());
    s.insert(s.end(), {arc->radius(), arc->startAngle(), arc->endAngle()});
  } else if (const auto* circle = KcDbCircle::cast(entity)) {
    Put(s, circle->center());
    s.push_back(circle->radius());
  } else if (const auto* polyline = KcDbPolyline::cast(entity)) {
    // Three numbers per vertex: x, y and the bulge of the segment that starts there. polylineSign
    // in the stretch test builds the same triples.
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      KcGePoint2d p;
      double bulge = 0;
      polyline->getPointAt(i, p);
      polyline->getBulgeAt(i, bulge);
      Put(s, p);
      s.push_back(bulge);
    }
  } else if (const auto* ellipse = KcDbEllipse::cast(entity)) {
    Put(s, ellipse->center());
    s.insert(s.end(), {ellipse->majorAxis().x, ellipse->majorAxis().y, ellipse->radiusRatio()});
  } else if (const auto* spline = KcDbSpline::cast(entity)) {
    // getFitData fills all of these, but only the fit points enter the signature.
    KcArray<KcGePoint3d> fit;
    int degree = 0;
    double tolerance = 0;
    bool tangents = false;
    KcGeVector3d t0, t1;
    spline->getFitData(fit, degree, tolerance, tangents, t0, t1);
    for (int i = 0; i < fit.length(); ++i) {
      Put(s, fit[i]);
    }
  } else if (const auto* text = KcDbText::cast(entity)) {
    Put(s, text->position());
  } else if (const auto* reference = KcDbBlockReference::cast(entity)) {
    Put(s, reference->position());
  } else if (const auto* dimension = KcDbRotatedDimension::cast(entity)) {
    Put(s, dimension->xLine1Point());
    Put(s, dimension->xLine2Point());
    Put(s, dimension->dimLinePoint());
  }
  return s;
}

::testing::AssertionResult SameSignature(const Signature& a, const Signature& b, double tol = 1e-9) {
  // The sizes are compared first because the loop indexes both lists by the length of `a`. An
  // entity that could not be opened has an empty signature and is reported here, as a difference
  // in size.
  if (a.size() != b.size()) {
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i] - b[i]) > tol) {
      return ::testing::AssertionFailure() << "item " << i << ": " << a[i] << " and " << b[i];
    }
  }
  return ::testing::AssertionSuccess();
}

KcGePoint3d P(double x, double y) { return KcGePoint3d(x, y, 0); }

//! The bulge of the arc from `a` through `m` to `b`: the inscribed angle at m is pi minus half the
//! sweep, and the arc turns counter-clockwise when a, m, b turn left.
double BulgeThrough(const KcGePoint2d& a, const KcGePoint2d& m, const KcGePoint2d& b) {
  // A bulge is the tangent of a quarter of the sweep. With a = (0,0), m = (1,-1), b = (2,0) the
  // vectors u = (-1,1) and v = (1,1) are perpendicular, so the inscribed angle is pi/2; cross is
  // 2, and the result is +tan(pi/4) = 1, a counter-clockwise half circle. m must differ from both
  // ends, or a length of zero would be divided by.
  const KcGeVector2d u = a - m;
  const KcGeVector2d v = b - m;
  const double inscribed = std::acos(u.dotProduct(v) / (u.length() * v.length()));
  const double cross = (m.x - a.x) * (b.y - m.y) - (m.y - a.y) * (b.x - m.x);
  return (cross > 0 ? 1.0 : -1.0) * std::tan((std::numbers::pi - inscribed) / 2);
}

KcGePoint2d ArcMiddle(const KcGePoint2d& a, const KcGePoint2d& b, double bulge) {
  // The sagitta stands on the chord's middle, bulge times half the chord, to the right of a to b
  // for a positive bulge seen from the centre (that is, away from the centre).
  const KcGePoint2d mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  // `right` is the chord turned a quarter clockwise and has the chord's full length, hence bulge /
  // 2 for a sagitta of bulge times half the chord. A negative bulge flips the point to the other
  // side.
  const KcGeVector2d chord = b - a;
  const KcGeVector2d right(chord.y, -chord.x);
  return mid + right * (bulge / 2);
}

//! The circle through three points: centre and radius.
void Circumcircle(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint2d& c, KcGePoint2d& centre, double& r) {
  // d is four times the signed area of the triangle, so it is zero for three points on one line:
  // callers must pass points that really span a circle. For (0,0), (2,0), (0,2) d is 8 and the
  // centre comes out as (1,1).
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  centre = KcGePoint2d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
  r = centre.distanceTo(a);
}

// Brings an angle into the range from 0 up to, but not including, a full turn. fmod keeps the sign
// of its first argument, so one call could leave a negative angle; adding a turn and reducing
// again mends that: -pi/2 becomes 3pi/2.
double Normalised(double angle) {
  const double turn = 2 * std::numbers::pi;
  return std::fmod(std::fmod(angle, turn) + turn, turn);
}

// Runs the real grips on the fixture's view. A typical test shows grips, lets Stretch click one
// and answer its prompt, then compares the entity's signature, the recorded events and a dump of
// the drawing before and after an undo.
class GripsTest : public ViewToolsFixture {
 protected:
  void SetUp() override {
    ViewToolsFixture::SetUp();
    KvGripTools::Install();  // real grips in place of the counting ones
    Kv::kcedEditor()->addReactor(&m_grip);
    // Tests here take a stretch back with one undo, and the drag test checks that a preview leaves
    // the undo data empty; that check says something only while recording is on.
    Db()->undoController()->SetRecordUndo(true);
  }
  void TearDown() override {
    // The editor was given the address of a member of this fixture, so the reactor has to leave
    // before the fixture is destroyed.
    Kv::kcedEditor()->removeReactor(&m_grip);
    ViewToolsFixture::TearDown();
  }
  // Each call makes a new KvGripOpt for the document. Grips added through one are counted and
  // found through the next, so they do not live in this object and it need not be kept.
  KvGripOpt Grips() const { return KvGripOpt(Doc()); }
  // Regenerates the view first and then adds the entity's grips. Tests with several entities
  // regenerate once and add the grips of each in turn.
  void ShowGrips(const KcDbObjectId& id) {
    Regen();
    Grips().AddEntityGrips(nullptr, id);
  }
  // Asks the entity itself for its grips. The position in the returned list is the grip index that
  // the stretch table, the events and the preview use; the two integer arrays are only there
  // because the call fills them.
  static std::vector<KcGePoint3d> GripPoints(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcArray<KcGePoint3d> points;
    KcArray<int> a, b;
    entity->getGripPoints(points, a, b);
    std::vector<KcGePoint3d> out;
    for (int i = 0; i < points.length(); ++i) {
      out.push_back(points[i]);
    }
    return out;
  }
  // Opens the entity for the length of this call only, so that a later stretch, undo or erase
  // finds it closed. One that cannot be opened gives an empty signature instead of being read.
  static Signature Sign(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk ? SignatureOf(entity.object()) : Signature();
  }
  // Seventeen significant digits bring a double back exactly when the text is parsed, so the typed
  // target adds no rounding to the comparisons. A number printed this way takes at most 24
  // characters, so three with their commas fit the buffer easily.
  static CString Typed(const KcGePoint3d& p) {
    char text[128];
    std::snprintf(text, sizeof text, "%.17g,%.17g,%.17g", p.x, p.y, p.z);
    return CString::FromUtf8(text);
  }
  //! Clicks the view at `grip` and answers the stretch's prompt with `target` (or Escape).
  long Stretch(const KcGePoint3d& grip, const KcGePoint3d* target) {
    // The answer is installed before the click because the stretch asks for its point while the
    // click is being handled. `input` is a local that lives until Click has returned. The result
    // is the view's answer to the click: the tests expect 1 when a grip took it.
    KvScriptedInput input(Doc());
    if (target != nullptr) {
      input.Type(Typed(*target));
    } else {
      input.Esc();
    }
    input.Install();
    return Click(grip.x, grip.y);
  }
  // Sends the undo command as typed text. The tests compare the drawing straight afterwards, so
  // they rely on the command having run when this returns.
  void Undo() { Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"u", true, false, false); }

  GripEvents m_grip;
};

// One row of the stretch table. `make` returns a new entity that the test appends to the drawing,
// `index` counts in the order of getGripPoints, and the typed target is `grip` plus `offset`.
// `expected` must give its numbers in the order SignatureOf uses for that type.
struct StretchCase {
  const char* name;
  std::function<KcDbEntity*()> make;
  int index;
  KcGePoint3d grip;  //!< where that grip stands, from the original geometry
  KcGeVector3d offset;
  std::function<Signature()> expected;
};

TEST_F(GripsTest, StretchingEachGripMovesExactlyItsGeometryAndUndoRestoresTheDrawing) {
  const KcDbObjectId block = kvtest::makeBlock(*Db(), u"Mark");
  kvtest::appendEntity(block, new KcDbLine(P(0, 0), P(3, 2)));
  // The two components differ in size and sign, so swapped or mirrored coordinates would show up
  // in the result.
  const KcGeVector3d d(3.5, -2.25, 0);
  // Arc: centre (50, 40), radius 10, from 0.3 to 2.0; grips start, end, middle of the sweep.
  const KcGePoint2d c(50, 40);
  const auto onArc = [&](double a) { return KcGePoint2d(c.x + 10 * std::cos(a), c.y + 10 * std::sin(a)); };
  // The expected arc is worked out from three points, in SignatureOf's order for an arc: centre,
  // radius, start angle, end angle. atan2 answers between -pi and pi, so both angles are
  // normalised before they are compared. The dragged point replaces one of the three while the
  // other two stay where they were.
  const auto arcThrough = [&](KcGePoint2d s, KcGePoint2d m, KcGePoint2d e) {
    KcGePoint2d centre;
    double r = 0;
    Circumcircle(s, m, e, centre, r);
    const double a0 = Normalised(std::atan2(s.y - centre.y, s.x - centre.x));
    const double a1 = Normalised(std::atan2(e.y - centre.y, e.x - centre.x));
    return Signature{centre.x, centre.y, 0, r, a0, a1};
  };
  // 1.15 is the mean of 0.3 and 2.0, the angle halfway through the sweep.
  const KcGePoint2d s = onArc(0.3), e = onArc(2.0), m = onArc(1.15);
  const KcGePoint2d shift(d.x, d.y);
  // Polyline (10,10) bulge 0.5, (30,10), (30,25) bulge -0.4, (45,30); grips v0, middle 0, v1, v2,
  // middle 2, v3.
  const KcGePoint2d v[4] = {{10, 10}, {30, 10}, {30, 25}, {45, 30}};
  // A bulge belongs to the segment that starts at its vertex, so the last one is zero on this open
  // polyline. The straight segment from v[1] to v[2] has no middle grip, which is why v[2] is grip
  // 3 and the second arc's middle is grip 4.
  const double b[4] = {0.5, 0, -0.4, 0};
  const auto makePolyline = [&] {
    auto* polyline = new KcDbPolyline;
    for (unsigned i = 0; i < 4; ++i) {
      polyline->addVertexAt(i, v[i], b[i]);
    }
    return polyline;
  };
  // From (10,10) to (30,10) with bulge 0.5 the arc's middle is (20,5). The second arc, from
  // (30,25) to (45,30) with bulge -0.4, has its middle at (36.5,30.5), on the other side of its
  // chord.
  const KcGePoint2d mid0 = ArcMiddle(v[0], v[1], b[0]);
  const KcGePoint2d mid2 = ArcMiddle(v[2], v[3], b[2]);
  const auto polylineSign = [](std::vector<std::pair<KcGePoint2d, double>> vertices) {
    Signature sign;
    for (const auto& [p, bulge] : vertices) {
      sign.insert(sign.end(), {p.x, p.y, bulge});
    }
    return sign;
  };
  const KcGePoint3d fit[4] = {P(10, 50), P(20, 65), P(35, 55), P(50, 70)};
  const auto makeSpline = [&] {
    auto* spline = new KcDbSpline;
    KcArray<KcGePoint3d> points;
    for (const KcGePoint3d& p : fit) {
      points.append(p);
    }
    spline->setFitData(points, 3, 0.0, KcGeVector3d(0, 0, 0), KcGeVector3d(0, 0, 0));
    return spline;
  };
  const KcGePoint3d x1 = P(60, 10), x2 = P(80, 14), dl = P(70, 20);
  const auto rotated = [&] { return new KcDbRotatedDimension(0.0, x1, x2, dl, u""); };

  // The rows capture the locals above by reference, so the table can only be used inside this
  // test. Each expected result changes just what its grip stands for and repeats the original
  // numbers elsewhere, so a stretch that disturbs a neighbour fails too.
  const std::vector<StretchCase> cases = {
      {"line start", [] { return new KcDbLine(P(1, 2), P(30, 20)); }, 0, P(1, 2), d,
       [&] { return Signature{1 + d.x, 2 + d.y, 0, 30, 20, 0}; }},
      {"line end", [] { return new KcDbLine(P(1, 2), P(30, 20)); }, 1, P(30, 20), d,
       [&] { return Signature{1, 2, 0, 30 + d.x, 20 + d.y, 0}; }},
      {"line middle moves the line", [] { return new KcDbLine(P(1, 2), P(30, 20)); }, 2, P(15.5, 11), d,
       [&] { return Signature{1 + d.x, 2 + d.y, 0, 30 + d.x, 20 + d.y, 0}; }},
      {"arc start", [] { return new KcDbArc(P(50, 40), 10, 0.3, 2.0); }, 0, P(s.x, s.y), d,
       [&] { return arcThrough(s + KcGeVector2d(d.x, d.y), m, e); }},
      {"arc end", [] { return new KcDbArc(P(50, 40), 10, 0.3, 2.0); }, 1, P(e.x, e.y), d,
       [&] { return arcThrough(s, m, e + KcGeVector2d(d.x, d.y)); }},
      {"arc middle", [] { return new KcDbArc(P(50, 40), 10, 0.3, 2.0); }, 2, P(m.x, m.y), d,
       [&] { return arcThrough(s, m + KcGeVector2d(d.x, d.y), e); }},
      {"circle quadrant sets the radius", [] { return new KcDbCircle(P(20, 50), KcGeVector3d(0, 0, 1), 8); }, 0,
       P(28, 50), d,
       [&] {
         // The centre stays and the radius becomes the distance to the dragged point: from (8,0)
         // relative to the centre the grip goes to (11.5,-2.25), which gives about 11.72.
         return Signature{20, 50, 0, std::hypot(8 + d.x, d.y)};
       }},
      {"circle centre moves it", [] { return new KcDbCircle(P(20, 50), KcGeVector3d(0, 0, 1), 8); }, 4, P(20, 50), d,
       [&] {
         // The centre is grip 4, after the four quadrant grips, and moving it keeps the radius at
         // 8.
         return Signature{20 + d.x, 50 + d.y, 0, 8};
       }},
      {"polyline first vertex refits its arc", makePolyline, 0, P(v[0].x, v[0].y), d,
       [&] {
         // The arc must still pass through its old middle point (20,5) when its start moves to
         // (13.5,7.75), so the bulge changes along with the vertex.
         const KcGePoint2d moved = v[0] + KcGeVector2d(d.x, d.y);
         return polylineSign({{moved, BulgeThrough(moved, mid0, v[1])}, {v[1], 0}, {v[2], b[2]}, {v[3], 0}});
       }},
      {"polyline arc middle bends the arc", makePolyline, 1, P(mid0.x, mid0.y), d,
       [&] {
         // Both ends stay and only the bulge of v[0] changes, refitted through the dragged middle
         // (23.5,2.75).
         return polylineSign(
             {{v[0], BulgeThrough(v[0], mid0 + KcGeVector2d(d.x, d.y), v[1])}, {v[1], 0}, {v[2], b[2]}, {v[3], 0}});
       }},
      {"polyline vertex between an arc and a segment", makePolyline, 2, P(v[1].x, v[1].y), d,
       [&] {
         // The arc that ends at this vertex keeps its bulge at v[0], so the vertex before the
         // dragged one changes as well. The segment after it stays straight.
         const KcGePoint2d moved = v[1] + KcGeVector2d(d.x, d.y);
         return polylineSign({{v[0], BulgeThrough(v[0], mid0, moved)}, {moved, 0}, {v[2], b[2]}, {v[3], 0}});
       }},
      {"polyline vertex before an arc", makePolyline, 3, P(v[2].x, v[2].y), d,
       [&] {
         // Here the arc starts at the dragged vertex, so the new bulge sits on that vertex itself
         // and the straight segment before it only turns and stretches.
         const KcGePoint2d moved = v[2] + KcGeVector2d(d.x, d.y);
         return polylineSign({{v[0], b[0]}, {v[1], 0}, {moved, BulgeThrough(moved, mid2, v[3])}, {v[3], 0}});
       }},
      {"polyline second arc middle", makePolyline, 4, P(mid2.x, mid2.y), d,
       [&] {
         return polylineSign(
             {{v[0], b[0]}, {v[1], 0}, {v[2], BulgeThrough(v[2], mid2 + KcGeVector2d(d.x, d.y), v[3])}, {v[3], 0}});
       }},
      {"ellipse centre", [] { return new KcDbEllipse(P(70, 50), KcGeVector3d(0, 0, 1), KcGeVector3d(8, 3, 0), 0.5); },
       0, P(70, 50), d, [&] { return Signature{70 + d.x, 50 + d.y, 0, 8, 3, 0.5}; }},
      {"spline fit point", makeSpline, 2, fit[2], d,
       [&] {
         Signature sign;
         for (int i = 0; i < 4; ++i) {
           const KcGePoint3d p = i == 2 ? fit[i] + d : fit[i];
           sign.insert(sign.end(), {p.x, p.y, 0});
         }
         return sign;
       }},
      {"text position", [] { return new KcDbText(P(5, 60), u"Grip", KcDbObjectId(), 2.5); }, 0, P(5, 60), d,
       [&] {
         return Signature{5 + d.x, 60 + d.y, 0};
       }},
      {"block reference", [&] { return new KcDbBlockReference(P(85, 60), block); }, 0, P(85, 60), d,
       [&] {
         return Signature{85 + d.x, 60 + d.y, 0};
       }},
      {"dimension first origin", rotated, 0, x1, d,
       [&] {
         // Only the dragged origin moves; the other origin and the point that fixes the dimension
         // line keep their places.
         Signature sign;
         Put(sign, x1 + d);
         Put(sign, x2);
         Put(sign, dl);
         return sign;
       }},
      {"dimension second origin", rotated, 1, x2, d,
       [&] {
         Signature sign;
         Put(sign, x1);
         Put(sign, x2 + d);
         Put(sign, dl);
         return sign;
       }},
  };
  for (const StretchCase& row : cases) {
    SCOPED_TRACE(row.name);
    const KcDbObjectId entity = kvtest::appendEntity(Db()->currentSpaceId(), row.make());
    ASSERT_FALSE(entity.isNull());
    // The row's own data is checked against the entity before anything is clicked, so a wrong
    // index or grip point stops here rather than as a puzzling stretch result.
    const std::vector<KcGePoint3d> grips = GripPoints(entity);
    ASSERT_LT(row.index, static_cast<int>(grips.size()));
    ASSERT_TRUE(kvtest::samePoint(grips[static_cast<std::size_t>(row.index)], row.grip, 1e-9))
        << "the grip stands where the geometry says";
    ShowGrips(entity);
    // An exact count also shows that no grips of the row before are left in the view.
    ASSERT_EQ(Grips().GripCount(), static_cast<int>(grips.size()));
    // Taken after the entity was appended, so that one undo has to bring back the unstretched
    // entity and not an empty drawing.
    const std::vector<std::string> before = cmdtest::DumpEntities(Db());
    m_grip.events.clear();
    const KcGePoint3d target = row.grip + row.offset;
    ASSERT_EQ(Stretch(row.grip, &target), 1);
    EXPECT_TRUE(SameSignature(Sign(entity), row.expected(), 1e-9));
    ASSERT_EQ(m_grip.events.size(), 1u);
    EXPECT_EQ(m_grip.events[0].entity, entity);
    EXPECT_EQ(m_grip.events[0].index, row.index);
    EXPECT_TRUE(m_grip.events[0].ended);
    EXPECT_TRUE(IntelliGridEdit::Of(Doc())->HotGrips().empty());
    // The entity is asked for its grips again here, so the shown grips are measured against its
    // stretched state.
    EXPECT_EQ(Grips().GripCount(), static_cast<int>(GripPoints(entity).size())) << "the grips follow the entity";
    Undo();
    EXPECT_EQ(cmdtest::DumpEntities(Db()), before) << "one undo restores the drawing";
    // Rows reuse the same places, such as three lines from (1,2) to (30,20). The grips and then
    // the entity are removed so that the next row's click meets its own grip alone.
    Grips().ClearGrips();
    {
      KcDbObjectPointer<KcDbEntity> gone(entity, KcDb::kForWrite);
      gone->erase();
    }
  }
}

TEST_F(GripsTest, ASharedGripMovesBothEntitiesAndEscapeOrTheGripItselfChangeNothing) {
  // The end of the first line, its grip 1, and the start of the second, its grip 0, both stand at
  // (40,30).
  const KcDbObjectId a = Add(viewtest::Shape::Line({10, 10}, {40, 30}));
  const KcDbObjectId b = Add(viewtest::Shape::Line({40, 30}, {60, 10}));
  Regen();
  Grips().AddEntityGrips(nullptr, a);
  Grips().AddEntityGrips(nullptr, b);
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  // Escape: one cancelled event per hot entity, nothing changed.
  ASSERT_EQ(Stretch(P(40, 30), nullptr), 1);
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  ASSERT_EQ(m_grip.events.size(), 2u);
  EXPECT_FALSE(m_grip.events[0].ended);
  EXPECT_FALSE(m_grip.events[1].ended);
  // The grip's own point: nothing applied, no event.
  m_grip.events.clear();
  const KcGePoint3d same = P(40, 30);
  // The click is still taken, hence 1, although the stretch that follows changes nothing.
  ASSERT_EQ(Stretch(same, &same), 1);
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  EXPECT_TRUE(m_grip.events.empty());
  // A new point: both lines follow, each with its own grip index; plain grips drag unhighlighted.
  {
    // The line is highlighted on purpose, so that the check after the stretch can see the
    // highlight go.
    KcDbObjectPointer<KcDbEntity> entity(a, KcDb::kForWrite);
    entity->highlight(KcDbFullSubentPath::kNullSubent, false);
  }
  ASSERT_TRUE(Highlighted(a));
  const KcGePoint3d target = P(44.5, 36.25);
  ASSERT_EQ(Stretch(P(40, 30), &target), 1);
  EXPECT_FALSE(Highlighted(a));
  EXPECT_TRUE(SameSignature(Sign(a), Signature{10, 10, 0, 44.5, 36.25, 0}));
  EXPECT_TRUE(SameSignature(Sign(b), Signature{44.5, 36.25, 0, 60, 10, 0}));
  ASSERT_EQ(m_grip.events.size(), 2u);
  // Keyed by entity, so the test does not depend on which of the two lines reports first.
  std::map<KcDbObjectId, int> indices;
  for (const GripEvent& event : m_grip.events) {
    EXPECT_TRUE(event.ended);
    indices[event.entity] = event.index;
  }
  EXPECT_EQ(indices, (std::map<KcDbObjectId, int>{{a, 1}, {b, 0}}));
  // Both lines were moved by one stretch, so a single undo has to restore them both.
  Undo();
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
}

TEST_F(GripsTest, AnElevatedGripIsMovedByThePickedPointMinusTheGrip) {
  const KcDbObjectId line =
      kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(10, 10, 5), KcGePoint3d(30, 20, 5)));
  ShowGrips(line);
  // The grip is at (10,10,5), so the offset is (2,5,-4) and the start lands on (12,15,1). An
  // offset measured from a grip flattened to z = 0 would leave it at z = 6. The other end keeps
  // its height of 5.
  const KcGePoint3d target(12, 15, 1);
  ASSERT_EQ(Stretch(P(10, 10), &target), 1);
  EXPECT_TRUE(SameSignature(Sign(line), Signature{12, 15, 1, 30, 20, 5}));
}

TEST_F(GripsTest, TheNearestGripWinsAndTiesMakeEveryEntityHotOnceWithItsFirstIndex) {
  // A pixel is 0.125 units: the grips at x = 9.75, 10 and 10.25 lie 2 pixels apart.
  const KcDbObjectId a = Add(viewtest::Shape::Line({10, 10}, {30, 10}));
  const KcDbObjectId b = Add(viewtest::Shape::Line({10.25, 10}, {30, 40}));
  const KcDbObjectId c = Add(viewtest::Shape::Line({9.75, 10}, {0, 40}));
  Regen();
  for (const KcDbObjectId& id : {a, b, c}) {
    Grips().AddEntityGrips(nullptr, id);
  }
  // At x = 10.2 the grip of `b` is 0.05 units away and that of `a` 0.2, so `b` is found although
  // `a` was added first.
  const KvGripObject* hover = Grips().FindGripAt(Pixel(10.2, 10));
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(hover->m_entity, b) << "the nearest centre in pixels";
  // x = 10.125 is one pixel from both `a` and `b` and three from `c`. The search for a single grip
  // settles the tie by the order of adding; the search for several returns both and leaves `c`
  // out.
  hover = Grips().FindGripAt(Pixel(10.125, 10));
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(hover->m_entity, a) << "of two as near, the first shown";
  std::vector<KvGripObject*> found;
  ASSERT_TRUE(Grips().FindGripsAt(Pixel(10.125, 10), found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->m_entity, a);
  EXPECT_EQ(found[1]->m_entity, b);
  // Three grips of one small circle as near as each other: only its first index becomes hot, so
  // the stretch sets the radius (grip 0) and leaves the centre (grip 4).
  Grips().ClearGrips();
  const KcDbObjectId circle =
      kvtest::appendEntity(Db()->currentSpaceId(), new KcDbCircle(P(50, 50), KcGeVector3d(0, 0, 1), 0.25));
  ShowGrips(circle);
  // The radius of 0.25 is two pixels. (50.125,50.125) is equally far from the centre and from the
  // quadrant points (50.25,50) and (50,50.25).
  ASSERT_TRUE(Grips().FindGripsAt(Pixel(50.125, 50.125), found));
  EXPECT_EQ(found.size(), 3u);
  // The target is 3 across and 4 up from the centre, so the new radius is exactly 5. Had the
  // centre grip become hot, the circle would have moved to (53,54) instead.
  const KcGePoint3d target = P(53, 54);
  ASSERT_EQ(Stretch(P(50.125, 50.125), &target), 1);
  EXPECT_TRUE(SameSignature(Sign(circle), Signature{50, 50, 0, 5}));
}

//! Keeps the lines and the texts (with where they stand) that a drawing gives it.
class PreviewRecorder : public kvtest::LineRecorder {
 public:
  // Notes the string and its position, then passes the call on so that the recorder still keeps
  // its usual record.
  void ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId, double height,
               double rot, double wf, double obl, bool upside, bool backward, bool vertical, const KcGeMatrix2d* matrix,
               double d) override {
    texts.emplace_back(str, pos);
    GraphUnitOptRecorder::ShxText(pos, str, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical,
                                  matrix, d);
  }
  // Text can arrive by either call, so both fill the same list and the test need not know which
  // font an attribute is drawn with.
  void TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString& face, bool bold,
                    int charset, int pitchFamily, double obl, double height, double rot, double wf, bool upside,
                    bool backward, bool vertical, const KcGeMatrix2d* matrix, bool italic) override {
    texts.emplace_back(str, pos);
    GraphUnitOptRecorder::TrueTypeText(pos, str, h, v, face, bold, charset, pitchFamily, obl, height, rot, wf, upside,
                                       backward, vertical, matrix, italic);
  }
  std::vector<std::pair<CString, KcGePoint2d>> texts;
};

TEST_F(GripsTest, TheDragShowsABlockReferenceWithItsAttributesWhereTheStretchPutsThem) {
  // Block "Tagged": a line (0,0)-(4,0) and the left-aligned attributes "TOP" at (1,2), "LOW" at (1,-2).
  const KcDbObjectId block = kvtest::makeBlock(*Db(), u"Tagged");
  kvtest::appendEntity(block, new KcDbLine(P(0, 0), P(4, 0)));
  const std::pair<const XCHAR*, KcGePoint3d> definitions[] = {{u"TOP", P(1, 2)}, {u"LOW", P(1, -2)}};
  for (const auto& [tag, at] : definitions) {
    auto* definition = new KcDbAttributeDefinition();
    definition->setTag(tag);
    definition->setPosition(at);
    definition->setHeight(1.0);
    definition->setVerticalMode(KcDb::kTextBase);
    definition->setHorizontalMode(KcDb::kTextLeft);
    definition->setInvisible(false);
    kvtest::appendEntity(block, definition);
  }
  const KcGePoint3d insert = P(20, 30);
  const KcDbObjectId reference = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbBlockReference(insert, block));
  std::vector<KcDbObjectId> attributes;
  std::vector<CString> tags;
  {
    KcDbObjectPointer<KcDbBlockReference> ref(reference, KcDb::kForWrite);
    ASSERT_EQ(ref->createAttribute(), Kcad::eOk);
    attributes.assign(ref->attributeIds().begin(), ref->attributeIds().end());
  }
  ASSERT_EQ(attributes.size(), 2u);
  // The positions before any drag; every expected place below is one of these, with or without the
  // offset.
  std::vector<KcGePoint3d> placed;
  for (const KcDbObjectId& id : attributes) {
    KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
    placed.push_back(attribute->position());
    tags.emplace_back(attribute->tagConst());
  }
  const auto positionOf = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
    return attribute->position();
  };
  const KcGeVector3d d(6.5, -3.25, 0);
  const std::vector<KcGePoint3d> grips = GripPoints(reference);
  ASSERT_EQ(grips.size(), 3u) << "the insertion point and one grip per attribute";
  // Grip 0 moves the reference and every attribute; grip k moves the k-th attribute alone.
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    // Grip 0 answers true for both attributes; grip 1 only for attribute 0 and grip 2 only for
    // attribute 1.
    const auto moved = [&](std::size_t attribute) { return index == 0 || index == static_cast<int>(attribute) + 1; };
    // Creating the block and the reference may have left undo data. It is cleared so that the
    // emptiness check at the end of the round speaks of the drag alone.
    Db()->undoController()->Clear();
    std::vector<KcDbObjectId> copies;
    {
      // The preview gets the grip's own point and pairs of entity and grip index. It lives in an
      // inner block because its copies must be gone once it is destroyed, which is checked right
      // after that block.
      KvGripEditDispEntity preview(Doc(), grips[static_cast<std::size_t>(index)], {{reference, index}});
      // Update takes the new cursor point, not an offset, so the grip's place is added here.
      preview.Update(grips[static_cast<std::size_t>(index)] + d);
      ASSERT_EQ(preview.CloneCount(), 1);
      const auto* clone = KcDbBlockReference::cast(preview.CloneAt(0));
      ASSERT_NE(clone, nullptr);
      // The ids are kept in a vector outside the block, so that they can be tried again after the
      // clone has gone.
      copies.assign(clone->attributeIds().begin(), clone->attributeIds().end());
      ASSERT_EQ(copies.size(), 2u);
      PreviewRecorder drawn;
      {
        EntityWorldDrawOption option(&drawn, Db());
        option.WorldDraw(&preview);
      }
      for (std::size_t k = 0; k < attributes.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NE(copies[k], attributes[k]) << "a copy, not the attribute itself";
        const KcGePoint3d expected = placed[k] + (moved(k) ? d : KcGeVector3d(0, 0, 0));
        // Matched by tag and counted: 0 would mean the copy is not shown, 2 that the attribute is
        // drawn by more than one path.
        int found = 0;
        for (const auto& [text, at] : drawn.texts) {
          if (text == tags[k]) {
            ++found;
            EXPECT_TRUE(kvtest::samePoint(KcGePoint3d(at.x, at.y, 0), expected, 1e-9));
          }
        }
        EXPECT_EQ(found, 1) << "the attribute is drawn once";
        EXPECT_TRUE(kvtest::samePoint(positionOf(attributes[k]), placed[k], 1e-12)) << "the real one stays";
      }
      // In the block the line runs from (0,0) to (4,0). For grip 0 it must be drawn from
      // (26.5,26.75) to (30.5,26.75); for an attribute's grip it stays at (20,30) to (24,30).
      const KcGePoint3d lineStart = insert + (index == 0 ? d : KcGeVector3d(0, 0, 0));
      const KcGePoint3d lineEnd = lineStart + KcGeVector3d(4, 0, 0);
      const bool lineDrawn = std::any_of(drawn.lines.begin(), drawn.lines.end(), [&](const auto& line) {
        return kvtest::samePoint(KcGePoint3d(line.first.x, line.first.y, 0), lineStart, 1e-9) &&
               kvtest::samePoint(KcGePoint3d(line.second.x, line.second.y, 0), lineEnd, 1e-9);
      });
      EXPECT_TRUE(lineDrawn) << "the block's line follows the insertion point only";
    }
    // Opening by id has to fail now: a copy that still opened would have stayed in the database
    // after the drag.
    for (const KcDbObjectId& copy : copies) {
      KcDbObject* object = nullptr;
      EXPECT_NE(kcdbOpenObject(object, copy, KcDb::kForRead), Kcad::eOk) << "the copies leave with the drag";
    }
    EXPECT_TRUE(Db()->undoController()->UndoDataIsEmpty()) << "the drag records nothing for undo";
  }
  // The stretch itself puts the attributes where the drag showed them.
  ShowGrips(reference);
  // The insertion point is grip 0, so both real attributes must end up moved by the offset, as the
  // first round of the preview showed.
  const KcGePoint3d target = insert + d;
  ASSERT_EQ(Stretch(insert, &target), 1);
  for (std::size_t k = 0; k < attributes.size(); ++k) {
    EXPECT_TRUE(kvtest::samePoint(positionOf(attributes[k]), placed[k] + d, 1e-9));
  }
}

TEST(GripDimDrag, DimensionsTellTheirDragStatusByGripAndTextPosition) {
  KcDbRotatedDimension rotated(0.0, P(0, 0), P(20, 0), P(10, 8), u"");
  // The statuses expected below belong to a dimension whose text is at its default position, so
  // that is made sure of first.
  ASSERT_TRUE(rotated.isUsingDefaultTextPosition());
  KvDimDragStatus values;
  // Indexed by grip: the two origins have statuses of their own, while grips 2 and 3 share one.
  const int expected[4] = {4, 5, 2, 2};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(GripDimDragValues(i, &rotated, values)) << i;
    EXPECT_EQ(values.status, expected[i]) << i;
    EXPECT_EQ(values.second, 0) << i;
  }
  // Grip 3 is the last one answered for this dimension; a larger index is refused by returning
  // false.
  EXPECT_FALSE(GripDimDragValues(4, &rotated, values));
  KcDb2LineAngularDimension angular(P(0, 0), P(10, 0), P(0, 0), P(0, 10), P(5, 5), u"");
  ASSERT_TRUE(GripDimDragValues(1, &angular, values));
  // The second value separates the kinds of dimension here: 1 for the two-line angular one, 0 for
  // each grip of the rotated one.
  EXPECT_EQ(values.second, 1);
  KcDbLine line(P(0, 0), P(1, 1));
  // An entity that is no dimension is refused: false from the one call and a null pointer from the
  // other.
  EXPECT_FALSE(GripDimDragValues(0, &line, values));
  EXPECT_EQ(GripDimDragStatus(0, &line), nullptr);
}

TEST_F(GripsTest, HoveringMarksTheNearestGripAndHoldsTheCursorUntilItDriftsPastHalfAGrip) {
  const KcDbObjectId line = Add(viewtest::Shape::Line({10, 10}, {40, 30}));
  ShowGrips(line);
  IntelliGridEdit* editor = IntelliGridEdit::Of(Doc());
  ASSERT_NE(editor, nullptr);
  const KcGePoint2d grip = Pixel(10, 10);
  // The division is on integers: a grip 10 pixels wide would give a limit of 6.
  const int limit = KvGripSquare::Size(Doc()->DisplayHandle()) / 2 + 1;
  // With a limit of at least 3 the loop below runs at least once, so holding is tested before
  // release.
  ASSERT_GE(limit, 3);
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, KcGePoint2d(grip.x + 2, grip.y + 1)), 1);
  EXPECT_TRUE(editor->HasHoverMark());
  const KcGePoint2d held = Doc()->GetCursorPosPrecisionMag()->GetCurCursorPos();
  EXPECT_NEAR(held.x, grip.x, 1e-9) << "the cursor sits on the grip's centre";
  EXPECT_NEAR(held.y, grip.y, 1e-9);
  // Moves of the hand add up; the cursor goes free only past the limit.
  int drift = 0;
  // While held, the cursor is back on the grip's centre after each move, so every message at
  // grip.x + 2 adds 2 to the drift. With a limit of 6 the loop stops at 6 and the last move is 1;
  // with a limit of 5 it stops at 4 and the last move is 2. Either way the total ends one past the
  // limit.
  while (drift + 2 <= limit) {
    drift += 2;
    EXPECT_EQ(Send(WM_MOUSEMOVE, 0, KcGePoint2d(grip.x + 2, grip.y)), 1);
    EXPECT_NE(editor->HeldX(), -100.0) << "held at a drift of " << drift;
  }
  const int last = limit + 1 - drift;
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, KcGePoint2d(grip.x + last, grip.y)), 1);
  // -100 is what HeldX gives while no grip holds the cursor.
  EXPECT_EQ(editor->HeldX(), -100.0) << "released at a drift of " << limit + 1;
  // On release the cursor takes up the whole added drift, not just the last move, so it does not
  // jump back towards the grip.
  EXPECT_NEAR(Doc()->GetCursorPosPrecisionMag()->GetCurCursorPos().x, grip.x + limit + 1, 1e-9);
  // Leaving every grip takes the mark down; a click there passes the message on.
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, Pixel(25, 50)), 0);
  EXPECT_FALSE(editor->HasHoverMark());
  // Called on the editor directly: 0 means it has no use for the click.
  EXPECT_EQ(editor->OnViewLButtonDown(0, Pixel(25, 50)), 0);
}

TEST_F(GripsTest, TheAlternateStyleShrinksGripsAndNeverMovesTheCursor) {
  const KcDbObjectId line = Add(viewtest::Shape::Line({10, 10}, {40, 30}));
  ShowGrips(line);
  Doc()->GetView()->SetGripWidth(10);
  EXPECT_EQ(KvGripSquare::Size(Doc()->DisplayHandle()), 10);
  Doc()->SetCorelDRAWMode(true);
  // The same width of 10 gives a side of 8 in this style, so a grip reaches 4 pixels from its
  // centre.
  EXPECT_EQ(KvGripSquare::Size(Doc()->DisplayHandle()), 8);
  const KcGePoint2d grip = Pixel(10, 10);
  // 3 and 2 pixels off the centre is inside that reach, so the grip is marked, yet the cursor must
  // not be pulled onto it.
  const KcGePoint2d touch(grip.x + 3, grip.y - 2);
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, touch), 1);
  EXPECT_TRUE(IntelliGridEdit::Of(Doc())->HasHoverMark());
  const KcGePoint2d cursor = Doc()->GetCursorPosPrecisionMag()->GetCurCursorPos();
  EXPECT_EQ(cursor.x, touch.x) << "the cursor stays where the hand put it";
  EXPECT_EQ(cursor.y, touch.y);
  // The edge itself does not count: at exactly 4 pixels the grip is no longer hit.
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, KcGePoint2d(grip.x + 4, grip.y)), 0) << "half-side 4: outside";
  Doc()->SetCorelDRAWMode(false);
}

TEST_F(GripsTest, GripsAreRebuiltAfterCommandsAndLeaveWithErasedOrForbiddenEntities) {
  const KcDbObjectId a = Add(viewtest::Shape::Line({10, 10}, {40, 30}));
  const KcDbObjectId b = Add(viewtest::Shape::Line({50, 10}, {60, 30}));
  ShowGrips(a);
  Grips().AddEntityGrips(nullptr, b);
  // Three grips for each of the two lines.
  ASSERT_EQ(Grips().GripCount(), 6);
  std::vector<KvTempDisplayObject*> old;
  KvDisplay::GetTempDisplayObjectControl(Doc()->DisplayHandle())->GetAll(&KvGripObject::classKvGripObject, old);
  {
    // This change does not come from a grip, so the end of the next command is what has to bring
    // the grips into line with the new start point.
    KcDbObjectPointer<KcDbLine> line(a, KcDb::kForWrite);
    line->setStartPoint(P(12, 12));
  }
  KvGripOpt::Global().EndRunCommand(Doc(), u"REGEN", nullptr);
  // Still 6: the rebuilt grips replace the old ones and are not added to them.
  ASSERT_EQ(Grips().GripCount(), 6);
  std::vector<KvGripObject*> found;
  EXPECT_TRUE(Grips().FindGripsAt(Pixel(12, 12), found));
  EXPECT_EQ(found.size(), 1u);
  // Erasing takes the entity's grips down when it is closed.
  {
    // No command end is signalled here; closing the erased line is enough to remove its three
    // grips.
    KcDbObjectPointer<KcDbEntity> gone(b, KcDb::kForWrite);
    gone->erase();
  }
  EXPECT_EQ(Grips().GripCount(), 3);
  // Extended data forbidding edits counts only while the custom edit control is on.
  {
    KcDbObjectPointer<KcDbEntity> entity(a, KcDb::kForWrite);
    // An extended-data list of an application name (1001) and a 32-bit integer (1071), closed by
    // the 0. It is built and released here, after setXData has been given it.
    resbuf* chain = Kv::kcutBuildList(1001, u"KvDisableEditing", 1071, 1, 0);
    ASSERT_EQ(entity->setXData(chain), Kcad::eOk);
    Kv::kcutRelRb(chain);
  }
  // The switch is global, so it is saved and put back. Only EXPECT checks stand between the two,
  // so a failing one does not return early and leave the switch on for later tests.
  const bool saved = Tarvo52::Data().m_customEditControl;
  // With the switch as it was found the mark has no effect and the three grips stay; the second
  // call, with the switch on, takes them away.
  KvGripOpt::Global().EndRunCommand(Doc(), u"X", nullptr);
  EXPECT_EQ(Grips().GripCount(), 3);
  Tarvo52::Data().m_customEditControl = true;
  KvGripOpt::Global().EndRunCommand(Doc(), u"X", nullptr);
  EXPECT_EQ(Grips().GripCount(), 0);
  Tarvo52::Data().m_customEditControl = saved;
  // The switch is off again by now, but the grips return only because they are asked for anew.
  Grips().AddEntityGrips(nullptr, a);
  EXPECT_EQ(Grips().GripCount(), 3) << "once vanished, grips come back only with a new selection";
  KvGripOpt::Global().DatabaseReInit(Doc());
  EXPECT_TRUE(Grips().HasNoGrips()) << "a new database takes every grip down";
}

}  // namespace
