// The clipboard through temporary drawing files: the clipboard block and its refusals, copy then
// paste into another document at the displaced place (by the extents' corner or the picked base
// point), paste at the stored place, a cancelled drag, a cut whose drawing cannot be written keeping
// its entities, the reactors' veto, the file names, and paths from elsewhere refused.
#include "control/commands/KvClipboard.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoEvents.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/testkit/KvScriptedInput.h"

#include "afx/core/afxpath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using cmdtest::AddCircle;
using cmdtest::AddLine;
using cmdtest::CommandsFixture;

//! Keeps what the drag was asked and answers with a fixed translation (or cancels).
struct DragScript {
  // The state is static because Drag is a static function handed over by its address and has no
  // object to keep anything in. SetUp therefore resets the cancel flag, the call count and the
  // translation for each test; base keeps its last value until the next drag.
  static KcGePoint3d base;
  static KcGeVector3d translation;
  static bool cancel;
  static int calls;
  static bool Drag(KvDocArx*, const KcArray<KcDbObjectId>&, const KcGePoint3d& from, const CString&,
                   KcGeVector3d& result) {
    ++calls;
    base = from;
    // The translation is filled in even for a cancelled drag, so the return value alone tells the
    // paste to stop.
    result = translation;
    return !cancel;
  }
};
KcGePoint3d DragScript::base;
KcGeVector3d DragScript::translation;
bool DragScript::cancel = false;
int DragScript::calls = 0;

//! Records the paste notice and, when asked, empties the ids of a copy.
class ClipReactor : public CTarvoSystemEventReactor {
 public:
  // Registered for exactly as long as the object lives, so a reactor declared in a test hears only
  // that test. Copying is deleted because a copy would not register itself but would still
  // unregister when destroyed.
  ClipReactor() { Tarvo::RegistSystemEventReactor(this); }
  ~ClipReactor() { Tarvo::UnRegistSystemEventReactor(this); }
  ClipReactor(const ClipReactor&) = delete;
  ClipReactor& operator=(const ClipReactor&) = delete;
  void CopyClip(KcApDocument*, bool cut, KcArray<KcDbObjectId>& ids) override {
    // Noted before the veto, so a refused copy or cut is recorded too.
    cuts.push_back(cut);
    if (veto) {
      // The ids are passed by reference: emptying them is how a reactor refuses the operation.
      ids.removeAll();
    }
  }
  void PasteClip(KcApDocument*, const KcArray<KcDbObjectId>& ids) override { pasted = ids.length(); }
  bool veto = false;
  std::vector<bool> cuts;
  // -1 means that no paste notice has come, which 0 could not tell apart from a paste of nothing.
  int pasted = -1;
};

