// Extended grips: the handle transforms against points computed here (moves, uniform scales about
// the opposite corner, one-axis scales about the opposite edge, rotations about the centre, in a
// rotated frame along its own axes), which handles a frame offers, the cursors over them, and the
// drag through "GridEditEx" with scripted input: entities and frame move together, undo restores
// the drawing, Escape changes nothing.
#include "control/api/TarvoEvents.h"
#include "control/view/IntelliKvExGrip.h"
#include "control/view/KvExGripObject.h"
#include "control/view/KvExGripOpt.h"
#include "control/view/KvGripOpt.h"
#include "control/view/KvGripTools.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/entities/KcDbCircle.h"

#include "base/KvConstants.h"
#include "kernel/testkit/KvScriptedInput.h"

#include <cstdio>
#include <numbers>
#include <string>

namespace {

using viewtest::ViewToolsFixture;

KcGePoint3d P(double x, double y) { return KcGePoint3d(x, y, 0); }

// Corners go in as bottom-left, top-left, top-right, bottom-right, the order that Turned also
// fills, so x0 < x1 and y0 < y1 are needed for the names to hold. Equal y values give the flat
// frame used further down.
KvExGripCorners Frame(double x0, double y0, double x1, double y1) {
  return KvExGripCorners{P(x0, y0), P(x0, y1), P(x1, y1), P(x1, y0)};
}

//! The frame turned by `angle` about its bottom-left corner.
KvExGripCorners Turned(const KvExGripCorners& c, double angle) {
  // The pivot is the frame's own bottom-left corner. A frame starting at (0, 0) therefore turns
  // about the origin, which is why the tilted cases can convert points with Rotate about P(0, 0).
  const KcGeMatrix3d turn = KcGeMatrix3d::rotation(angle, KcGeVector3d::kZAxis, c.bl);
  return KvExGripCorners{turn * c.bl, turn * c.tl, turn * c.tr, turn * c.br};
}

// Written out with plain sine and cosine, counter-clockwise for a positive angle, so the expected
// points do not come from the matrix class that the transforms under test return. The result's z
// is 0 whatever the input's z.
KcGePoint3d Rotate(const KcGePoint3d& p, const KcGePoint3d& about, double angle) {
  const double x = p.x - about.x, y = p.y - about.y;
  return P(about.x + x * std::cos(angle) - y * std::sin(angle), about.y + x * std::sin(angle) + y * std::cos(angle));
}

// One handle drag and its expected effect. `drag` is the point the geometry works with, in drawing
// units, with the handle's pixel offset already taken off; `kind` is the handle number from 0 to
// 12.
struct TransformCase {
  const char* name;
  int kind;
  KcGePoint3d drag;
  KvExGripCorners corners;
  //! Where the test points go, computed from the frame's geometry.
  std::function<KcGePoint3d(const KcGePoint3d&)> expected;
};

// Corner handles scale both axes by one factor, edge handles scale one axis, zones 5 to 8 turn
// about the centre, and handle 4 moves. Each matrix is compared with a closed formula at the probe
// points.
TEST(ExGripGeometry, EachHandleKindTransformsAsItsGeometrySays) {
  const KvExGripCorners wide = Frame(0, 0, 100, 50);
  const KvExGripCorners square = Frame(0, 0, 40, 40);
  const double pi = KvConst::kPi;
  const double tilt = 0.6;
  const KvExGripCorners tilted = Turned(wide, tilt);
  // In the tilted frame, a point given in frame coordinates (u along its x edge, v along its y edge).
  const auto inTilted = [&](double u, double v) { return Rotate(P(u, v), P(0, 0), tilt); };
  // Scales along the drawing's axes about `pivot`, which stays fixed. For a tilted frame the point
  // has to be turned back into frame coordinates first.
  const auto scale = [](const KcGePoint3d& p, const KcGePoint3d& pivot, double fx, double fy) {
    return P(pivot.x + (p.x - pivot.x) * fx, pivot.y + (p.y - pivot.y) * fy);
  };
  // Corner factors are the drag's distance from the opposite corner over the frame's size, and the
  // smaller one wins. Bottom-left to (50, 40) gives 50/100 = 0.5 and 10/50 = 0.2, so 0.2. An edge
  // uses its own axis alone: right edge to (250, 7) gives 2.5 and the 7 is ignored. A zone turns
  // by the drag's direction less its corner's: in the square, 90 - 45 = 45 degrees for the
  // top-right one.
  const std::vector<TransformCase> cases = {
      {"centre moves", 4, P(60, 30), wide, [](const KcGePoint3d& p) { return P(p.x + 10, p.y + 5); }},
      {"bottom-left corner: the smaller factor about the top-right", 0, P(50, 40), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(100, 50), 0.2, 0.2); }},
      {"top-left corner about the bottom-right", 1, P(20, 60), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(100, 0), 0.8, 0.8); }},
      {"top-right corner about the bottom-left", 2, P(300, 60), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(0, 0), 1.2, 1.2); }},
      {"bottom-right corner about the top-left", 3, P(50, -100), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(0, 50), 0.5, 0.5); }},
      {"right edge along x about the left edge", 12, P(250, 7), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(0, 25), 2.5, 1); }},
      {"right edge dragged onto the left edge keeps a tiny factor", 12, P(0, 7), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(0, 25), 0.00001, 1); }},
      {"left edge about the right edge", 11, P(-50, 3), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(100, 25), 1.5, 1); }},
      {"bottom edge about the top edge", 9, P(10, -25), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(50, 50), 1, 1.5); }},
      {"top edge about the bottom edge", 10, P(10, 20), wide,
       [&](const KcGePoint3d& p) { return scale(p, P(50, 0), 1, 0.4); }},
      {"top-right zone: straight above the centre turns by 45 degrees", 7, P(20, 90), square,
       [&](const KcGePoint3d& p) { return Rotate(p, P(20, 20), pi / 4); }},
      {"bottom-left zone: to the right of the centre turns by 135 degrees", 5, P(90, 20), square,
       [&](const KcGePoint3d& p) { return Rotate(p, P(20, 20), 3 * pi / 4); }},
      {"a tilted frame stretches along its own x axis", 12, inTilted(250, 7), tilted,
       [&](const KcGePoint3d& p) {
         // Undo the tilt, stretch x by 250/100 = 2.5 in the upright frame, then tilt again.
         // Scaling the tilted point directly would shear the shape instead of stretching it along
         // its own edge.
         const KcGePoint3d local = Rotate(p, P(0, 0), -tilt);
         return Rotate(P(local.x * 2.5, local.y), P(0, 0), tilt);
       }},
      {"a tilted frame moves by its centre", 4, inTilted(60, 30), tilted,
       [&](const KcGePoint3d& p) { return p + (inTilted(60, 30) - inTilted(50, 25)); }},
  };
  // Two corners of the wide frame and two points outside it. They do not lie on one line, so
  // together they pin down an affine map of the plane; a matrix right only at its pivot would
  // fail.
  const KcGePoint3d probes[] = {P(0, 0), P(100, 50), P(37.5, -12.25), P(-8, 44)};
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    KcGeMatrix3d matrix;
    ASSERT_TRUE(KvExGripGeometry::ExGripTransform(c.kind, c.drag, c.corners, matrix));
    for (const KcGePoint3d& p : probes) {
      EXPECT_TRUE(kvtest::samePoint(matrix * p, c.expected(p), 1e-9)) << p.x << "," << p.y;
    }
  }
  KcGeMatrix3d none;
  // The drag is at y = 50, the pivot's own height, so the y factor is 0 and the call returns
  // false. An edge handle in the same position is treated differently: it keeps the factor 0.00001
  // and succeeds.
  EXPECT_FALSE(KvExGripGeometry::ExGripTransform(0, P(30, 50), wide, none)) << "level with the pivot in y";
  // With a height of 0 there is no y size to divide the drag distance by, so no factor exists.
  EXPECT_FALSE(KvExGripGeometry::ExGripTransform(2, P(30, 30), Frame(0, 0, 100, 0), none)) << "a flat frame";
}

