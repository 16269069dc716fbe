// The web members against a real HTTP server on the loopback address (started and stopped by each
// test; its waits are bounded): a download into a temporary name, a linetype file from a web path, an
// enciphered web drawing fetched into a temporary file the control names, and the drawing's upload,
// whose copy leaves the document's own name and modified flag as they were.
#include "control/api/COcxDlg.h"
#include "control/api/KvTextCipher.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoApiHooks.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/FakeDwgBridge.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"

#include "afx/test/win/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Gives the wide pointer OpenWebDwg takes. The returned string is a temporary that lives until the
// end of the full expression, so c_str() may be passed straight into a call but must not be
// stored.
std::wstring Wide(const CString& text) { return std::wstring(afx::W(text.GetString())); }

// Read in binary mode so zero bytes and line ends come back unchanged. A file that cannot be
// opened gives an empty string, so comparing with non-empty content also proves that the file is
// there.
std::string Bytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the reader hook saw during the last call. The temporary file is gone once OpenWebDwg
// returns, so its content has to be copied while the read is going on. Nothing resets this between
// calls: an expectation on it only means something right after an open that reached the reader.
struct SeenRead {
  CString path, webFolder;
  std::string bytes;
  bool existed = false;
} g_seen;

// Takes the place of the drawing reader. It looks at the file and copies its bytes, opens no
// drawing, and reports 1, the value the test then expects from OpenWebDwg.
int recordRead(COcxDlg*, const TarvoDrawingRead& request) {
  g_seen.path = request.path;
  // The folder may come as a null pointer, which is stored as empty text.
  g_seen.webFolder = request.webFolder ? request.webFolder : u"";
  g_seen.existed = Kv::IsFileExist(request.path.GetString(), false);
  g_seen.bytes = Bytes(request.path);
  return 1;
}

class WebApiLoopbackTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    m_control.SetDocument(m_doc.get());
    // Both settings are shared by the whole process. They are saved before the server check below
    // because TearDown also runs after a fatal failure in SetUp and would otherwise put back
    // values that were not read yet.
    m_savedUseCurl = Tarvo52::Data().m_useCurl;
    m_savedHooks = TarvoApiHooks::Installed();
    ASSERT_TRUE(m_server.running());
  }
  void TearDown() override {
    Tarvo52::Data().m_useCurl = m_savedUseCurl;
    TarvoApiHooks::Installed() = m_savedHooks;  // the document's own readers stay for later tests
    // The control was given only a raw pointer, so it has to let go of the document before the
    // fixture destroys it.
    m_control.SetDocument(nullptr);
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  CString Url(const char16_t* path) const { return m_server.base() + path; }

  afx::test::LoopbackHttpServer m_server;
  COcxDlg m_control;
  TarvoApiHooks m_savedHooks;
  // Owned here and built with the address of m_control, hence declared after it: members are
  // destroyed in reverse order, so the document would go first even without the reset in TearDown.
  std::unique_ptr<COcxDoc> m_doc;
  bool m_savedUseCurl = true;
};

TEST_F(WebApiLoopbackTest, ADownloadLandsInATemporaryNameOrTheGivenOne) {
  // The explicit length 4 keeps the zero byte in the body; built from the literal alone, the
  // string would end after "AC".
  m_server.route("/files/a.bin", {200, std::string("AC\0\x01", 4), "", true});
  CString local;
  ASSERT_EQ(Tarvo::DownLoad(Url(u"/files/a.bin"), local, 0), 1);
  EXPECT_EQ(local.Left(Kv::GetTempPathW().GetLength()), Kv::GetTempPathW());
  EXPECT_EQ(Bytes(local), std::string("AC\0\x01", 4));
  // The download leaves its file to the caller, so the test removes it.
  CFile::Remove(local.GetString());
  // No route is set for this path, so the download has to report 0.
  CString missing;
  EXPECT_EQ(Tarvo::DownLoad(Url(u"/files/none.bin"), missing, 0), 0);
}

TEST_F(WebApiLoopbackTest, ALinetypeFileMayBeAWebPath) {
  m_server.route("/lt/web.lin", {200, "*TVWEB,Web dashes\nA,.75,-.25\n", "", true});
  // The file defines TVWEB and the call asks for tvweb, so the name is matched without regard to
  // case.
  const KcDbObjectId id = Tarvo::LoadLinetypeFromFile(Url(u"/lt/web.lin"), u"tvweb", m_doc->DataBase(), false);
  ASSERT_FALSE(id.isNull());
  KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
  ASSERT_EQ(record.openStatus(), Kcad::eOk);
  // The pattern .75,-.25 has two elements, a dash and a gap. Its length adds their absolute
  // values: 0.75 + 0.25 = 1.0.
  EXPECT_EQ(record->numDashes(), 2);
  EXPECT_DOUBLE_EQ(record->patternLength(), 1.0);
  // The database already holds this linetype from the first load, yet a file that cannot be
  // fetched still gives a null id: the existing record is not handed back in its place.
  EXPECT_TRUE(Tarvo::LoadLinetypeFromFile(Url(u"/lt/gone.lin"), u"tvweb", m_doc->DataBase(), false).isNull());
}