class ClipboardTest : public CommandsFixture {
 protected:
  void SetUp() override {
    CommandsFixture::SetUp();
    // The dragger is static and shared by all tests; the installed one is kept so TearDown can put
    // it back.
    m_installedDragger = KvClipboard::GetDragger();
    KvClipboard::SetDragger(&DragScript::Drag);
    DragScript::cancel = false;
    DragScript::calls = 0;
    DragScript::translation = KcGeVector3d(10.0, 5.0, 0.0);
    // Clears the file name an earlier test may have left on the clipboard.
    KvClipboard().PutFileName(CString());
    // The line and the circle together span 1,2 to 12,12, as the circle alone reaches from 8,8 to
    // 12,12. The line's start is thus the lower-left corner of the extents, and whole numbers keep
    // the expected texts short.
    line = AddLine(Db(), KcGePoint3d(1, 2, 0), KcGePoint3d(5, 6, 0));
    circle = AddCircle(Db(), KcGePoint3d(10, 10, 0), 2.0);
    ids.append(line);
    ids.append(circle);
  }
  void TearDown() override {
    KvClipboard::SetDragger(m_installedDragger);
    KvClipboard::DeletePlainFiles();
    std::error_code ignored;
    // Base-point copies take numbered names, and tests here expect the first one to be number 1,
    // so leftovers are removed one by one. The error code swallows numbers that were not used.
    for (int n = 1; n < 5; ++n) {
      CString name;
      name.Format(u"%s~kv$clipboardbasepointfile%d.kvg", KvClipboard::TempFolder(), n);
      std::filesystem::remove(kvtest::FsPath(name), ignored);
    }
    CommandsFixture::TearDown();
  }
  //! The drag the edit commands installed, put back after each test.
  KvClipboard::Dragger m_installedDragger = nullptr;
  //! The lines' ends and the circles' centres and radii of a drawing, as sorted text.
  static std::vector<std::string> Geometry(KcDbDatabase* db) {
    // Text in sorted order makes the comparison independent of the order in which entities were
    // added. %g prints whole numbers without decimals, as in "circle 20,15 r2".
    std::vector<std::string> shapes;
    for (const KcDbObjectId& id : cmdtest::ModelEntities(db)) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      char text[160] = {};
      if (auto* l = KcDbLine::cast(entity.object())) {
        std::snprintf(text, sizeof(text), "line %g,%g %g,%g", l->startPoint().x, l->startPoint().y, l->endPoint().x,
                      l->endPoint().y);
      } else if (auto* c = KcDbCircle::cast(entity.object())) {
        std::snprintf(text, sizeof(text), "circle %g,%g r%g", c->center().x, c->center().y, c->radius());
      }
      // An entity that is neither a line nor a circle still adds an entry, with empty text, so it
      // changes the count. A hidden one gets a suffix and no longer equals its visible twin.
      shapes.push_back(std::string(text) + (entity->visibility() == KcDb::kVisible ? "" : " hidden"));
    }
    std::sort(shapes.begin(), shapes.end());
    return shapes;
  }
  //! A second control, active from now on.
  COcxDlg* Target() {
    COcxDlg* other = MakeControl();
    // Paste takes no target; it works on the active document, so this call decides where the
    // entities go.
    Kv::SetActiveDoc(other->GetDocument());
    return other;
  }

  KcDbObjectId line;
  KcDbObjectId circle;
  KcArray<KcDbObjectId> ids;
};

TEST(ClipboardBlockTest, TheBlockCarriesVersionAndPathAndRefusesWhatItCannotTrust) {
  const CString path = u"C:\\Temp\\~kv$clipboardfile1.kvg";
  std::vector<std::uint8_t> block = KvClipboard::EncodeBlock(path);
  // Four bytes of version and 1024 bytes of path, which is room for 512 UTF-16 units including the
  // terminating zero.
  ASSERT_EQ(block.size(), std::size_t{1028});
  std::int32_t version = 0;
  // Copied out byte by byte, because a byte vector promises nothing about the alignment of a
  // 32-bit number.
  std::memcpy(&version, block.data(), 4);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(KvClipboard::DecodeBlock(block.data(), block.size()), path);
  // One byte less than a full block is already refused.
  EXPECT_FALSE(KvClipboard::DecodeBlock(block.data(), block.size() - 1)) << "short";
  version = 0;
  std::memcpy(block.data(), &version, 4);
  EXPECT_EQ(KvClipboard::DecodeBlock(block.data(), block.size()), path) << "older versions are read";
  version = 2;
  std::memcpy(block.data(), &version, 4);
  EXPECT_FALSE(KvClipboard::DecodeBlock(block.data(), block.size())) << "a newer version is ignored";
  // A path without its terminating zero inside the block is refused; a long path is cut to 511 units.
  std::vector<std::uint8_t> full(KvClipboard::kBlockSize, 0x41);
  // Sets the version to 0, which was just shown to be accepted, so only the unterminated path can
  // cause the refusal.
  std::memset(full.data(), 0, 4);
  EXPECT_FALSE(KvClipboard::DecodeBlock(full.data(), full.size()));
  CString longPath;
  // 600 units do not fit in the 512 of the block. One is needed for the terminating zero, which
  // leaves 511.
  for (int i = 0; i < 600; ++i) {
    longPath += u"a";
  }
  // The encoded block is a temporary that lives until the end of this statement, so its data stays
  // valid while it is decoded.
  const auto cut = KvClipboard::DecodeBlock(KvClipboard::EncodeBlock(longPath).data(), KvClipboard::kBlockSize);
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->GetLength(), 511);
}

