// The facade's members for control instances and coordinates: the current control follows the
// kernel's active document, the instance list is handed out in order, a parent is answered only
// while it lives, and drawing points and view pixels convert through each control's own view
// (checked against the view's pixel-to-drawing matrix inverted here).
#include "control/api/Tarvo.h"
#include "tests/control/api/ControlDocTestKit.h"

#include "drawing/database/KcDbDatabase.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvSystemEventManager.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class TarvoWindowApiTest : public ControlDocFixture {};

TEST_F(TarvoWindowApiTest, TheCurrentControlIsTheActiveDocumentsAndChangesOnlyToALiveControl) {
  COcxDlg* first = AddControl(200, 100);
  COcxDlg* second = AddControl(300, 200);
  Kv::SetActiveDoc(first->GetDocument());
  EXPECT_EQ(Tarvo::GetCurOcxHandle(), first);

  EXPECT_EQ(Tarvo::SetCurOcxHandle(nullptr), first) << "null answers the current control";
  EXPECT_EQ(Kv::ActiveDoc(), first->GetDocument()) << "and changes nothing";
  EXPECT_EQ(Tarvo::SetCurOcxHandle(second), first);
  EXPECT_EQ(Kv::ActiveDoc(), second->GetDocument());
  EXPECT_EQ(Tarvo::GetCurOcxHandle(), second);

  COcxDlg stray;
  COcxDoc strayDoc(&stray);
  stray.SetDocument(&strayDoc);
  EXPECT_EQ(Tarvo::SetCurOcxHandle(&stray), second);
  EXPECT_EQ(Kv::ActiveDoc(), second->GetDocument()) << "a control that is not an instance is not taken";
  stray.SetDocument(nullptr);

  Kv::SetActiveDoc(Doc());
  EXPECT_EQ(Tarvo::GetCurOcxHandle(), nullptr) << "a document without a control";
}

TEST_F(TarvoWindowApiTest, AllControlsAreAppendedInCreationOrderAndParentsOnlyWhileTheyLive) {
  COcxDlg* first = AddControl(100, 100);
  COcxDlg* second = AddControl(100, 100);
  COcxDlg* marker = reinterpret_cast<COcxDlg*>(&m_docs);
  std::vector<COcxDlg*> all{marker};
  Tarvo::getAllTarvo(all);
  EXPECT_EQ(all, (std::vector<COcxDlg*>{marker, first, second})) << "the entries already there stay";

  EXPECT_EQ(Tarvo::getParentTarvo(second), nullptr);
  Tarvo::InitParentTarvo(second, first);
  EXPECT_EQ(Tarvo::getParentTarvo(second), first);
  Tarvo::InitParentTarvo(nullptr, first);
  EXPECT_EQ(Tarvo::getParentTarvo(nullptr), nullptr);

  first->SetDocument(nullptr);
  m_docs.erase(m_docs.begin());
  ASSERT_EQ(Tarvo::FreeTarvoMem(first), 1);
  EXPECT_EQ(Tarvo::getParentTarvo(second), nullptr) << "a freed parent is not handed out";
}

TEST_F(TarvoWindowApiTest, TheViewIsTheDocumentsAndNativelyThereIsNoControlWindow) {
  COcxDlg* control = AddControl(100, 80);
  EXPECT_EQ(Tarvo::GetTarvoView(control), DocOf(control)->ViewArx());
  Kv::SetActiveDoc(control->GetDocument());
  EXPECT_EQ(Tarvo::GetTarvoView(nullptr), DocOf(control)->ViewArx()) << "null: the current control's";
  Kv::SetActiveDoc(Doc());
  EXPECT_EQ(Tarvo::GetTarvoView(nullptr), nullptr);
  EXPECT_EQ(Tarvo::GetTarvoWnd(control), nullptr) << "a control without a window";
}

//! The view pixel of a drawing point by the view's own matrix from y-up pixels to the drawing.
KcGePoint3d PixelByMatrix(const KvViewData& view, const KcGePoint3d& point) {
  const KcGePoint3d up = view.getVToDMatrix().inverse() * KcGePoint3d(point.x, point.y, 0);
  return KcGePoint3d(up.x, view.GetVylong() - up.y, 0);
}

