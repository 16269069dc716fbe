// The display side of a layout: its display component with the viewport record, paper sheet and
// custom background it makes; the paper sheet placed from the plot settings, fitted into a window
// and drawn; the custom background handing its drawing to the database's reactors.
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutBackground.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewport.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcRxClass.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/database/SymbolTableTestKit.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the layout ids passed to the callback. A call without a drawing context is dropped, so
// an entry shows both that the reactor was reached and that it was given something to draw with.
struct BackgroundDraws : KcDbDatabaseReactor {
  std::vector<KcDbObjectId> layouts;
  void WordDrawBackGround(const KcDbDatabase*, KcGiWorldDraw* worldDraw, KcDbObjectId id) override {
    if (worldDraw) {
      layouts.push_back(id);
    }
  }
};

// Google Test builds a new fixture for each test, so every test starts with its own empty-handed
// database and no component left over from another one.
class LayoutDisplayTest : public ::testing::Test {
 protected:
  // Runs once before the first fixture is built, so the classes are registered before any m_db is
  // constructed.
  static void SetUpTestSuite() { sttest::registerSymbolTableClasses(); }

  //! A paper layout "Sheet" on a new paper-space block.
  KcDbObjectId addLayout(KcDbObjectId* blockOut = nullptr) {
    return kvtest::addLayout(m_db, u"Sheet", u"*Paper_Space", -1, blockOut);
  }

  // Not a plain getter: the first call for a layout makes its component, and later calls return
  // that same one. Tests that need a setting to influence the making must apply it before they
  // call this.
  static KvLayoutViewportComponent* componentOf(const KcDbObjectId& layoutId) {
    return KcDbLayoutImp::GetViewprotComponent(layoutId);
  }

  KcDbDatabase m_db;
};

//! The sheet's numbers: origin x, y, width, height, left, right, top, bottom.
std::vector<double> sheetNumbers(const KcDbObjectId& id) {
  // The pointer object closes the sheet when the function returns, so a caller can open it for
  // writing straight afterwards.
  KcDbObjectPointer<KcDbLayoutBackground> sheet(id, KcDb::kForRead);
  EXPECT_EQ(sheet.openStatus(), Kcad::eOk);
  // The check above does not stop the function, and ASSERT cannot be used where a value is
  // returned. The empty vector keeps an unopened pointer from being read and makes expectNumbers
  // fail on the size.
  if (sheet.openStatus() != Kcad::eOk) {
    return {};
  }
  return {sheet->origin().x,   sheet->origin().y,    sheet->width(),     sheet->height(),
          sheet->leftMargin(), sheet->rightMargin(), sheet->topMargin(), sheet->bottomMargin()};
}

void expectNumbers(const std::vector<double>& got, const std::vector<double>& want, const char* label) {
  // Ends this helper on a size mismatch, so the loop cannot index past the shorter vector; the
  // calling test carries on.
  ASSERT_EQ(got.size(), want.size()) << label;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-9) << label << " item " << i;
  }
}

}  // namespace

