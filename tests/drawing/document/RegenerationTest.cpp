// Regeneration of a display from a drawing: every entity of model space lands in the display with the
// units it makes when drawn alone, queries find them, frozen layers stay out, a layer change only
// invalidates the picture, an edit replaces only the edited entity's units, and a regeneration cut
// short by the time limit or the display-object limit keeps what it drew.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvOutTimeControl.h"
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"

#include "../ArxTestDoubles.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Draws small in-memory drawings into windowless displays and inspects the units filed there, by
// owner id, by extents and by pointer identity. The fixture owns a database and a main display and
// publishes them through globals, because the finder that leads from a database to its display is
// a plain function. Most tests append entities, call regen and read the units back; later edits
// reach the main display through that finder when an object is closed. Lists and sheets are drawn
// into separate displays, so the main one can be checked for being left alone.
struct DisplayRelease {
  void operator()(KvDisplay* d) const { KvDisplay::Release(d); }
};
using DisplayPtr = std::unique_ptr<KvDisplay, DisplayRelease>;

DisplayPtr newDisplay() { return DisplayPtr(KvDisplay::InitDisplay(nullptr, KvDisplay::kModelSpace)); }

// What findDocument answers with. SetUp fills these before it installs the finder, and TearDown
// removes the finder before it clears the pointers, so a call never meets half-set values.
KcDbDatabase* g_db = nullptr;
KvDisplay* g_display = nullptr;
KcDbObjectId g_space;

bool findDocument(KcDbDatabase* db, KvDocumentDisplay& out) {
  // Only the fixture's database has a display; for another one the answer is false and `out` stays
  // untouched.
  if (db != g_db) {
    return false;
  }
  out.display = g_display;
  out.currentSpace = g_space;
  return true;
}

std::vector<CString> g_messages;
// Matches the message sink's function-pointer form, which leaves no room for a context, hence the
// global list.
void collectMessage(const CString& text) { g_messages.push_back(text); }

//! Units filed per entity id.
std::map<std::int64_t, int> unitsPerEntity(KvDisplay* display) {
  std::vector<SpaceData::stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(display, units);
  std::map<std::int64_t, int> out;
  for (const SpaceData::stuGraphUnit* u : units) {
    ++out[u->m_nOldId];
  }
  return out;
}

// Ids of the entities that a selection rectangle finds; an entity with several units appears once.
// The tests pass flag 2 for wholly inside and flag 1 for touching.
std::set<std::int64_t> query(KvDisplay* display, double x0, double y0, double x1, double y1, int flag) {
  std::set<std::int64_t> ids;
  // The result is owned here and may be null, which gives an empty set. Its units form a chain
  // through m_pNext.
  std::unique_ptr<SpaceDataForGet> got(KvDisplay::GetFastSelectData(x0, y0, x1, y1, display, flag, true));
  for (const SpaceData::stuGraphUnit* u = got ? got->Data : nullptr; u; u = u->m_pNext) {
    ids.insert(u->m_nOldId);
  }
  return ids;
}

//! Whether each draw heard a white background, in drawing order.
std::vector<bool> g_whiteHeard;

//! An entity that notes what its drawing tells of the background.
class BackgroundProbe : public KcDbEntity {
 public:
  // Files no graphics of its own: each call only adds one entry to g_whiteHeard, so the length of
  // that list also counts the draws.
  bool worldDraw(KcGiWorldDraw* wd) override {
    g_whiteHeard.push_back(wd->subEntityTraits().isMarkerWhite());
    return true;
  }
};

class RegenerationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    m_display = newDisplay();
    ASSERT_NE(m_display, nullptr);
    g_db = &m_db;
    g_display = m_display.get();
    g_space = m_db.modelSpace();
    KvEntityDisplayDataControl::SetDocumentDisplayFinder(&findDocument);
    g_messages.clear();
  }
  // Undoes every process-wide setting a test may have changed, also after a failed ASSERT, since
  // the fixture's TearDown still runs then. The sink, the control interface and the limit would
  // otherwise leak into the next test.
  void TearDown() override {
    KvEntityDisplayDataControl::SetDocumentDisplayFinder(nullptr);
    KvBulidSpaceDataOpt::SetMessageSink(nullptr);
    ArxData::current()->setControlInterface(nullptr);
    Kv::setLimitDisplayObjectNumber(0);
    g_db = nullptr;
    g_display = nullptr;
  }

  KcDbObjectId add(KcDbEntity* entity) { return kvtest::appendEntity(m_db.modelSpace(), entity); }

  KcDbObjectId addLayer(const XCHAR* name, bool frozen) { return kvtest::makeLayer(m_db, name, frozen); }

  // Regenerates model space into the main display. The result is true for a run that was stopped
  // early as well, so completeness has to be checked separately.
  bool regen() {
    return KvBulidSpaceDataOpt::Do(m_display.get(), m_db.modelSpace(), nullptr, true, false, -1.0, false);
  }

  //! The units an entity makes when drawn alone into a display of its own.
  int unitsAlone(const KcDbObjectId& id) {
    // A fresh display for each call, so the filed count belongs to this entity alone and the main
    // display is not disturbed.
    DisplayPtr scratch = newDisplay();
    GraphUnitOptForSearchSpace builder(scratch.get(), -1);
    kvtest::drawInto(builder, m_db, id, kKcGiRenderCommand);
    return static_cast<int>(KvDisplay::GetFiledCount(scratch.get()));
  }

  // Appends n separate vertical lines at x = 0, 1, 2 and so on. Each files a single unit, so in
  // the stop tests the number of units equals the number of lines drawn.
  void addLines(int n) {
    // The regeneration draws into the display itself; appends here must not.
    m_db.GetImp()->SetAutoUpdateGraphics(false);
    for (int i = 0; i < n; ++i) {
      add(new KcDbLine(KcGePoint3d(i, 0, 0), KcGePoint3d(i, 1, 0)));
    }
    m_db.GetImp()->SetAutoUpdateGraphics(true);
  }

  KcDbDatabase m_db;
  // Declared after the database and therefore destroyed before it.
  DisplayPtr m_display;
};

// The corners run anticlockwise from the lower left, and the first one is not repeated at the end.
KcArray<KcGePoint2d> square(double x0, double y0, double x1, double y1) {
  KcArray<KcGePoint2d> v;
  v.append(KcGePoint2d(x0, y0));
  v.append(KcGePoint2d(x1, y0));
  v.append(KcGePoint2d(x1, y1));
  v.append(KcGePoint2d(x0, y1));
  return v;
}

}  // namespace

