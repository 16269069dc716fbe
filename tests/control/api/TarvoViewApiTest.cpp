// The facade's display and view settings: the null control sets the kernel's default for new views,
// a control stores the value in its view and applies it to its display; layer brightness on the
// two scales, the magnifier's range, the vector lines and the circle mark (checked point by point
// against the circle computed here), the grid and the background colour of a paper-space display.
#include "control/api/KvDynamicDrawVectorLine.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoViewHooks.h"
#include "tests/control/api/ControlDocTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/KvDraftingSettings.h"

#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class TarvoViewApiTest : public ControlDocFixture {
 protected:
  //! The hooks as the test found them (the view layer's), put back afterwards.
  TarvoViewHooks m_hooks = TarvoViewHooks::Installed();
  void TearDown() override {
    TarvoViewHooks::Installed() = m_hooks;
    TarvoDataFields::Get().m_magnifierScale = 5.0;
    Kv::SetGridMode(false);
    ControlDocFixture::TearDown();
  }
  static std::uint8_t StoredBright(const KcDbObjectId& layer) {
    KcDbObjectPointer<KcDbLayerTableRecord> record(layer, KcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Kcad::eOk);
    return record.openStatus() == Kcad::eOk ? record->bright() : 0;
  }
  static KvDynamicDrawVectorLine* LinesOf(COcxDlg* control) {
    return KvDynamicDrawVectorLine::Find(DisplayOf(control));
  }
  static int VectorObjects(COcxDlg* control) {
    std::vector<KvTempDisplayObject*> all;
    KvDisplay::GetTempDisplayObjectControl(DisplayOf(control))
        ->GetAll(&KvDynamicDrawVectorLine::classKvDynamicDrawVectorLine, all);
    return static_cast<int>(all.size());
  }
};

TEST_F(TarvoViewApiTest, TheMagnifierScaleStaysWithinOneToTwelve) {
  struct Case {
    double given;
    double stored;
  };
  for (const Case& c : {Case{0.5, 1}, Case{20, 12}, Case{1, 1}, Case{12, 12}, Case{7.25, 7.25}, Case{-3, 1}}) {
    Tarvo::SetMagnifyingClassScale(c.given);
    EXPECT_EQ(TarvoDataFields::Get().m_magnifierScale, c.stored) << c.given;
  }
  Tarvo::SetMagnifyingClassScale(std::nan(""));
  EXPECT_EQ(TarvoDataFields::Get().m_magnifierScale, 1.0) << "not a number leaves the scale";
}

TEST_F(TarvoViewApiTest, BrightnessIsReadAndSetOnTheTwoScales) {
  COcxDlg* control = AddControl(100, 100);
  KcDbDatabase& db = *DocOf(control)->DataBase();
  auto* walls = new KcDbLayerTableRecord();
  walls->setName(u"Walls");
  walls->setBright(128);
  const KcDbObjectId wallsId = kvtest::addLayerRecord(db, walls);
  const KcDbObjectId doorsId = kvtest::makeLayer(db, u"Doors");

  EXPECT_EQ(Tarvo::GetDisplayBright(L"Walls", control), 50) << "128 of 255 is 50 of 100, truncated";
  EXPECT_EQ(Tarvo::GetDisplayBright(L"Nowhere", control), 100);
  EXPECT_EQ(Tarvo::GetDisplayBright(L"", control), 100);
  EXPECT_EQ(Tarvo::GetDisplayBright(nullptr, control), 100);

  KvDisplay::MarkBuffersValid(DisplayOf(control));
  EXPECT_TRUE(Tarvo::SetDisplayBright(150, L"Walls", control, false));
  EXPECT_EQ(StoredBright(wallsId), 255) << "150 counts as 100";
  EXPECT_TRUE(KvDisplay::IsBufferStale(DisplayOf(control)));
  EXPECT_EQ(Tarvo::GetDisplayBright(L"Walls", control), 100);
  EXPECT_TRUE(Tarvo::SetDisplayBright(61, L"Doors", control, true));
  EXPECT_EQ(StoredBright(doorsId), 155) << "61 * 255 / 100, truncated";
  EXPECT_FALSE(Tarvo::SetDisplayBright(80, L"Nowhere", control, false));

  // An empty name: every layer.
  EXPECT_TRUE(Tarvo::SetDisplayBright(80, L"", control, false));
  EXPECT_EQ(StoredBright(wallsId), 204);
  EXPECT_EQ(StoredBright(doorsId), 204);
  EXPECT_EQ(Tarvo::GetDisplayBright(L"0", control), 80) << "the layer every drawing has";

  Kv::SetActiveDoc(control->GetDocument());
  EXPECT_EQ(Tarvo::GetDisplayBright(L"Doors", nullptr), 80) << "null: the current control";
  DocOf(control)->SetFastExit(true);
  EXPECT_FALSE(Tarvo::SetDisplayBright(10, L"Doors", control, false)) << "the document is leaving";
  DocOf(control)->SetFastExit(false);
  Kv::SystemEventManager()->FireSystemDestroyStarted();
  EXPECT_FALSE(Tarvo::SetDisplayBright(10, L"Doors", nullptr, false)) << "the system is leaving";
  Kv::SystemEventManager()->ResetStates();
  EXPECT_FALSE(Tarvo::SetDisplayBright(10, L"Doors", AddControlWithoutDisplay(), false)) << "no display";
  EXPECT_EQ(StoredBright(doorsId), 204);
}