TEST_F(LayoutDisplayTest, ComponentIsMadeOnceWithItsThreeObjects) {
  KcDbObjectId blockId;
  const KcDbObjectId layoutId = addLayout(&blockId);
  // A null id and the id of an object that is no layout both give null instead of a failure.
  EXPECT_EQ(componentOf(KcDbObjectId::kNull), nullptr);
  EXPECT_EQ(componentOf(m_db.layerTableId()), nullptr);
  KcDbLayout loose;
  EXPECT_EQ(loose.GetLayoutImp()->GetViewprotComponent(), nullptr);  // not in a database

  KvLayoutViewportComponent* component = componentOf(layoutId);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(componentOf(layoutId), component);
  EXPECT_EQ(component->GeLayoutId(), layoutId);
  EXPECT_EQ(component->getBlockTableRecordId(), blockId);
  EXPECT_EQ(component->DisplayHandle(), nullptr);  // displays come with documents
  // The static lookup by layout id has to lead to the same record as the component itself.
  EXPECT_EQ(KcDbLayoutImp::GetActiveViewportId(layoutId), component->ActiveViewRecordId());

  {
    KcDbObjectPointer<KcDbViewportTableRecord> view(component->ActiveViewRecordId(), KcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Kcad::eOk);
    // The record has an id and can be opened, yet has no owner.
    EXPECT_TRUE(view->ownerId().isNull());
    // The link runs both ways: the component keeps the record's id and the record keeps a pointer
    // to the component. The end of this test checks that the pointer is cleared when the component
    // is replaced.
    EXPECT_EQ(view->GetViewImp()->LayoutViewport(), component);
  }
  // A new sheet: A4 on its long side, margins 14, 14, 18, 18, white paper.
  expectNumbers(sheetNumbers(component->LayoutBackgroundId()), {0, 0, 297, 210, 14, 14, 18, 18}, "new sheet");
  {
    KcDbObjectPointer<KcDbLayoutBackground> sheet(component->LayoutBackgroundId(), KcDb::kForRead);
    EXPECT_EQ(sheet->paperColor(), 0xFFFFFFu);
    EXPECT_TRUE(sheet->ownerId().isNull());
  }
  {
    KcDbObjectPointer<KcDbCustomBackground> custom(component->CustomBackgroundId(), KcDb::kForRead);
    ASSERT_EQ(custom.openStatus(), Kcad::eOk);
    EXPECT_EQ(custom->layoutId(), layoutId);
    EXPECT_EQ(custom->getDrawOrder(), -2097152);
    // Unlike the paper sheet, which has no owner, the custom background belongs to the layout's
    // block.
    EXPECT_EQ(custom->ownerId(), blockId);
  }

  // Making it again unbinds the old viewport record from the component that is gone.
  const KcDbObjectId oldView = component->ActiveViewRecordId();
  KvLayoutViewportComponent* again = nullptr;
  {
    KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
    // Unlike componentOf, this builds a new component although one exists. From here on
    // `component` must not be used, which is why the old record's id was copied out first.
    again = layout->GetLayoutImp()->CreateDefOneViewport();
  }
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->ActiveViewRecordId(), oldView);
  // The old record outlives its component and can still be opened by id, so a pointer left inside
  // it would dangle.
  KcDbObjectPointer<KcDbViewportTableRecord> old(oldView, KcDb::kForRead);
  EXPECT_EQ(old->GetViewImp()->LayoutViewport(), nullptr);
}

TEST_F(LayoutDisplayTest, MakingTheComponentRecordsNoUndo) {
  std::unique_ptr<KcDbDatabase> db;
  {
    // The database is constructed while the guard is in force. The check after the block shows
    // that it keeps undo enabled once the guard is gone.
    CSetEnableRecordUndo enable(true);
    db = std::make_unique<KcDbDatabase>();
  }
  ASSERT_TRUE(db->GetImp()->IsEnableUndo());
  // Allocated with new because the database takes the layout over when it is entered; from then on
  // it is closed, not deleted.
  auto* layout = new KcDbLayout;
  layout->setLayoutName(u"Sheet");
  ASSERT_EQ(layout->addToLayoutDict(db.get(), db->modelSpace()), Kcad::eOk);
  const KcDbObjectId layoutId = layout->objectId();
  layout->close();
  // Counted after the layout has been entered, so whatever that step recorded stays out of the
  // comparison and only the making of the component is measured.
  const std::size_t before = db->undoController()->undoData()->items().size();
  ASSERT_NE(componentOf(layoutId), nullptr);
  EXPECT_EQ(db->undoController()->undoData()->items().size(), before);
  EXPECT_TRUE(db->undoController()->IsRecordUndo());  // recording is back on afterwards
}