TEST(ExGripGeometry, HandlesAndCursorsFollowTheFrame) {
  // Keeps the order of the handles, so the comparisons below check the sequence as well as the
  // set: centre, edges, then each corner followed by its rotation zone, whose number is the
  // corner's plus 5.
  const auto kinds = [](const std::vector<KvExGripHandle>& handles) {
    std::vector<int> out;
    for (const KvExGripHandle& h : handles) {
      out.push_back(h.kind);
    }
    return out;
  };
  const KvExGripCorners square = Frame(0, 0, 40, 40);
  EXPECT_EQ(kinds(KvExGripGeometry::Handles(square, 15, true, {})),
            (std::vector<int>{4, 9, 10, 11, 12, 0, 5, 2, 7, 1, 6, 3, 8}));
  EXPECT_EQ(kinds(KvExGripGeometry::Handles(square, 15, false, {})), (std::vector<int>{4, 0, 5, 2, 7, 1, 6, 3, 8}));
  // A frame without height keeps just its centre handle, although edge handles were asked for: it
  // can still be moved, but not scaled or turned.
  EXPECT_EQ(kinds(KvExGripGeometry::Handles(Frame(0, 0, 40, 0), 15, true, {})), (std::vector<int>{4}));
  // The last argument restricts the result to the listed kinds, while the empty list used above
  // leaves all 13 in.
  EXPECT_EQ(kinds(KvExGripGeometry::Handles(square, 15, true, {4})), (std::vector<int>{4}));
  // The handles lie D pixels (three D for rotation zones) outward from their corner.
  for (const KvExGripHandle& h : KvExGripGeometry::Handles(square, 15, true, {})) {
    // With 15 pixels given, corners lie 15 out, zones 45, and edges 15 * sqrt(0.5), about 10.6,
    // which is one axis component of a 45 degree offset of 15. The centre handle has no offset.
    const double length =
        h.kind == 4 ? 0 : (h.kind >= 5 && h.kind <= 8 ? 45 : (h.kind >= 9 ? 15 * std::sqrt(0.5) : 15));
    EXPECT_NEAR(h.offset.length(), length, 1e-9) << h.kind;
    if (h.kind != 4) {
      // The offset is in pixels and the anchor in drawing units, so the scale is needed to add
      // them: at 0.1 units per pixel a corner handle lies 1.5 units beyond its anchor.
      const KcGePoint3d out = KvExGripGeometry::HandleCentre(h, 0.1);
      EXPECT_GT(P(20, 20).distanceTo(out), P(20, 20).distanceTo(P(h.x, h.y))) << "outside the frame: " << h.kind;
    }
  }
  // Cursors over the bottom-left corner: by the angle of the corner seen from the centre.
  const struct {
    double width;
    int resize;
    int rotate;
  } frames[] = {{40, 16, 22}, {80, 16, 22}, {120, 24, 26}};
  for (const auto& f : frames) {
    // Seen from the centre, the corner lies 45, 26.6 and 18.4 degrees off the horizontal for
    // widths 40, 80 and 120. The first two share a cursor and the third has another, so the switch
    // falls between 26.6 and 18.4. AngleAt gives radians, CursorNumber takes degrees.
    const KvExGripCorners c = Frame(0, 0, f.width, 40);
    const double degrees = KvExGripGeometry::AngleAt(c, c.bl) * 180 / std::numbers::pi;
    EXPECT_EQ(KvExGripGeometry::CursorNumber(0, degrees), f.resize) << f.width;
    EXPECT_EQ(KvExGripGeometry::CursorNumber(5, degrees), f.rotate) << f.width;
  }
  // The centre handle gets its move cursor even with an arbitrary angle, and 13, one past the last
  // handle kind, still gets a number.
  EXPECT_EQ(KvExGripGeometry::CursorNumber(4, 123), 23);
  EXPECT_EQ(KvExGripGeometry::CursorNumber(13, 0), 25);
}

