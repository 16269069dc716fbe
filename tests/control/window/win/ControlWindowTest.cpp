// Control windows in a host window: each has its own document whose view fills it, opens a drawing
// and paints it where the view puts it; the newest control's document is the active one, and freeing
// a control hands the active document to the other.
#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvOverlays.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/runtime/KvArxServices.h"

#include "geometry/KcGeMatrix3d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxsheet.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using kvtest::Grab;
using kvtest::GrabClient;
using kvtest::Pump;

//! An R12 entities section: `body` holds the entity groups.
void WriteDxf(const CString& path, const std::string& body) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  out << "0\nSECTION\n2\nENTITIES\n" << body << "0\nENDSEC\n0\nEOF\n";
}

std::string Line(double x1, double y1, double x2, double y2) {
  return "0\nLINE\n8\n0\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n30\n0\n11\n" +
         std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n31\n0\n";
}

std::string Circle(double x, double y, double r) {
  return "0\nCIRCLE\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n40\n" +
         std::to_string(r) + "\n";
}

//! Distance in drawing units from (x, y) to the segment (x1, y1)-(x2, y2).
double ToSegment(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double t = ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

struct Ink {
  int onShapes = 0;
  int stray = 0;
};

//! Sorts the painted pixels of `control`'s view: on the drawing's shapes (within 2 pixels, by the
//! view's own mapping; a circle is drawn as chords) or elsewhere.
Ink Classify(COcxDlg* control, const std::function<double(double, double)>& toShapes) {
  KvViewArx* view = control->GetOcxDoc()->ViewArx();
  const Grab g = GrabClient(view->GetSafeHwnd());
  KvViewData* data = KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle());
  const COLORREF back = g.background();
  const double upp = data->GetUnitsPerPixel();
  Ink ink;
  for (int y = 0; y < g.h; ++y) {
    for (int x = 0; x < g.w; ++x) {
      if (g.at(x, y) == back) {
        continue;
      }
      const double dx = data->VxToDx(x + 0.5, y + 0.5);
      const double dy = data->VyToDy(x + 0.5, y + 0.5);
      (toShapes(dx, dy) <= 2.0 * upp ? ink.onShapes : ink.stray) += 1;
    }
  }
  return ink;
}

//! Whether a pixel within one pixel of the drawing point (x, y) is painted.
bool InkNear(COcxDlg* control, double x, double y) {
  KvViewArx* view = control->GetOcxDoc()->ViewArx();
  const Grab g = GrabClient(view->GetSafeHwnd());
  KvViewData* data = KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle());
  const COLORREF back = g.background();
  const int px = static_cast<int>(std::floor(data->DxToVx(x, y)));
  const int py = static_cast<int>(std::floor(data->DyToVy(x, y)));
  for (int j = py - 1; j <= py + 1; ++j) {
    for (int i = px - 1; i <= px + 1; ++i) {
      if (i >= 0 && j >= 0 && i < g.w && j < g.h && g.at(i, j) != back) {
        return true;
      }
    }
  }
  return false;
}

class ControlWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    // The drawing alone unless a test asks for the overlays.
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
                                CRect(0, 0, 700, 340), nullptr, 0));
  }
  void TearDown() override {
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
    Kv::SetDrawCoord(m_drawCoord);
    Kv::SetDrawScaleBar(m_drawScaleBar);
    TarvoDataFields::Get().m_showStatusBar = m_showStatusBar;
    TarvoDataFields::Get().m_showModelBar = m_showModelBar;
  }
  CString Drawing(const XCHAR* name, const std::string& body) {
    const CString path = m_folder.file(name);
    WriteDxf(path, body);
    return path;
  }
  CWnd m_host;
  bool m_drawCoord = false;
  bool m_drawScaleBar = false;
  std::uint8_t m_showStatusBar = 1;
  std::uint8_t m_showModelBar = 1;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvctlwin")};
};

