// The insert-image dialog and the drawing-settings dialog under Wine, as real windows on a real
// control window: "_InsertImage" from a command string opens the product's dialog after the file
// dialog and places the picture through the three prompts; the status bar's settings items open the
// settings on their page, whose OK writes the drawing aids. Scripts answer the dialogs and their
// message boxes; a refused value keeps the dialog open and changes nothing.
#include "control/dialogs/win/CDrawSetDialog.h"
#include "control/dialogs/win/KvInsertImageDialog.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/COcxDoc.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/KvControlShell.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/runtime/KvArxServices.h"

#include "afx/test/AppFixture.h"
#include "afx/test/MessageBoxScript.h"
#include "afx/test/win/CommonDialogScript.h"
#include "afx/test/win/ModalScript.h"
#include "afx/test/win/PopupMenuScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using afx::test::ModalScript;

std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

CString TextOf(CWnd& wnd, int id) {
  CString text;
  wnd.GetDlgItemText(id, text);
  return text;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

//! A grey 24-bit BMP of `width` x `height` pixels in the temporary folder.
CString WriteBmp(const XCHAR* name, int width, int height) {
  const int row = (width * 3 + 3) / 4 * 4;
  std::string bmp = "BM";
  PutLittleEndian(bmp, static_cast<std::uint32_t>(54 + row * height), 4);
  PutLittleEndian(bmp, 0, 4);
  PutLittleEndian(bmp, 54, 4);
  for (const std::uint32_t field : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
    PutLittleEndian(bmp, field, 4);
  }
  PutLittleEndian(bmp, 1, 2);
  PutLittleEndian(bmp, 24, 2);
  for (int i = 0; i < 6; ++i) {
    PutLittleEndian(bmp, 0, 4);
  }
  bmp.append(static_cast<std::size_t>(row * height), '\x80');
  const CString path = Kv::GetTempPathW() + name;
  std::ofstream(kvtest::FsPath(path), std::ios::binary) << bmp;
  return path;
}

class SettingsDialogsWindowTest : public ControlWindowFixture {
 protected:
  Frame WindowFrame() const override {
    Frame frame;
    frame.viewTools = false;
    frame.host = CRect(0, 0, 700, 500);
    frame.control = CRect(0, 0, 600, 400);
    frame.statusBar = 1;
    return frame;
  }
  void BeforeZoom() override { Kv::SetActiveDoc(m_control->GetDocument()); }
  void SetUp() override {
    ControlWindowFixture::SetUp();
    kvtest::Pump(100);
  }
  void TearDown() override {
    ControlWindowFixture::TearDown();
    std::error_code ignored;
    for (const CString& path : m_files) {
      std::filesystem::remove(kvtest::FsPath(path), ignored);
    }
  }
  KvDabebaseSystemVariable* Vars() const { return Db()->GetImp()->SysVar(); }
  std::int32_t Int(const XCHAR* name) const {
    std::int32_t value = -1;
    Vars()->GetSysVar(name, value);
    return value;
  }
  double Real(const XCHAR* name) const {
    double value = -1;
    Vars()->GetSysVar(name, value);
    return value;
  }
  KcGePoint2d Spacing() const {
    KcGePoint2d value(-1, -1);
    Vars()->GetSysVar(u"SNAPUNIT", value);
    return value;
  }
  CString Picture(const XCHAR* name, int width, int height) {
    m_files.push_back(WriteBmp(name, width, height));
    return m_files.back();
  }
  //! Types `text` into the command line and presses Enter, all posted: a prompt's message cycle
  //! takes them in order.
  void Type(const std::string& text) {
    const HWND input = ::GetDlgItem(m_control->GetShell()->GetCommandLine()->GetSafeHwnd(), CCmdChildDlg::kInputId);
    ASSERT_NE(input, nullptr);
    for (const char c : text) {
      ::PostMessageW(input, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    ::PostMessageW(input, WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageW(input, WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  //! Runs `command` at once (a control with a window does).
  void Send(PCXSTR command) {
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, nullptr);
  }
  void WaitFor(const bool& done) {
    for (int i = 0; i < 200 && !done; ++i) {
      kvtest::Pump(25);
    }
    EXPECT_TRUE(done) << "the scripted dialog did not close";
  }
  std::vector<KcDbObjectId> Images() const {
    std::vector<KcDbObjectId> images;
    for (const KcDbObjectId& id : cmdtest::ModelEntities(Db())) {
      KcDbObjectPointer<KcDbRasterImage> image(id, KcDb::kForRead);
      if (image.openStatus() == Kcad::eOk) {
        images.push_back(id);
      }
    }
    return images;
  }
  //! Right-clicks the status bar's button `button` and chooses `item` from its menu.
  void ChooseFromStatusBar(unsigned button, unsigned item) {
    CTarvoStatusBar* bar = m_control->GetShell()->GetStatusBar();
    ASSERT_TRUE(bar != nullptr && bar->HasWindow());
    RECT pane{};
    ASSERT_TRUE(bar->GetPaneRect(button, pane));
    m_menus.choose(item);
    ::PostMessageW(bar->GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON,
                   MAKELPARAM((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2));
  }

  afx::test::AppFixture m_app;
  afx::test::PopupMenuScript m_menus;
  std::vector<CString> m_files;
};

// The picture chosen in the file dialog shows in the product's dialog with its size; with all three
// values left to the screen the point, the scale (a second point two base lengths away: scale 2)
// and the angle (a point straight above: a quarter turn) come from the prompts.
TEST_F(SettingsDialogsWindowTest, InsertImageAsksAllThreeOnTheScreen) {
  const CString picture = Picture(u"kv-insert-40x30.bmp", 40, 30);
  // The drawing's image definitions are offered beside the chosen picture, the chosen one's title once.
  ASSERT_FALSE(KvxDbgUtils::addImageDefine(u"C:\\pictures\\site.png", u"site", Db()).isNull());
  ASSERT_FALSE(KvxDbgUtils::addImageDefine(u"C:\\old\\KV-INSERT-40x30.bmp", u"again", Db()).isNull());
  afx::test::CommonDialogScript files;
  files.file(picture.GetString());
  bool done = false;
  ModalScript script;
  script.expect(KvInsertImageDialog::IDD, [&](CDialog& dlg) {
    EXPECT_NE(dynamic_cast<KvInsertImageDialog*>(&dlg), nullptr);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_NE(caption.Find(u"附着图像"), -1) << Narrow(caption);
    EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kWidthId)), "40");
    EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kHeightId)), "30");
    EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kNameId)), "kv-insert-40x30");
    CComboBox* names = static_cast<CComboBox*>(dlg.GetDlgItem(KvInsertImageDialog::kNameId));
    ASSERT_EQ(names->GetCount(), 2);
    EXPECT_GE(names->FindStringExact(-1, u"site"), 0);
    // The preview: the frame less 20 pixels a side is black, the grey picture fitted into its middle.
    ::RedrawWindow(dlg.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect area;
    dlg.GetDlgItem(KvInsertImageDialog::kPreviewId)->GetWindowRect(&area);
    dlg.ScreenToClient(&area);
    area.DeflateRect(20, 20);
    const kvtest::Grab shown = kvtest::GrabClient(dlg.GetSafeHwnd());
    const CPoint middle = area.CenterPoint();
    EXPECT_EQ(shown.at(middle.x, middle.y), RGB(128, 128, 128));
    EXPECT_EQ(shown.at(area.left + 2, area.top + 2), RGB(0, 0, 0)) << "above the picture (4:3 in a taller area)";
    for (const int id :
         {KvInsertImageDialog::kPointCheckId, KvInsertImageDialog::kScaleCheckId, KvInsertImageDialog::kAngleCheckId}) {
      ModalScript::check(dlg, id, BST_CHECKED);
      ModalScript::click(dlg, id);
    }
    EXPECT_FALSE(dlg.GetDlgItem(KvInsertImageDialog::kAngleId)->IsWindowEnabled()) << "the angle is left to the screen";
    // The prompts' answers wait in the queue for the command's message cycles.
    Type("5,6");
    Type("5,52.6666666667");  // 2 x (40 + 30) / 3 above the point
    Type("5,90");
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  Send(u"_InsertImage");
  WaitFor(done);
  kvtest::Pump(200);
  ASSERT_EQ(files.seen().size(), 1u);
  EXPECT_NE(files.seen()[0].filter.Find(u"bmp(*.bmp)"), -1);
  const std::vector<KcDbObjectId> images = Images();
  ASSERT_EQ(images.size(), 1u);
  KcDbObjectPointer<KcDbRasterImage> image(images[0], KcDb::kForRead);
  KcGePoint3d origin;
  KcGeVector3d u, v;
  image->getOrientation(origin, u, v);
  EXPECT_TRUE(kvtest::samePoint(origin, KcGePoint3d(5, 6, 0)));
  // Scale 2, turned a quarter turn: the width along +Y, the height along -X.
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + u, KcGePoint3d(0, 80, 0), 1e-6));
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + v, KcGePoint3d(-60, 0, 0), 1e-6));
}

