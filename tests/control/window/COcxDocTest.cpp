// The control document: the host's user parameters (keys in any letter case, first value kept), a
// read that fails leaves the reason in the error object, and a converted tile result attached as an
// external reference through its index file; a drawing read with zoom-all off takes its saved view.
#include "control/window/COcxDoc.h"
#include "tests/control/api/ControlDocTestKit.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocManagerReactor.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KvArxServices.h"
#include "tests/support/KvTestPaths.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvError.h"
#include "base/KvMd5.h"

#if !defined(_WIN32)
#  include "control/commands/TarvoDocumentHooks.h"
#  include "dwgbridge/IOdbdImp.h"
#  include "kvdxf/KvDxfImp.h"
#endif

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The base set-up runs before Start(), so each test body of this fixture begins only after both
// have finished.
class COcxDocTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
};

TEST_F(COcxDocTest, UserParametersIgnoreLetterCaseAndKeepTheFirstValue) {
  COcxDoc doc(nullptr);
  doc.AddUserParam(u"Colour", u"red");
  // This spelling counts as the same key as "Colour", so "blue" is dropped instead of replacing
  // "red"; the look-up below uses a third spelling to show that reading ignores case as well.
  doc.AddUserParam(u"COLOUR", u"blue");
  doc.AddUserParam(u"size", u"3");
  EXPECT_EQ(doc.GetUserParam(u"colour"), CString(u"red"));
  EXPECT_EQ(doc.GetUserParam(u"SIZE"), CString(u"3"));
  EXPECT_TRUE(doc.GetUserParam(u"weight").IsEmpty());
  EXPECT_EQ(doc.GetControlWnd(), nullptr) << "no owner, no window";
  EXPECT_FALSE(doc.IsClosing());
}

TEST_F(COcxDocTest, AFailedReadSaysWhichFileAndReportsFailure) {
  COcxDoc doc(nullptr);
  // Emptying the error text first means the file name found below can only have been put there by
  // this read.
  Kv::ErrObj().Set2(u"");
  const CString missing = u"no-such-folder-kv/missing.dxf";
  EXPECT_FALSE(doc.OpenDrawingFile(missing));
  EXPECT_NE(Kv::ErrObj().Get().Find(missing), -1) << "the error names the file";
  EXPECT_TRUE(doc.FileName().IsEmpty()) << "the document does not take the name of a file it could not read";
  // An empty path is refused with a plain false, like a missing file.
  EXPECT_FALSE(doc.OpenDrawingFile(CString()));
}

