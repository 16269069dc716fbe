// A drawing file that does not read, through the control's file entry point Tarvo::ReadDwg, the DWF
// import and the document's own open: a missing file, a DWG cut in half or to its first bytes, a DXF
// that is none and a damaged DWF leave the drawing the control shows as it was (its entities and a
// handle, its layers, the document's file name and modified flag), fail, and name the file and the
// reason in the last error. A good file still reads, and a read of no file still gives a new drawing.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbLine.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kReadAll = 0x11FFFF;

std::wstring Wide(const CString& text) {
  std::wstring wide;
  for (int i = 0; i < text.GetLength(); ++i) {
    wide += static_cast<wchar_t>(text[i]);
  }
  return wide;
}

std::vector<KcDbObjectId> ModelEntities(KcDbDatabase* database) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(walk, true, true) != Kcad::eOk) {
    return ids;
  }
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    walk->getEntityId(id);
    ids.push_back(id);
  }
  delete walk;
  return ids;
}

class FailedReadTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
#if !defined(_WIN32)
    m_bridge = Init();
    ASSERT_TRUE(m_bridge);
#endif
    m_control.SetDocument(&m_doc);
  }
  void TearDown() override {
    m_control.SetDocument(nullptr);
#if !defined(_WIN32)
    if (m_bridge) {
      Uninit();
    }
#endif
    TarvoTestFixture::TearDown();
  }
  int Read(const CString& path) {
    return Tarvo::ReadDwg(&m_control, Wide(path).c_str(), false, kReadAll, nullptr, nullptr, 0, nullptr, false, 0);
  }

  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvfailedread")};
  COcxDlg m_control;
  COcxDoc m_doc{&m_control};
  bool m_bridge = false;
};

TEST_F(FailedReadTest, AFileThatDoesNotReadLeavesTheShownDrawingAsItWas) {
  const std::filesystem::path root = KV_SHARED_TEST_DATA;
  const std::filesystem::path sample = root / "dwg" / "sample_2000.dwg";
  if (!std::filesystem::exists(sample)) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::string whole;
  {
    std::ifstream in(sample, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(whole.size(), 1000u);
  const CString good = kvtest::FromFsPath(sample);
  const CString missing = m_folder.file(u"missing.dwg"), truncated = m_folder.file(u"half.dwg"),
                headerOnly = m_folder.file(u"header only.dwg"), garbage = m_folder.file(u"garbage.dxf"),
                dwf = m_folder.file(u"garbage.dwf");
  std::ofstream(kvtest::FsPath(truncated), std::ios::binary) << whole.substr(0, whole.size() / 2);
  std::ofstream(kvtest::FsPath(headerOnly), std::ios::binary) << whole.substr(0, 128);
  std::ofstream(kvtest::FsPath(garbage), std::ios::binary) << "\x89 no drawing here \x01\x02\xff\n12\nzz\n";
  std::ofstream(kvtest::FsPath(dwf), std::ios::binary) << "(DWF V06.00)PK\x03\x04 cut short";

  // The drawing shown: the sample read, a line and a layer added, the document modified.
  ASSERT_EQ(Read(good), 1) << Tarvo::GetLastError().ToUtf8().GetString();
  KcDbDatabase* database = m_doc.DataBase();
  EXPECT_EQ(m_doc.FileName(), good);
  EXPECT_FALSE(database->GetImp()->IsModifyed());
  const std::size_t read = ModelEntities(database).size();
  ASSERT_GT(read, 0u);
  const KcDbObjectId line = kvtest::appendEntity(database->modelSpace(), new KcDbLine({1, 2, 0}, {30, 40, 0}));
  {
    KcDbSymbolTablePointer<KcDbLayerTable> table(database, KcDb::kForWrite);
    auto* layer = new KcDbLayerTableRecord();
    layer->setName(u"Added here");
    ASSERT_EQ(table->add(layer), Kcad::eOk);
    layer->close();
  }
  database->GetImp()->SetModifyed(true);
  const std::vector<KcDbObjectId> before = ModelEntities(database);
  ASSERT_EQ(before.size(), read + 1);
  const KcDbHandle handle = line.handle();
  ASSERT_FALSE(handle.isNull());

  // Each file through the facade's reader, the DWF import and the document's own open (the one web
  // files take).
  enum class Entry { kReadDwg, kImportDwf, kOpen };
  struct Case {
    CString path;
    Entry entry;
  };
  for (const Case& c : {Case{missing, Entry::kReadDwg}, Case{truncated, Entry::kReadDwg},
                        Case{headerOnly, Entry::kReadDwg}, Case{garbage, Entry::kReadDwg}, Case{dwf, Entry::kImportDwf},
                        Case{missing, Entry::kOpen}, Case{truncated, Entry::kOpen}, Case{garbage, Entry::kOpen}}) {
    SCOPED_TRACE(std::string(c.path.ToUtf8().GetString()) + " by entry " + std::to_string(static_cast<int>(c.entry)));
    const bool dwfFile = c.entry == Entry::kImportDwf;
    const bool result = c.entry == Entry::kOpen ? m_doc.OpenDrawingFile(c.path)
                        : dwfFile               ? Tarvo::ImportDwf(&m_control, Wide(c.path).c_str()) != 0
                                                : Read(c.path) != 0;
    EXPECT_FALSE(result);
    const CString reason = Tarvo::GetLastError();
    // The DWF importer gives its own reason without the name.
    EXPECT_NE(reason.Find(dwfFile ? CString(u"dwf") : c.path), -1) << reason.ToUtf8().GetString();
    if (!dwfFile) {
      EXPECT_GT(reason.GetLength(), c.path.GetLength() + 8) << "a reason beside the name";
    }
    EXPECT_EQ(m_doc.DataBase(), database);
    EXPECT_EQ(ModelEntities(database), before);
    KcDbObjectId found;
    EXPECT_EQ(database->getAcDbObjectId(found, false, handle), Kcad::eOk);
    EXPECT_EQ(found, line);
    KcDbObjectPointer<KcDbLine> kept(line, KcDb::kForRead);
    ASSERT_EQ(kept.openStatus(), Kcad::eOk);
    EXPECT_EQ(kept->endPoint(), KcGePoint3d(30, 40, 0));
    KcDbSymbolTablePointer<KcDbLayerTable> layers(database, KcDb::kForRead);
    EXPECT_TRUE(layers->has(u"Added here"));
    EXPECT_EQ(m_doc.FileName(), good);
    EXPECT_TRUE(database->GetImp()->IsModifyed());
  }

  // A good file still replaces the drawing as before.
  ASSERT_EQ(Read(good), 1) << Tarvo::GetLastError().ToUtf8().GetString();
  EXPECT_EQ(ModelEntities(database).size(), read);
  KcDbSymbolTablePointer<KcDbLayerTable> layers(database, KcDb::kForRead);
  EXPECT_FALSE(layers->has(u"Added here"));
  EXPECT_EQ(m_doc.FileName(), good);
  EXPECT_FALSE(database->GetImp()->IsModifyed());

  // A read of no file at all is how a new drawing is asked for: it still empties the drawing.
  EXPECT_EQ(Read(CString()), 0);
  EXPECT_TRUE(ModelEntities(database).empty());
  EXPECT_TRUE(m_doc.FileName().IsEmpty());
}

}  // namespace