TEST_F(ClipboardTest, CopyThenPastePlacesEqualEntitiesAtTheDisplacedPlace) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  ClipReactor reactor;
  // The last two arguments say whether the given point is the base point and whether this is a
  // cut. With the first one false the point is ignored and the drag starts from the extents.
  const CString path = KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(0, 0, 0), false, false);
  ASSERT_FALSE(path.IsEmpty());
  CString expectedName;
  expectedName.Format(u"%s~kv$clipboardfile1.kvg", KvClipboard::TempFolder());
  EXPECT_EQ(path, expectedName);
  EXPECT_EQ(KvClipboard().GetExistingFileName(), path);
  EXPECT_EQ(reactor.cuts, std::vector<bool>{false});

  COcxDlg* target = Target();
  KvClipboard().Paste();
  // Asserted first, since the recorded base point means nothing if no drag took place.
  ASSERT_EQ(DragScript::calls, 1);
  // Dragged by the lower-left corner of the extents: x of the line's start, y of its start.
  EXPECT_TRUE(kvtest::samePoint(DragScript::base, KcGePoint3d(1, 2, 0)));
  // The translation is 10,5: the line goes from 1,2 and 5,6 to 11,7 and 15,11, and the circle's
  // centre from 10,10 to 20,15 with its radius unchanged.
  EXPECT_EQ(Geometry(Db(target)), (std::vector<std::string>{"circle 20,15 r2", "line 11,7 15,11"}));
  EXPECT_EQ(reactor.pasted, 2);
  EXPECT_EQ(Geometry(Db()), (std::vector<std::string>{"circle 10,10 r2", "line 1,2 5,6"})) << "the source stays";
}

#if !defined(_WIN32)
// The clipboard file's name is known in advance: a link someone placed at it is stepped over, and
// nothing is written where it leads.
TEST_F(ClipboardTest, ACopyIsNeverWrittenThroughALinkAtItsName) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  const std::filesystem::path folder = kvtest::FsPath(KvClipboard::TempFolder());
  // The target does not exist while the link does. Writing through the link would create it, so
  // its presence afterwards shows where the bytes went.
  const std::filesystem::path link = folder / "~kv$clipboardfile1.kvg", target = folder / "kvclipvictim.kvg";
  std::error_code ignored;
  std::filesystem::remove(link, ignored);
  std::filesystem::remove(target, ignored);
  std::filesystem::create_symlink(target, link);
  const CString path = KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(0, 0, 0), false, false);
  EXPECT_FALSE(path.IsEmpty());
  EXPECT_NE(kvtest::FsPath(path), link);
  EXPECT_FALSE(std::filesystem::exists(target)) << "written through the link";
  // is_symlink looks at the link itself, while exists follows it; a link whose target is absent
  // needs the former.
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link itself is left alone";
  EXPECT_EQ(KvClipboard().GetExistingFileName(), path);
  std::filesystem::remove(link, ignored);
  std::filesystem::remove(target, ignored);
}
#endif

TEST_F(ClipboardTest, ABasePointCopyDragsFromThePointAndPasteOriginalKeepsThePlace) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  const CString first = KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(3, 4, 0), true, false);
  // The same call again: unlike a plain copy, it does not take over the first file's number.
  const CString second = KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(3, 4, 0), true, false);
  EXPECT_NE(first.Find(u"~kv$clipboardbasepointfile1.kvg"), -1);
  EXPECT_NE(second.Find(u"~kv$clipboardbasepointfile2.kvg"), -1) << "base-point copies count on";
  COcxDlg* target = Target();
  KvClipboard().Paste();
  EXPECT_TRUE(kvtest::samePoint(DragScript::base, KcGePoint3d(3, 4, 0)));
  // The entities land where the copy without a base point puts them: the base point only sets
  // where the drag starts, and the translation alone moves them.
  EXPECT_EQ(Geometry(Db(target)), (std::vector<std::string>{"circle 20,15 r2", "line 11,7 15,11"}));

  // A fresh control, so that only the second kind of paste is seen in its drawing.
  COcxDlg* original = Target();
  KvClipboard().PasteOriginal();
  EXPECT_EQ(Geometry(Db(original)), (std::vector<std::string>{"circle 10,10 r2", "line 1,2 5,6"}));

  // Two plain copies both take counter 1: the first file goes before the second is written.
  const CString plain = KvClipboard().CopySelection(Doc(m_control), ids, KcGePoint3d(), false, false);
  EXPECT_EQ(KvClipboard().CopySelection(Doc(m_control), ids, KcGePoint3d(), false, false), plain);
  EXPECT_NE(plain.Find(u"~kv$clipboardfile1.kvg"), -1);
}