TEST_F(LayoutDisplayTest, BackgroundDatabaseGetsNoCustomBackground) {
  // Set before componentOf, because the component settles which objects it has when it is made on
  // the first call.
  m_db.GetImp()->setBackgroundDatabase(true);
  KvLayoutViewportComponent* component = componentOf(addLayout());
  ASSERT_NE(component, nullptr);
  EXPECT_TRUE(component->CustomBackgroundId().isNull());
  // Only the custom background is left out; the paper sheet is still made.
  EXPECT_FALSE(component->LayoutBackgroundId().isNull());
}

TEST_F(LayoutDisplayTest, UpdatePlotPlacesTheSheetFromThePlotSettings) {
  // Paper 297 x 210 with margins left 10, bottom 20, right 30, top 40 unless a row says otherwise.
  // want: origin x, y, width, height, left, right, top, bottom worked out by hand.
  struct Case {
    const char* label;
    // Cast to PlotRotation below. Values 0 to 3 are quarter turns, and 7 tries a value outside
    // them.
    int rotation;
    bool standard;
    // Drawing scale, paper over drawing: 0.01 makes the sheet 297 / 0.01 = 29700 wide. It counts
    // only when `standard` is true.
    double standardScale;
    // With `standard` false the sheet is multiplied by denominator / numerator: 1:50 gives 297 *
    // 50 = 14850, and 2:1 gives 297 / 2 = 148.5.
    double numerator;
    double denominator;
    int units;  // 0 inches, 1 millimetres
    // Lower-left corner of the plot window in drawing units; the printable area's lower-left
    // corner is placed on it.
    double windowX;
    double windowY;
    std::vector<double> want;
  };
  // The paper is given in millimetres, so a sheet in inches is smaller by 25.4.
  const double in = 1.0 / 25.4;
  // In each row the origin is the window corner minus the scaled left and bottom margins. For the
  // 1:100 row that is 1000 - 10 * 100 = 0 and 500 - 20 * 100 = -1500. After a rotation the turned
  // margins count, so rotation 1 starts at -40, -10.
  const Case cases[] = {
      {"plain", 0, true, 1.0, 1, 1, 1, 0, 0, {-10, -20, 297, 210, 10, 30, 40, 20}},
      // A quarter turn: left takes the old top, bottom the old left, right the old bottom, top the old right.
      {"rotation 1", 1, true, 1.0, 1, 1, 1, 0, 0, {-40, -10, 210, 297, 40, 20, 30, 10}},
      {"rotation 2", 2, true, 1.0, 1, 1, 1, 0, 0, {-30, -40, 297, 210, 30, 10, 20, 40}},
      {"rotation 3", 3, true, 1.0, 1, 1, 1, 0, 0, {-20, -30, 210, 297, 20, 40, 10, 30}},
      {"rotation 7 changes nothing", 7, true, 1.0, 1, 1, 1, 0, 0, {-10, -20, 297, 210, 10, 30, 40, 20}},
      {"1:100 at a window", 0, true, 0.01, 1, 1, 1, 1000, 500, {0, -1500, 29700, 21000, 1000, 3000, 4000, 2000}},
      {"standard scale 0 becomes 1", 0, true, 0.0, 1, 1, 1, 0, 0, {-10, -20, 297, 210, 10, 30, 40, 20}},
      {"inches",
       0,
       true,
       1.0,
       1,
       1,
       0,
       0,
       0,
       {-10 * in, -20 * in, 297 * in, 210 * in, 10 * in, 30 * in, 40 * in, 20 * in}},
      {"custom 1:50", 0, false, 1.0, 1, 50, 1, 0, 0, {-500, -1000, 14850, 10500, 500, 1500, 2000, 1000}},
      // Two paper units to one drawing unit halve the sheet.
      {"custom 2:1", 0, false, 1.0, 2, 1, 1, 0, 0, {-5, -10, 148.5, 105, 5, 15, 20, 10}},
  };
  const KcDbObjectId layoutId = addLayout();
  // The id is taken once and serves all rows, since updatePlot changes the existing sheet and does
  // not make another.
  const KcDbObjectId sheetId = componentOf(layoutId)->LayoutBackgroundId();
  for (const Case& c : cases) {
    {
      // One layout serves every row, so each row sets all the inputs again; a value skipped here
      // would leak in from the row before.
      KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForWrite);
      layout->setPlotPaperSize(297, 210);
      // The order here is left, bottom, right, top, whereas the sheet's own setMargins takes left,
      // right, top, bottom.
      layout->setPlotPaperMargins(10, 20, 30, 40);
      layout->setPlotRotation(static_cast<KcDbPlotSettings::PlotRotation>(c.rotation));
      layout->setUseStandardScale(c.standard);
      layout->setStdScale(c.standardScale);
      layout->setCustomPrintScale(c.numerator, c.denominator);
      layout->setPlotPaperUnits(static_cast<KcDbPlotSettings::PlotPaperUnits>(c.units));
      // Only the lower-left corner shows up in the wanted numbers; the window's size of 5 by 5 has
      // no effect on them.
      layout->setPlotWindowArea(c.windowX, c.windowY, c.windowX + 5, c.windowY + 5);
      // Has to come last, as it carries the settings made above over to the sheet.
      layout->updatePlot();
    }
    expectNumbers(sheetNumbers(sheetId), c.want, c.label);
  }
}