TEST_F(TarvoWindowApiTest, PointsConvertThroughEachControlsOwnView) {
  COcxDlg* plain = AddControl(400, 300);
  COcxDlg* turned = AddControl(250, 350);
  ASSERT_TRUE(ViewDataOf(plain)->ZoomW(-50, -20, 150, 130));
  double twist = std::numbers::pi / 6;
  ASSERT_TRUE(ViewDataOf(turned)->ZoomW(1000, 2000, 1300, 2100, &twist));

  // The plain view: the window's centre at the view's centre, y downward.
  const KvViewData& plainView = *ViewDataOf(plain);
  const double upp = plainView.GetUnitsPerPixel();
  EXPECT_NEAR(upp, 0.5, 1e-12) << "200 x 150 units in 400 x 300 pixels";
  const CPoint centre = Tarvo::DocToViewCoord(plain, KcGePoint3d(50, 55, 9));
  EXPECT_EQ(centre, CPoint(200, 150));
  EXPECT_EQ(Tarvo::DocToViewCoord(plain, KcGePoint3d(60, 45, 0)), CPoint(220, 170));

  for (COcxDlg* control : {plain, turned}) {
    const KvViewData& view = *ViewDataOf(control);
    for (const KcGePoint3d& p : {KcGePoint3d(0, 0, 0), KcGePoint3d(1100.25, 2050.5, 7), KcGePoint3d(-3.3, 77.7, 0),
                                 KcGePoint3d(1234.5, 2000.125, -1)}) {
      const KcGePoint3d expected = PixelByMatrix(view, p);
      const CPoint pixel = Tarvo::DocToViewCoord(control, p);
      EXPECT_EQ(pixel.x, std::lround(expected.x)) << p.x << "," << p.y;
      EXPECT_EQ(pixel.y, std::lround(expected.y)) << p.x << "," << p.y;
      // Back to the drawing: within the half pixel the rounding lost, and always in the plane.
      const KcGePoint3d back = Tarvo::ViewToDocCoord(control, pixel);
      EXPECT_EQ(back.z, 0.0);
      EXPECT_LE(std::hypot(back.x - p.x, back.y - p.y), 0.75 * view.GetUnitsPerPixel());
    }
    // A pixel goes to the drawing and comes back unchanged.
    for (const CPoint& pixel : {CPoint(0, 0), CPoint(17, 93), CPoint(249, 299)}) {
      const KcGePoint3d d = Tarvo::ViewToDocCoord(control, pixel);
      const KcGePoint3d byMatrix = view.getVToDMatrix() * KcGePoint3d(pixel.x, view.GetVylong() - pixel.y, 0);
      EXPECT_NEAR(d.x, byMatrix.x, 1e-6);
      EXPECT_NEAR(d.y, byMatrix.y, 1e-6);
      EXPECT_EQ(Tarvo::DocToViewCoord(control, d), pixel);
    }
  }
  EXPECT_NE(Tarvo::DocToViewCoord(plain, KcGePoint3d(1100, 2050, 0)),
            Tarvo::DocToViewCoord(turned, KcGePoint3d(1100, 2050, 0)));
}

TEST_F(TarvoWindowApiTest, LengthsUseTheScaleAloneAndTruncateTowardZero) {
  COcxDlg* control = AddControl(400, 300);
  ASSERT_TRUE(ViewDataOf(control)->ZoomW(0, 0, 800, 600));
  const double upp = ViewDataOf(control)->GetUnitsPerPixel();
  ASSERT_NEAR(upp, 2.0, 1e-12);
  struct Case {
    double length;
    long pixels;
  };
  for (const Case& c : {Case{1.9, 0}, Case{-1.9, 0}, Case{2.0, 1}, Case{9.9, 4}, Case{-9.9, -4}, Case{1e300, LONG_MAX},
                        Case{-1e300, LONG_MIN}}) {
    EXPECT_EQ(Tarvo::DocLongToViewCoord(control, c.length), c.pixels) << c.length;
  }
  EXPECT_DOUBLE_EQ(Tarvo::ViewLongToDocCoord(control, 7), 14.0);
  EXPECT_DOUBLE_EQ(Tarvo::ViewLongToDocCoord(control, -3), -6.0);
  COcxDlg* bare = AddControlWithoutDisplay();
  EXPECT_EQ(Tarvo::DocLongToViewCoord(bare, 10), 0);
  EXPECT_EQ(Tarvo::DocToViewCoord(bare, KcGePoint3d(1, 2, 0)), CPoint(0, 0));
  EXPECT_EQ(Tarvo::DocLongToViewCoord(nullptr, 10), 0) << "null is no control here";
}