TEST_F(TarvoViewApiTest, VectorLinesGatherInOneObjectUntilCleared) {
  COcxDlg* control = AddControl(200, 200);
  Tarvo::DrawVectorLine(nullptr, KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0), RGB(1, 2, 3), 0);
  EXPECT_EQ(LinesOf(control), nullptr) << "null draws nothing";
  KvDisplay::MarkBuffersValid(DisplayOf(control));
  Tarvo::DrawVectorLine(control, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 5, 0), RGB(255, 0, 0), 0);
  EXPECT_TRUE(KvDisplay::IsTempBufferStale(DisplayOf(control)));
  Tarvo::DrawVectorLine(control, KcGePoint3d(1, 2, 3), KcGePoint3d(4, 5, 6), RGB(0, 255, 0), 1);
  ASSERT_NE(LinesOf(control), nullptr);
  EXPECT_EQ(VectorObjects(control), 1);
  ASSERT_EQ(LinesOf(control)->Lines().size(), 2u);
  EXPECT_EQ(LinesOf(control)->Lines()[1].from, KcGePoint3d(1, 2, 3));
  EXPECT_EQ(LinesOf(control)->Lines()[1].colour, RGB(0, 255, 0));

  Tarvo::DrawVectorCircle(control, KcGePoint3d(5, 5, 9), 10, RGB(0, 0, 255), 0);
  EXPECT_EQ(VectorObjects(control), 1);
  EXPECT_EQ(LinesOf(control)->Lines().size(), 2u + 1 + 2 + 20);

  Kv::SetActiveDoc(control->GetDocument());
  Tarvo::ClearVectorLine(nullptr, 1);
  EXPECT_TRUE(LinesOf(control)->Lines().empty()) << "all lines go at once";
}

TEST_F(TarvoViewApiTest, TheCircleMarkIsARadiusAnArrowHeadAndTwentyChords) {
  COcxDlg* control = AddControl(200, 200);
  const double r = 8;
  const KcGePoint3d c(3, -2, 0);
  Tarvo::DrawVectorCircle(control, KcGePoint3d(3, -2, 5), r, RGB(9, 9, 9), 1);
  const std::vector<KvDynamicDrawVectorLine::Line>& lines = LinesOf(control)->Lines();
  ASSERT_EQ(lines.size(), 23u);
  auto at = [&](double angle, double distance) {
    return KcGePoint3d(c.x + distance * std::cos(angle), c.y + distance * std::sin(angle), 0);
  };
  EXPECT_TRUE(kvtest::samePoint(lines[0].from, c)) << "the centre is taken in the plane";
  EXPECT_TRUE(kvtest::samePoint(lines[0].to, at(std::numbers::pi / 4, r)));
  // The arrow head at the centre: 0.18 r long, at about 20 and 70 degrees, either side of the radius.
  EXPECT_TRUE(kvtest::samePoint(lines[1].from, c));
  EXPECT_TRUE(kvtest::samePoint(lines[1].to, at(0.34557519189487723, 0.18 * r)));
  EXPECT_TRUE(kvtest::samePoint(lines[2].to, at(1.2220795422464295, 0.18 * r)));
  for (int i = 0; i < 20; ++i) {
    const auto& chord = lines[3 + static_cast<std::size_t>(i)];
    EXPECT_TRUE(kvtest::samePoint(chord.from, at(i * std::numbers::pi / 10, r), 1e-9)) << i;
    EXPECT_TRUE(kvtest::samePoint(chord.to, at((i + 1) * std::numbers::pi / 10, r), 1e-9)) << i;
    EXPECT_EQ(chord.colour, RGB(9, 9, 9));
  }
  EXPECT_TRUE(kvtest::samePoint(lines[22].to, lines[3].from, 1e-9)) << "the circle closes";
}