TEST_F(LayoutDisplayTest, ModelLayoutKeepsItsSheet) {
  const KcDbObjectId model = m_db.modelLayoutId();
  ASSERT_FALSE(model.isNull());
  const KcDbObjectId sheetId = componentOf(model)->LayoutBackgroundId();
  // The current viewport of the database is that of its current layout, the model layout.
  EXPECT_EQ(m_db.GetImp()->SysVar()->GetCurViewportId(), componentOf(model)->ActiveViewRecordId());
  // The system variables and the database have to name the same viewport record.
  EXPECT_EQ(m_db.acitveViewportId(), componentOf(model)->ActiveViewRecordId());
  {
    KcDbObjectPointer<KcDbLayout> layout(model, KcDb::kForWrite);
    layout->setPlotPaperSize(500, 400);
    // The new paper size is stored in the layout, but for the model layout updatePlot leaves the
    // sheet at its starting size.
    layout->updatePlot();
  }
  expectNumbers(sheetNumbers(sheetId), {0, 0, 297, 210, 14, 14, 18, 18}, "model");
}

TEST_F(LayoutDisplayTest, FittingCoversTheWindowWithThePrintableAreaCentredOnIt) {
  struct Window {
    double x0, y0, x1, y1;
  };
  // A new sheet has a printable area of 297 - 28 = 269 by 210 - 36 = 174. The first window, 538 by
  // 174, needs factors 2 and 1; the larger wins, giving a sheet of 594 by 420 with its origin at
  // -28, -123. The third and fourth windows have one side of zero, so the other side alone sets
  // the factor.
  const Window windows[] = {{0, 0, 538, 174}, {-50, 10, 50, 500}, {3, 4, 3, 100}, {0, 7, 1000, 7}, {1, 1, 2, 2}};
  for (const Window& w : windows) {
    // A new sheet for each window, because the checks below measure the scale from the starting
    // width of 297.
    KcDbLayoutBackground sheet;
    sheet.fitToWindow(w.x0, w.y0, w.x1, w.y1);
    const double ww = w.x1 - w.x0;
    const double wh = w.y1 - w.y0;
    const double pw = sheet.width() - sheet.leftMargin() - sheet.rightMargin();
    const double ph = sheet.height() - sheet.topMargin() - sheet.bottomMargin();
    // The printable area covers each non-empty side of the window and meets it on one side.
    EXPECT_GE(pw, ww - 1e-9);
    EXPECT_GE(ph, wh - 1e-9);
    EXPECT_TRUE(std::fabs(pw - ww) < 1e-9 || std::fabs(ph - wh) < 1e-9) << ww << " x " << wh;
    // The shape and the margins' proportions stay; the sheet is centred on the window.
    const double scale = sheet.width() / 297.0;
    EXPECT_NEAR(sheet.height(), 210.0 * scale, 1e-9);
    EXPECT_NEAR(sheet.leftMargin(), 14.0 * scale, 1e-9);
    EXPECT_NEAR(sheet.topMargin(), 18.0 * scale, 1e-9);
    // The margins are equal on opposite sides, 14 and 14, 18 and 18, so the centre of the sheet is
    // also the centre of its printable area.
    EXPECT_NEAR(sheet.origin().x + sheet.width() / 2, (w.x0 + w.x1) / 2, 1e-9);
    EXPECT_NEAR(sheet.origin().y + sheet.height() / 2, (w.y0 + w.y1) / 2, 1e-9);
  }

  // A window without width and height, and a sheet without printable area, change nothing.
  KcDbLayoutBackground still;
  still.fitToWindow(5, 5, 5, 5);
  EXPECT_EQ(still.width(), 297.0);
  KcDbLayoutBackground allMargin;
  // 150 + 147 uses up the width of 297 and 105 + 105 the height of 210. The printable area is zero
  // both ways, and a factor computed from it would be a division by zero, hence the check for a
  // finite origin below.
  allMargin.setMargins(150, 147, 105, 105);
  allMargin.fitToWindow(0, 0, 100, 100);
  EXPECT_EQ(allMargin.width(), 297.0);
  EXPECT_TRUE(std::isfinite(allMargin.origin().x));
}