TEST_F(ClipboardTest, TheCopyAndCutCommandsAskForTheBasePointAndTheSelection) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  // The selection window finds entities through the display.
  Doc()->CreateLayoutDisplay();
  Kv::Regen(Doc()->KcApDoc());
  {
    KvScriptedInput input(Doc());
    // The answers follow the order of the prompts: the base point 3,4, then 0,0 and 20,20 as
    // opposite corners of the selection window. The window encloses both entities, whose extents
    // end at 12,12.
    input.Type(u"3,4").Type(u"0,0").Type(u"20,20").Type(u"");
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"Kv_CopyBaseClip", true, false, false);
  }
  const CString path = KvClipboard().GetExistingFileName();
  EXPECT_NE(path.Find(u"~kv$clipboardbasepointfile1.kvg"), -1) << path.ToUtf8().GetString();
  COcxDlg* target = Target();
  KvClipboard().Paste();
  EXPECT_TRUE(kvtest::samePoint(DragScript::base, KcGePoint3d(3, 4, 0)));
  EXPECT_EQ(Geometry(Db(target)), (std::vector<std::string>{"circle 20,15 r2", "line 11,7 15,11"}));

  // A cancelled base point copies nothing.
  Kv::SetActiveDoc(m_control->GetDocument());
  // Without this the file name of the copy above would still be there and hide what the cancelled
  // command does.
  KvClipboard().PutFileName(CString());
  {
    KvScriptedInput input(Doc());
    // The first prompt asks for the base point, so the command ends before any selection.
    input.Esc();
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"kv_copybaseclip", true, false, false);
  }
  EXPECT_TRUE(KvClipboard().GetFileName().IsEmpty());

  // A cut whose drawing cannot be written leaves the selection where it is.
  m_kvFile.failSaves = true;
  {
    KvScriptedInput input(Doc());
    // A cut asks for no base point, so the script begins with the window's corners.
    input.Type(u"0,0").Type(u"20,20").Type(u"");
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"Kv_CutClip", true, false, false);
  }
  // One save came from the base-point copy and one from this cut. The cancelled copy made none,
  // and a failed save counts as well.
  EXPECT_EQ(m_kvFile.saves, 2) << "the cut tried to write its drawing";
  EXPECT_EQ(Geometry(Db()), (std::vector<std::string>{"circle 10,10 r2", "line 1,2 5,6"}));
}

TEST_F(ClipboardTest, ACancelledDragLeavesNothingPasted) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  // Asserted so that an empty target below is due to the cancelled drag and not to an empty
  // clipboard.
  ASSERT_FALSE(KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(), false, false).IsEmpty());
  COcxDlg* target = Target();
  DragScript::cancel = true;
  KvClipboard().Paste();
  // Shows that the paste got as far as the drag and was stopped there.
  EXPECT_EQ(DragScript::calls, 1);
  EXPECT_TRUE(Geometry(Db(target)).empty());
}

TEST_F(ClipboardTest, ACutWhoseDrawingCannotBeWrittenKeepsItsEntitiesAndTheClipboard) {
  // Only a name; no such file is written. GetFileName returns the stored text as it is, so it can
  // still show whether the failed cut replaced it.
  const CString marker = KvClipboard::TempFolder() + u"marker.kvg";
  KvClipboard().PutFileName(marker);
  m_kvFile.failSaves = true;
  EXPECT_TRUE(KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(), false, true).IsEmpty());
  EXPECT_EQ(Geometry(Db()).size(), 2u) << "nothing erased";
  EXPECT_EQ(KvClipboard().GetFileName(), marker) << "the clipboard is unchanged";

  // The part above writes no drawing and so runs without the bridge. This is a plain return rather
  // than a skip, because that part has already been checked.
  if (!BridgeLoaded()) {
    return;
  }
  m_kvFile.failSaves = false;
  // The same ids can be cut again, since the failed attempt left them in the drawing.
  const CString path = KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(), false, true);
  ASSERT_FALSE(path.IsEmpty());
  EXPECT_TRUE(Geometry(Db()).empty()) << "written, then erased";
  EXPECT_EQ(KvClipboard().GetFileName(), path);
  COcxDlg* target = Target();
  // The source is empty by now, so these shapes can only come from the written file. They return
  // at their stored coordinates without a drag.
  KvClipboard().PasteOriginal();
  EXPECT_EQ(Geometry(Db(target)), (std::vector<std::string>{"circle 10,10 r2", "line 1,2 5,6"}));
}