// Typed values are checked in the dialog's order and a refusal keeps it open; a picture that does
// not load keeps the sizes shown; Cancel places nothing.
TEST_F(SettingsDialogsWindowTest, InsertImageRefusesBadValuesAndKeepsTheSizesOfAnUnloadablePicture) {
  const CString picture = Picture(u"kv-insert-8x4.bmp", 8, 4);
  const CString broken = Kv::GetTempPathW() + u"kv-insert-broken.png";
  std::ofstream(kvtest::FsPath(broken), std::ios::binary) << "not a picture";
  m_files.push_back(broken);
  afx::test::CommonDialogScript files;
  files.file(picture.GetString());
  bool done = false;
  ModalScript script;
  script.expect(KvInsertImageDialog::IDD, [&](CDialog& dlg) {
    const HWND window = dlg.GetSafeHwnd();
    {
      afx::test::MessageBoxScript boxes;
      ModalScript::check(dlg, KvInsertImageDialog::kPointCheckId, BST_UNCHECKED);
      ModalScript::check(dlg, KvInsertImageDialog::kScaleCheckId, BST_UNCHECKED);
      ModalScript::check(dlg, KvInsertImageDialog::kAngleCheckId, BST_UNCHECKED);
      ModalScript::click(dlg, KvInsertImageDialog::kPointCheckId);
      EXPECT_TRUE(dlg.GetDlgItem(KvInsertImageDialog::kXId)->IsWindowEnabled());
      const struct {
        int id;
        const XCHAR* text;
        const XCHAR* message;
      } steps[] = {
          {KvInsertImageDialog::kYId, u"north", u"插入点坐标必须是数字!"},
          {KvInsertImageDialog::kYId, u"7", nullptr},
          {KvInsertImageDialog::kAngleId, u"1e1", u"旋转角度必须是数字!"},
          {KvInsertImageDialog::kAngleId, u"30", nullptr},
          {KvInsertImageDialog::kScaleId, u"", u"缩放比例必须是数字!"},
          {KvInsertImageDialog::kScaleId, u"3", nullptr},
          {KvInsertImageDialog::kWidthId, u"0.5", u"宽度必须大于0!"},
          {KvInsertImageDialog::kWidthId, u"8", nullptr},
          {KvInsertImageDialog::kHeightId, u"0", u"高度必须大于0!"},
      };
      for (const auto& step : steps) {
        ModalScript::setText(dlg, step.id, step.text);
        if (step.message != nullptr) {
          boxes.expect(step.message, 0, IDOK);
          ModalScript::click(dlg, IDOK);
          EXPECT_EQ(boxes.pending(), 0u) << Narrow(step.message);
          EXPECT_TRUE(::IsWindow(window) && ::IsWindowVisible(window)) << "the dialog stays";
        }
      }
      // A picture GDI+ cannot read: its message, the sizes stay, it still becomes the current one.
      afx::test::CommonDialogScript browse;
      browse.file(broken.GetString());
      boxes.expect(u"图片文件不能打开", 0, IDOK);
      ModalScript::setText(dlg, KvInsertImageDialog::kHeightId, u"4");
      ModalScript::click(dlg, KvInsertImageDialog::kBrowseId);
      EXPECT_EQ(boxes.pending(), 0u);
      EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kWidthId)), "8");
      EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kHeightId)), "4");
      EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kNameId)), "kv-insert-broken");
      CComboBox* names = static_cast<CComboBox*>(dlg.GetDlgItem(KvInsertImageDialog::kNameId));
      EXPECT_EQ(names->GetCount(), 2);
      // Browsing to another file of a listed title gives that title the new path: no second entry.
      const CString same = Picture(u"kv-insert-broken.bmp", 6, 5);
      browse.file(same.GetString());
      ModalScript::click(dlg, KvInsertImageDialog::kBrowseId);
      EXPECT_EQ(names->GetCount(), 2);
      EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kWidthId)), "6");
      EXPECT_EQ(Narrow(TextOf(dlg, KvInsertImageDialog::kHeightId)), "5");
    }
    ModalScript::click(dlg, IDCANCEL);
    done = true;
  });
  Send(u"_InsertImage");
  WaitFor(done);
  kvtest::Pump(100);
  EXPECT_TRUE(Images().empty());
}

