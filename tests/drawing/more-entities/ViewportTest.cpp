// Paper-space viewport: the model window and the paper-to-model mapping, the entities a viewport on a
// paper-space sheet shows (frozen layers, crossing against strict), extents, defaults and the record.
#include "FilerRoundTrip.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbViewportImp.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/SpaceData.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace {

using KvConst::kPi;

// Builds viewports over one small model window and checks what they map, list, draw and file. Most
// tests share one path: lines go into model space, a viewport goes onto a paper-space sheet, and
// the viewport is then reopened by id to be queried or drawn. The window from setWindow fixes the
// expected numbers, at 50 / 5 = 10 model units per paper unit. Which lines count as shown follows
// from their place in that window, their layer and the viewport's on state. Viewports that need no
// database are plain locals.
class ViewportTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of the suite, so the lookup by file id and
  // the casts work on registered classes.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId addBlock(const XCHAR* name) { return kvtest::makeBlock(m_db, name); }
  KcDbObjectId addLayer(const XCHAR* name) { return kvtest::makeLayer(m_db, name); }
  // A null layer leaves the line on whatever layer it gets by itself. The line goes into model
  // space even in tests about a sheet, because the sheet's viewport looks at model space.
  KcDbObjectId addLine(KcGePoint3d a, KcGePoint3d b, KcDbObjectId layer = KcDbObjectId()) {
    auto* line = new KcDbLine(a, b);
    if (!layer.isNull()) {
      line->setLayer(layer);
    }
    return kvtest::appendEntity(m_db.modelSpace(), line);
  }
  //! Width 10, height 5, view height 50 at target (100, 100): the model window (50, 75)-(150, 125).
  static void setWindow(KcDbViewport& vp) {
    vp.setWidth(10);
    vp.setHeight(5);
    vp.setViewHeight(50);
    vp.setViewTarget(KcGePoint3d(100, 100, 0));
    // A new viewport starts switched off, so without this it would list no entities and hold no
    // inner display. Tests that want it off call setOff afterwards.
    vp.setOn();
  }

  // GoogleTest builds a new fixture for each test, so lines and layers of one test are not seen by
  // another. Ids are only meaningful within this database.
  KcDbDatabase m_db;
};

TEST_F(ViewportTest, RegistersAndStartsOffValidAndEmpty) {
  EXPECT_EQ(ArxData::current()->classHierarchy()->findByFileId(62), KcDbViewport::desc());
  EXPECT_TRUE(KcDbViewport::desc()->isUpgrade());
  KcDbViewport vp;
  EXPECT_FALSE(vp.isOn());
  EXPECT_TRUE(vp.isValid());
  EXPECT_EQ(vp.circleSides(), 1);
  EXPECT_EQ(vp.customScale(), 1.0);
  EXPECT_EQ(vp.standardScale(), KcDbViewport::k1_1);
  EXPECT_TRUE(vp.isUcsIconAtOrigin());
  // Zero is kept as given, neither raised to the starting value of 1 nor refused.
  vp.setCircleSides(0);
  EXPECT_EQ(vp.circleSides(), 0);

  KcDbExtents box;
  EXPECT_EQ(vp.getGeomExtents(box), Kcad::eNothingDone) << "zero sizes";
  setWindow(vp);
  // The extents are the frame on paper, centre plus and minus half the size: 20 ± 5 and 30 ± 2.5.
  // View height and target have no part in them.
  vp.setCenterPoint(KcGePoint3d(20, 30, 0));
  ASSERT_EQ(vp.getGeomExtents(box), Kcad::eOk);
  EXPECT_TRUE(box.minPoint() == KcGePoint3d(15, 27.5, 0));
  EXPECT_TRUE(box.maxPoint() == KcGePoint3d(25, 32.5, 0));
  // The sizes are still good here, so the flag alone changes the answer. The error also differs
  // from the eNothingDone given for zero sizes, and callers can tell the two apart.
  vp.setIsValid(false);
  EXPECT_EQ(vp.getGeomExtents(box), Kcad::eInvalidInput);
  KcGePoint3d p(1, 2, 0);
  EXPECT_TRUE(vp.LayoutToModelCoord(p) == p) << "no window: unchanged";
  EXPECT_TRUE(vp.getLayoutToModelCoordMatrix().isEqualTo(KcGeMatrix3d()));
}

