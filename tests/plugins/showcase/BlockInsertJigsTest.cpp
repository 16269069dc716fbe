// Placing blocks through the functions with scripted mouse input: the dragged reference lands where
// the user clicks with the scale and rotation of the arguments (a scale too small for use gives 1),
// a reference read from a drawing file goes above the middle of the drawing, and the live preview's
// point and rotation come back without anything added, as does the point where an image mark is
// placed; a cancel adds nothing.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#endif

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <random>
#include <string>

namespace {

// The user's part is played by a script of cursor moves, clicks and Esc, while the fixture's
// drawing is the one inspected. Block sources come in two kinds: a definition already in the
// drawing, and a separate drawing file in the scratch folder.
class BlockInsertJigsTest : public ShowcaseFixture {
 protected:
  bool CallScripted(const XCHAR* name, KvResbuf& arguments, KvResbuf& result,
                    const std::function<void(KvScriptedInput&)>& script) {
    // The script is filled in before Install, since Call returns only when the interaction is over
    // and leaves no chance to add events. The answer is kept in a variable so that the input is
    // uninstalled before the caller checks anything.
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    const bool answer = Call(name, arguments, result);
    input.Uninstall();
    return answer;
  }
  //! A block "SQ" holding one line.
  void DefineBlock() {
    // The record is closed after it has entered the table, and the line is then appended through
    // its id. A failed ASSERT leaves only this helper, not the calling test.
    KcDbBlockTableRecord* record = new KcDbBlockTableRecord();
    record->setName(u"SQ");
    KcDbSymbolTablePointer<KcDbBlockTable> table(&Db(), KcDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Kcad::eOk);
    KcDbObjectId id;
    ASSERT_EQ(table->add(id, record), Kcad::eOk);
    record->close();
    kvtest::appendEntity(id, new KcDbLine({0, 0, 0}, {10, 0, 0}));
  }
  //! A drawing file holding a circle of radius 5 about its origin; its path.
  CString BlockFile() {
#if !defined(_WIN32)
    static const bool bridge = Init();
    EXPECT_TRUE(bridge);
#endif
    // The file is drawn in a second control, so its circle never enters the drawing under test.
    // That control must not stay current: the two calls after saving make the fixture's control
    // and document current again, and without them later calls could work on the scratch drawing.
    COcxDlg* scratch = AddControl(100, 100);
    kvtest::appendEntity(DocOf(scratch)->DataBase()->modelSpace(), new KcDbCircle({0, 0, 0}, {0, 0, 1}, 5.0));
    const CString path = m_folder.file(u"tk.dwg");
    // SaveDwg takes wide characters while CString holds XCHAR units, so the path is copied unit by
    // unit; that is exact for paths within the basic plane.
    const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
    EXPECT_EQ(Tarvo::SaveDwg(scratch, wide.c_str(), nullptr, 409, nullptr, nullptr), 1);
    Tarvo::SetCurOcxHandle(m_control);
    Kv::SetActiveDoc(Doc());
    return path;
  }
  bool HasBlock(const XCHAR* name) {
    KcDbSymbolTablePointer<KcDbBlockTable> table(&Db(), KcDb::kForRead);
    return table.openStatus() == Kcad::eOk && table->has(name);
  }

  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvShowcaseJigs")};
};

TEST_F(BlockInsertJigsTest, TheDraggedReferenceLandsAtTheClickScaledAndTurned) {
  DefineBlock();
  struct Case {
    std::optional<double> scale;
    std::optional<double> degrees;
    double expectedScale;
    double expectedRotation;
  };
  // The first rotation is computed with a shortened pi: 1.5707963250 lies about 1.8e-9 below the
  // true quarter turn, and the tolerance of 1e-12 tells the two apart. The second case shows that
  // a negative scale is kept, not treated as too small.
  const Case cases[] = {
      {0.00005, 90.0, 1.0, 1.5707963250},  // too small a scale is 1; 90 x 3.14159265 / 180
      {-2.0, std::nullopt, -2.0, 0.0},
      {std::nullopt, std::nullopt, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    KvResbuf arguments;
    arguments.AddString(u"SQ");
    // Arguments go by position: block name, scale, rotation. A rotation given without a scale
    // therefore needs an item that is not a number in the scale's place.
    if (c.scale) {
      arguments.AddDouble(*c.scale);
    } else if (c.degrees) {
      arguments.AddString(u"none");
    }
    if (c.degrees) {
      arguments.AddDouble(*c.degrees);
    }
    KvResbuf result;
    ASSERT_TRUE(CallScripted(u"Showcase_DynInsertBlockRef", arguments, result, [](KvScriptedInput& s) {
      s.MoveAt({150, 100}).ClickAt({200, 150});
    }));
    ASSERT_EQ(result.GetCount(), 1);
    // Every case adds another reference to the same drawing, so the one to check is opened by the
    // id in the result rather than searched for.
    KcDbObjectPointer<KcDbBlockReference> reference(ResultId(result, 0), KcDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Kcad::eOk);
    EXPECT_NEAR(reference->position().x, 200, 1.0);
    EXPECT_NEAR(reference->position().y, 150, 1.0);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, c.expectedScale);
    EXPECT_NEAR(reference->rotation(), c.expectedRotation, 1e-12);
  }
}

TEST_F(BlockInsertJigsTest, ACancelledDragOrAnUnknownBlockAddsNothing) {
  DefineBlock();
  const std::size_t before = Entities().size();
  // The script is the same for all three names: for "SQ" the Esc ends the drag, while the unknown
  // and the empty name must be refused whatever the input. The name is streamed to tell which one
  // failed.
  for (const XCHAR* name : {u"SQ", u"NOSUCH", u""}) {
    KvResbuf arguments;
    arguments.AddString(name);
    KvResbuf result;
    EXPECT_FALSE(CallScripted(u"Showcase_DynInsertBlockRef", arguments, result, [](KvScriptedInput& s) {
      s.MoveAt({150, 100}).Esc();
    })) << CString(name).ToUtf8().GetString();
    EXPECT_EQ(result.GetCount(), 0);
  }
  EXPECT_EQ(Entities().size(), before);
}

TEST_F(BlockInsertJigsTest, InsertTkPutsTheFileAboveTheDrawingsMiddle) {
  const CString path = BlockFile();
  KvResbuf arguments;
  arguments.AddString(u"TK");
  arguments.AddString(path);
  KvResbuf result;
  // This call has to come before the line is added, as it needs a drawing without extents. It also
  // leaves the definition "TK" behind, so the successful call below runs with that block already
  // present.
  EXPECT_FALSE(Call(u"Showcase_InsertTk", arguments, result)) << "an empty drawing has no extents";
  EXPECT_TRUE(HasBlock(u"TK")) << "the block definition stays";
  EXPECT_TRUE(Entities().empty());

  Add(new KcDbLine({0, 0, 0}, {100, 40, 0}));
  ASSERT_TRUE(Call(u"Showcase_InsertTk", arguments, result));
  const std::vector<KcDbObjectId> references = EntitiesOf<KcDbBlockReference>();
  ASSERT_EQ(references.size(), 1u);
  KcDbObjectPointer<KcDbBlockReference> reference(references[0], KcDb::kForRead);
  EXPECT_NEAR(reference->position().distanceTo({50, 30, 0}), 0, 1e-9) << "the middle (50, 20), 10 above";
  // Three refusals: an empty block name, an empty path, and a path to a file that does not exist.
  // The count after the loop must still be the one reference placed above.
  for (const auto& [name, file] :
       {std::pair<const XCHAR*, CString>{u"", path}, {u"TK2", CString()}, {u"TK3", m_folder.file(u"missing.dwg")}}) {
    KvResbuf bad;
    bad.AddString(name);
    bad.AddString(file);
    EXPECT_FALSE(Call(u"Showcase_InsertTk", bad, result));
  }
  EXPECT_EQ(EntitiesOf<KcDbBlockReference>().size(), 1u);
}

TEST_F(BlockInsertJigsTest, DynInsertAnswersThePointAndTheLastRotationAddingNothing) {
  const CString path = BlockFile();
  Add(new KcDbLine({0, 0, 0}, {10, 0, 0}));
  const std::size_t before = Entities().size();
  KvResbuf arguments;
  arguments.AddString(u"TK");
  arguments.AddString(path);
  arguments.AddDouble(2.0);
  KvResbuf result;
  ASSERT_TRUE(CallScripted(u"Showcase_DynInsert", arguments, result, [](KvScriptedInput& s) {
    // The first click fixes the point (100, 100) and the later moves turn the block about it. The
    // cursor at (100, 180) would give a quarter turn; at (40, 100) it lies straight to the left,
    // which gives pi. At that distance of 60 the tolerance of 0.03 radians allows about 1.8 units
    // of cursor error.
    s.ClickAt({100, 100}).MoveAt({100, 180}).MoveAt({40, 100}).ClickAt({40, 100});
  }));
  ASSERT_EQ(result.GetCount(), 3);
  EXPECT_NEAR(result.AtDouble(0), 100, 1.0);
  EXPECT_NEAR(result.AtDouble(1), 100, 1.0);
  EXPECT_NEAR(result.AtDouble(2), std::numbers::pi, 0.03) << "toward the last cursor position";
  EXPECT_EQ(Entities().size(), before);

  KvResbuf cancelled;
  EXPECT_FALSE(CallScripted(u"Showcase_DynInsert", arguments, cancelled, [](KvScriptedInput& s) {
    // Esc comes after the point has been fixed, so this checks that a half-finished placement
    // returns no point either.
    s.ClickAt({100, 100}).MoveAt({100, 180}).Esc();
  }));
  EXPECT_EQ(cancelled.GetCount(), 0);
  EXPECT_EQ(Entities().size(), before);
}

TEST_F(BlockInsertJigsTest, TheImageMarkGoesWhereTheUserPicks) {
  const std::size_t before = Entities().size();
  KvResbuf arguments;
  arguments.AddString(u"mark.png");
  arguments.AddDouble(2.0);
  KvResbuf result;
  ASSERT_TRUE(CallScripted(u"Showcase_GetImageMarkPosition", arguments, result, [](KvScriptedInput& s) {
    s.MoveAt({60, 60}).ClickAt({120, 80});
  }));
  // The answer is two separate doubles, not one point item, so a caller reads x at 0 and y at 1.
  ASSERT_EQ(result.GetCount(), 2) << "x and y, never z";
  EXPECT_NEAR(result.AtDouble(0), 120, 1.0);
  EXPECT_NEAR(result.AtDouble(1), 80, 1.0);
  KvResbuf cancelled;
  EXPECT_FALSE(CallScripted(u"Showcase_GetImageMarkPosition", arguments, cancelled, [](KvScriptedInput& s) {
    s.MoveAt({60, 60}).Esc();
  }));
  KvResbuf noFile;
  noFile.AddString(u"");
  // No input is scripted here, so an empty file name has to be refused before the function waits
  // for the user. The result list is shared with the cancelled call, and the count below covers
  // both.
  EXPECT_FALSE(Call(u"Showcase_GetImageMarkPosition", noFile, cancelled));
  EXPECT_EQ(cancelled.GetCount(), 0);
  EXPECT_EQ(Entities().size(), before);
}

}  // namespace