TEST_F(RegenerationTest, ModelSpaceRegeneratesEntityByEntityAndQueriesFindIt) {
  const KcDbObjectId line = add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
  const KcDbObjectId circle = add(new KcDbCircle(KcGePoint3d(30, 0, 0), KcGeVector3d(0, 0, 1), 5.0));
  const KcDbObjectId text = add(new KcDbText(KcGePoint3d(50, 0, 0), u"AB", KcDbObjectId(), 4.0, 0.0));
  // Four vertices with a bulge of 0.5 on the second, so the polyline mixes straight segments with
  // an arc.
  auto* pl = new KcDbPolyline;
  pl->addVertexAt(KcGePoint2d(70, 0));
  pl->addVertexAt(KcGePoint2d(75, 5), 0.5);
  pl->addVertexAt(KcGePoint2d(80, 0));
  pl->addVertexAt(KcGePoint2d(90, 0));
  const KcDbObjectId poly = add(pl);
  auto* hatch = new KcDbHatch;
  hatch->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  ASSERT_EQ(hatch->appendLoop(KcDbHatch::kExternal, square(100, -5, 110, 5), KcArray<double>()), Kcad::eOk);
  const KcDbObjectId fill = add(hatch);
  const std::vector<KcDbObjectId> all = {line, circle, text, poly, fill};

  // Appending drew some of them already; a regeneration starts from an empty display.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(regen());
    const std::map<std::int64_t, int> per = unitsPerEntity(m_display.get());
    ASSERT_EQ(per.size(), all.size()) << "pass " << pass;
    for (const KcDbObjectId& id : all) {
      ASSERT_TRUE(per.count(id.asOldId()));
      EXPECT_GT(per.at(id.asOldId()), 0);
      EXPECT_EQ(per.at(id.asOldId()), unitsAlone(id)) << "entity " << id.asOldId();
    }
  }
  // The main display's units are kept as each entity's display data.
  KcDbObjectPointer<KcDbEntity> c(circle, KcDb::kForRead);
  auto* control = dynamic_cast<KvEntityDisplayDataControl*>(c->GetImp()->GetDisplayDataControl());
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->graphUnits(), nullptr);
  EXPECT_EQ(control->graphUnits()->m_nOldId, circle.asOldId());

  // Window: wholly inside; crossing: touching.
  EXPECT_EQ(query(m_display.get(), 24, -6, 36, 6, 2), std::set<std::int64_t>{circle.asOldId()});
  EXPECT_EQ(query(m_display.get(), 99, -6, 111, 6, 2), std::set<std::int64_t>{fill.asOldId()});
  // The rectangle starts inside the line (x 0 to 10) and ends inside the circle (x 25 to 35). It
  // encloses neither, so the window query is empty while the crossing query below finds both.
  EXPECT_EQ(query(m_display.get(), 5, -1, 26, 1, 2), std::set<std::int64_t>{});
  EXPECT_EQ(query(m_display.get(), 5, -1, 26, 1, 1), (std::set<std::int64_t>{line.asOldId(), circle.asOldId()}));
  std::set<std::int64_t> everything;
  for (const KcDbObjectId& id : all) {
    everything.insert(id.asOldId());
  }
  EXPECT_EQ(query(m_display.get(), -10, -20, 120, 20, 2), everything);
}

TEST_F(RegenerationTest, FrozenLayersStayOutAndListsDrawOnlyTheirEntities) {
  const KcDbObjectId frozen = addLayer(u"Frozen", true);
  auto* hidden = new KcDbLine(KcGePoint3d(0, 5, 0), KcGePoint3d(10, 5, 0));
  // The layer is set before the line is appended, so the entity is on the frozen layer from its
  // first possible drawing.
  hidden->setLayer(frozen);
  const KcDbObjectId hiddenId = add(hidden);
  const KcDbObjectId a = add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
  const KcDbObjectId b = add(new KcDbCircle(KcGePoint3d(30, 0, 0), KcGeVector3d(0, 0, 1), 5.0));

  ASSERT_TRUE(regen());
  std::map<std::int64_t, int> per = unitsPerEntity(m_display.get());
  EXPECT_EQ(per.size(), 2u);
  EXPECT_FALSE(per.count(hiddenId.asOldId()));

  // A list: only its entities, the frozen one skipped, the display emptied first.
  DisplayPtr other = newDisplay();
  // Two ids go in and one comes out: being named in the list does not override the frozen layer.
  ASSERT_TRUE(KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace({hiddenId, b}, other.get(), nullptr, &m_db, 10000, 0.0,
                                                                 1.0, false, -1.0, -1));
  per = unitsPerEntity(other.get());
  EXPECT_EQ(per.size(), 1u);
  EXPECT_TRUE(per.count(b.asOldId()));
  // Draws into the display that still holds the circle. Finding only the line afterwards shows
  // that the earlier content was dropped.
  ASSERT_TRUE(KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace({a}, other.get(), nullptr, &m_db, 10000, 0.0, 1.0,
                                                                 true, -1.0, -1));
  per = unitsPerEntity(other.get());
  EXPECT_EQ(per.size(), 1u);
  EXPECT_TRUE(per.count(a.asOldId()));
  // A list leaves the entities' own display data (of the main display) alone.
  KcDbObjectPointer<KcDbEntity> e(a, KcDb::kForRead);
  auto* control = dynamic_cast<KvEntityDisplayDataControl*>(e->GetImp()->GetDisplayDataControl());
  ASSERT_NE(control->graphUnits(), nullptr);
  // The line has just been drawn into `other`, yet its own units still belong to the main display,
  // where a later edit has to replace them.
  EXPECT_EQ(control->graphUnits()->Space(), m_display.get());

  // Thawed, the next regeneration shows it.
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(frozen, KcDb::kForWrite);
    layer->setIsFrozen(false);
  }
  ASSERT_TRUE(regen());
  EXPECT_EQ(unitsPerEntity(m_display.get()).size(), 3u);
}