TEST_F(ClipboardTest, AReactorThatEmptiesTheSelectionStopsTheCopyAndTheCut) {
  ClipReactor reactor;
  reactor.veto = true;
  EXPECT_TRUE(KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(), false, true).IsEmpty());
  EXPECT_EQ(reactor.cuts, std::vector<bool>{true});
  // The reactor is asked before anything is written, so a veto costs no save and, for a cut,
  // erases nothing. That is also why this test needs no bridge.
  EXPECT_EQ(m_kvFile.saves, 0);
  EXPECT_EQ(Geometry(Db()).size(), 2u);
}

TEST_F(ClipboardTest, APathFromElsewhereIsNeverOpened) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  const CString good = KvClipboard().CopySelection(Doc(), ids, KcGePoint3d(), false, false);
  ASSERT_FALSE(good.IsEmpty());
  // The content of a good clipboard file. Files holding these bytes under other paths must be
  // refused for where they are or what they are called, since their content is that of an
  // acceptable file.
  const std::string bytes = cmdtest::CountingKvFile::fileBytes(good);
  const kvtest::ScratchFolder below(KvClipboard::TempFolder() + u"kvcmdtest-foreign");
  // Writes the content and returns the path, so it can be used inside the list. The stream is a
  // temporary and closes at the end of its statement, which leaves the file complete before it is
  // tried.
  auto place = [&](const CString& path, const std::string& content) {
    std::ofstream(kvtest::FsPath(path), std::ios::binary) << content;
    return path;
  };
  const std::vector<CString> refused = {
      place(below.path() + u"\\~kv$clipboardfile1.kvg", bytes),  // a folder below the temporary one
      below.path() + u"\\..\\~kv$clipboardfile1.kvg",            // the right file, reached through ".."
      place(KvClipboard::TempFolder() + u"kvcmdtest-plain.kvg", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"),
      place(KvClipboard::TempFolder() + u"kvcmdtest-named.dwg", bytes),  // not the own format's name
      KvClipboard::TempFolder() + u"kvcmdtest-gone.kvg",                 // no such file
  };
  // The counterpart to the loop: the function does accept the clipboard's own file, so the
  // refusals are not simply its answer to everything.
  EXPECT_TRUE(KvClipboard::AcceptableFile(good));
  COcxDlg* target = Target();
  for (const CString& path : refused) {
    SCOPED_TRACE(path.ToUtf8().GetString());
    EXPECT_FALSE(KvClipboard::AcceptableFile(path));
    // Storing the name is allowed; the refusal comes when it is used. GetExistingFileName then
    // answers with nothing, and both ways of pasting leave the target empty.
    KvClipboard().PutFileName(path);
    EXPECT_TRUE(KvClipboard().GetExistingFileName().IsEmpty());
    KvClipboard().Paste();
    KvClipboard().PasteOriginal();
    EXPECT_TRUE(Geometry(Db(target)).empty());
  }
  // An empty target alone could also follow from a file that was read and then dropped, so the
  // reads themselves are counted.
  EXPECT_EQ(m_kvFile.reads, 0) << "no refused file was read";
  std::error_code ignored;
  // These two were written directly into the temporary folder, outside the scratch folder, so they
  // are removed by hand.
  std::filesystem::remove(kvtest::FsPath(refused[2]), ignored);
  std::filesystem::remove(kvtest::FsPath(refused[3]), ignored);
}

}  // namespace