TEST_F(ControlWindowTest, TwoControlsEachPaintTheirOwnDrawing) {
  const CString ell = Drawing(u"ell.dxf", Line(0, 0, 100, 0) + Line(0, 0, 0, 50));
  const CString ring = Drawing(u"ring.dxf", Circle(0, 0, 40));
  COcxDlg* first = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 320, 280), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Kv::ActiveDoc(), first->GetOcxDoc());
  COcxDlg* second = Tarvo::CreateTarvo(&m_host, CRect(340, 0, 660, 280), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Kv::ActiveDoc(), second->GetOcxDoc()) << "the newest control's document is active";

  for (COcxDlg* control : {first, second}) {
    COcxDoc* doc = control->GetOcxDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(control->GetDocument(), doc);
    EXPECT_EQ(doc->GetControlWnd(), control->GetSafeHwnd());
    const HWND view = doc->ViewArx()->GetSafeHwnd();
    EXPECT_EQ(::GetParent(view), control->GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(view), static_cast<int>(COcxDlg::kViewId));
    RECT client{};
    ::GetClientRect(view, &client);
    EXPECT_EQ(client.right, 320) << "the view fills the control";
    EXPECT_EQ(client.bottom, 280);
  }
  ASSERT_TRUE(first->GetOcxDoc()->OpenDrawingFile(ell));
  ASSERT_TRUE(second->GetOcxDoc()->OpenDrawingFile(ring));
  EXPECT_EQ(first->GetOcxDoc()->FileName(), ell);
  ::RedrawWindow(m_host.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(100);

  const Ink ellInk = Classify(
      first, [](double x, double y) { return std::min(ToSegment(x, y, 0, 0, 100, 0), ToSegment(x, y, 0, 0, 0, 50)); });
  const Ink ringInk = Classify(second, [](double x, double y) { return std::fabs(std::hypot(x, y) - 40); });
  EXPECT_GT(ellInk.onShapes, 300) << "two lines of 100 and 50 units fitted to a 320-pixel view";
  EXPECT_EQ(ellInk.stray, 0);
  EXPECT_GT(ringInk.onShapes, 500) << "a circle fitted to a 280-pixel view";
  EXPECT_EQ(ringInk.stray, 0) << "the second control shows its own drawing only";
  EXPECT_TRUE(InkNear(first, 50, 0));
  EXPECT_TRUE(InkNear(first, 0, 25));
  EXPECT_TRUE(InkNear(second, 40, 0));
  EXPECT_TRUE(InkNear(second, 0, -40));
  EXPECT_FALSE(InkNear(second, 0, 0)) << "the circle's centre is empty";

  EXPECT_EQ(Tarvo::FreeTarvoMem(second), 1);
  EXPECT_EQ(Kv::ActiveDoc(), first->GetOcxDoc()) << "freeing hands the active document over";
  EXPECT_EQ(Tarvo::FreeTarvoMem(first), 1);
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
}