TEST_F(ViewportTest, PaperPointsMapIntoTheModelWindow) {
  KcDbViewport vp;
  setWindow(vp);
  struct Case {
    KcGePoint3d paper, model;
  };
  // Each paper offset from the frame centre is multiplied by 10 and added to the target: (1, -2)
  // gives (100 + 10, 100 - 20) = (110, 80). The second and third cases are opposite corners of the
  // frame and land on the corners of the window.
  const Case plain[] = {{KcGePoint3d(0, 0, 0), KcGePoint3d(100, 100, 0)},
                        {KcGePoint3d(5, 2.5, 0), KcGePoint3d(150, 125, 0)},
                        {KcGePoint3d(-5, -2.5, 0), KcGePoint3d(50, 75, 0)},
                        {KcGePoint3d(1, -2, 0), KcGePoint3d(110, 80, 0)}};
  // The matrix and LayoutToModelCoord are two routes to the same mapping, so every case is checked
  // through both.
  const KcGeMatrix3d m = vp.getLayoutToModelCoordMatrix();
  for (const Case& c : plain) {
    const KcGePoint3d a = vp.LayoutToModelCoord(c.paper);
    const KcGePoint3d b = m * c.paper;
    EXPECT_NEAR(a.x, c.model.x, 1e-6);
    EXPECT_NEAR(a.y, c.model.y, 1e-6);
    EXPECT_NEAR(b.x, c.model.x, 1e-6);
    EXPECT_NEAR(b.y, c.model.y, 1e-6);
  }

  // Twisted a quarter turn with a view centre offset: the centre lands on the offset turned back by
  // the twist plus the target, and the paper x axis runs along the model direction of minus the twist.
  vp.setTwistAngle(kPi / 2);
  // Turning (3, 0) back by a quarter turn gives (0, -3), and adding the target gives (100, 97).
  vp.setViewCenter(KcGePoint2d(3, 0));
  // Moving the frame off the paper origin shows that paper points are measured from the centre
  // point, since (7, 7) now maps to where the view centre lies.
  vp.setCenterPoint(KcGePoint3d(7, 7, 0));
  const KcGePoint3d centre = vp.LayoutToModelCoord(KcGePoint3d(7, 7, 0));
  EXPECT_NEAR(centre.x, 100, 1e-6);
  EXPECT_NEAR(centre.y, 97, 1e-6);
  // One paper unit to the east is still 10 model units long, but points along minus y, so this
  // point lands at (100, 87).
  const KcGePoint3d east = vp.LayoutToModelCoord(KcGePoint3d(8, 7, 0));
  EXPECT_NEAR(east.x - centre.x, 0.0, 1e-6);
  EXPECT_NEAR(east.y - centre.y, -10.0, 1e-6);
  // The matrix has to be fetched again, because the one taken above was computed before the twist,
  // the view centre and the frame centre were set.
  const KcGePoint3d viaMatrix = vp.getLayoutToModelCoordMatrix() * KcGePoint3d(8, 7, 0);
  EXPECT_NEAR(viaMatrix.x, east.x, 1e-6);
  EXPECT_NEAR(viaMatrix.y, east.y, 1e-6);
}