TEST_F(RegenerationTest, ASheetShowsTheModelThroughItsViewport) {
  // Keeps the appends from drawing into the main display; this test looks only at the sheet's
  // display.
  m_db.GetImp()->SetAutoUpdateGraphics(false);
  add(new KcDbLine(KcGePoint3d(60, 80, 0), KcGePoint3d(70, 90, 0)));
  add(new KcDbLine(KcGePoint3d(300, 300, 0), KcGePoint3d(310, 310, 0)));  // outside the window
  KcDbSymbolTable* blocks = nullptr;
  ASSERT_EQ(m_db.getBlockTable(blocks, KcDb::kForWrite), Kcad::eOk);
  auto* sheet = new KcDbBlockTableRecord;
  sheet->setName(u"*Paper_Space3");
  KcDbObjectId sheetId;
  ASSERT_EQ(blocks->add(sheetId, sheet), Kcad::eOk);
  // Both the record and the table are closed here, because the viewport is appended through the
  // new block's id further down.
  sheet->close();
  blocks->close();
  // A 10 by 5 frame at (20, 10) over the model window (50, 75)-(150, 125).
  auto* vp = new KcDbViewport;
  // The scale follows from the heights: 50 model units shown in a frame 5 high is 1/10. The
  // frame's width of 10 then covers 100 model units, which gives x 50 to 150 around the target at
  // 100.
  vp->setWidth(10);
  vp->setHeight(5);
  vp->setViewHeight(50);
  vp->setViewTarget(KcGePoint3d(100, 100, 0));
  vp->setCenterPoint(KcGePoint3d(20, 10, 0));
  vp->setOn();
  const KcDbObjectId vpId = kvtest::appendEntity(sheetId, vp);
  m_db.GetImp()->SetAutoUpdateGraphics(true);

  DisplayPtr paper = newDisplay();
  // Draws the sheet's block, not model space; the model line can get in only through the viewport.
  ASSERT_TRUE(KvBulidSpaceDataOpt::Do(paper.get(), sheetId, nullptr, false, false, -1.0, false));
  std::vector<SpaceData::stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(paper.get(), units);
  // The sheet holds one viewport unit; the model window lives in the display it holds.
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]->m_nOldId, vpId.asOldId());
  ASSERT_EQ(units[0]->Kind(), static_cast<uint32_t>(SpaceData::kViewPortUnit));
  // The cast is valid only because the kind was asserted just before.
  const auto& viewport = *static_cast<const SpaceData::stuViewPortUnit*>(units[0]);
  KcGeMatrix2d toSheet;
  // Gives the map from the viewport's inner display to sheet coordinates, needed because the inner
  // units keep their own coordinates.
  ASSERT_TRUE(KvRenderUtil::ViewPortContentMap(viewport, toSheet));
  std::vector<SpaceData::stuGraphUnit*> inner;
  KvDisplay::GetAllFiledUnits(static_cast<KvDisplay*>(viewport.m_pDisplay), inner);
  int strokes = 0;
  for (const SpaceData::stuGraphUnit* u : inner) {
    // Other kinds of unit in the inner display are passed over; only strokes can be the model
    // lines.
    if (u->Kind() != SpaceData::kStrokeUnit) {
      continue;
    }
    // The model line (60, 80)-(70, 90) lands at (20, 10) + (p - (100, 100)) / 10.
    ++strokes;
    const KcGePoint2d lo = KcGePoint2d(u->m_ext[0], u->m_ext[1]).transformBy(toSheet);
    const KcGePoint2d hi = KcGePoint2d(u->m_ext[2], u->m_ext[3]).transformBy(toSheet);
    // Worked out for the lower end: x is 20 + (60 - 100) / 10 = 16 and y is 10 + (80 - 100) / 10 =
    // 8. The upper end (70, 90) gives 17 and 9.
    EXPECT_NEAR(lo.x, 16, 1e-6);
    EXPECT_NEAR(lo.y, 8, 1e-6);
    EXPECT_NEAR(hi.x, 17, 1e-6);
    EXPECT_NEAR(hi.y, 9, 1e-6);
  }
  // Exactly one stroke: the line at (300, 300) lies outside the model window and must not be
  // filed.
  EXPECT_EQ(strokes, 1);
}