TEST_F(WebApiLoopbackTest, AnEncipheredWebDrawingIsReadFromATemporaryFileAndNamesTheDocument) {
  TarvoApiHooks::Installed().readDrawing = &recordRead;
  m_server.route("/site/plans/p.dwg", {200, "AC1032 drawing", "", true});
  m_server.route("/site/plans/p.PNG", {200, "picture", "", true});
  const CString url = Url(u"/site/plans/p.dwg");
  // The address goes in enciphered here and as plain text in the calls further down; OpenWebDwg
  // takes both forms.
  ASSERT_EQ(Tarvo::OpenWebDwg(&m_control, Wide(DesEncryptText(url)).c_str(), 0x11FFFF, nullptr, false), 1);
  EXPECT_TRUE(g_seen.existed);
  EXPECT_EQ(g_seen.bytes, "AC1032 drawing");
  EXPECT_EQ(g_seen.path.Left(Kv::GetTempPathW().GetLength()), Kv::GetTempPathW());
  EXPECT_EQ(g_seen.path.Right(8), CString(u".~kvtmp~")) << "the URL's own name never reaches the file system";
  // The suffix checked above is eight characters long, so this looks at the ninth from the end,
  // the last one of the name before it: it must not be a second dot.
  EXPECT_NE(g_seen.path.Right(9).Left(1), CString(u"."));
  // The web folder is the URL up to, but not including, the slash before the file name.
  EXPECT_EQ(g_seen.webFolder, Url(u"/site/plans"));
  EXPECT_FALSE(Kv::IsFileExist(g_seen.path.GetString(), false)) << "the temporary file is gone after the read";
  // The document is named by the deciphered URL, not by the temporary file that was read.
  EXPECT_EQ(m_doc->FileName(), url);

  ASSERT_EQ(Tarvo::OpenWebDwg(&m_control, Wide(Url(u"/site/plans/p.PNG")).c_str(), 0x11FFFF, nullptr, false), 1);
  EXPECT_EQ(g_seen.path.Right(4).CompareNoCase(u".png"), 0) << "a picture keeps its extension for the image reader";

  // With no route for this path the fetch fails. The result is 0 and the shared error object holds
  // a text.
  EXPECT_EQ(Tarvo::OpenWebDwg(&m_control, Wide(Url(u"/site/none.dwg")).c_str(), 0x11FFFF, nullptr, false), 0);
  EXPECT_FALSE(Kv::ErrObj().Get().IsEmpty());
}

TEST_F(WebApiLoopbackTest, TheUploadSendsACopyAndLeavesTheDocumentAsItWas) {
  kvtest::FakeBridge bridge;
  m_server.route("/up/save", {200, "stored", "", true});
  // This name and the modified flag are what saving the copy could overwrite; both are compared
  // again after the upload.
  m_doc->SetFileName(u"c:\\own\\plan.dwg");
  m_doc->DataBase()->GetImp()->SetModifyed(true);
  Tarvo::SetUseCurL(true);
  CString port;
  port.Format(u"%d", static_cast<int>(m_server.port()));
  CString reply;
  // The server text's trailing colon is dropped; the port comes from its own argument.
  ASSERT_EQ(
      Tarvo::SaveDwgToURL(&m_control, u"http://127.0.0.1:", u"/up/save", u"drawing", port, reply, u"plan.dwg", 0, 0), 1)
      << reply.ToUtf8().GetString();
  // With libcurl switched on, the server's answer comes wrapped in JSON next to the transfer code,
  // 0 for success.
  EXPECT_EQ(reply, CString(u"{\"curlecode\":0,\"rsp\":\"stored\"}"));
  const auto requests = m_server.requests();
  // Asserted rather than expected, because indexing an empty vector below would be undefined.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/up/save");
  EXPECT_NE(requests[0].body.find("DWG v" + std::to_string(Kv::defaultDwgVersion())), std::string::npos)
      << "the default version's save is sent";
  EXPECT_NE(requests[0].body.find("{\"component\":\"drawing\",\"tag\":\"plan.dwg\"}"), std::string::npos);
  EXPECT_EQ(m_doc->FileName(), CString(u"c:\\own\\plan.dwg"));
  EXPECT_TRUE(m_doc->DataBase()->GetImp()->IsModifyed());
  ASSERT_EQ(bridge.paths.size(), 1u);
  EXPECT_FALSE(Kv::IsFileExist(bridge.paths[0].GetString(), false)) << "the copy is removed after the upload";
}