TEST_F(LayoutDisplayTest, SheetDrawsPaperShadowOutlineAndDashedPrintableArea) {
  const KcDbObjectId layoutId = addLayout();
  const KcDbObjectId sheetId = componentOf(layoutId)->LayoutBackgroundId();
  {
    KcDbObjectPointer<KcDbLayoutBackground> sheet(sheetId, KcDb::kForWrite);
    sheet->setOrigin(KcGePoint3d(10, 20, 0));
    sheet->setSize(1000, 500);
    // Left, right, top, bottom: the printable area then runs from 110 to 960 across and from 50 to
    // 480 upwards.
    sheet->setMargins(100, 50, 40, 30);
    sheet->setPaperColor(0x00336699u);  // red 0x99, green 0x66, blue 0x33
    KcDbExtents box;
    ASSERT_EQ(sheet->getGeomExtents(box), Kcad::eOk);
    // The extents reach a tenth of the sheet's size past each side, 100 across and 50 upwards,
    // which leaves room for the shadow lying outside the paper.
    EXPECT_DOUBLE_EQ(box.minPoint().x, 10 - 100.0);
    EXPECT_DOUBLE_EQ(box.minPoint().y, 20 - 50.0);
    EXPECT_DOUBLE_EQ(box.maxPoint().x, 10 + 1100.0);
    EXPECT_DOUBLE_EQ(box.maxPoint().y, 20 + 550.0);
  }
  GraphUnitOptRecorder builder;
  {
    EntityWorldDrawOption option(&builder, &m_db);
    KcDbObjectPointer<KcDbEntity> sheet(sheetId, KcDb::kForRead);
    option.WorldDraw(sheet.object());
  }
  std::vector<std::string> fills;
  std::vector<std::string> runs;
  std::istringstream in(builder.Text());
  // Sorts the recorded lines by their start into fills and line runs. Drawing order is kept within
  // each list, so the indexes below also check which fill and which run comes first.
  for (std::string line; std::getline(in, line);) {
    (line.rfind("SolidFill", 0) == 0 ? fills : runs).push_back(line);
  }
  // The counts must hold before the lists are indexed; on failure the whole recording is printed.
  ASSERT_EQ(fills.size(), 3u) << builder.Text();
  ASSERT_EQ(runs.size(), 2u) << builder.Text();
  // Shadow thickness: 0.0057 of the larger side, 5.7; it starts 2.1 thicknesses from the corner.
  EXPECT_NE(fills[0].find("box=10,20..1010,520"), std::string::npos) << fills[0];
  EXPECT_NE(fills[0].find("col=153,102,51"), std::string::npos) << fills[0];
  // The strip below the paper: it starts at 10 + 2.1 * 5.7 = 21.97, reaches down to 20 - 5.7 =
  // 14.3 and ends at 1010 + 5.7 = 1015.7.
  EXPECT_NE(fills[1].find("box=21.97,14.3..1015.7,20"), std::string::npos) << fills[1];
  EXPECT_NE(fills[1].find("col=0,0,0"), std::string::npos) << fills[1];
  // The strip on the right stops short of the top corner by the same 11.97: 520 - 11.97 = 508.03.
  EXPECT_NE(fills[2].find("box=1010,14.3..1015.7,508.03"), std::string::npos) << fills[2];
  // Both outlines repeat their first point at the end, which closes them.
  EXPECT_NE(runs[0].find("(10,20) (1010,20) (1010,520) (10,520) (10,20)"), std::string::npos) << runs[0];
  EXPECT_NE(runs[1].find("(110,50) (960,50) (960,480) (110,480) (110,50)"), std::string::npos) << runs[1];
  EXPECT_NE(runs[0].find("col=0,0,0"), std::string::npos) << runs[0];
  EXPECT_NE(runs[1].find("col=0,0,0"), std::string::npos) << runs[1];
  EXPECT_EQ(runs[0].find("dash="), std::string::npos) << runs[0];              // solid outline
  EXPECT_NE(runs[1].find("dash=11.97,-11.97"), std::string::npos) << runs[1];  // dash and gap 2.1 thicknesses
}