TEST_F(RegenerationTest, ALayerChangeInvalidatesAndAnEditReplacesOnlyItsOwnUnits) {
  const KcDbObjectId layerId = addLayer(u"L1", false);
  auto* onLayer = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  onLayer->setLayer(layerId);
  add(onLayer);
  const KcDbObjectId moved = add(new KcDbLine(KcGePoint3d(0, 5, 0), KcGePoint3d(10, 5, 0)));
  add(new KcDbCircle(KcGePoint3d(30, 0, 0), KcGeVector3d(0, 0, 1), 5.0));
  ASSERT_TRUE(regen());
  std::vector<SpaceData::stuGraphUnit*> before;
  // The unit pointers taken here are the reference for the rest of the test; a unit that was
  // redrawn shows up as a different pointer.
  KvDisplay::GetAllFiledUnits(m_display.get(), before);

  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*change)(KcDbLayerTableRecord*);
    bool invalidates;
  } cases[] = {
      {"colour",
       [](KcDbLayerTableRecord* l) {
         KcCmColor c;
         c.setColorIndex(3);
         l->setColor(c);
       },
       true},
      {"off", [](KcDbLayerTableRecord* l) { l->setIsOff(true); }, true},
      {"locked", [](KcDbLayerTableRecord* l) { l->setIsLocked(true); }, false},
  };
  // The changes add up: after the loop the layer is green, off and locked, and the step after the
  // loop relies on it being off.
  for (const Case& c : cases) {
    // Clears the stale mark left by the previous case, so whatever is read below comes from this
    // change alone.
    KvDisplay::MarkBuffersValid(m_display.get());
    {
      KcDbObjectPointer<KcDbLayerTableRecord> layer(layerId, KcDb::kForWrite);
      c.change(layer.object());
    }
    // Checked after the block above has closed the record. Colour and visibility alter the
    // picture; locking does not, so the buffer stays valid.
    EXPECT_EQ(KvDisplay::IsBufferStale(m_display.get()), c.invalidates) << c.what;
    // Nothing was regenerated: the same units are filed.
    std::vector<SpaceData::stuGraphUnit*> now;
    KvDisplay::GetAllFiledUnits(m_display.get(), now);
    // Compares pointers in filing order, which is stricter than comparing counts: a unit redrawn
    // with equal content would fail too.
    EXPECT_EQ(now, before) << c.what;
  }
  // With automatic graphics update off a layer change leaves the picture alone.
  m_db.GetImp()->SetAutoUpdateGraphics(false);
  KvDisplay::MarkBuffersValid(m_display.get());
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(layerId, KcDb::kForWrite);
    // A real change, since the loop left the layer off. With updating on it would invalidate the
    // picture as the "off" case did.
    layer->setIsOff(false);
  }
  EXPECT_FALSE(KvDisplay::IsBufferStale(m_display.get()));
  m_db.GetImp()->SetAutoUpdateGraphics(true);

  // Moving one line replaces its units alone.
  {
    KcDbObjectPointer<KcDbLine> line(moved, KcDb::kForWrite);
    line->setStartPoint(KcGePoint3d(0, 50, 0));
  }
  std::vector<SpaceData::stuGraphUnit*> after;
  KvDisplay::GetAllFiledUnits(m_display.get(), after);
  ASSERT_EQ(after.size(), before.size());
  int kept = 0;
  for (SpaceData::stuGraphUnit* u : after) {
    if (u->m_nOldId == moved.asOldId()) {
      // m_ext[3] is the largest y. The line now runs from (0, 50) to (10, 5), so it is 50, where
      // the old unit had 5.
      EXPECT_DOUBLE_EQ(u->m_ext[3], 50.0);
    } else {
      // Counts the units whose pointer was already filed before the edit.
      kept += std::count(before.begin(), before.end(), u) == 1 ? 1 : 0;
    }
  }
  // One less than before, because the moved line has a single unit and that one must be new.
  EXPECT_EQ(kept, static_cast<int>(before.size()) - 1);
}