// A drawing read with zoom-all off shows the view it was saved with: the active viewport's centre and
// height as ezdxf reads them from the file (data/saved_view.tsv, written by data/saved_view.py with
// the drawing). With zoom-all on the same drawing is fitted to its extents instead.
TEST_F(ControlWindowTest, AReadDrawingShowsItsSavedViewUnlessZoomAllIsOn) {
  std::ifstream saved(std::string(KV_WINDOW_TEST_DATA) + "/saved_view.tsv");
  double cx = 0, cy = 0, height = 0, width = 0;
  ASSERT_TRUE(saved >> cx >> cy >> height >> width) << "the view ezdxf read";
  const std::string file = std::string(KV_WINDOW_TEST_DATA) + "/saved_view.dxf";
  const std::wstring wide(file.begin(), file.end());
  const bool zoomAll = Tarvo::IsAutoZoomAll();
  const auto onShapes = [](double x, double y) {
    return std::min(ToSegment(x, y, 460, 170, 540, 230), std::fabs(std::hypot(x - 500, y - 200) - 30));
  };
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "zoom-all on" : "zoom-all off");
    Tarvo::SetIsAutoZoomAll(on);
    COcxDlg* control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 320, 280), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(Tarvo::ReadDwg(control, wide.c_str(), true, 0x11FFFF, nullptr, nullptr, 0, nullptr, false, 0), 1);
    ::RedrawWindow(m_host.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(100);
    KvViewData* data = KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle());
    ASSERT_NE(data, nullptr);
    // The window's centre and its height in drawing units, as the display maps them.
    const double units = Tarvo::ViewLongToDocCoord(control, 280);
    const double midX = data->VxToDx(160, 140);
    const double midY = data->VyToDy(160, 140);
    if (on) {
      // The extents (460..540 x 170..230) fill the window's width: 80 units and a margin of at most a
      // tenth over 320 pixels.
      const double shownWidth = units * 320 / 280;
      EXPECT_GE(shownWidth, 80.0);
      EXPECT_LE(shownWidth, 88.0);
      EXPECT_NEAR(midX, 500, 1.0);
      EXPECT_NEAR(midY, 200, 1.0);
    } else {
      EXPECT_NEAR(units, height, height * 1e-6) << "the saved height fills the window's height";
      EXPECT_NEAR(Tarvo::ViewLongToDocCoord(control, 320), width, width * 1e-6);
      EXPECT_NEAR(midX, cx, units / 280);
      EXPECT_NEAR(midY, cy, units / 280);
    }
    const Ink ink = Classify(control, onShapes);
    EXPECT_GT(ink.onShapes, 300) << "a line and a circle in the window";
    EXPECT_EQ(ink.stray, 0);
    // The circle's top and bottom, and points near the line's ends, where the view puts them (within a
    // pixel).
    for (const auto& [x, y] : {std::pair{500.0, 230.0}, {500.0, 170.0}, {468.0, 176.0}, {532.0, 224.0}}) {
      EXPECT_TRUE(InkNear(control, x, y)) << x << ", " << y;
    }
    if (!on) {
      // The saved view maps (500, 230) 30 / 100 of the window's height above its middle.
      const Grab g = GrabClient(control->GetOcxDoc()->ViewArx()->GetSafeHwnd());
      const int top = static_cast<int>(std::lround(140 - 30.0 / height * 280));
      bool inked = false;
      for (int y = top - 2; y <= top + 2; ++y) {
        inked = inked || g.at(160, y) != g.background();
      }
      EXPECT_TRUE(inked) << "the circle's top at pixel row " << top;
    }
    EXPECT_EQ(Tarvo::FreeTarvoMem(control), 1);
  }
  Tarvo::SetIsAutoZoomAll(zoomAll);
}

// The kernel paints the control core's overlays over the view: the scale bar's alternating halves
// and its labels at the lower right, the coordinate icon's axes at the lower left.
TEST_F(ControlWindowTest, TheScaleBarAndTheIconArePaintedOverTheView) {
  Kv::SetDrawCoord(true);
  Kv::SetDrawScaleBar(true);
  COcxDlg* control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 320, 280), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  const HWND view = control->GetOcxDoc()->ViewArx()->GetSafeHwnd();
  ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump(100);
  const Grab g = GrabClient(view);
  const KvViewData* data = KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle());
  KvOverlays::ScaleBar bar;
  ASSERT_TRUE(KvOverlays::ScaleBarOf(*data, bar));
  EXPECT_EQ(g.at(bar.x0 + 2, bar.y0 - 2), bar.colour) << "first segment, lower half";
  EXPECT_EQ(g.at(bar.x0 + bar.e + 2, bar.y0 - 6), bar.colour) << "second segment, upper half";
  EXPECT_NE(g.at(bar.x0 + bar.e + 2, bar.y0 - 2), bar.colour) << "second segment, lower half open";
  EXPECT_EQ(g.at(bar.x0 + bar.e + bar.g + 2, bar.y0 - 2), bar.colour) << "third segment, lower half";
  // The empty drawing leaves only the overlays on the background; the text may be smoothed.
  const COLORREF back = g.background();
  int labelInk = 0;
  for (int y = g.h - 58; y < bar.y0 - 8; ++y) {
    for (int x = bar.x0 + bar.e - 30; x < bar.x0 + bar.e + 30; ++x) {
      labelInk += g.at(x, y) != back ? 1 : 0;
    }
  }
  EXPECT_GT(labelInk, 5) << "the label of the first division";

  const auto strokes = KvOverlays::CoordIconStrokes(*data, KcGeMatrix3d::kIdentity, false, false);
  const COLORREF main = data->GetBkColor() == 0xFFFFFF ? RGB(0, 0, 0) : RGB(255, 255, 255);
  const CPoint from = strokes[1].points.front();
  const CPoint to = strokes[1].points.back();
  EXPECT_EQ(from.y, to.y) << "the X axis is level";
  EXPECT_EQ(g.at((from.x + to.x) / 2, from.y), main) << "the X axis is drawn";
  Tarvo::FreeTarvoMem(control);
}