//! Records the host events it is given, but the display updates the view relays after every repaint.
class HostEvents : public ITarvoCustomEventBase {
 public:
  bool CallCustomEvent(COcxDlg*, const wchar_t* eventName, KvResbuf* params, CString&) override {
    // Repaints happen at times the tests do not control, so recording these would make the exact
    // comparison of `names` unreliable.
    if (std::wstring(eventName) == L"Kv_UpdateDisplay") {
      return true;
    }
    names.push_back(eventName);
    std::vector<KcGePoint3d> points;
    std::vector<std::int64_t> ids;
    // Points and object ids are sorted into two lists by trying each typed getter in turn; entries
    // of other types are skipped. Null parameters leave both lists empty.
    for (std::int32_t i = 0; params != nullptr && i < params->GetCount(); ++i) {
      KcGePoint3d p;
      std::int64_t id = 0;
      if (params->AtPoint(i, p)) {
        points.push_back(p);
      } else if (params->AtObjectId(i, id)) {
        ids.push_back(id);
      }
    }
    // `names` grows with each recorded event, whereas the points and ids are replaced, so they
    // describe the latest event alone.
    lastPoints = points;
    lastIds = ids;
    return true;
  }
  // Hands out a raw pointer to this object. Events reach it until Unregister puts null in its
  // place.
  void Register() { InitCallCustomEvent(this); }
  static void Unregister() { InitCallCustomEvent(nullptr); }
  std::vector<std::wstring> names;
  std::vector<KcGePoint3d> lastPoints;
  std::vector<std::int64_t> lastIds;
};