// The units of a block reference name the entity of the block each comes from first in their path,
// and stay one chain: moving the reference replaces all of them.
TEST_F(RegenerationTest, ABlockReferencesUnitsNameTheirInnerEntitiesAndAnEditReplacesThemAll) {
  const KcDbObjectId block = kvtest::makeBlock(m_db, u"THREE");
  std::set<std::int64_t> inner;
  for (int i = 0; i < 3; ++i) {
    // The ids of the block's own lines are collected to be matched with what the units name.
    inner.insert(kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(i, 0, 0), KcGePoint3d(i, 5, 0))).asOldId());
  }
  const KcDbObjectId reference = add(new KcDbBlockReference(KcGePoint3d(10, 10, 0), block));
  ASSERT_TRUE(regen());
  std::vector<SpaceData::stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(m_display.get(), units);
  std::set<std::int64_t> named;
  for (const SpaceData::stuGraphUnit* u : units) {
    ASSERT_EQ(u->m_nOldId, reference.asOldId());
    // Two levels: the line inside the block, then the reference placed in model space. m_nOldId
    // holds the outer one, EntityId the inner one.
    ASSERT_EQ(u->PathCount(), 2);
    EXPECT_EQ(u->Path()[0], u->EntityId());
    EXPECT_EQ(u->Path()[1], reference.asOldId());
    named.insert(u->EntityId());
  }
  // Comparing sets shows that each of the three lines is named at least once and that nothing else
  // is.
  EXPECT_EQ(named, inner);

  {
    KcDbObjectPointer<KcDbBlockReference> moved(reference, KcDb::kForWrite);
    moved->setPosition(KcGePoint3d(10, 50, 0));
  }
  std::vector<SpaceData::stuGraphUnit*> after;
  KvDisplay::GetAllFiledUnits(m_display.get(), after);
  EXPECT_EQ(after.size(), units.size());
  for (const SpaceData::stuGraphUnit* u : after) {
    // The lines start at y 0 in the block, so at the new position every unit begins at 50 or
    // above. A unit left from the old position would begin at 10.
    EXPECT_GE(u->m_ext[1], 50.0) << "a unit of the old position stayed";
  }
}

