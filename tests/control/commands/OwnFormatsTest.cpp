// The own formats through the control's API with the real modules: .kvg files with and without a
// password (file and memory) and the own DXF module's read and write.
#include "control/api/Tarvo.h"
#include "control/commands/KvDrawingFile.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "base/KvError.h"

#if defined(_WIN32)
#  include "afx/win/afxgdi.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// Sends a small drawing through the control's save, read and import calls and checks what the
// receiving control then holds. The fixture puts a line and a circle into the main control and
// keeps their text dump as the reference. Tests write that drawing, read it into a second control
// from MakeControl and compare dumps, or just the entity count for DXF. Refused reads and imports
// must leave the target drawing as it was and set the expected error text. Paths are built as
// CString and widened for the calls that take wchar_t.
std::wstring Wide(const CString& text) {
  std::wstring wide;
  for (int i = 0; i < text.GetLength(); ++i) {
    wide += static_cast<wchar_t>(text[i]);
  }
  return wide;
}

class OwnFormatsTest : public cmdtest::CommandsFixture {
 protected:
  void SetUp() override {
    CommandsFixture::SetUp();
    cmdtest::AddLine(Db(), KcGePoint3d(1, 2, 0), KcGePoint3d(3, 4, 0));
    cmdtest::AddCircle(Db(), KcGePoint3d(5, 5, 0), 2);
    // Taken after both entities are in, because tests compare whole dumps in order; an entity
    // added below this line would be missing from the reference.
    m_drawing = cmdtest::DumpEntities(Db());
  }
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kvcmdtest-own"};
  std::vector<std::string> m_drawing;
};

TEST_F(OwnFormatsTest, AKvgFileWithAPasswordOpensOnlyWithIt) {
  const std::wstring path = Wide(m_scratch.path() + u"\\locked.kvg");
  ASSERT_EQ(Tarvo::SaveKvg(m_control, path.c_str(), L"s3cret", 1, 1, nullptr, nullptr), 1)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_TRUE(Tarvo::IsDefinePassword(path.c_str()));

  // The second control starts with a different drawing, so a refused read that cleared or replaced
  // it would show in the comparison with kept.
  COcxDlg* other = MakeControl();
  cmdtest::AddLine(Db(other), KcGePoint3d(0, 0, 0), KcGePoint3d(9, 9, 0));
  const std::vector<std::string> kept = cmdtest::DumpEntities(Db(other));
  // The null needs its cast, since nullptr and a wide literal give the braced list no common type
  // to deduce. The other entry differs from the real password only in the case of its first
  // letter, so matching must be case-sensitive.
  for (const wchar_t* wrong : {static_cast<const wchar_t*>(nullptr), L"S3cret"}) {
    // Reset on each pass so that the code found below comes from this read: 4004 with no password,
    // 4005 with a wrong one.
    Kv::ErrObj().Set2(u"");
    EXPECT_EQ(Tarvo::ReadKvg(other, path.c_str(), wrong, nullptr, 0), 0);
    EXPECT_NE(Kv::ErrObj().Get().Find(wrong ? u"4005" : u"4004"), -1) << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_EQ(cmdtest::DumpEntities(Db(other)), kept) << "the open drawing stays";
  }
  ASSERT_EQ(Tarvo::ReadKvg(other, path.c_str(), L"s3cret", nullptr, 0), 1);
  EXPECT_EQ(cmdtest::DumpEntities(Db(other)), m_drawing);
}

TEST_F(OwnFormatsTest, AKvgDrawingGoesThroughMemory) {
  unsigned char* data = nullptr;
  long length = 0;
  ASSERT_EQ(Tarvo::SaveKvg(m_control, L"", nullptr, 1, 1, &data, &length), 1);
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(Tarvo::IsDefinePassword(L""));
  COcxDlg* other = MakeControl();
  EXPECT_EQ(Tarvo::ReadKvg(other, L"memory.kvg", nullptr, data, length), 1);
  // The buffer came from SaveKvg and belongs to the caller, who frees it with std::free once the
  // read is done with it.
  std::free(data);
  EXPECT_EQ(cmdtest::DumpEntities(Db(other)), m_drawing);
}