class ExGripsTest : public ViewToolsFixture {
 protected:
  void SetUp() override {
    ViewToolsFixture::SetUp();
    KvGripTools::Install();
    // The drag test runs the "u" command, which needs the drag to have been recorded.
    Db()->undoController()->SetRecordUndo(true);
  }
  // A new object on each call, yet entities added through one are seen through the next: the
  // frame's state belongs to the document, not to this handle.
  KvExGripOpt Frames() const { return KvExGripOpt(Doc()); }
  void Join(const std::vector<KcDbObjectId>& ids) {
    Regen();
    for (const KcDbObjectId& id : ids) {
      Frames().AddEntity(id, false);
    }
    // The frame is worked out once, after the last entity has joined, so its corners cover them
    // together.
    Frames().RecomputeFrame();
  }
  static CString Typed(const KcGePoint3d& p) {
    char text[128];
    // 17 significant digits bring a double back unchanged from text. Fewer would lose precision
    // between the computed point and the typed one, and results are compared to 1e-9.
    std::snprintf(text, sizeof text, "%.17g,%.17g", p.x, p.y);
    return CString::FromUtf8(text);
  }
  //! Picks handle `handle` and answers the drag's prompt with `target` (or Escape).
  void Drag(const KvExGripHandle& handle, const KcGePoint3d* target) {
    IntelliKvExGrip* tool = IntelliKvExGrip::Of(Doc());
    ASSERT_NE(tool, nullptr);
    // Stands in for the mouse press on a handle: the command takes its handle from the tool, so
    // this comes before the command is sent. The scripted answer is likewise installed first,
    // ready when the prompt asks.
    tool->SetPickedHandle(handle);
    KvScriptedInput input(Doc());
    if (target != nullptr) {
      input.Type(Typed(*target));
    } else {
      input.Esc();
    }
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"GridEditEx", true, false, false);
  }
  // Handles are built afresh from the current frame, so a frame has to exist, and a handle fetched
  // before a drag does not follow it. A kind the frame does not offer fails the test and gives a
  // default handle.
  KvExGripHandle HandleOf(int kind) {
    std::vector<KvExGripHandle> handles;
    EXPECT_TRUE(Frames().Frame()->BuildHandles(handles));
    for (const KvExGripHandle& h : handles) {
      if (h.kind == kind) {
        return h;
      }
    }
    ADD_FAILURE() << "no handle " << kind;
    return KvExGripHandle{};
  }
  static KcGePoint3d Start(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    return line->startPoint();
  }
  static KcGePoint3d End(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    return line->endPoint();
  }
};