TEST_F(ControlWindowTest, KillAllTimersStopsTheOwnAndTheUserTimers) {
  COcxDlg* control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 100, 80), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  control->StartWindowTimer(COcxDlg::kCommandIdTimer, 10000);
  control->StartWindowTimer(COcxDlg::kUserTimerId, 10000);
  control->StartWindowTimer(COcxDlg::kUserTimerExBase + 5, 10000);
  control->UserTimers().insert(COcxDlg::kUserTimerExBase + 5);
  control->KillAllTimers();
  EXPECT_TRUE(control->UserTimers().empty());
  for (unsigned id :
       {unsigned{COcxDlg::kCommandIdTimer}, unsigned{COcxDlg::kUserTimerId}, unsigned{COcxDlg::kUserTimerExBase + 5}}) {
    EXPECT_FALSE(::KillTimer(control->GetSafeHwnd(), id)) << id << " was still running";
  }
  Tarvo::FreeTarvoMem(control);
}

TEST_F(ControlWindowTest, ResizingTheControlResizesTheView) {
  COcxDlg* control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 200, 100), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  ::MoveWindow(control->GetSafeHwnd(), 10, 10, 260, 150, TRUE);
  RECT client{};
  ::GetClientRect(control->GetOcxDoc()->ViewArx()->GetSafeHwnd(), &client);
  EXPECT_EQ(client.right, 260);
  EXPECT_EQ(client.bottom, 150);
  Tarvo::FreeTarvoMem(control);
}

std::vector<CString> g_webPages;

// Once its creation completes the control's command line shows the build; the window's ids 161 and 162
// open the product's issue and home pages.
TEST_F(ControlWindowTest, TheFinishedControlShowsItsBuildAndOpensTheProductsPages) {
  COcxDlg::SetWebPageOpener([](const CString& url) { g_webPages.push_back(url); });
  g_webPages.clear();
  COcxDlg* control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 200, 100), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  Pump(100);
  EXPECT_NE(control->GetOcxDoc()->GetCmdFace()->GetCmdDisplay().Find(u"核心DLL程序路径:"), -1);
  ::SendMessageW(control->GetSafeHwnd(), WM_COMMAND, 161, 0);
  ::SendMessageW(control->GetSafeHwnd(), WM_COMMAND, 162, 0);
  const TarvoDataFields& fields = TarvoDataFields::Get();
  EXPECT_EQ(g_webPages, (std::vector<CString>{fields.m_issueReportUrl, fields.m_homePageUrl}));
  Tarvo::FreeTarvoMem(control);
  COcxDlg::SetWebPageOpener(nullptr);
}

// The facade's members on a control's document: user parameters by key in any case (null: the active
// document's control), the document's own CorelDRAW switch beside the process value new documents copy,
// and a threaded task run in its three phases as a command of the control's document.
std::vector<int> g_phases;
unsigned long RecordPhase(void* userData, int phase) {
  g_phases.push_back(phase);
  return *static_cast<unsigned long*>(userData);
}