TEST_F(TarvoViewApiTest, ThePaperSpaceDisplayKeepsItsBackgroundAndAnswersZero) {
  COcxDlg* control = AddControl(200, 100);
  KvDisplay* model = DisplayOf(control);
  KvDisplay::SetBkColor(model, RGB(10, 20, 30));
  EXPECT_EQ(Tarvo::SetViewColor(control, RGB(1, 2, 3), 1), RGB(10, 20, 30));
  EXPECT_EQ(KvDisplay::GetBkColor(model), RGB(1, 2, 3));
  EXPECT_EQ(Tarvo::GetViewColor(control), RGB(1, 2, 3));

  KvDispalyTable* displays = DocOf(control)->GetDisplayTable();
  KvDisplay* paper = displays->CreateRecord(DocOf(control)->GetView(), KvDisplay::kPaperSpace);
  displays->SetCurDisplayData(paper);
  const COLORREF sheet = KvDisplay::GetBkColor(paper);
  EXPECT_EQ(Tarvo::SetViewColor(control, RGB(200, 0, 0), 1), 0u);
  EXPECT_EQ(KvDisplay::GetBkColor(paper), sheet) << "the paper keeps its colour";
  EXPECT_EQ(DocOf(control)->ViewArx()->Settings().bkColor, RGB(200, 0, 0)) << "the view stores it";

  COcxDlg* bare = AddControlWithoutDisplay();
  EXPECT_EQ(Tarvo::SetViewColor(bare, RGB(5, 5, 5), 0), 0u);
  EXPECT_EQ(Tarvo::GetViewColor(bare), RGB(5, 5, 5)) << "without a display: the view's colour";
}

TEST_F(TarvoViewApiTest, ANullControlSetsTheKernelDefaultsThatNewViewsTake) {
  const COLORREF before = Kv::GetDefBkColor();
  EXPECT_EQ(Tarvo::SetViewColor(nullptr, RGB(7, 8, 9), 1), before);
  EXPECT_EQ(Tarvo::GetViewColor(nullptr), RGB(7, 8, 9));
  Tarvo::SetViewGradientColor(nullptr, RGB(1, 1, 1), 2, 0);
  int mode = 0;
  EXPECT_EQ(Tarvo::GetViewGradientColor(nullptr, mode), RGB(1, 1, 1));
  EXPECT_EQ(mode, 2);
  const bool weight = Kv::IsShowWidth();
  EXPECT_EQ(Tarvo::SetIsShowWeight(nullptr, weight ? 0 : 1), weight ? 1 : 0);
  EXPECT_EQ(Tarvo::GetIsShowWeight(nullptr), !weight);
  const double scale = Kv::ShowWidthScale();
  EXPECT_EQ(Tarvo::SetShowWeightScale(nullptr, scale + 1.5), scale);
  EXPECT_EQ(Tarvo::GetShowWeightScale(nullptr), scale + 1.5);
  const bool coord = Kv::IsDrawCoord();
  EXPECT_EQ(Tarvo::SetDrawCoord(nullptr, !coord), coord);
  Tarvo::SetFixedPosDrawCoord(nullptr, false);
  Tarvo::SetReverseDrawCoordText(nullptr, true);
  Tarvo::SetAutoActive(nullptr, true);

  // A view and a display made now take them.
  COcxDlg* control = AddControl(100, 100);
  const KvViewSettings& settings = DocOf(control)->ViewArx()->Settings();
  EXPECT_EQ(settings.bkColor, RGB(7, 8, 9));
  EXPECT_EQ(settings.gradientMode, 2);
  EXPECT_EQ(settings.showWeight, !weight);
  EXPECT_EQ(settings.showWeightScale, scale + 1.5);
  EXPECT_EQ(settings.drawCoord, !coord);
  EXPECT_TRUE(settings.drawOriginPoint);
  EXPECT_TRUE(settings.reverseCoordText);
  EXPECT_TRUE(settings.autoActive);
  EXPECT_EQ(KvDisplay::GetBkColor(DisplayOf(control)), RGB(7, 8, 9));
  EXPECT_EQ(KvDisplay::GetIsShowWidth(DisplayOf(control)), !weight);
  const KvDrawCoordObject* icon = KvDisplay::GetCoordObject(DisplayOf(control));
  EXPECT_EQ(icon->IsDrawCoord(), !coord);
  EXPECT_TRUE(icon->IsDrawOriginPoint());
  EXPECT_TRUE(icon->IsReverseDrawXY());

  // The paper background: a paper-space display made now takes it.
  Tarvo::SetLayoutViewColor(RGB(250, 250, 240), 1);
  KvDisplay* paper = DocOf(control)->GetDisplayTable()->CreateRecord(DocOf(control)->GetView(), KvDisplay::kPaperSpace);
  EXPECT_EQ(KvDisplay::GetBkColor(paper), RGB(250, 250, 240));
}

