// The drawing-file members: which reader a path goes to, the saves through the bridge (a stand-in
// that writes a marker file) with numbered hidden backups, the failed save that leaves the old file,
// its backups and the document as they were, web documents never saved back, the memory save, the
// document's state, whole text files, temporary names and picture sizes.
#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoApiHooks.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/FakeDwgBridge.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

std::wstring Wide(const CString& text) {
  std::wstring out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out += static_cast<wchar_t>(text[i]);
  }
  return out;
}

std::string Bytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const CString& path, const std::string& bytes) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  out << bytes;
}

class TarvoFileApiTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    m_control.SetDocument(m_doc.get());
    m_savedAutoBak = Tarvo52::Data().m_autoBakFile;
    m_savedHooks = TarvoApiHooks::Installed();
  }
  void TearDown() override {
    TarvoApiHooks::Installed() = m_savedHooks;  // the document's own readers stay for later tests
    Tarvo52::Data().m_autoBakFile = m_savedAutoBak;
    m_control.SetDocument(nullptr);
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  //! The names in the scratch folder.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kvtest::FsPath(m_folder.path()))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  COcxDlg m_control;
  TarvoApiHooks m_savedHooks;
  std::unique_ptr<COcxDoc> m_doc;
  bool m_savedAutoBak = false;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvfileapi")};
};

//! The last read asked for, its texts kept (the request's pointers live only for the call).
TarvoDrawingRead g_lastRead;
CString g_lastPassword, g_lastWebFolder;
int recordRead(COcxDlg*, const TarvoDrawingRead& request) {
  g_lastRead = request;
  g_lastPassword = request.password ? request.password : u"<null>";
  g_lastWebFolder = request.webFolder ? request.webFolder : u"<null>";
  return 1;
}

TEST_F(TarvoFileApiTest, TheReaderIsChosenByTheExtension) {
  TarvoApiHooks::Installed().readDrawing = &recordRead;
  const CString dwfWithoutExtension = m_folder.file(u"plans.v2");
  std::filesystem::create_directories(kvtest::FsPath(dwfWithoutExtension));
  const CString inFolder = dwfWithoutExtension + u"\\sheet";
  Put(inFolder, "(DWF V06.00)");
  using Kind = TarvoDrawingRead::Kind;
  const struct {
    CString path;
    Kind kind;
  } table[] = {
      {u"c:\\d\\a.DWF", Kind::kDwf}, {inFolder, Kind::kDwf},     {u"a.PNG", Kind::kImage},
      {u"a.jpg", Kind::kImage},      {u"a.Bmp", Kind::kImage},   {u"a.dwg", Kind::kDrawing},
      {u"a.kvg", Kind::kDrawing},    {u"a.dxf", Kind::kDrawing}, {m_folder.file(u"plans.v2\\none"), Kind::kDrawing},
  };
  unsigned char data[4] = {1, 2, 3, 4};
  for (const auto& row : table) {
    g_lastRead = TarvoDrawingRead();
    EXPECT_EQ(Tarvo::ReadDwg(&m_control, Wide(row.path).c_str(), true, 7, L"pw", data, 4, L"http://h/f", true, 500), 1);
    EXPECT_EQ(g_lastRead.kind, row.kind) << row.path.ToUtf8().GetString();
    EXPECT_EQ(g_lastRead.path, row.path);
    if (row.kind == Kind::kDrawing) {
      // Everything passes on unchanged.
      EXPECT_TRUE(g_lastRead.readOnly && g_lastRead.partialLoad);
      EXPECT_EQ(g_lastRead.content, 7);
      EXPECT_EQ(g_lastPassword, CString(u"pw"));
      EXPECT_EQ(g_lastRead.data, data);
      EXPECT_EQ(g_lastRead.length, 4);
      EXPECT_EQ(g_lastWebFolder, CString(u"http://h/f"));
      EXPECT_EQ(g_lastRead.timeOut, 500u);
    } else {
      // DWF and pictures: read-all and nothing else.
      EXPECT_EQ(g_lastPassword, CString(u"<null>"));
      EXPECT_EQ(g_lastRead.data, nullptr);
      EXPECT_EQ(g_lastRead.content, row.kind == Kind::kDwf ? 0x11FFFF : 0);
    }
  }
  g_lastRead = TarvoDrawingRead();
  EXPECT_EQ(Tarvo::ReadKvg(&m_control, L"plan.dwg", nullptr, nullptr, 0), 1);
  EXPECT_TRUE(g_lastRead.ownFormat) << "the own format whatever the extension";
}

