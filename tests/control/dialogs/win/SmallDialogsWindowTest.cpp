// The web-address and password dialogs under Wine, through the commands that open them on a real
// control window: "_OpenWebDwg" reads a drawing from a loopback HTTP server, and reports an address
// that cannot be reached; "Kv_OpenKvg" opens a protected own-format drawing with the password typed
// into the product's password dialog.
#include "control/api/win/CGetPasswordDialog.h"
#include "control/dialogs/win/CGetWebFileDialog.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxServices.h"

#include "base/KvError.h"

#include "afx/test/AppFixture.h"
#include "afx/test/MessageBoxScript.h"
#include "afx/test/win/CommonDialogScript.h"
#include "afx/test/win/LoopbackHttpServer.h"
#include "afx/test/win/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using afx::test::ModalScript;

std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }
std::wstring Wide(const CString& text) { return std::wstring(afx::W(text.GetString())); }

std::string Bytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SmallDialogsWindowTest : public ControlWindowFixture {
 protected:
  Frame WindowFrame() const override {
    Frame frame;
    frame.viewTools = false;
    frame.zoomed = false;
    return frame;
  }
  void BeforeZoom() override { Kv::SetActiveDoc(m_control->GetDocument()); }
  void SetUp() override {
    ControlWindowFixture::SetUp();
    kvtest::Pump(50);
  }
  void Send(PCXSTR command) {
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, nullptr);
  }
  void WaitFor(const bool& done) {
    for (int i = 0; i < 200 && !done; ++i) {
      kvtest::Pump(25);
    }
    EXPECT_TRUE(done) << "the scripted dialog did not close";
  }
  //! The lines of the model space as (x1, y1, x2, y2).
  std::vector<std::vector<double>> Lines() const {
    std::vector<std::vector<double>> lines;
    for (const KcDbObjectId& id : cmdtest::ModelEntities(Db())) {
      KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
      if (line.openStatus() == Kcad::eOk) {
        lines.push_back({line->startPoint().x, line->startPoint().y, line->endPoint().x, line->endPoint().y});
      }
    }
    return lines;
  }
  //! A drawing file with one line from (1, 2) to (30, 40), written from a second control.
  CString DrawingWithALine(const CString& path, bool kvg, const wchar_t* password) {
    COcxDlg* other = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 50, 50), 0, nullptr, nullptr, 0, 0);
    EXPECT_NE(other, nullptr);
    kvtest::appendEntity(other->GetOcxDoc()->DataBase()->modelSpace(), new KcDbLine({1, 2, 0}, {30, 40, 0}));
    const int saved = kvg ? Tarvo::SaveKvg(other, Wide(path).c_str(), password, 1, 1, nullptr, nullptr)
                          : Tarvo::SaveDwg(other, Wide(path).c_str(), nullptr, 23, nullptr, nullptr);
    EXPECT_EQ(saved, 1);
    Tarvo::FreeTarvoMem(other);
    Kv::SetActiveDoc(m_control->GetDocument());
    return path;
  }

  afx::test::AppFixture m_app;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvsmalldialogs")};
};

// "_OpenWebDwg": the dialog refuses an empty address and stays; its button puts the example address in
// the field; the address of a drawing on the loopback server opens it in the control.
TEST_F(SmallDialogsWindowTest, TheWebDialogOpensADrawingFromAWebAddress) {
  afx::test::LoopbackHttpServer server;
  ASSERT_TRUE(server.running());
  const std::string dwg = Bytes(DrawingWithALine(m_folder.file(u"served.dwg"), false, nullptr));
  ASSERT_GT(dwg.size(), 100u);
  server.route("/plans/served.dwg", {200, dwg, "", true});
  const CString url = server.base() + u"/plans/served.dwg";
  bool done = false;
  ModalScript script;
  script.expect(CGetWebFileDialog::IDD, [&](CDialog& dlg) {
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_NE(caption.Find(u"输入网上dwg文件地址..."), -1) << Narrow(caption);
    {
      afx::test::MessageBoxScript boxes;
      boxes.expect(u"dwg文件的网上路径不能为空", 0, IDOK);
      ModalScript::click(dlg, IDOK);
      EXPECT_EQ(boxes.pending(), 0u);
      EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()) && ::IsWindowVisible(dlg.GetSafeHwnd())) << "the dialog stays";
    }
    CString example;
    dlg.GetDlgItemText(CGetWebFileDialog::kExampleId, example);
    EXPECT_EQ(example, TarvoDataFields::Get().m_webDwgExample);
    ModalScript::click(dlg, CGetWebFileDialog::kUseExampleId);
    CString address;
    dlg.GetDlgItemText(CGetWebFileDialog::kAddressId, address);
    EXPECT_EQ(address, example) << "the example address becomes the address";
    ModalScript::setText(dlg, CGetWebFileDialog::kAddressId, url.GetString());
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  Send(u"_OpenWebDwg");
  WaitFor(done);
  kvtest::Pump(200);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests().front().path, "/plans/served.dwg");
  const std::vector<std::vector<double>> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front(), (std::vector<double>{1, 2, 30, 40}));
  EXPECT_EQ(Doc()->FileName(), url) << "the document is named by its address";
}