TEST_F(TarvoViewApiTest, LineweightDisplayGoesToTheViewTheDrawingAndTheDisplay) {
  COcxDlg* control = AddControl(100, 100);
  KvDisplay* display = DisplayOf(control);
  KvDisplay::SetIsShowWidth(display, false);
  KvDisplay::MarkBuffersValid(display);
  EXPECT_EQ(Tarvo::SetIsShowWeight(control, 1), 0);
  EXPECT_EQ(Tarvo::SetIsShowWeight(control, 1), 1) << "the display's previous flag";
  EXPECT_TRUE(KvDisplay::GetIsShowWidth(display));
  EXPECT_FALSE(KvDisplay::IsBufferStale(display)) << "repainted after the change";
  std::int32_t lwdisplay = 0;
  ASSERT_TRUE(
      DocOf(control)->DataBase()->GetImp()->SysVar()->GetSysVar(KvDabebaseSystemVariable::kLWDISPLAY, lwdisplay));
  EXPECT_EQ(lwdisplay, 1);
  EXPECT_TRUE(Tarvo::GetIsShowWeight(control));

  KvDisplay::SetShowWidthScale(display, 1.0);
  EXPECT_EQ(Tarvo::SetShowWeightScale(control, 3.0), 1.0);
  EXPECT_EQ(Tarvo::GetShowWeightScale(control), 3.0);
  double lwscale = 0;
  ASSERT_TRUE(DocOf(control)->DataBase()->GetImp()->SysVar()->GetSysVar(KvDabebaseSystemVariable::kLWSCALE, lwscale));
  EXPECT_EQ(lwscale, 3.0);

  COcxDlg* bare = AddControlWithoutDisplay();
  EXPECT_EQ(Tarvo::SetIsShowWeight(bare, 1), 0) << "no display";
  EXPECT_TRUE(Tarvo::GetIsShowWeight(bare)) << "the view's stored flag";
  EXPECT_EQ(Tarvo::SetShowWeightScale(bare, 4.0), 4.0) << "no display: the new value";
  EXPECT_EQ(Tarvo::GetShowWeightScale(bare), 4.0);
}