TEST_F(TarvoFileApiTest, AFailedReadSaysSo) {
  kvtest::FakeBridge bridge;  // refuses every read
  EXPECT_EQ(Tarvo::ReadDwg(&m_control, L"nowhere/plan.dwg", false, 0x11FFFF, nullptr, nullptr, 0, nullptr, false, 0),
            0);
  EXPECT_NE(Kv::ErrObj().Get().Find(u"nowhere/plan.dwg"), -1) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(Tarvo::ReadDwg(nullptr, L"a.dwg", false, 0, nullptr, nullptr, 0, nullptr, false, 0), 0);
}

TEST_F(TarvoFileApiTest, SavingOverTheOwnFileKeepsTheOldOneAsTheNextHiddenBackup) {
  kvtest::FakeBridge bridge;
  const CString d = m_folder.file(u"d.dwg");
  Put(d, "old drawing");
  Put(d + u"1.bak", "first backup");
  m_doc->SetFileName(d);
  m_doc->DataBase()->GetImp()->SetModifyed(true);
  EXPECT_FALSE(Tarvo::SetIsAutoBakFile(true));

  ASSERT_EQ(Tarvo::SaveDwg(&m_control, L"", nullptr, 409, nullptr, nullptr), 1);
  EXPECT_EQ(Bytes(d), "DWG v23") << "an empty path saves the own file with version 23";
  EXPECT_EQ(Bytes(d + u"2.bak"), "old drawing");
  EXPECT_EQ(Bytes(d + u"1.bak"), "first backup");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"d.dwg", "d.dwg1.bak", "d.dwg2.bak"})) << "no file left behind";
  EXPECT_EQ(m_doc->FileName(), d);
  EXPECT_FALSE(Tarvo::IsModifyed(&m_control));
  ASSERT_EQ(bridge.paths.size(), 1u);
  EXPECT_NE(bridge.paths[0], d) << "written beside the old file first, never over it";
  EXPECT_EQ(bridge.paths[0].Left(m_folder.path().GetLength()), m_folder.path());
#if defined(_WIN32)
  const DWORD attributes = GetFileAttributesW(afx::W((d + u"2.bak").GetString()));
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(GetFileAttributesW(afx::W(d.GetString())) & FILE_ATTRIBUTE_HIDDEN, 0u);
#endif

  // Without the switch no backup is made.
  EXPECT_TRUE(Tarvo::SetIsAutoBakFile(false));
  ASSERT_EQ(Tarvo::SaveDwg(&m_control, L"", nullptr, 409, nullptr, nullptr), 1);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"d.dwg", "d.dwg1.bak", "d.dwg2.bak"}));
}

TEST_F(TarvoFileApiTest, AFailedSaveLeavesTheFileItsBackupsAndTheDocumentAsBefore) {
  kvtest::FakeBridge bridge;
  bridge.fail = true;
  const CString d = m_folder.file(u"d.dwg");
  Put(d, "old drawing");
  Put(d + u"1.bak", "first backup");
  m_doc->SetFileName(d);
  m_doc->DataBase()->GetImp()->SetModifyed(true);
  Tarvo::SetIsAutoBakFile(true);
  EXPECT_EQ(Tarvo::SaveDwg(&m_control, L"", nullptr, 409, nullptr, nullptr), 0);
  EXPECT_EQ(Bytes(d), "old drawing");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"d.dwg", "d.dwg1.bak"})) << "the broken part is removed";
  EXPECT_EQ(m_doc->FileName(), d);
  EXPECT_TRUE(Tarvo::IsModifyed(&m_control));
}