// An address nobody answers at: the command tells the address and the reason, and the drawing stays.
TEST_F(SmallDialogsWindowTest, AnUnreachableWebAddressIsReportedWithItsReason) {
  kvtest::appendEntity(Db()->modelSpace(), new KcDbLine({0, 0, 0}, {5, 5, 0}));
  // A loopback port that a server held and gave up: nothing listens there any more.
  CString url;
  {
    afx::test::LoopbackHttpServer gone;
    ASSERT_TRUE(gone.running());
    url = gone.base() + u"/plans/none.dwg";
  }
  bool done = false;
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"打开路径:", 0, IDOK);
  ModalScript script;
  script.expect(CGetWebFileDialog::IDD, [&](CDialog& dlg) {
    ModalScript::setText(dlg, CGetWebFileDialog::kAddressId, url.GetString());
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  Send(u"_OpenWebDwg");
  WaitFor(done);
  kvtest::Pump(200);
  EXPECT_EQ(boxes.pending(), 0u);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  const CString reason = Kv::ErrObj().Get();
  EXPECT_FALSE(reason.IsEmpty());
  CString expected;
  expected.Format(u"打开路径:%s 的文件失败,原因:%s", url.GetString(), reason.GetString());
  EXPECT_EQ(Narrow(boxes.boxes().front().text), Narrow(expected));
  EXPECT_EQ(Lines(), (std::vector<std::vector<double>>{{0, 0, 5, 5}})) << "the drawing stays as it was";
}

// "Kv_OpenKvg" of a protected drawing: Cancel in the password dialog opens nothing; the password typed
// into the dialog opens it.
TEST_F(SmallDialogsWindowTest, AProtectedKvgOpensWithThePasswordTypedInItsDialog) {
  const CString path = DrawingWithALine(m_folder.file(u"locked.kvg"), true, L"s3cret 口令");
  afx::test::CommonDialogScript files;
  bool done = false;
  {
    files.file(path.GetString());
    ModalScript script;
    script.expect(CGetPasswordDialog::IDD, [&](CDialog& dlg) {
      EXPECT_NE(dynamic_cast<CGetPasswordDialog*>(&dlg), nullptr);
      CString caption;
      dlg.GetWindowText(caption);
      EXPECT_EQ(Narrow(caption), "输入KVG文件密码");
      ModalScript::setText(dlg, CGetPasswordDialog::kPasswordId, u"s3cret 口令");
      ModalScript::click(dlg, IDCANCEL);
      done = true;
    });
    Send(u"Kv_OpenKvg");
    WaitFor(done);
    kvtest::Pump(100);
  }
  EXPECT_TRUE(Lines().empty()) << "Cancel opens nothing";
  done = false;
  files.file(path.GetString());
  ModalScript script;
  script.expect(CGetPasswordDialog::IDD, [&](CDialog& dlg) {
    ModalScript::setText(dlg, CGetPasswordDialog::kPasswordId, u"s3cret 口令");
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  Send(u"Kv_OpenKvg");
  WaitFor(done);
  kvtest::Pump(200);
  EXPECT_EQ(Lines(), (std::vector<std::vector<double>>{{1, 2, 30, 40}}));
  EXPECT_EQ(script.seen(), (std::vector<UINT>{CGetPasswordDialog::IDD}));
}

}  // namespace