TEST_F(ControlWindowTest, TheFacadeReachesTheControlsDocument) {
  COcxDlg* first = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 200, 200), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  COcxDlg* second = Tarvo::CreateTarvo(&m_host, CRect(220, 0, 420, 200), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_TRUE(first && second && first->GetOcxDoc() && second->GetOcxDoc());
  Kv::AddUserParam(first, u"Key", u"one");
  Kv::AddUserParam(first, u"KEY", u"other");
  second->GetOcxDoc()->AddUserParam(u"KEY", u"two");
  Kv::SetIsHideTarvo(second, true);
  EXPECT_TRUE(second->GetOcxDoc()->IsHidden());
  EXPECT_FALSE(first->GetOcxDoc()->IsHidden());
  EXPECT_EQ(Tarvo::GetUserParam(first, u"kEy"), CString(u"one"));
  EXPECT_EQ(Tarvo::GetUserParam(nullptr, u"key"), CString(u"two")) << "the active document is the newest";
  EXPECT_TRUE(Tarvo::GetUserParam(first, u"other").IsEmpty());

  EXPECT_FALSE(Tarvo::SetCorelDRAWMode(first, true));
  EXPECT_TRUE(first->GetOcxDoc()->IsCorelDRAWMode());
  EXPECT_FALSE(second->GetOcxDoc()->IsCorelDRAWMode());
  EXPECT_FALSE(Tarvo::SetCorelDRAWMode(nullptr, true)) << "the process value was off";
  COcxDlg* third = Tarvo::CreateTarvo(&m_host, CRect(440, 0, 640, 200), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_TRUE(third && third->GetOcxDoc());
  EXPECT_TRUE(third->GetOcxDoc()->IsCorelDRAWMode()) << "a new document copies the process value";
  EXPECT_FALSE(second->GetOcxDoc()->IsCorelDRAWMode());
  EXPECT_TRUE(Tarvo::SetCorelDRAWMode(nullptr, false));

  g_phases.clear();
  unsigned long result = 0;
  Tarvo::ExecuteThreadedTask(first, &RecordPhase, L"Work", &result, true);
  EXPECT_EQ(Kv::ActiveDoc(), first->GetDocument()) << "the control's document becomes the active one";
  for (int i = 0; i < 100 && g_phases.size() < 3; ++i) {
    Pump(50);
  }
  EXPECT_EQ(g_phases, (std::vector<int>{1, 0, 2}));
}

}  // namespace

namespace {

TEST_F(ControlWindowTest, TheWindowHasABorderUnlessTheHostAsksForNone) {
  COcxDlg* bordered = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 200, 200), 0, nullptr, nullptr, 0, 0);
  COcxDlg* plain = Tarvo::CreateTarvo(&m_host, CRect(220, 0, 420, 200), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_TRUE(bordered && plain);
  EXPECT_NE(::GetWindowLongW(bordered->GetSafeHwnd(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(::GetWindowLongW(plain->GetSafeHwnd(), GWL_STYLE) & WS_BORDER, 0);
  // The border takes its pixels from the client area.
  RECT outer{}, inner{};
  ::GetWindowRect(bordered->GetSafeHwnd(), &outer);
  ::GetClientRect(bordered->GetSafeHwnd(), &inner);
  EXPECT_LT(inner.right - inner.left, outer.right - outer.left);
}

TEST_F(ControlWindowTest, TheToolbarOptionCommandRunsTheCustomiseSheet) {
  COcxDlg* control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 400, 300), 0, nullptr, nullptr, 0, 0);
  ASSERT_TRUE(control && control->GetCommandBars());
  Kv::SetActiveDoc(control->GetDocument());
  std::vector<int> pages;
  int modals = 0;
  auto previous = AfxSetModalHook([&](CWnd& wnd) {
    ++modals;
    if (auto* sheet = dynamic_cast<CPropertySheet*>(&wnd)) {
      pages.push_back(sheet->GetPageCount());
    }
    wnd.PostMessage(WM_COMMAND, IDCANCEL);
  });
  Kv::kcDocManager()->sendStringToExecute(control->GetOcxDoc()->KcApDoc(), u"Kv_ToolbarOption", true, false, false,
                                          nullptr);
  // A control with a window runs a sent command from its message queue.
  for (int i = 0; i < 40 && pages.empty(); ++i) {
    Pump(25);
  }
  AfxSetModalHook(previous);
  EXPECT_EQ(pages, (std::vector<int>{3})) << "toolbars, keyboard and options; modal loops: " << modals;
}

}  // namespace