#if defined(_WIN32)
//! A writer that leaves its file open without sharing, so that it cannot be moved into place.
HANDLE g_heldFile = INVALID_HANDLE_VALUE;
int writeAndHold(COcxDlg*, const TarvoDrawingWrite& request) {
  g_heldFile = ::CreateFileW(afx::W(request.path.GetString()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  return g_heldFile != INVALID_HANDLE_VALUE && ::WriteFile(g_heldFile, "new", 3, &written, nullptr) ? 1 : 0;
}

TEST_F(TarvoFileApiTest, ANewFileThatCannotTakeTheOldOnesPlaceGivesTheBackupBack) {
  const CString d = m_folder.file(u"d.dwg");
  Put(d, "old drawing");
  Put(d + u"1.bak", "first backup");
  m_doc->SetFileName(d);
  m_doc->DataBase()->GetImp()->SetModifyed(true);
  Tarvo::SetIsAutoBakFile(true);
  TarvoApiHooks::Installed().writeDrawing = &writeAndHold;
  EXPECT_EQ(Tarvo::SaveDwg(&m_control, L"", nullptr, 409, nullptr, nullptr), 0);
  ::CloseHandle(g_heldFile);
  EXPECT_EQ(Bytes(d), "old drawing") << "the old file is back under its name";
  EXPECT_EQ(GetFileAttributesW(afx::W(d.GetString())) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(Bytes(d + u"1.bak"), "first backup");
  EXPECT_FALSE(Kv::IsFileExist((d + u"2.bak").GetString(), false)) << "no backup is left";
  EXPECT_EQ(m_doc->FileName(), d);
  EXPECT_TRUE(Tarvo::IsModifyed(&m_control));
}
#endif

TEST_F(TarvoFileApiTest, WebDocumentsAreNeverSavedBackAndOtherSavesGoWhereAsked) {
  kvtest::FakeBridge bridge;
  for (const XCHAR* web : {u"HTTP://host/a.dwg", u"ftp://host/a.dwg", u""}) {
    m_doc->SetFileName(web);
    EXPECT_EQ(Tarvo::SaveDwg(&m_control, L"", nullptr, 409, nullptr, nullptr), 0);
  }
  EXPECT_TRUE(bridge.versions.empty());

  const CString target = m_folder.file(u"out.dwg");
  ASSERT_EQ(Tarvo::SaveDwg(&m_control, Wide(target).c_str(), nullptr, 409, nullptr, nullptr), 1);
  EXPECT_EQ(Bytes(target), "DWG v" + std::to_string(Kv::defaultDwgVersion()));
  ASSERT_EQ(Tarvo::SaveDwg(&m_control, Wide(target).c_str(), nullptr, 27, nullptr, nullptr), 1);
  EXPECT_EQ(Bytes(target), "DWG v27");

  unsigned char* data = nullptr;
  long length = 0;
  ASSERT_EQ(Tarvo::SaveDwg(&m_control, L"", nullptr, 409, &data, &length), 1);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(Tarvo::SaveDwg(nullptr, L"x.dwg", nullptr, 409, nullptr, nullptr), 0);

  // A picture path writes a picture of the extents at the default size, 4000 by 4000 pixels.
  const CString bmp = m_folder.file(u"out.Bmp");
  ASSERT_EQ(Tarvo::SaveDwg(&m_control, Wide(bmp).c_str(), nullptr, 409, nullptr, nullptr), 1);
  std::string picture(26, '\0');
  std::ifstream(kvtest::FsPath(bmp), std::ios::binary).read(picture.data(), 26);
  EXPECT_EQ(picture.substr(0, 2), "BM");
  EXPECT_EQ(picture.substr(18, 8), std::string("\xA0\x0F\0\0\xA0\x0F\0\0", 8));
  // JPEG in both builds (natively through libjpeg).
  const CString jpg = m_folder.file(u"out.jpg");
  ASSERT_EQ(Tarvo::SaveDwg(&m_control, Wide(jpg).c_str(), nullptr, 409, nullptr, nullptr), 1);
  std::string head(2, '\0');
  std::ifstream(kvtest::FsPath(jpg), std::ios::binary).read(head.data(), 2);
  EXPECT_EQ(head, "\xFF\xD8");
  // A picture that cannot be written names its file.
  const CString nowhere = m_folder.path() + u"\\no such folder\\out.jpg";
  EXPECT_EQ(Tarvo::SaveDwg(&m_control, Wide(nowhere).c_str(), nullptr, 409, nullptr, nullptr), 0);
  EXPECT_NE(Kv::ErrObj().Get().Find(u"out.jpg"), -1);
  EXPECT_EQ(bridge.versions.size(), 3u) << "pictures do not go through the bridge";
}

TEST_F(TarvoFileApiTest, TheDocumentsStateAndSwitches) {
  COcxDlg* listed = Tarvo52::Data().m_instances->Alloc();
  COcxDoc doc(listed);
  listed->SetDocument(&doc);
  EXPECT_EQ(Tarvo::GetOcxHandleFormDatabase(doc.DataBase()), listed);
  EXPECT_EQ(Tarvo::GetOcxHandleFormDatabase(nullptr), nullptr);
  EXPECT_EQ(Tarvo::GetDatabase(listed), doc.DataBase());
  EXPECT_EQ(Tarvo::GetDoc(nullptr), nullptr);

  Kv::SetActiveDoc(&doc);
  Tarvo::SetIsModifyed(true, nullptr);
  EXPECT_TRUE(Tarvo::IsModifyed(nullptr)) << "a null control is the active document's";
  EXPECT_TRUE(Tarvo::IsModifyed(listed));
  Tarvo::SetIsModifyed(false, listed);
  EXPECT_FALSE(Tarvo::IsModifyed(nullptr));
  Kv::SetActiveDoc(nullptr);
  EXPECT_FALSE(Tarvo::IsModifyed(nullptr));
  listed->SetDocument(nullptr);
  Tarvo52::Data().m_instances->Free(listed);

  EXPECT_EQ(Tarvo::GetPreviewBmp(L"plan.dxf"), nullptr) << "only .kvg and .dwg files carry previews";
  EXPECT_EQ(Tarvo::GetPreviewBmp(L"plan"), nullptr);

  const bool partial = Tarvo52::Data().m_partialLoad;
  Tarvo::SetPartialLoad(!partial);
  EXPECT_EQ(Tarvo52::Data().m_partialLoad, !partial);
  Tarvo::SetPartialLoad(partial);
}

TEST_F(TarvoFileApiTest, TextFilesTemporaryNamesAndPictureSizes) {
  const CString text = m_folder.file(u"t.txt");
  EXPECT_TRUE(Tarvo::WriteTextFile(text, std::string("ab\0cd", 5)));
  EXPECT_EQ(Bytes(text), std::string("ab\0cd", 5));
  EXPECT_EQ(Tarvo::ReadTextFile(text), "ab") << "the text ends at a zero byte";
  EXPECT_EQ(Tarvo::ReadTextFile(std::string(text.ToUtf8().GetString())), "ab");
  EXPECT_TRUE(Tarvo::ReadTextFile(CString()).empty());
  EXPECT_TRUE(Tarvo::ReadTextFile(m_folder.file(u"missing.txt")).empty());
  EXPECT_FALSE(Tarvo::WriteTextFile(m_folder.file(u"no-folder\\t.txt"), "x"));

  const CString name = Tarvo::GetTmpFileName(L"bmp");
  EXPECT_EQ(name.Left(Kv::GetTempPathW().GetLength()), Kv::GetTempPathW());
  EXPECT_EQ(name.Right(4), CString(u".bmp"));
  const CString other = Tarvo::GetTmpFileName(L"bmp");
  EXPECT_NE(other, name) << "each name is reserved";
  CFile::Remove(other.GetString());

  // A 24-bit bitmap of 3 x 2 pixels (rows of 9 bytes padded to 12).
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const std::string bmp = "BM" + le32(54 + 24) + le32(0) + le32(54) + le32(40) + le32(3) + le32(2) +
                          std::string("\x01\x00\x18\x00", 4) + le32(0) + le32(24) + le32(2835) + le32(2835) + le32(0) +
                          le32(0) + std::string(24, '\x7f');
  Put(name, bmp);
  int width = 0, height = 0;
  EXPECT_EQ(Tarvo::GetImageSize(name, width, height), 1);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(Tarvo::GetImageSize(text, width, height), 0);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 10);
  CFile::Remove(name.GetString());
}

}  // namespace
