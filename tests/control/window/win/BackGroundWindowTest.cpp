// Backgrounds in real control windows: a picture and another drawing show under the view, the key
// filter keeps Esc and Enter from the host, and the facade's cursor and full-screen calls change
// what they forward to.
#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/win/InitGDIPlus.h"
#include "control/window/CKvDwgBackGround.h"
#include "control/window/COcxDoc.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/KvBackGrounds.h"
#include "control/window/KvControlShell.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/SolidBmp.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/more-entities/KcDbRasterImage.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kvtest::Grab;
using kvtest::GrabClient;
using kvtest::Pump;

//! A 24-bit BMP of w x h pixels of one colour.
void WriteBmp(const CString& path, int w, int h, COLORREF colour) {
  kvtest::WriteSolidBmp(path, w, h, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

class BackGroundWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    InitGDIPlus::Get().Initialize();
    m_drawCoord = Kv::IsDrawCoord();
    m_drawScaleBar = Kv::IsDrawScaleBar();
    Kv::SetDrawCoord(false);
    Kv::SetDrawScaleBar(false);
    // The view alone, without the status bar and the layout tabs that a control shows by default.
    TarvoDataFields& fields = TarvoDataFields::Get();
    m_showStatusBar = std::exchange(fields.m_showStatusBar, std::uint8_t{0});
    m_showModelBar = std::exchange(fields.m_showModelBar, std::uint8_t{0});
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 400, 300), nullptr, 0));
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 300, 200), 0, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    Pump(50);
  }
  void TearDown() override {
    TarvoTestFixture::TearDown();
    InitGDIPlus::Get().Deinitialize();
    m_host.DestroyWindow();
    Kv::SetDrawCoord(m_drawCoord);
    Kv::SetDrawScaleBar(m_drawScaleBar);
    TarvoDataFields::Get().m_showStatusBar = m_showStatusBar;
    TarvoDataFields::Get().m_showModelBar = m_showModelBar;
  }
  KvDisplay* Display() const { return m_control->GetOcxDoc()->DisplayHandle(); }
  //! The view repainted from scratch, as the screen shows it.
  Grab Repaint() {
    KvDisplay::InvalidateAllBufer(Display());
    KvDisplay::UpdateDisplay(m_control->GetOcxDoc(), Display(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
    Pump(50);
    return GrabClient(m_control->GetOcxDoc()->ViewArx()->GetSafeHwnd());
  }

  CWnd m_host;
  COcxDlg* m_control = nullptr;
  bool m_drawCoord = false;
  bool m_drawScaleBar = false;
  std::uint8_t m_showStatusBar = 1;
  std::uint8_t m_showModelBar = 1;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvbackground")};
};

TEST_F(BackGroundWindowTest, APictureIsPaintedUnderTheViewWithItsOpacity) {
  const CString bmp = m_folder.file(u"red.bmp");
  WriteBmp(bmp, 4, 4, RGB(255, 0, 0));
  KvDisplay::SetBkColor(Display(), RGB(255, 255, 255));
  CKvImageBackGround* image = m_control->GetImageBackGround();
  const CPoint second(60, 40);
  ASSERT_TRUE(image->Open(bmp, 100, CKvImageBackGround::kStretched, CPoint(10, 10), &second));
  EXPECT_TRUE(::DeleteFileW(reinterpret_cast<LPCWSTR>(bmp.GetString()))) << "the picture does not hold its file";
  Grab g = Repaint();
  EXPECT_EQ(g.at(30, 25), RGB(255, 0, 0));
  EXPECT_EQ(g.at(12, 12), RGB(255, 0, 0));
  EXPECT_EQ(g.at(100, 80), RGB(255, 255, 255)) << "outside the picture the view's colour";
  EXPECT_EQ(g.at(5, 5), RGB(255, 255, 255));

  WriteBmp(bmp, 4, 4, RGB(255, 0, 0));
  ASSERT_TRUE(image->Open(bmp, 50, CKvImageBackGround::kStretched, CPoint(10, 10), &second));
  g = Repaint();
  const COLORREF half = g.at(30, 25);
  EXPECT_EQ(GetRValue(half), 255);
  EXPECT_NEAR(GetGValue(half), 128, 2) << "half opaque red over white";
  EXPECT_NEAR(GetBValue(half), 128, 2);

  image->SetVisible(false);
  g = Repaint();
  EXPECT_EQ(g.at(30, 25), RGB(255, 255, 255)) << "a hidden picture is not painted";
}

TEST_F(BackGroundWindowTest, AnotherDrawingShowsTintedUnderTheViewFromAHiddenWindow) {
  const CString dxf = m_folder.file(u"under.dxf");
  std::ofstream(kvtest::FsPath(dxf), std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n62\n1\n10\n0\n20\n0"
                                                          "\n30\n0\n11\n100\n21\n50\n31\n0\n0\nENDSEC\n0\nEOF\n";
  KvDisplay::SetBkColor(Display(), RGB(0, 0, 0));
  CKvDwgBackGround* drawing = m_control->GetDwgBackGround();
  EXPECT_EQ(drawing->Open(m_folder.file(u"missing.dxf"), RGB(0, 200, 0), true, true, true), 0);
  EXPECT_FALSE(drawing->HasLiveWindow()) << "a failed open leaves no second window";

  ASSERT_EQ(drawing->Open(dxf, RGB(0, 200, 0), true, true, true), 1);
  ASSERT_TRUE(drawing->HasLiveWindow());
  const HWND inner = drawing->GetInnerControl()->GetSafeHwnd();
  EXPECT_FALSE(::IsWindowVisible(inner));
  // The second control fills a hidden dialog beside the control, in its host.
  const HWND dialog = ::GetParent(inner);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(::GetParent(dialog), m_host.GetSafeHwnd());
  EXPECT_FALSE(::IsWindowVisible(dialog));
  EXPECT_EQ(::GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD, WS_CHILD);
  EXPECT_NE(Kv::ActiveDoc(), drawing->GetInnerControl()->GetOcxDoc()) << "never the active document";
  COcxDoc* innerDoc = drawing->GetInnerControl()->GetOcxDoc();
  EXPECT_TRUE(innerDoc->DataBase()->GetImp()->isBackGroundDatabase());
  EXPECT_FALSE(drawing->GetInnerControl()->IsCommandWindowShown());
  EXPECT_FALSE(KvDisplay::GetCoordObject(innerDoc->DisplayHandle())->IsDrawCoord());
  ASSERT_NE(m_control->GetShell()->GetStatusBar(), nullptr);
  EXPECT_TRUE(innerDoc->GetInformationFace()->IsAttached(m_control->GetShell()->GetStatusBar()))
      << "its status texts show in the control's status bar";

  // The view draws its cross-hair and pick box where the pointer last moved over it (here on purpose,
  // as a pointer an earlier program left there would); with an icon cursor it draws neither, and only
  // the background drawing paints the view.
  const HWND view = m_control->GetOcxDoc()->ViewArx()->GetSafeHwnd();
  ::SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(150, 20));
  Pump(50);
  Tarvo::SetDefaultCursor(::LoadCursorW(nullptr, IDC_ARROW), m_control);
  ASSERT_EQ(KvDisplay::GetCursorDrawManager(Display())->GetCursorType(), KvCursorDrawManager::kNoDrawnCursor);
  const Grab g = Repaint();
  KvViewData* data = KvDisplay::GetViewData(Display());
  int green = 0;
  int other = 0;
  for (int y = 0; y < g.h; ++y) {
    for (int x = 0; x < g.w; ++x) {
      const COLORREF c = g.at(x, y);
      // The grab reads the screen: a pixel another window covers (a pop-up of an earlier test, a
      // panel) is not the view's.
      POINT screen{x, y};
      ::ClientToScreen(view, &screen);
      if (c == RGB(0, 0, 0) || ::WindowFromPoint(screen) != view) {
        continue;
      }
      (c == RGB(0, 200, 0) ? green : other) += 1;
      // Every painted pixel lies on the line y = x / 2 of the background drawing (the owner zoomed
      // to its extents).
      const double dx = data->VxToDx(x + 0.5, y + 0.5);
      const double dy = data->VyToDy(x + 0.5, y + 0.5);
      EXPECT_LE(std::abs(dy - dx / 2) / std::hypot(1.0, 0.5), 3 * data->GetUnitsPerPixel()) << x << "," << y;
    }
  }
  EXPECT_GT(green, 100) << "the line crosses the view";
  EXPECT_EQ(other, 0) << "in the tint only";

  // The second window follows the control.
  m_control->PlaceAndShow(RECT{20, 30, 220, 130});
  Pump(50);
  RECT r{};
  ::GetWindowRect(inner, &r);
  ::MapWindowPoints(nullptr, m_host.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 220);

  // A failed open takes the dialog and its control away.
  EXPECT_EQ(drawing->Open(m_folder.file(u"missing.dxf"), RGB(0, 200, 0), true, true, true), 0);
  EXPECT_FALSE(drawing->HasLiveWindow());
  EXPECT_FALSE(::IsWindow(inner));
  EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(BackGroundWindowTest, TheFacadePutsAPictureUnderTheViewAndTakesItAway) {
  const CString bmp = m_folder.file(u"blue.bmp");
  WriteBmp(bmp, 4, 4, RGB(0, 0, 255));
  KvDisplay::SetBkColor(Display(), RGB(255, 255, 255));
  const wchar_t* file = reinterpret_cast<const wchar_t*>(bmp.GetString());
  const CPoint second(60, 40);
  EXPECT_EQ(Tarvo::OpenBackgroundImageFile(m_control, CPoint(10, 10), L"C:\\no\\such.bmp", 100, Tarvo::kImageStretched,
                                           1, &second),
            0)
      << "a picture that does not load";
  ASSERT_EQ(Tarvo::OpenBackgroundImageFile(m_control, CPoint(10, 10), file, 100, Tarvo::kImageStretched, 1, &second),
            1);
  Pump(50);
  Grab g = GrabClient(m_control->GetOcxDoc()->ViewArx()->GetSafeHwnd());
  EXPECT_EQ(g.at(30, 25), RGB(0, 0, 255)) << "painted at once: the buffers were cleared and the view repainted";
  EXPECT_EQ(g.at(100, 80), RGB(255, 255, 255));

  Tarvo::SetBackgroundImageVisibility(m_control, false);
  EXPECT_FALSE(m_control->GetImageBackGround()->IsVisible());
  EXPECT_EQ(Repaint().at(30, 25), RGB(255, 255, 255));
  Tarvo::SetBackgroundImageVisibility(m_control, true);
  EXPECT_EQ(Repaint().at(30, 25), RGB(0, 0, 255));

  EXPECT_EQ(Tarvo::OpenBackgroundImageFile(m_control, CPoint(), L"", 0, Tarvo::kImageNatural, 1, nullptr), 1);
  EXPECT_FALSE(m_control->GetImageBackGround()->HasImage());
  Pump(50);
  EXPECT_EQ(GrabClient(m_control->GetOcxDoc()->ViewArx()->GetSafeHwnd()).at(30, 25), RGB(255, 255, 255));
  EXPECT_EQ(Tarvo::OpenBackgroundImageFile(m_control, CPoint(), L"", 0, Tarvo::kImageNatural, 0, nullptr), 1)
      << "also when there is no picture";
  EXPECT_EQ(Tarvo::OpenBackgroundImageFile(nullptr, CPoint(), file, 50, Tarvo::kImageNatural, 0, nullptr), 0);
}

TEST_F(BackGroundWindowTest, ABackgroundDrawingStartsWithTheControlsBackgroundAndLeavesTheDefaultsAsTheyWere) {
  const CString dxf = m_folder.file(u"under.dxf");
  std::ofstream(kvtest::FsPath(dxf), std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0"
                                                          "\n30\n0\n11\n10\n21\n10\n31\n0\n0\nENDSEC\n0\nEOF\n";
  const COLORREF defaultColour = Kv::GetDefBkColor();
  COLORREF defaultGradient = 0;
  int defaultMode = 0;
  Kv::GetDefBkGradientColor(defaultGradient, defaultMode);
  const COLORREF own = defaultGradient == RGB(12, 34, 56) ? RGB(65, 43, 21) : RGB(12, 34, 56);
  const int ownMode = defaultMode == 2 ? 1 : 2;
  KvDisplay::SetBkGradientColor(Display(), own, ownMode);

  const wchar_t* path = reinterpret_cast<const wchar_t*>(dxf.GetString());
  ASSERT_EQ(Tarvo::OpenBackgroundFile(m_control, path, RGB(0, 200, 0), 1, 1, 1), 1);
  COcxDlg* inner = m_control->GetDwgBackGround()->GetInnerControl();
  ASSERT_NE(inner, nullptr);
  COLORREF innerGradient = 0;
  int innerMode = 0;
  ASSERT_TRUE(KvDisplay::GetBkGradientColor(inner->GetOcxDoc()->DisplayHandle(), innerGradient, innerMode));
  EXPECT_EQ(innerGradient, own) << "the second window starts with the control's gradient";
  EXPECT_EQ(innerMode, ownMode);
  EXPECT_EQ(Kv::GetDefBkColor(), defaultColour);
  COLORREF gradient = 0;
  int mode = 0;
  Kv::GetDefBkGradientColor(gradient, mode);
  EXPECT_EQ(gradient, defaultGradient);
  EXPECT_EQ(mode, defaultMode);
  EXPECT_EQ(Tarvo::OpenBackgroundFile(nullptr, path, 0, 1, 1, 1), 0);
  EXPECT_EQ(Tarvo::OpenBackgroundFile(m_control, L"C:\\no\\such.dxf", 0, 1, 1, 1), 0);
  EXPECT_EQ(Kv::GetDefBkColor(), defaultColour) << "also after a failed open";
}

//! Paints the whole background one colour and counts its calls.
class FillPainter : public TarvoBackGroundReactor {
 public:
  explicit FillPainter(COLORREF colour) : m_colour(colour) {}
  bool Draw(KvBmpDC* buffer, COcxDlg*, COLORREF, const KcGePoint3d&, const KcGePoint3d&, CPoint, CPoint, double,
            bool) override {
    ++calls;
    CDC* dc = buffer->GetDC();
    CRect all(0, 0, buffer->GetWidth(), buffer->GetHeight());
    dc->FillSolidRect(&all, m_colour);
    return true;
  }
  int calls = 0;

 private:
  COLORREF m_colour;
};

TEST_F(BackGroundWindowTest, HostPaintersAreRegisteredOnceAndRemoved) {
  FillPainter painter(RGB(200, 0, 200));
  Tarvo::RegistDrawBackGroundReactor(m_control, &painter);
  Tarvo::RegistDrawBackGroundReactor(m_control, &painter);
  Tarvo::RegistDrawBackGroundReactor(nullptr, &painter);
  EXPECT_EQ(Repaint().at(150, 100), RGB(200, 0, 200));
  EXPECT_EQ(painter.calls, 1) << "listed once";
  Tarvo::UnRegistDrawBackGroundReactor(m_control, &painter);
  EXPECT_FALSE(m_control->GetCDCBackGround()->HasReactors());
  KvDisplay::SetBkColor(Display(), RGB(255, 255, 255));
  EXPECT_EQ(Repaint().at(150, 100), RGB(255, 255, 255));
  Tarvo::UnRegistDrawBackGroundReactor(nullptr, &painter);
}

TEST_F(BackGroundWindowTest, EscAndEnterStopAtTheControlOnTheirWayUp) {
  const HWND view = m_control->GetOcxDoc()->ViewArx()->GetSafeHwnd();
  for (const UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR}) {
    for (const WPARAM key : {WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}}) {
      MSG msg{view, message, key, 0, 0, {0, 0}};
      EXPECT_TRUE(AfxPreTranslateMessage(&msg)) << message << " " << key;
    }
  }
  MSG letter{view, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(AfxPreTranslateMessage(&letter));
}

TEST_F(BackGroundWindowTest, TheFacadeChangesTheCursorsItForwardsTo) {
  ViewCursorManager* cursors = m_control->GetOcxDoc()->GetViewCursorManager();
  const KvResourcesManager* shared = Tarvo52::Data().m_resources;
  ASSERT_NE(shared, nullptr);
  const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
  const HCURSOR cross = ::LoadCursorW(nullptr, IDC_CROSS);

  const HICON before = cursors->GetCurrentCursor();
  EXPECT_EQ(Tarvo::SetCursor(m_control, cross), before);
  EXPECT_EQ(cursors->GetCurrentCursor(), cross);
  EXPECT_EQ(Tarvo::SetCursor(m_control, Tarvo::InternalCursorType(5)), cross);
  EXPECT_EQ(cursors->GetCurrentCursor(), shared->GetCursor(4)) << "built-in cursor 5 is entry 4";
  Tarvo::SetCursor(m_control, Tarvo::InternalCursorType(31));
  EXPECT_EQ(cursors->GetCurrentCursor(), cursors->GetDefaultCursor()) << "out of range: the default cursor";
  EXPECT_EQ(Tarvo::SetCursor(nullptr, cross), nullptr);
  EXPECT_EQ(Tarvo::SetCursor(m_control, CString(u"C:\\no\\such.cur")), nullptr);
  EXPECT_EQ(cursors->GetCurrentCursor(), cursors->GetDefaultCursor()) << "a file that does not load changes nothing";

  KvCursorDrawManager* drawn = KvDisplay::GetCursorDrawManager(Display());
  ASSERT_NE(drawn, nullptr);
  Tarvo::SetDefaultCursor(arrow, m_control);
  EXPECT_EQ(cursors->GetDefaultCursor(), arrow);
  EXPECT_EQ(cursors->GetCurrentCursor(), arrow);
  EXPECT_EQ(drawn->GetCursorType(), KvCursorDrawManager::kNoDrawnCursor) << "the icon shows, no cross-hair";
  Tarvo::SetDefaultCursor(HICON{}, m_control);
  EXPECT_EQ(drawn->GetCursorType(), KvCursorDrawManager::kCrossHair);
  const HCURSOR kernelDefault = Kv::GetDefaultCursor();
  Tarvo::SetDefaultCursor(cross, nullptr);
  EXPECT_EQ(Kv::GetDefaultCursor(), cross);
  Kv::SetDefaultCursor(kernelDefault);
}

//! Notes the check state an update handler sets.
class CheckProbe : public CCmdUI {
 public:
  void SetCheck(int check) override { state = check; }
  int state = -1;
};

TEST_F(BackGroundWindowTest, StatusPanesTakeTheirCheckFromTheControlsDrawing) {
  CWnd* wnd = CWnd::FromHandlePermanent(m_control->GetSafeHwnd());
  ASSERT_NE(wnd, nullptr);
  KcDbDatabase* db = m_control->GetOcxDoc()->DataBase();
  resbuf grid{};
  ASSERT_EQ(CKvSysVar::kcedGetVar(u"GRIDMODE", &grid, db), KvRb::kRtNorm);
  ASSERT_EQ(grid.restype, KvRb::kLong);
  for (const int on : {1, 0}) {
    grid.resval.rlong = on;
    ASSERT_EQ(CKvSysVar::kcedSetVar(u"GRIDMODE", &grid, db), KvRb::kRtNorm);
    CheckProbe probe;
    probe.m_nID = 158;
    EXPECT_TRUE(probe.DoUpdate(wnd, FALSE));
    EXPECT_EQ(probe.state, on);
  }
}

TEST_F(BackGroundWindowTest, TheFacadeInsertsImagesAndPlacesTheInputPoint) {
  const CString bmp = m_folder.file(u"mark.bmp");
  WriteBmp(bmp, 20, 10, RGB(0, 0, 255));
  const KcDbObjectId id = Tarvo::DrawImage(m_control, reinterpret_cast<const wchar_t*>(bmp.GetString()), 5, 6, 40, 20,
                                           KcDbObjectId(), nullptr);
  ASSERT_FALSE(id.isNull());
  {
    KcDbObjectPointer<KcDbRasterImage> image(id, KcDb::kForRead);
    ASSERT_EQ(image.openStatus(), Kcad::eOk);
    EXPECT_EQ(image->ownerId(), m_control->GetOcxDoc()->DataBase()->currentSpaceId()) << "no owner: current space";
    KcGePoint3d origin;
    KcGeVector3d u, v;
    image->getOrientation(origin, u, v);
    EXPECT_EQ(origin, KcGePoint3d(5, 6, 0));
    EXPECT_NEAR(u.length(), 40, 1e-9);
  }
  EXPECT_TRUE(Tarvo::DrawImage(nullptr, L"x.bmp", 0, 0, 1, 0, KcDbObjectId(), nullptr).isNull());

  double x = 0, y = 0, z = 0;
  Tarvo::SetInputCursorPos(m_control, KcGePoint3d(12, 34, 9));
  m_control->GetOcxDoc()->GetInformationFace()->GetCursorCoord(x, y, z);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  EXPECT_EQ(z, 0);
  Tarvo::SetInputCursorPos(nullptr, KcGePoint3d(1, 1, 1));
}

//! A popup-menu manager with an open popup that counts the closing jobs.
class PopupCloser : public COcxDlgHooks {
 public:
  bool IsTrackingOpenPopup() override { return true; }
  void ForgetTrackedPopup() override { ++forgotten; }
  void ClosePopups() override { ++closed; }
  int forgotten = 0;
  int closed = 0;
};

TEST_F(BackGroundWindowTest, OpenPopupsAreClosedFromTheControlsTimer) {
  PopupCloser popups;
  m_control->SetHooks(&popups);
  Tarvo52::Data().m_instances->ClosePopupsLater();
  EXPECT_EQ(popups.closed, 0) << "not inside the call";
  Pump(400);
  EXPECT_EQ(popups.closed, 1) << "once: the timer kills itself";
  EXPECT_EQ(popups.forgotten, 0);
  m_control->SetHooks(nullptr);
}

TEST_F(BackGroundWindowTest, TheFacadeSwitchesFullScreenOfTheCurrentControl) {
  EXPECT_FALSE(Tarvo::IsFullScreen(m_control));
  Tarvo::FullScreen(nullptr, 1);
  EXPECT_TRUE(m_control->IsFullScreen()) << "null is the active document's control";
  EXPECT_TRUE(Tarvo::IsFullScreen(nullptr));
  EXPECT_EQ(::GetAncestor(m_control->GetSafeHwnd(), GA_PARENT), ::GetDesktopWindow());
  Tarvo::FullScreen(m_control, 2);
  EXPECT_FALSE(m_control->IsFullScreen());
  EXPECT_EQ(::GetParent(m_control->GetSafeHwnd()), m_host.GetSafeHwnd());
}

}  // namespace