TEST_F(TarvoWindowApiTest, TheUserSystemIsSetOnTheControlsDrawing) {
  COcxDlg* control = AddControl(100, 100);
  KcDbDatabase* db = DocOf(control)->DataBase();
  Tarvo::SetUcs(control, 3, -4, 5);
  EXPECT_EQ(*db->getUcsMatrix(), KcGeMatrix3d::translation(KcGeVector3d(3, -4, 5)));
  Tarvo::SetUcs(control, 0, 0, 0);
  EXPECT_EQ(*db->getUcsMatrix(), KcGeMatrix3d::kIdentity);

  const KcGeMatrix3d turn = KcGeMatrix3d::rotation(0.3, KcGeVector3d(0, 0, 1));
  KvDisplay::MarkBuffersValid(DisplayOf(control));
  Kv::SetActiveDoc(control->GetDocument());
  Tarvo::SetUcsMatrix(nullptr, turn);
  EXPECT_EQ(*db->getUcsMatrix(), turn) << "null: the current control";
  EXPECT_TRUE(KvDisplay::IsTempBufferStale(DisplayOf(control))) << "the icon and markers are drawn again";
}

TEST_F(TarvoWindowApiTest, SuddenExitAsksTheDocumentOrTheSystem) {
  COcxDlg* control = AddControl(100, 100);
  EXPECT_EQ(Tarvo::SuddenExit(control), 0);
  DocOf(control)->SetFastExit(true);
  EXPECT_EQ(Tarvo::SuddenExit(control), 1);
  DocOf(control)->SetFastExit(false);
  EXPECT_EQ(Tarvo::SuddenExit(nullptr), 0);
  Kv::SystemEventManager()->FireSystemDestroyStarted();
  EXPECT_EQ(Tarvo::SuddenExit(nullptr), 1);
  Kv::SystemEventManager()->ResetStates();
  Kv::SystemEventManager()->FireSystemSuddenExitInMessageCycle();
  EXPECT_EQ(Tarvo::SuddenExit(nullptr), 1);
  Kv::SystemEventManager()->ResetStates();

  Tarvo::DisableExitProcess(true);
  EXPECT_EQ(Tarvo52::Data().m_disableExitProcess, 1);
  Tarvo::DisableExitProcess(false);
  EXPECT_EQ(Tarvo52::Data().m_disableExitProcess, 0);
}

TEST_F(TarvoWindowApiTest, TheDefaultViewSizeIsStoredInTheView) {
  COcxDlg* control = AddControl(100, 100);
  Tarvo::setDefalutViewSize(control, 640, 480);
  EXPECT_EQ(DocOf(control)->ViewArx()->Settings().defaultWidth, 640);
  EXPECT_EQ(DocOf(control)->ViewArx()->Settings().defaultHeight, 480);
  Tarvo::setDefalutViewSize(nullptr, 1, 1);
}

TEST_F(TarvoWindowApiTest, UpdateDisplayPaintsTheCurrentControlsView) {
  COcxDlg* control = AddControl(120, 90);
  KvDisplay::InvalidateAllBufer(DisplayOf(control));
  Kv::SetActiveDoc(control->GetDocument());
  Tarvo::UpdateDisplay(nullptr);
  EXPECT_FALSE(KvDisplay::IsBufferStale(DisplayOf(control))) << "the buffers were painted";
}

}  // namespace