// The grid button's "设置(&S)..." opens the settings on the grid page; ticking every snap mode with
// snap disabled, a polar angle of 22.5 with tracking and a spacing of -5 by 2.5 are written at OK.
TEST_F(SettingsDialogsWindowTest, TheStatusBarsSettingsOpenTheirPageAndOkWritesTheDrawingAids) {
  Vars()->SetOSmode(0x21);
  Vars()->SetSysVar(u"POLARANG", 45.0);
  Vars()->SetSysVar(u"AUTOSNAP", std::int32_t{1}, true);
  Vars()->SetSysVar(u"GRIDMODE", std::int32_t{0}, true);
  bool done = false;
  int activePage = -1;
  ModalScript script;
  script.expect(CDrawSetDialog::IDD, [&](CDialog& dlg) {
    auto* settings = dynamic_cast<CDrawSetDialog*>(&dlg);
    ASSERT_NE(settings, nullptr);
    CDrawSetSheet& sheet = settings->Sheet();
    activePage = sheet.GetActiveIndex();
    ASSERT_TRUE(::IsWindow(sheet.m_osnap.GetSafeHwnd()) && ::IsWindow(sheet.m_polar.GetSafeHwnd()) &&
                ::IsWindow(sheet.m_grid.GetSafeHwnd()))
        << "all three pages exist";
    EXPECT_EQ(::IsDlgButtonChecked(sheet.m_osnap.GetSafeHwnd(), 4009), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(sheet.m_osnap.GetSafeHwnd(), 4010), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(sheet.m_osnap.GetSafeHwnd(), 4015), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(sheet.m_osnap.GetSafeHwnd(), 4011), BST_UNCHECKED);
    EXPECT_EQ(Narrow(TextOf(sheet.m_polar, CPoloarTaceDialog::kAngleId)), "45");
    EXPECT_EQ(Narrow(TextOf(sheet.m_grid, CGridDialog::kXId)), "10");
    ModalScript::click(sheet.m_osnap, CSModeSetPage::kSelectAllId);
    ModalScript::check(sheet.m_osnap, CSModeSetPage::kEnableId, BST_UNCHECKED);
    ModalScript::check(sheet.m_polar, CPoloarTaceDialog::kTrackingId, BST_CHECKED);
    ModalScript::setText(sheet.m_polar, CPoloarTaceDialog::kAngleId, u"22.5");
    ModalScript::check(sheet.m_grid, CGridDialog::kGridId, BST_CHECKED);
    ModalScript::setText(sheet.m_grid, CGridDialog::kXId, u"-5");
    ModalScript::setText(sheet.m_grid, CGridDialog::kYId, u"2.5");
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  ChooseFromStatusBar(CTarvoStatusBar::kGridButton, CTarvoStatusBar::kGridSettings);
  WaitFor(done);
  EXPECT_EQ(activePage, 2);
  EXPECT_EQ(Vars()->GetOSmode(), 0x7bff);
  EXPECT_DOUBLE_EQ(Real(u"POLARANG"), 22.5);
  EXPECT_EQ(Int(u"AUTOSNAP"), 1 | 8);
  EXPECT_EQ(Int(u"GRIDMODE"), 1);
  EXPECT_TRUE(Spacing().isEqualTo(KcGePoint2d(5, 2.5)));
  const std::string list = Narrow(Tarvo::GetProfileStringW(u"PoloarTaceAngleList", u"", u"Tarvo"));
  EXPECT_EQ(list.substr(list.size() - 5), ",22.5") << list;
}

// Object snap's and polar tracking's items open their pages; a refused polar angle writes object
// snap only, a refused spacing leaves the grid unwritten but object snap and polar tracking written,
// and the dialog stays open after each message.
TEST_F(SettingsDialogsWindowTest, ARefusingPageKeepsTheDialogOpenAfterThePagesBeforeItAreWritten) {
  Vars()->SetOSmode(0x21);
  Vars()->SetSysVar(u"POLARANG", 45.0);
  Vars()->SetSysVar(u"AUTOSNAP", std::int32_t{0}, true);
  Vars()->SetSysVar(u"SNAPUNIT", KcGePoint2d(10, 10), true);
  Vars()->SetSysVar(u"GRIDMODE", std::int32_t{0}, true);
  bool done = false;
  std::vector<int> pages;
  ModalScript script;
  script.expect(CDrawSetDialog::IDD, [&](CDialog& dlg) {
    pages.push_back(static_cast<CDrawSetDialog&>(dlg).Sheet().GetActiveIndex());
    ModalScript::click(dlg, IDCANCEL);
  });
  script.expect(CDrawSetDialog::IDD, [&](CDialog& dlg) {
    CDrawSetSheet& sheet = static_cast<CDrawSetDialog&>(dlg).Sheet();
    pages.push_back(sheet.GetActiveIndex());
    const HWND window = dlg.GetSafeHwnd();
    afx::test::MessageBoxScript boxes;
    ModalScript::click(sheet.m_osnap, CSModeSetPage::kClearAllId);
    ModalScript::setText(sheet.m_polar, CPoloarTaceDialog::kAngleId, u"0.0004");
    ModalScript::check(sheet.m_polar, CPoloarTaceDialog::kTrackingId, BST_CHECKED);
    ModalScript::setText(sheet.m_grid, CGridDialog::kXId, u"0");
    ModalScript::check(sheet.m_grid, CGridDialog::kGridId, BST_CHECKED);
    boxes.expect(u"极轴跟踪角度不能为零.", 0, IDOK);
    ModalScript::click(dlg, IDOK);
    EXPECT_EQ(boxes.pending(), 0u);
    EXPECT_TRUE(::IsWindow(window) && ::IsWindowVisible(window)) << "the dialog stays";
    EXPECT_EQ(Vars()->GetOSmode(), 0) << "object snap is written before the polar page refuses";
    EXPECT_DOUBLE_EQ(Real(u"POLARANG"), 45.0);
    EXPECT_EQ(Int(u"AUTOSNAP"), 0);

    ModalScript::setText(sheet.m_polar, CPoloarTaceDialog::kAngleId, u"-30");
    boxes.expect(u"捕捉X轴间距数值太小.", 0, IDOK);
    ModalScript::click(dlg, IDOK);
    EXPECT_EQ(boxes.pending(), 0u);
    EXPECT_TRUE(::IsWindow(window) && ::IsWindowVisible(window)) << "the dialog stays";
    EXPECT_DOUBLE_EQ(Real(u"POLARANG"), 30.0);
    EXPECT_EQ(Int(u"AUTOSNAP"), 8);
    EXPECT_EQ(Int(u"GRIDMODE"), 0) << "the grid is not written";
    EXPECT_TRUE(Spacing().isEqualTo(KcGePoint2d(10, 10)));
    ModalScript::click(dlg, IDCANCEL);
    done = true;
  });
  ChooseFromStatusBar(CTarvoStatusBar::kOsnapButton, CTarvoStatusBar::kOsnapSettings);
  kvtest::Pump(400);
  ChooseFromStatusBar(CTarvoStatusBar::kPolarButton, CTarvoStatusBar::kPolarSettings);
  WaitFor(done);
  EXPECT_EQ(pages, (std::vector<int>{0, 1}));
  EXPECT_EQ(Int(u"GRIDMODE"), 0);
}

// The scripts' functions open the same dialog: "Kv_ShowOsmodeDialog" on object snap,
// "Kv_ShowDrawSetDialog" on the page of its argument; Cancel writes nothing.
TEST_F(SettingsDialogsWindowTest, TheCustomFunctionsOpenTheDialogOnTheirPage) {
  Vars()->SetOSmode(0x21);
  std::vector<int> pages;
  ModalScript script;
  for (int i = 0; i < 2; ++i) {
    script.expect(CDrawSetDialog::IDD, [&](CDialog& dlg) {
      CDrawSetSheet& sheet = static_cast<CDrawSetDialog&>(dlg).Sheet();
      pages.push_back(sheet.GetActiveIndex());
      ModalScript::click(sheet.m_osnap, CSModeSetPage::kClearAllId);
      ModalScript::click(dlg, IDCANCEL);
    });
  }
  // Registered as start-up registers them (a test before this one may have taken them out).
  Kv::RemoveCustomFunction(u"Tarvo");
  ASSERT_NE(TarvoViewHooks::Installed().registerCustomFunctions, nullptr);
  TarvoViewHooks::Installed().registerCustomFunctions();
  KvResbuf none, result;
  EXPECT_TRUE(Kv::CallCustomFunction(u"Kv_ShowOsmodeDialog", &none, &result));
  KvResbuf grid;
  grid.AddLong(2);
  EXPECT_TRUE(Kv::CallCustomFunction(u"Kv_ShowDrawSetDialog", &grid, &result));
  EXPECT_EQ(pages, (std::vector<int>{0, 2}));
  EXPECT_EQ(Vars()->GetOSmode(), 0x21);
}

}  // namespace