TEST_F(OwnFormatsTest, AKvgFileKeepsThePreviewWhereThereAreBitmaps) {
  Doc()->CreateLayoutDisplay();
  const CString path = m_scratch.path() + u"\\preview.kvg";
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, path, nullptr, 0, nullptr, nullptr, 1, false), 1);
#if defined(_WIN32)
  std::unique_ptr<CBitmap> preview(Tarvo::GetPreviewBmp(Wide(path).c_str()));
  ASSERT_NE(preview, nullptr);
  BITMAP size{};
  ASSERT_NE(preview->GetBitmap(&size), 0);
  EXPECT_GT(size.bmWidth, 0);
  EXPECT_GT(size.bmHeight, 0);
#else
  EXPECT_EQ(Tarvo::GetPreviewBmp(Wide(path).c_str()), nullptr) << "natively there are no bitmaps";
#endif
}

TEST_F(OwnFormatsTest, TheOwnDxfModuleWritesAndReadsTheDrawing) {
  if (!BridgeLoaded() || !IKvDxf::registered()) {
    GTEST_SKIP() << "the DWG bridge or the DXF module is not here";
  }
  const std::wstring path = Wide(m_scratch.path() + u"\\own.dxf");
  ASSERT_EQ(Tarvo::MyWriteDxfFile(m_control, path.c_str()), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
  COcxDlg* other = MakeControl();
  ASSERT_EQ(Tarvo::MyReadDxfFile(other, path.c_str()), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
  // Only the number of entities is compared here, 2 against 2, not the dumps as for .kvg.
  EXPECT_EQ(cmdtest::DumpEntities(Db(other)).size(), m_drawing.size());
}

//! The entity classes of the drawing, counted.
std::map<std::string, int> ClassCounts(KcDbDatabase* db) {
  std::map<std::string, int> counts;
  for (const std::string& entity : cmdtest::DumpEntities(db)) {
    // DumpEntities starts each entry with the class name and a newline, so an entry
    // "KcDbLine\n..." is counted under KcDbLine.
    ++counts[entity.substr(0, entity.find('\n'))];
  }
  return counts;
}

TEST_F(OwnFormatsTest, APdfPageIsImportedThroughTheControl) {
  const CString pages = CString::FromUtf8(KV_KVPDF_PAGES);
  const std::wstring pdf = Wide(pages + u"\\cairo-pages.pdf");
  int count = 0;
  ASSERT_TRUE(Tarvo::getPdfProperties(pdf.c_str(), count));
  EXPECT_EQ(count, 2);
  // Page 1 as make_pages.py drew it: a line, a circle, three arcs, a free curve, a slot outline, two
  // fills and a text.
  ASSERT_EQ(Tarvo::ImportPdf(m_control, pdf.c_str(), 1), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
  const std::map<std::string, int> first{{"KcDbArc", 3},      {"KcDbCircle", 1}, {"KcDbHatch", 2}, {"KcDbLine", 1},
                                         {"KcDbPolyline", 1}, {"KcDbSpline", 1}, {"KcDbText", 1}};
  EXPECT_EQ(ClassCounts(Db()), first);
  EXPECT_EQ(Doc()->FileName(), pages + u"\\cairo-pages.pdf");
  // A page the file lacks: refused, the imported page stays.
  const std::vector<std::string> kept = cmdtest::DumpEntities(Db());
  EXPECT_EQ(Tarvo::ImportPdf(m_control, pdf.c_str(), 3), 0);
  EXPECT_NE(Kv::ErrObj().Get().Find(u"文件没有指定的页"), -1) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(cmdtest::DumpEntities(Db()), kept);
  // An import replaces the drawing: the ten entities of page 1 are gone, and just the two of page
  // 2 are counted.
  ASSERT_EQ(Tarvo::ImportPdf(m_control, pdf.c_str(), 2), 1);
  EXPECT_EQ(ClassCounts(Db()), (std::map<std::string, int>{{"KcDbLine", 1}, {"KcDbText", 1}}));
}

}  // namespace