//! The names of the blocks referenced from model space, in order.
std::vector<std::string> ReferencedBlocks(COcxDoc& doc) {
  // A block referenced twice is listed twice, so comparing whole lists also checks the number of
  // references. The list is also empty when the space cannot be opened.
  std::vector<std::string> names;
  KcDbObjectPointer<KcDbBlockTableRecord> space(doc.DataBase()->currentSpaceId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  // The open status is tested first because the space may be used through the pointer only once it
  // is open.
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return names;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    // Opening the entity as a block reference doubles as the type filter: a line or other entity
    // fails to open and is skipped.
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    if (reference.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbBlockTableRecord> block(reference->blockTableRecord(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    if (block.openStatus() == Kcad::eOk && block->getName(name) == Kcad::eOk && name) {
      // The name is copied as UTF-8 while the block record is still open, so the list does not
      // depend on the record's own text.
      names.push_back(CString(name).ToUtf8().GetString());
    }
  }
  // The caller owns the iterator that newIterator hands out. The early return above comes before
  // there is one to free.
  delete it;
  return names;
}

TEST_F(COcxDocTest, AConvertedTileResultIsAttachedOnceAndMergedWhenAsked) {
  const CString source = u"c:\\drawings\\tiles-test.dwg";
  const CString folder = CString::FromAnsi(Kv::GetKvTzTmpFileDir().c_str());
  const CString key = CString::FromAnsi(KvT::getMd5(source.ToAnsi().GetString()).c_str());
  // Two steps lead to the result: the MD5 of the source path's text, not of the drawing's
  // contents, names the index file, and the index's filemd5 names the result. Here "0123abcd"
  // leads to kvtz_0123abcd.result, so these names must agree with the JSON written below.
  const CString index = folder + u"\\kvtzpath_" + key + u".json";
  const CString result = folder + u"\\kvtz_0123abcd.result";
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the document looks for it. It holds a single line from (0,0) to (5,5) on layer 0.
  std::ofstream(kvtest::FsPath(result), std::ios::binary)
      << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n5\n31\n0\n0\nENDSEC\n0\nEOF\n";
  COcxDoc doc(nullptr);

  // A member of another type counts as missing; the pending path is used up all the same.
  std::ofstream(kvtest::FsPath(index), std::ios::binary) << R"({"filemd5": 12})";
  doc.SetPendingTzPath(source);
  doc.LoadTzEntity();
  EXPECT_TRUE(doc.GetPendingTzPath().IsEmpty());
  EXPECT_TRUE(ReferencedBlocks(doc).empty());

  std::ofstream(kvtest::FsPath(index), std::ios::binary) << R"({"filemd5": "0123abcd"})";
  // The index is valid now, but the earlier failed load already used up the pending path, so it
  // has to be set again before anything is attached.
  doc.LoadTzEntity();
  EXPECT_TRUE(ReferencedBlocks(doc).empty()) << "nothing pending, nothing done";
  doc.SetPendingTzPath(source);
  doc.LoadTzEntity();
  const std::vector<std::string> blocks = ReferencedBlocks(doc);
  ASSERT_EQ(blocks.size(), 1u);
  // A result of 0 from rfind started at position 0 means the name begins with "KvTz_"; the rest of
  // the name is left open.
  EXPECT_EQ(blocks[0].rfind("KvTz_", 0), 0u) << blocks[0];
  // Attaching the reference must not mark the drawing as modified.
  EXPECT_FALSE(doc.DataBase()->GetImp()->IsModifyed());

  // Merging: only when the drawing reports tile entities; the result comes in as a block of its
  // file's title and the external reference goes.
  EXPECT_FALSE(doc.MergeTzEntity());
  EXPECT_EQ(ReferencedBlocks(doc), blocks) << "no tile entities reported: untouched";
  doc.DataBase()->GetImp()->setHaveTzEntity(true);
#if defined(_WIN32)
  EXPECT_TRUE(doc.MergeTzEntity());
  // The block name is the result file's name without its extension. Comparing the whole list also
  // proves that the "KvTz_" reference is gone.
  EXPECT_EQ(ReferencedBlocks(doc), (std::vector<std::string>{"kvtz_0123abcd"}));
#else
  // Natively the drawing reader is not loaded: the read fails and the drawing stays as it was.
  EXPECT_FALSE(doc.MergeTzEntity());
  EXPECT_EQ(ReferencedBlocks(doc), blocks);
#endif
  EXPECT_FALSE(doc.DataBase()->isHaveTzEntity()) << "the flag is cleared either way";
  // Since a failed merge clears the flag too, a second call does nothing until the flag is set
  // again.
  EXPECT_FALSE(doc.MergeTzEntity());

  std::filesystem::remove(kvtest::FsPath(index));
  std::filesystem::remove(kvtest::FsPath(result));
}

}  // namespace

namespace {

//! Controls whose drawings the facade reads through the document's reader, the DWG bridge and the DXF
//! reader (linked in natively).
class SavedViewReadTest : public ControlDocFixture {
 protected:
  void SetUp() override {
    ControlDocFixture::SetUp();
#if !defined(_WIN32)
    TarvoDocumentHooks::Install();
    // The outcome is kept so that TearDown calls Uninit only when Init succeeded.
    m_bridge = Init();
    KvDxfModule::Init();
#endif
  }
#if !defined(_WIN32)
  void TearDown() override {
    // The base fixture is torn down first, while the readers are still loaded; then they go in the
    // reverse order of their set-up.
    ControlDocFixture::TearDown();
    KvDxfModule::Uninit();
    if (m_bridge) {
      Uninit();
    }
  }
  bool m_bridge = false;
#endif
};

// The view a drawing was saved with (its active viewport as ezdxf reads it, data/saved_view.tsv)
// reaches the display of a 320 x 280 view when zoom-all is off.
TEST_F(SavedViewReadTest, ZoomAllOffTheDisplayTakesTheActiveViewportsView) {
  std::ifstream saved(std::string(KV_WINDOW_TEST_DATA) + "/saved_view.tsv");
  double cx = 0, cy = 0, height = 0, width = 0;
  // The values stand in the order centre x, centre y, height, width. A missing file or fewer than
  // four numbers stops the test here.
  ASSERT_TRUE(saved >> cx >> cy >> height >> width) << "the view ezdxf read";
  const std::string file = std::string(KV_WINDOW_TEST_DATA) + "/saved_view.dxf";
  const std::wstring wide(file.begin(), file.end());
  const bool zoomAll = Tarvo::IsAutoZoomAll();
  Tarvo::SetIsAutoZoomAll(false);
  COcxDlg* control = AddControl(320, 280);
  const int read = Tarvo::ReadDwg(control, wide.c_str(), true, 0x11FFFF, nullptr, nullptr, 0, nullptr, false, 0);
  // The switch is shared by the whole process, so it is put back before the first assertion that
  // could leave the test early.
  Tarvo::SetIsAutoZoomAll(zoomAll);
  ASSERT_EQ(read, 1);
  const KvViewData* view = ViewDataOf(control);
  ASSERT_NE(view, nullptr);
  // Units per pixel times the 280 pixels of height gives the visible height in drawing units. The
  // tolerance is relative, so it suits a drawing of any size.
  EXPECT_NEAR(view->GetUnitsPerPixel() * 280, height, height * 1e-9);
  EXPECT_NEAR(Tarvo::ViewLongToDocCoord(control, 320), width, width * 1e-9);
  const double upp = view->GetUnitsPerPixel();
  EXPECT_NEAR(view->DxToVx(cx, cy), 160, 1e-6) << "the saved centre at the view's middle";
  EXPECT_NEAR(view->DyToVy(cx, cy), 140, 1e-6);
  // Pixel (0,0) is the upper left corner: half the width left of the centre and, as drawing y runs
  // upwards, half the height above it. Multiplying by units per pixel keeps the tolerance at a
  // millionth of a pixel, as in the two checks before.
  EXPECT_NEAR(view->VxToDx(0.0, 0.0), cx - width / 2, upp * 1e-6) << "the saved window at the view's corners";
  EXPECT_NEAR(view->VyToDy(0.0, 0.0), cy + height / 2, upp * 1e-6);
}

TEST_F(COcxDocTest, TheInteractionSwitchesAreCopiedWhenTheDocumentIsMade) {
  TarvoData& data = Tarvo52::Data();
  struct Saved {
    bool gripPoint, exGripPoint, singleSelection;
    std::int32_t maxGridNum;
    bool deleteKey, drawExGripFrame;
  } const saved{data.m_gripPoint,  data.m_exGripPoint, data.m_singleSelection,
                data.m_maxGridNum, data.m_deleteKey,   data.m_drawExGripFrame};
  data.m_gripPoint = false;
  data.m_exGripPoint = true;
  data.m_singleSelection = true;
  data.m_maxGridNum = 77;
  data.m_deleteKey = false;
  data.m_drawExGripFrame = false;
  COcxDoc doc(nullptr);
  // The shared values are restored before the getters are checked, so a document that read them
  // live instead of keeping its own copy would show up.
  data.m_gripPoint = saved.gripPoint;
  data.m_exGripPoint = saved.exGripPoint;
  data.m_singleSelection = saved.singleSelection;
  data.m_maxGridNum = saved.maxGridNum;
  data.m_deleteKey = saved.deleteKey;
  data.m_drawExGripFrame = saved.drawExGripFrame;
  EXPECT_FALSE(doc.IsGripPointEnabled());
  EXPECT_TRUE(doc.IsExGripPointEnabled());
  EXPECT_TRUE(doc.IsSingleSelection());
  EXPECT_EQ(doc.GetMaxGridNum(), 77);
  EXPECT_FALSE(doc.IsDeleteKeyEnabled());
  EXPECT_FALSE(doc.IsDrawExGripFrame());
  EXPECT_TRUE(COcxDoc(nullptr).IsGripPointEnabled()) << "a later document copies the values of its time";
}

// Notes the calls in the order they arrive. The document pointers serve only for comparison and
// must not be followed, since they outlive their documents.
class DocumentLifeEar : public KcApDocManagerReactor {
 public:
  void documentCreated(KcApDocument* document) override { events.emplace_back("created", document); }
  void documentToBeDestroyed(KcApDocument* document) override { events.emplace_back("to be destroyed", document); }
  std::vector<std::pair<std::string, KcApDocument*>> events;
};

TEST_F(COcxDocTest, TheDocumentManagersReactorsHearOfTheDocumentsMakingAndEnd) {
  DocumentLifeEar ear;
  // The reactor is registered before the document is made, or the creation would go unheard.
  Kv::kcDocManager()->addReactor(&ear);
  KcApDocument* made = nullptr;
  {
    COcxDoc doc(nullptr);
    made = doc.KcApDoc();
    ASSERT_EQ(ear.events.size(), 1u);
    EXPECT_EQ(ear.events[0], std::make_pair(std::string("created"), made));
  }
  // Removal waits until the inner block has ended the document, so that its end is heard, and
  // comes before the ear itself goes out of scope.
  Kv::kcDocManager()->removeReactor(&ear);
  ASSERT_EQ(ear.events.size(), 2u);
  EXPECT_EQ(ear.events[1], std::make_pair(std::string("to be destroyed"), made));
}

}  // namespace