TEST_F(ViewportTest, ShowsTheModelWindowWithoutFrozenLayers) {
  const KcDbObjectId sheet = addBlock(u"*Paper_Space7");
  const KcDbObjectId frozenLayer = addLayer(u"Frozen");
  // Lies wholly within x 50 to 150 and y 75 to 125, so it is listed in both modes.
  const KcDbObjectId inside = addLine(KcGePoint3d(60, 80, 0), KcGePoint3d(70, 90, 0));
  // Passes the right edge at x = 150, so only a crossing query lists it.
  const KcDbObjectId across = addLine(KcGePoint3d(140, 100, 0), KcGePoint3d(160, 100, 0));
  // Starts exactly on the left edge at x = 50 and runs inwards. Contact with the edge is enough
  // for crossing but rules the line out of the strict list.
  const KcDbObjectId touching = addLine(KcGePoint3d(50, 100, 0), KcGePoint3d(60, 110, 0));
  addLine(KcGePoint3d(200, 200, 0), KcGePoint3d(210, 210, 0));  // outside
  // By position this line is well inside the window, so only its layer can keep it out of both
  // lists.
  addLine(KcGePoint3d(90, 90, 0), KcGePoint3d(95, 95, 0), frozenLayer);

  auto* vp = new KcDbViewport;
  setWindow(*vp);
  // Layers frozen in one viewport are named in its extended data: 1001 carries the application
  // name and each 1003 a layer name. The second name matches no layer and must not disturb the
  // first. The final 0 ends the argument list.
  resbuf* frozen = Kv::kcutBuildList(1001, u"ACAD", 1003, u"Frozen", 1003, u"NoSuchLayer", 0);
  ASSERT_EQ(vp->setXData(frozen), Kcad::eOk);
  Kv::kcutRelRb(frozen);
  // The viewport has to sit in a paper-space block; the one put into model space at the end of
  // this test lists nothing.
  const KcDbObjectId vpId = kvtest::appendEntity(sheet, vp);

  const KcDbObjectId insideId = inside;
  {
    KcDbObjectPointer<KcDbViewport> open(vpId, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    KcArray<KcDbObjectId> strict, crossing;
    EXPECT_TRUE(open->getEntitys(strict, false));
    EXPECT_TRUE(open->getEntitys(crossing, true));
    // Comparing as sets keeps the check independent of the order in which the entities are listed.
    auto asSet = [](const KcArray<KcDbObjectId>& ids) {
      std::set<KcDbObjectId> s;
      for (int i = 0; i < ids.length(); ++i) s.insert(ids[i]);
      return s;
    };
    EXPECT_EQ(asSet(strict), (std::set<KcDbObjectId>{inside}));
    EXPECT_EQ(asSet(crossing), (std::set<KcDbObjectId>{inside, across, touching}));
    // The frame corners are in paper units. The centre point was never set and stays at the
    // origin, so the lower left corner is minus half of 10 by 5.
    KcGePoint3d ll, ur;
    ASSERT_TRUE(open->GetViewportImp()->getFrameCorners(ll, ur));
    EXPECT_TRUE(ll == KcGePoint3d(-5, -2.5, 0));
  }

  // Switched off, the viewport shows nothing and empties the caller's list.
  {
    // The write access lives in its own block so that it has ended before the viewport is opened
    // again for reading.
    KcDbObjectPointer<KcDbViewport> w(vpId, KcDb::kForWrite);
    ASSERT_EQ(w.openStatus(), Kcad::eOk);
    w->setOff();
  }
  {
    KcDbObjectPointer<KcDbViewport> off(vpId, KcDb::kForRead);
    KcArray<KcDbObjectId> none;
    // The list starts with one entry; otherwise a call that left it alone would look the same as
    // one that emptied it.
    none.append(insideId);
    EXPECT_FALSE(off->getEntitys(none, true));
    EXPECT_EQ(none.length(), 0);
  }

  // A viewport in model space shows nothing of it.
  auto* inModel = new KcDbViewport;
  // Same window and switched on, so only the owning block explains the refusal.
  setWindow(*inModel);
  const KcDbObjectId modelVp = kvtest::appendEntity(m_db.modelSpace(), inModel);
  KcDbObjectPointer<KcDbViewport> m(modelVp, KcDb::kForRead);
  KcArray<KcDbObjectId> ids;
  EXPECT_FALSE(m->getEntitys(ids, true));
}

TEST_F(ViewportTest, DrawsItsFrameOnASheetOnly) {
  const KcDbObjectId sheet = addBlock(u"*Paper_Space8");
  // A clip polyline of two vertices is taken as it is; the viewport is off and still shows its frame.
  auto* vp = new KcDbViewport;
  setWindow(*vp);
  // Must follow setWindow, which switches the viewport on.
  vp->setOff();
  vp->setCenterPoint(KcGePoint3d(20, 10, 0));
  const KcDbObjectId vpId = kvtest::appendEntity(sheet, vp);
  const KcDbObjectId inModel = kvtest::appendEntity(m_db.modelSpace(), [] {
    auto* v = new KcDbViewport;
    setWindow(*v);
    return v;
  }());
  struct Case {
    KcDbObjectId id;
    const char* want;
  };
  // The frame is the centre (20, 10) plus and minus (5, 2.5). In model space worldDraw still
  // returns true but records nothing, hence the empty text.
  const Case cases[] = {{vpId, "ViewPort (15,7.5,0) (25,12.5,0) boundary=0 display=no factor=1\n"}, {inModel, ""}};
  for (const Case& c : cases) {
    KcDbObjectPointer<KcDbViewport> open(c.id, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    GraphUnitOptRecorder builder;
    EntityWorldDrawOption option(&builder, &m_db);
    EXPECT_TRUE(open->worldDraw(option.GetWorldDraw()));
    std::string text = builder.Text();
    // Only the unit itself: traits are not part of the check.
    if (const auto cut = text.find(" col="); cut != std::string::npos) {
      // The cut also drops the line end, which is put back to match the expected text. An empty
      // text has no traits and passes through unchanged.
      text = text.substr(0, cut) + "\n";
    }
    EXPECT_EQ(text, c.want);
  }

  // Linetypes follow the viewport's custom scale unless model space's own scale is asked for.
  {
    KcDbObjectPointer<KcDbViewport> w(vpId, KcDb::kForWrite);
    w->setCustomScale(0.5);
  }
  // The factor is the inverse of the custom scale, 1 / 0.5 = 2, and stays 1 when model space's own
  // scale is asked for. The space after the digit in the search text keeps factor=1 from matching
  // a longer number.
  for (const bool modelScale : {false, true}) {
    Kv::SetViewportsUseModelSpaceLinetypeScale(modelScale);
    KcDbObjectPointer<KcDbViewport> open(vpId, KcDb::kForRead);
    GraphUnitOptRecorder builder;
    EntityWorldDrawOption option(&builder, &m_db);
    open->worldDraw(option.GetWorldDraw());
    EXPECT_NE(builder.Text().find(modelScale ? "factor=1 " : "factor=2 "), std::string::npos) << builder.Text();
  }
  // The switch is not held by this test's database, so it is put back for the tests that follow.
  Kv::SetViewportsUseModelSpaceLinetypeScale(false);
}

TEST_F(ViewportTest, DrawsTheModelWindowInsideItsFrame) {
  const KcDbObjectId sheet = addBlock(u"*Paper_Space9");
  const KcDbObjectId hiddenHere = addLayer(u"HiddenHere");
  const KcDbObjectId frozenLayer = addLayer(u"FrozenEverywhere");
  {
    // This layer is frozen in its own record, which hides it without the viewport naming it. The
    // other layer stays thawed and is hidden only through the viewport's extended data.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(frozenLayer, KcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Kcad::eOk);
    layer->setIsFrozen(true);
  }
  struct ModelLine {
    KcGePoint3d a, b;
    KcDbObjectId layer;
    bool shown;
  };
  const ModelLine lines[] = {
      {{60, 80, 0}, {70, 90, 0}, {}, true},              // inside the window
      {{140, 100, 0}, {160, 100, 0}, {}, true},          // crosses the right edge
      {{110, 120, 0}, {130, 140, 0}, {}, true},          // crosses the top edge
      {{200, 200, 0}, {210, 210, 0}, {}, false},         // outside
      {{90, 90, 0}, {95, 95, 0}, hiddenHere, false},     // frozen in this viewport
      {{80, 110, 0}, {85, 115, 0}, frozenLayer, false},  // on a frozen layer
  };
  // Graphic units carry the old id of their entity, so the expected entities are collected in that
  // form.
  std::set<std::int64_t> want;
  for (const ModelLine& l : lines) {
    const KcDbObjectId id = addLine(l.a, l.b, l.layer);
    if (l.shown) {
      want.insert(id.asOldId());
    }
  }
  auto* vp = new KcDbViewport;
  setWindow(*vp);
  vp->setCenterPoint(KcGePoint3d(20, 10, 0));
  resbuf* frozen = Kv::kcutBuildList(1001, u"ACAD", 1003, u"HiddenHere", 0);
  ASSERT_EQ(vp->setXData(frozen), Kcad::eOk);
  Kv::kcutRelRb(frozen);
  const KcDbObjectId vpId = kvtest::appendEntity(sheet, vp);

  // The viewport hands the kernel one unit holding the display of the model window, which holds the
  // units of the entities shown (their cut at the frame is the painter's).
  for (const bool on : {true, false}) {
    // The pass with the viewport on must come first, as nothing switches it on again.
    if (!on) {
      KcDbObjectPointer<KcDbViewport> w(vpId, KcDb::kForWrite);
      w->setOff();
    }
    KvDisplay* paper = KvDisplay::InitDisplay(nullptr, KvDisplay::kPaperSpace);
    {
      // The recorder and the opened viewport live in this inner block, so both are gone before the
      // paper display they draw into is released.
      GraphUnitOptRecorder builder(paper, true);
      KcDbObjectPointer<KcDbViewport> open(vpId, KcDb::kForRead);
      ASSERT_EQ(open.openStatus(), Kcad::eOk);
      EntityWorldDrawOption option(&builder, &m_db);
      EXPECT_TRUE(open->worldDraw(option.GetWorldDraw()));
      // The model entities must not appear as units of the sheet itself; they sit one level down,
      // in the display held by this single unit.
      ASSERT_EQ(builder.Calls().size(), 1u) << builder.Text();
      EXPECT_EQ(builder.Calls()[0].rfind("ViewPort (15,7.5,0) (25,12.5,0) boundary=0 display=", 0), 0u);
      EXPECT_NE(builder.Calls()[0].find(on ? "display=yes" : "display=no"), std::string::npos) << builder.Text();
      const SpaceData::stuGraphUnit* unit = builder.GetLastGraphUnitData();
      ASSERT_NE(unit, nullptr);
      // The kind is asserted first because the static cast below does not check the type.
      ASSERT_EQ(unit->Kind(), static_cast<uint32_t>(SpaceData::kViewPortUnit));
      auto* inner = static_cast<KvDisplay*>(static_cast<const SpaceData::stuViewPortUnit*>(unit)->m_pDisplay);
      // A viewport that is off still yields its unit, but with a null inner display.
      ASSERT_EQ(inner != nullptr, on);
      if (on) {
        std::vector<SpaceData::stuGraphUnit*> units;
        KvDisplay::GetAllFiledUnits(inner, units);
        std::set<std::int64_t> got;
        for (const SpaceData::stuGraphUnit* u : units) {
          got.insert(u->m_nOldId);
        }
        // Equal sets rule out both a missing line and an extra one: the three shown lines are
        // there, and the outside line and the two on frozen layers are not.
        EXPECT_EQ(got, want);
      }
    }
    KvDisplay::Release(paper);
  }
}

TEST_F(ViewportTest, RecordRoundTripsAndOldVersionsKeepTheScales) {
  KcDbViewport vp;
  setWindow(vp);
  vp.setCenterPoint(KcGePoint3d(1, 2, 3));
  vp.setTwistAngle(0.25);
  vp.setSnapIncrement(KcGeVector2d(2, 3));
  vp.setLocked();
  vp.setPlotStyleSheet(u"mono.ctb");
  vp.setCustomScale(0.5);
  vp.setStandardScale(KcDbViewport::kCustomScale);
  vp.setCircleSides(500);
  vp.setRenderMode(KcDbViewport::RenderMode::kHiddenLine);
  // The values differ from those a new viewport starts with wherever this file shows the default,
  // so a field that is skipped in filing shows up. Doubles are compared exactly, since filing must
  // not round them.
  kvtest::forEachFilerCopy<KcDbViewport>(vp, [](const KcDbViewport& copy) {
    EXPECT_EQ(copy.width(), 10.0);
    EXPECT_EQ(copy.viewHeight(), 50.0);
    EXPECT_TRUE(copy.centerPoint() == KcGePoint3d(1, 2, 3));
    EXPECT_EQ(copy.twistAngle(), 0.25);
    EXPECT_TRUE(copy.snapIncrement() == KcGeVector2d(2, 3));
    EXPECT_TRUE(copy.isLocked());
    EXPECT_TRUE(copy.isOn());
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(copy.plotStyleSheet())), u"mono.ctb");
    EXPECT_EQ(copy.customScale(), 0.5);
    EXPECT_EQ(copy.standardScale(), KcDbViewport::kCustomScale);
    EXPECT_EQ(copy.circleSides(), 500);
    EXPECT_EQ(copy.renderMode(), KcDbViewport::RenderMode::kHiddenLine);
  });

  // At entity version 1 the record carries no scales. The copy therefore keeps its starting values
  // 1.0 and k1_1, although the source holds 0.5 and kCustomScale.
  KcDbDwgFiler old(KcDb::kFileFiler, KcDb::KcDbKvEntityVersion(1));
  ASSERT_EQ(vp.dwgOutFields(&old), Kcad::eOk);
  // Writing leaves the filer at the end of the record, so it is wound back before reading.
  old.seek(0, 0);
  KcDbViewport copy;
  ASSERT_EQ(copy.dwgInFields(&old), Kcad::eOk);
  EXPECT_EQ(copy.customScale(), 1.0);
  EXPECT_EQ(copy.standardScale(), KcDbViewport::k1_1);
  // Fields that the old record does hold still arrive, so the missing scales do not shift what is
  // read.
  EXPECT_TRUE(copy.isLocked());
}

}  // namespace