TEST_F(TarvoViewApiTest, TheIconAndScaleBarChangeOnTheDisplayAndRedrawOnlyWhenTheyChange) {
  const bool kernelCoord = Kv::IsDrawCoord();
  COcxDlg* bare = AddControlWithoutDisplay();
  const bool storedBefore = DocOf(bare)->ViewArx()->Settings().drawCoord;
  EXPECT_EQ(Tarvo::SetDrawCoord(bare, !storedBefore), kernelCoord) << "no display: the kernel default";
  EXPECT_EQ(DocOf(bare)->ViewArx()->Settings().drawCoord, storedBefore) << "and nothing stored";

  COcxDlg* control = AddControl(100, 100);
  KvDisplay* display = DisplayOf(control);
  KvDrawCoordObject* icon = KvDisplay::GetCoordObject(display);
  const bool start = icon->IsDrawCoord();
  KvDisplay::MarkBuffersValid(display);
  EXPECT_EQ(Tarvo::SetDrawCoord(control, start), start);
  EXPECT_FALSE(KvDisplay::IsBufferStale(display)) << "nothing changed, nothing redrawn";
  EXPECT_EQ(Tarvo::SetDrawCoord(control, !start), start);
  EXPECT_EQ(icon->IsDrawCoord(), !start);

  Tarvo::SetFixedPosDrawCoord(control, false);
  EXPECT_TRUE(icon->IsDrawOriginPoint()) << "not fixed: at the origin point";
  Tarvo::SetFixedPosDrawCoord(control, true);
  EXPECT_FALSE(icon->IsDrawOriginPoint());
  Tarvo::SetReverseDrawCoordText(control, true);
  EXPECT_TRUE(icon->IsReverseDrawXY());

  const bool bar = icon->IsDrawScaleBar();
  DocOf(control)->ViewArx()->Settings().drawScaleBar = bar;
  EXPECT_EQ(Tarvo::SetDrawScaleBar(control, !bar), bar);
  EXPECT_EQ(icon->IsDrawScaleBar(), !bar);
  EXPECT_EQ(Tarvo::SetDrawScaleBar(control, bar), !bar) << "the view's previous value";

  const bool quality = KvDisplay::GetHighQualityDraw(display);
  Tarvo::SetHightQualityDraw(control, !quality);
  EXPECT_EQ(KvDisplay::GetHighQualityDraw(display), !quality);
  EXPECT_EQ(DocOf(control)->ViewArx()->Settings().highQuality, !quality);
}

TEST_F(TarvoViewApiTest, TheGridPrecisionsAndSwitchesReachTheirPlaces) {
  COcxDlg* control = AddControl(100, 100);
  static COcxDlg* regenerated = nullptr;
  regenerated = nullptr;
  TarvoViewHooks::Installed().regenerateGrid = [](COcxDlg* c) { regenerated = c; };
  Tarvo::SetGridMode(control, true);
  std::int32_t gridMode = 0;
  ASSERT_TRUE(DocOf(control)->DataBase()->GetImp()->SysVar()->GetSysVar(KvDabebaseSystemVariable::kGRIDMODE, gridMode));
  EXPECT_EQ(gridMode, 1);
  EXPECT_EQ(regenerated, control);
  regenerated = nullptr;
  Tarvo::SetGridMode(nullptr, false);
  EXPECT_EQ(regenerated, nullptr) << "the grid mode needs a control";

  Tarvo::SetMaxGridNum(control, 350);
  EXPECT_EQ(DocOf(control)->GetMaxGridNum(), 350);
  Tarvo::SetMaxGridNum(nullptr, 120);
  EXPECT_EQ(Tarvo52::Data().m_maxGridNum, 120);
  Tarvo::SetDrawGridLine(true);
  EXPECT_TRUE(Tarvo52::Data().m_drawGridLine);
  Tarvo::SetDrawGridLine(false);

  Kv::SetArcDisplayDensity(100);
  EXPECT_EQ(Tarvo::SetDisplayPrecision(250), 100);
  EXPECT_EQ(Kv::GetArcDisplayDensity(), 250.0);
  EXPECT_EQ(Tarvo::CoordDisplayPrecision(), 6);
  Tarvo::SetCoordDisplayPrecision(3);
  EXPECT_EQ(Tarvo::CoordDisplayPrecision(), 3);
  Tarvo::SetCoordDisplayPrecision(6);
  EXPECT_FALSE(Tarvo::isSupUseOpenGL(control));
}

TEST_F(TarvoViewApiTest, ClearingBuffersRespectsALeavingDocument) {
  COcxDlg* control = AddControl(100, 100);
  KvDisplay* display = DisplayOf(control);
  KvDisplay::MarkBuffersValid(display);
  DocOf(control)->SetFastExit(true);
  Tarvo::ClearDisplayBuffer(control);
  Tarvo::ClearTempObjectDisplayBuffer(control);
  EXPECT_FALSE(KvDisplay::IsBufferStale(display));
  EXPECT_FALSE(KvDisplay::IsTempBufferStale(display));
  DocOf(control)->SetFastExit(false);
  Tarvo::ClearTempObjectDisplayBuffer(control);
  EXPECT_TRUE(KvDisplay::IsTempBufferStale(display));
  EXPECT_FALSE(KvDisplay::IsBufferStale(display));
  Kv::SetActiveDoc(control->GetDocument());
  Tarvo::ClearDisplayBuffer(nullptr);
  EXPECT_TRUE(KvDisplay::IsBufferStale(display));
}