// A regeneration stopped early keeps what it drew and still succeeds; the time-out flag (or the
// message of the display-object limit) says that the display is incomplete.
TEST_F(RegenerationTest, AStoppedRegenerationKeepsWhatItDrew) {
  addLines(1200);
  {
    // Time out: polled every 501 entities, so exactly 501 are drawn.
    KvOutTimeControl control(1, true);
    // Outlasts the limit of 1, so the time has run out before the first poll however fast the
    // machine is.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The control is in force only while this guard lives; the next block starts with one of its
    // own.
    CSetRegenTimeOut guard(&control);
    EXPECT_TRUE(regen());
    EXPECT_TRUE(guard.isTimeOutReturn());
    EXPECT_EQ(KvDisplay::GetFiledCount(m_display.get()), 501);
  }
  {
    // A limit that has not run out.
    KvOutTimeControl control(60000, true);
    CSetRegenTimeOut guard(&control);
    EXPECT_TRUE(regen());
    EXPECT_FALSE(guard.isTimeOutReturn());
    // All 1200 lines are there again, so the earlier stop left nothing behind that shortens a
    // later run.
    EXPECT_EQ(KvDisplay::GetFiledCount(m_display.get()), 1200);
  }

  // Display-object limit: applies above 1,000 and with a message sink only.
  struct LimitCase {
    std::int32_t limit;
    bool sink;
    bool stopped;
    std::int64_t units;
  } cases[] = {
      {1100, true, true, 1101}, {1100, false, false, 1200}, {500, true, false, 1200}, {5000, true, false, 1200}};
  for (const LimitCase& c : cases) {
    g_messages.clear();
    Kv::setLimitDisplayObjectNumber(c.limit);
    KvBulidSpaceDataOpt::SetMessageSink(c.sink ? &collectMessage : nullptr);
    EXPECT_TRUE(regen()) << c.limit << " " << c.sink;
    EXPECT_EQ(KvDisplay::GetFiledCount(m_display.get()), c.units) << c.limit << " " << c.sink;
    // One message for a stopped run, however many entities were left out.
    EXPECT_EQ(g_messages.size(), c.stopped ? 1u : 0u);
  }
  // Without a sink, the control core's message box tells the user; a sink goes first.
  kvtest::RecordingArx arx;
  ArxData::current()->setControlInterface(&arx);
  Kv::setLimitDisplayObjectNumber(1100);
  KvBulidSpaceDataOpt::SetMessageSink(nullptr);
  EXPECT_TRUE(regen());
  EXPECT_EQ(KvDisplay::GetFiledCount(m_display.get()), 1101);
  // Exactly one box, from the run without a sink. The check after the next regeneration finds the
  // count still at 1, since the sink took that message instead.
  ASSERT_EQ(arx.messages.size(), 1u);
  EXPECT_EQ(arx.messages[0], CString(u"\u6253\u5f00\u56fe\u5143\u6570\u636e\u8d85\u8fc7\u8bbe\u5b9a\u503c\uff0c"
                                     u"\u5efa\u8bae\u7528CAD\u5e94\u7528\u8f6f\u4ef6\u6253\u5f00"));
  EXPECT_EQ(arx.lastType, 0u);
  EXPECT_EQ(arx.lastParent, nullptr);
  g_messages.clear();
  KvBulidSpaceDataOpt::SetMessageSink(&collectMessage);
  EXPECT_TRUE(regen());
  EXPECT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(arx.messages.size(), 1u);
  // `arx` is a local and is gone before TearDown runs, so the pointer to it has to be withdrawn
  // here.
  ArxData::current()->setControlInterface(nullptr);
}

// The drawing hears the background colour of the view it regenerates.
TEST_F(RegenerationTest, EntitiesHearWhetherTheBackgroundIsWhite) {
  add(new BackgroundProbe);
  KvViewData* view = KvDisplay::GetViewData(m_display.get());
  // Emptied after the append, which may itself have drawn the probe. From here on each
  // regeneration adds exactly one entry.
  g_whiteHeard.clear();
  // The last colour differs from white by a single step in one channel; it must count as not
  // white, so the comparison is exact.
  for (const std::uint32_t colour : {0xFFFFFFu, 0x000000u, 0xFFFFFEu}) {
    view->SetBkColor(colour);
    ASSERT_TRUE(regen());
  }
  EXPECT_EQ(g_whiteHeard, (std::vector<bool>{true, false, false}));
}