TEST_F(ExGripsTest, TheFrameOffersEdgeHandlesOnlyForStretchableEntities) {
  const KcDbObjectId a = Add(viewtest::Shape::Line({10, 10}, {40, 30}));
  const KcDbObjectId b = Add(viewtest::Shape::Line({20, 5}, {50, 20}));
  const KcDbObjectId circle =
      kvtest::appendEntity(Db()->currentSpaceId(), new KcDbCircle(P(60, 40), KcGeVector3d(0, 0, 1), 5));
  Join({a, b});
  KvExGripCorners corners;
  // The box around both lines: x from 10 to 50, y from 5 (the start of b) to 30 (the end of a).
  ASSERT_TRUE(Frames().Frame()->GetCorners(corners));
  EXPECT_TRUE(kvtest::samePoint(corners.bl, P(10, 5)));
  EXPECT_TRUE(kvtest::samePoint(corners.tr, P(50, 30)));
  std::vector<KvExGripHandle> handles;
  Frames().Frame()->BuildHandles(handles);
  // One centre, four edges, four corners and four rotation zones. With the circle the four edge
  // handles go and 9 remain.
  EXPECT_EQ(handles.size(), 13u);
  Join({circle});
  Frames().Frame()->BuildHandles(handles);
  EXPECT_EQ(handles.size(), 9u) << "a circle is not stretchable";
  ASSERT_TRUE(Frames().Frame()->GetCorners(corners));
  EXPECT_TRUE(kvtest::samePoint(corners.tr, P(65, 45)));
  // The handle under its own centre pixel is found; the view maps 8 pixels to a unit here.
  const KvExGripHandle corner = HandleOf(2);
  KvExGripHandle hit;
  const KcGePoint3d centre = KvExGripGeometry::HandleCentre(corner, Frames().Frame()->UnitsPerPixel());
  ASSERT_TRUE(Frames().HitHandle(Pixel(centre.x, centre.y), hit));
  EXPECT_EQ(hit.kind, 2);
  // Hovering the handle marks it and picks the cursor by its direction from the centre (32 degrees).
  IntelliKvExGrip* tool = IntelliKvExGrip::Of(Doc());
  // The message returns 1 when a handle takes the hover and 0 when none does; leaving the handle
  // also clears the mark and its cursor number.
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, Pixel(centre.x, centre.y)), 1);
  EXPECT_TRUE(tool->HasHoverMark());
  EXPECT_EQ(tool->MarkedCursorNumber(), 16);
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, Pixel(30, 20)), 0) << "nothing under the cursor";
  EXPECT_FALSE(tool->HasHoverMark());
  EXPECT_EQ(tool->MarkedCursorNumber(), 0);
  Frames().Clear();
  EXPECT_TRUE(Frames().HasNoEntities());
  // Without entities there is no frame to build from, which is reported by the return value.
  EXPECT_FALSE(Frames().Frame()->BuildHandles(handles));
}