TEST_F(LayoutDisplayTest, CustomBackgroundHandsItsDrawingToTheReactors) {
  const KcDbObjectId layoutId = addLayout();
  BackgroundDraws reactor;
  m_db.addReactor(&reactor);
  GraphUnitOptRecorder builder;
  {
    EntityWorldDrawOption option(&builder, &m_db);
    // componentOf makes the component here, and with it the background that is drawn.
    KcDbObjectPointer<KcDbEntity> custom(componentOf(layoutId)->CustomBackgroundId(), KcDb::kForRead);
    ASSERT_EQ(custom.openStatus(), Kcad::eOk);
    option.WorldDraw(custom.object());
  }
  // The reactor is a local object while m_db lives on until the fixture is destroyed, so it has to
  // be taken off before the test ends.
  m_db.removeReactor(&reactor);
  // Exactly one call, and it carries the id of the layout, not that of the background entity.
  EXPECT_EQ(reactor.layouts, (std::vector<KcDbObjectId>{layoutId}));
  // Outside a database nobody hears of it.
  KcDbCustomBackground loose(layoutId);
  // Without a database there are no reactors to look up; the call still reports true, even with a
  // null drawing context.
  EXPECT_TRUE(loose.worldDraw(nullptr));
}

TEST_F(LayoutDisplayTest, BackgroundClassesAreRegisteredAsBackgroundEntities) {
  KcRxClass* sheet = KcDbLayoutBackground::desc();
  KcRxClass* custom = KcDbCustomBackground::desc();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(sheet->GetFileId(), 63);
  EXPECT_EQ(custom->GetFileId(), 64);
  // Wrapped in CString so that the text is compared and not the pointers.
  EXPECT_EQ(CString(sheet->DXF0()), CString(u"LAYOUTBACKGROUND"));
  EXPECT_EQ(CString(custom->DXF0()), CString(u"CUSTOMBACKGROUND"));
  EXPECT_TRUE(sheet->isBackgroundEntity());
  EXPECT_TRUE(custom->isBackgroundEntity());
  // The two classes share the background flag but differ in this one: it is set for the sheet and
  // not for the custom background.
  EXPECT_TRUE(sheet->IsSetModifyFlag());
  EXPECT_FALSE(custom->IsSetModifyFlag());
  EXPECT_EQ(sheet->myParent(), KcDbEntity::desc());
}