TEST_F(WebApiLoopbackTest, APictureOfAnAreaIsUploadedInTheLabelsFormat) {
  // The diagonal runs from 0,0 to 10,10, the same corners the first picture call passes as its
  // area.
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 10, 0));
  kvtest::appendEntity(m_doc->DataBase()->currentSpaceId(), line);
  m_doc->CreateLayoutDisplay();
  m_server.route("/up/pic", {200, "ok", "", true});
  Tarvo::SetUseCurL(true);
  CString port;
  port.Format(u"%d", static_cast<int>(m_server.port()));
  CString reply;
  // The colour is passed by address, so it needs a variable that outlives the calls.
  unsigned long white = 0xFFFFFF;
  ASSERT_EQ(Tarvo::WriteJpgToURL(&m_control, u"http://127.0.0.1", u"/up/pic", u"shot", port, reply, u"view.png", 64, 64,
                                 &white, true, 0, 0, 10, 10),
            1)
      << reply.ToUtf8().GetString();
  ASSERT_EQ(Tarvo::WriteJpgToURL(&m_control, u"http://127.0.0.1", u"/up/pic", u"shot", port, reply,
                                 u"..\\..\\evil.p/ng", 64, 64, &white, false, 0, 0, 0, 0),
            1)
      << reply.ToUtf8().GetString();
  const auto requests = m_server.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The first four bytes of the PNG signature. The escape ends at P, which is not a hexadecimal
  // digit.
  EXPECT_NE(requests[0].body.find("\x89PNG"), std::string::npos) << "a PNG for the label's extension";
  // FF D8 is the marker that starts a JPEG stream. The second label's text after its last dot is
  // "p/ng", and the slash rules it out as an extension.
  EXPECT_NE(requests[1].body.find("\xFF\xD8"), std::string::npos) << "JPEG when the label has no usable extension";
  CString failed;
  // Without a control there is nothing to draw: the call returns 0 and puts its message into the
  // reply.
  EXPECT_EQ(Tarvo::WriteJpgToURL(nullptr, u"http://127.0.0.1", u"/up/pic", u"shot", port, failed, u"a.png", 64, 64,
                                 &white, false, 0, 0, 0, 0),
            0);
  EXPECT_EQ(failed, CString(u"保存文件失败"));
}

TEST_F(WebApiLoopbackTest, AWebPictureOfAnImageMarkIsReadIntoTheEntity) {
  // A complete 24-bit bitmap of 4 by 2 pixels, built in memory. A row takes 4 * 3 = 12 bytes,
  // already a multiple of four and so without padding; two rows make 24. The headers take 14 + 40
  // = 54 bytes, which is also the offset of the pixels, and the file has 78.
  const std::string bitmap = [] {
    // Bitmap headers store numbers with the low byte first, whatever the host's order: 54 becomes
    // 36 00 00 00 in hexadecimal. Each cast keeps only the lowest eight bits of the shifted value.
    auto le32 = [](std::uint32_t v) {
      return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 24)};
    };
    // The four-byte literal in the middle holds two 16-bit fields, 1 plane and 24 bits per pixel;
    // its explicit length keeps the zero bytes.
    return "BM" + le32(54 + 24) + le32(0) + le32(54) + le32(40) + le32(4) + le32(2) +
           std::string("\x01\x00\x18\x00", 4) + le32(0) + le32(24) + le32(2835) + le32(2835) + le32(0) + le32(0) +
           std::string(24, '\x40');
  }();
  m_server.route("/pic/m.bmp", {200, bitmap, "", true});
  const CString url = Url(u"/pic/m.bmp");
  const KcDbObjectId id = Tarvo::DrawImageMark(&m_control, url, KcGePoint3d(0, 0, 0), 1, false, true, 4, 2, nullptr,
                                               nullptr, 1, -1, false, nullptr, 0, KcDbObjectId());
  ASSERT_FALSE(id.isNull());
  KcDbObjectPointer<KcDbKvImageMark> mark(id, KcDb::kForRead);
  ASSERT_EQ(mark.openStatus(), Kcad::eOk);
  EXPECT_EQ(mark->imagFile(), url) << "named as the caller gave it";
  EXPECT_FALSE(mark->GetImageData().empty()) << "read in although not asked: its temporary file is gone";
  // A picture that cannot be fetched adds no mark, so the id is null.
  EXPECT_TRUE(Tarvo::DrawImageMark(&m_control, Url(u"/pic/none.bmp"), KcGePoint3d(0, 0, 0), 1, false, true, 4, 2,
                                   nullptr, nullptr, 1, -1, false, nullptr, 0, KcDbObjectId())
                  .isNull());
}

}  // namespace