TEST_F(TarvoViewApiTest, TheAerialViewIsReachedThroughItsHooks) {
  COcxDlg* control = AddControl(100, 100);
  static std::vector<int> calls;
  calls.clear();
  TarvoViewHooks& hooks = TarvoViewHooks::Installed();
  hooks.createAerialView = [](COcxDlg*, const RECT& r, CWnd*) { calls.push_back(r.right); };
  hooks.hideAerialView = [](COcxDlg*, bool hide) { calls.push_back(hide ? -1 : -2); };
  hooks.updateAerialView = [](COcxDlg*) { calls.push_back(-3); };
  hooks.moveAerialView = [](COcxDlg*, const RECT& r) { calls.push_back(r.bottom); };
  Tarvo::CreateDsView(control, CRect(0, 0, 40, 30), nullptr);
  Tarvo::HideDsView(control, true);
  Tarvo::UpdateDisplayDsView(control);
  Tarvo::MoveDsView(control, CRect(0, 0, 50, 60));
  DocOf(control)->SetFastExit(true);
  Tarvo::UpdateDisplayDsView(control);
  Tarvo::MoveDsView(control, CRect(0, 0, 50, 70));
  DocOf(control)->SetFastExit(false);
  EXPECT_EQ(calls, (std::vector<int>{40, -1, -3, 60})) << "nothing while the document exits fast";
}

// The current view record closed after a write: the aerial view follows the view, and the host's
// temporary lines, drawn in drawing coordinates, are drawn again; a view without them keeps its
// temporary buffer (the record is left as it was, so that nothing else redraws the view).
TEST_F(TarvoViewApiTest, AChangedViewRecordRedrawsTheHostsTemporaryLines) {
  COcxDlg* withLines = AddControl(100, 100);
  COcxDlg* without = AddControl(100, 100);
  ASSERT_TRUE(KvDynamicDrawVectorLine::Ensure(DisplayOf(withLines)) != nullptr);
  static std::vector<COcxDlg*> followed;
  followed.clear();
  TarvoViewHooks& hooks = TarvoViewHooks::Installed();
  const auto saved = hooks.aerialViewFollowsView;
  hooks.aerialViewFollowsView = [](COcxDlg* control) { followed.push_back(control); };
  for (COcxDlg* control : {withLines, without}) {
    KvDisplay::MarkBuffersValid(DisplayOf(control));
    const KcDbObjectId current = DocOf(control)->DataBase()->GetImp()->SysVar()->GetCurViewportId();
    KcDbObjectPointer<KcDbAbstractViewTableRecord> view(current, KcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Kcad::eOk);
  }
  hooks.aerialViewFollowsView = saved;
  EXPECT_EQ(followed, (std::vector<COcxDlg*>{withLines, without}));
  EXPECT_TRUE(KvDisplay::IsTempBufferStale(DisplayOf(withLines)));
  EXPECT_FALSE(KvDisplay::IsTempBufferStale(DisplayOf(without)));
}

TEST_F(TarvoViewApiTest, SettingsGivenBeforeTheDisplayExistsReachIt) {
  COcxDlg* control = AddControlWithoutDisplay();
  ASSERT_EQ(DisplayOf(control), nullptr);
  Tarvo::SetViewColor(control, RGB(12, 34, 56), 0);
  Tarvo::SetViewGradientColor(control, RGB(99, 0, 0), 1, 0);
  Tarvo::SetIsShowWeight(control, 1);
  Tarvo::SetShowWeightScale(control, 2.25);
  ASSERT_EQ(DocOf(control)->CreateView(RECT{0, 0, 120, 80}, nullptr, 0), 1);
#if !defined(_WIN32)
  ASSERT_EQ(DocOf(control)->ViewArx()->OnCreate(), 0);
#endif
  KvDisplay* display = DisplayOf(control);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(KvDisplay::GetBkColor(display), RGB(12, 34, 56));
  COLORREF gradient = 0;
  int mode = 0;
  ASSERT_TRUE(KvDisplay::GetBkGradientColor(display, gradient, mode));
  EXPECT_EQ(gradient, RGB(99, 0, 0));
  EXPECT_EQ(mode, 1);
  EXPECT_TRUE(KvDisplay::GetIsShowWidth(display));
  EXPECT_EQ(KvDisplay::GetShowWidthScale(display), 2.25);
  EXPECT_EQ(Tarvo::GetViewColor(control), RGB(12, 34, 56));
}

}  // namespace