// Drawing a list with a minimum dash length: dashes shorter than it come out one pixel long, longer
// ones and the gaps as the linetype says.
TEST_F(RegenerationTest, ShortDashesOfAListAreDrawnOnePixelLong) {
  auto* record = new KcDbLinetypeTableRecord;
  record->setName(u"SHORTDASH");
  // Positive lengths are dashes and negative ones are gaps. The pattern length is the sum of their
  // absolute values: 0.05 + 0.5 + 0.8 = 1.35.
  record->setNumDashes(3);
  record->setDashLengthAt(0, 0.05);
  record->setDashLengthAt(1, -0.5);
  record->setDashLengthAt(2, 0.8);
  record->setPatternLength(1.35);
  KcDbObjectId linetype;
  {
    KcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
    ASSERT_EQ(table->add(linetype, record), Kcad::eOk);
    record->close();
    table->close();
  }
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(20, 0, 0));
  line->setLinetype(linetype);
  const KcDbObjectId id = add(line);
  DisplayPtr list = newDisplay();
  KvViewData* view = KvDisplay::GetViewData(list.get());
  ASSERT_TRUE(view->SetViewSize(2000, 1000, true));
  // The 20 by 10 window has the same 2:1 shape as the 2000 by 1000 view, so a pixel comes to about
  // 20 / 2000 = 0.01 units.
  ASSERT_TRUE(view->ZoomW(0, -5, 20, 5));
  const double pixel = view->GetUnitsPerPixel();
  // A pixel has to be shorter than the short dash, or the shortening expected below could not be
  // told from the original length.
  ASSERT_LT(pixel, 0.05);

  // Draws the one-line list anew into the same display and returns the dash lengths of its
  // strokes. The check inside is an EXPECT because a lambda that returns a value cannot use
  // ASSERT.
  auto dashesOf = [&](double minDash) {
    EXPECT_TRUE(KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace({id}, list.get(), nullptr, &m_db, 10000, minDash,
                                                                   1.0, false, -1.0, -1));
    std::vector<SpaceData::stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(list.get(), units);
    std::vector<double> out;
    for (const SpaceData::stuGraphUnit* u : units) {
      if (u->Kind() != SpaceData::kStrokeUnit) {
        continue;
      }
      const auto* stroke = static_cast<const SpaceData::stuStrokeUnit*>(u);
      for (int i = 0; i < stroke->DashCount(); ++i) {
        out.push_back(stroke->Dashes()[i]);
      }
    }
    return out;
  };
  const std::vector<double> plain = dashesOf(0.0);
  // Three lengths for the whole line: the stroke carries the pattern once and not a dash for each
  // repeat along its 20 units.
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_NEAR(plain[0], 0.05, 1e-12);
  const std::vector<double> bounded = dashesOf(0.1);
  ASSERT_EQ(bounded.size(), 3u);
  // With a minimum of 0.1 the dash of 0.05 is too short and becomes one pixel, not 0.1. The gap of
  // -0.5 is numerically below the minimum too but keeps its length, as does the dash of 0.8.
  EXPECT_NEAR(bounded[0], pixel, 1e-12);
  EXPECT_NEAR(bounded[1], -0.5, 1e-12);
  EXPECT_NEAR(bounded[2], 0.8, 1e-12);
  // A negative minimum (what the device-context drawing passes) changes nothing.
  EXPECT_EQ(dashesOf(-1000.0), plain);
}

TEST_F(RegenerationTest, AnUnreadableBlockRecordFails) {
  // A null block id and, in the next call, a null display are both answered with false.
  EXPECT_FALSE(KvBulidSpaceDataOpt::Do(m_display.get(), KcDbObjectId(), nullptr, true, false, -1.0, false));
  EXPECT_FALSE(KvBulidSpaceDataOpt::Do(nullptr, m_db.modelSpace(), nullptr, true, false, -1.0, false));
}