TEST_F(ExGripsTest, DraggingAHandleTransformsEntitiesAndFrameAndUndoRestoresThem) {
  const KcDbObjectId a = Add(viewtest::Shape::Line({10, 10}, {50, 50}));
  const KcDbObjectId b = Add(viewtest::Shape::Line({10, 50}, {30, 20}));
  Join({a, b});
  HostEvents host;
  host.Register();
  // Text dumps of the entities, so that Escape and undo can be checked against the entire drawing
  // instead of a few points.
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  // Escape leaves everything and tells the host nothing.
  Drag(HandleOf(4), nullptr);
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  EXPECT_TRUE(host.names.empty());
  // The centre handle: the picked point becomes the centre.
  const KcGePoint3d to = P(40, 35);
  // The box is (10, 10) to (50, 50) with its centre at (30, 30), so picking (40, 35) moves
  // everything by (10, 5): the start of a goes to (20, 15) and the end of b from (30, 20) to (40,
  // 25).
  Drag(HandleOf(4), &to);
  EXPECT_TRUE(kvtest::samePoint(Start(a), P(20, 15)));
  EXPECT_TRUE(kvtest::samePoint(End(a), P(60, 55)));
  EXPECT_TRUE(kvtest::samePoint(End(b), P(40, 25)));
  KvExGripCorners corners;
  ASSERT_TRUE(Frames().Frame()->GetCorners(corners));
  EXPECT_TRUE(kvtest::samePoint(corners.bl, P(20, 15)));
  ASSERT_EQ(host.names, (std::vector<std::wstring>{L"Kv_ExGripEdit"}));
  ASSERT_EQ(host.lastPoints.size(), 2u);
  EXPECT_TRUE(kvtest::samePoint(host.lastPoints[0], P(30, 30))) << "the handle's anchor";
  EXPECT_TRUE(kvtest::samePoint(host.lastPoints[1], to)) << "the picked point";
  // The ids arrive in ascending order, not in the order of joining, hence min and max.
  EXPECT_EQ(host.lastIds, (std::vector<std::int64_t>{std::min(a, b).asOldId(), std::max(a, b).asOldId()}));
  Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"u", true, false, false);
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
  // A rotation zone: the drag point is the picked point less the handle's offset.
  // (The undo took the selection down, and the frame with it.)
  Join({a, b});
  const KvExGripHandle zone = HandleOf(7);
  const double upp = Frames().Frame()->UnitsPerPixel();
  // Adding the offset here cancels its removal in the tool, leaving (30, 90), straight above the
  // centre. That direction is 90 degrees and the top-right corner's is 45, so the turn is 45
  // degrees.
  const KcGePoint3d picked = P(30, 90) + zone.offset * upp;
  Drag(zone, &picked);
  const double quarter = std::numbers::pi / 4;
  EXPECT_TRUE(kvtest::samePoint(Start(a), Rotate(P(10, 10), P(30, 30), quarter), 1e-9));
  EXPECT_TRUE(kvtest::samePoint(End(b), Rotate(P(30, 20), P(30, 30), quarter), 1e-9));
  ASSERT_TRUE(Frames().Frame()->GetCorners(corners));
  EXPECT_TRUE(kvtest::samePoint(corners.bl, Rotate(P(10, 10), P(30, 30), quarter), 1e-9)) << "the frame turns too";
  Regen();
  // Reports the end of another command by hand. A frame rebuilt from the entities' extents would
  // be upright with its bottom-left near (1.72, 1.72); the turned one has that corner at about
  // (30, 1.72).
  KvExGripOpt::Global().EndRunCommand(Doc(), u"REGEN", nullptr);
  ASSERT_TRUE(Frames().Frame()->GetCorners(corners));
  EXPECT_TRUE(kvtest::samePoint(corners.bl, Rotate(P(10, 10), P(30, 30), quarter), 1e-9))
      << "the turned frame stays turned after other commands";
  HostEvents::Unregister();
}

// Both object reactors share one rule: an entity closed erased leaves its grips and the frame, but
// not while its document is leaving fast.
TEST_F(ExGripsTest, AnErasedEntityLeavesGripsAndFrameUnlessItsDocumentIsLeaving) {
  KvGripOpt grips(Doc());
  for (const bool leaving : {true, false}) {
    SCOPED_TRACE(leaving ? "document leaving" : "document staying");
    const KcDbObjectId line = Add(viewtest::Shape::Line({10, 10}, {40, 30}));
    const KcDbObjectId other = Add(viewtest::Shape::Line({50, 10}, {60, 30}));
    Join({line, other});
    grips.AddEntityGrips(nullptr, line);
    grips.AddEntityGrips(nullptr, other);
    // Three grips for each line, so losing one line leaves 3.
    ASSERT_EQ(grips.GripCount(), 6);
    ASSERT_EQ(Frames().Frame()->Entities().size(), 2u);
    // Set before the erase and reset only after the block below: the entity closes at the end of
    // that block, and it is on closing that the reactors look at the flag.
    Doc()->SetFastExit(leaving);
    {
      KcDbObjectPointer<KcDbEntity> gone(line, KcDb::kForWrite);
      ASSERT_EQ(gone->erase(), Kcad::eOk);
    }
    Doc()->SetFastExit(false);
    EXPECT_EQ(grips.GripCount(), leaving ? 6 : 3);
    EXPECT_EQ(Frames().Frame()->Entities().count(line), leaving ? 1u : 0u);
    EXPECT_EQ(Frames().Frame()->Entities().count(other), 1u);
    // In the leaving round the erased line's grips and frame entry are still held, so both are
    // emptied before the next round counts from zero.
    grips.ClearGrips();
    Frames().Clear();
  }
}

}  // namespace
