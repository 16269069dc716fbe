// The block builder: "Door" from a line, a circle and an arc in each mode (what the block holds, what
// becomes of the sources, the reference of mode 1), natively checked again in the DXF save as ezdxf
// reads it and in the DWG save as LibreDWG reads it; the refusals of a block that would hold itself
// (directly in another case, or through a nested reference), which change nothing; a redefinition,
// whose old contents go only after the new ones are in and whose references show the new contents; an
// erased block revived; a choice of nothing copyable, which leaves the drawing as it was; a chosen
// reference copied with its own attributes.
#include "plugins/edit/CMakeBlock.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"

#include "base/KvConstants.h"

#if defined(_WIN32)
#  include "afx/test/MessageBoxScript.h"
#else
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/KvTestPaths.h"
#  include "tests/support/RunCommand.h"

#  include "base/KvProcessFiles.h"

#  include <filesystem>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

// Fixture with helpers that put entities into the current space and read blocks back through their
// ids. The helpers close what they open, so that the builder can open the same objects afterwards.
class MakeBlockTest : public EditPluginFixture {
 protected:
  KcDbObjectId Add(KcDbEntity* entity) { return kvtest::appendEntity(Db()->currentSpaceId(), entity); }
  //! A line, a circle and an arc of the model space.
  KcArray<KcDbObjectId> ThreeParts() {
    // Together the parts span (100,100) to (140,140). The line gives x 100 to 140 at y 100, the
    // arc of radius 20 around (120,100) reaches y 120, and the circle of radius 10 around
    // (120,130) reaches y 140. Tests below rely on these extents.
    KcArray<KcDbObjectId> ids;
    ids.append(Add(new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(140, 100, 0))));
    ids.append(Add(new KcDbCircle(KcGePoint3d(120, 130, 0), KcGeVector3d::kZAxis, 10)));
    ids.append(Add(new KcDbArc(KcGePoint3d(120, 100, 0), 20, 0, kPi)));
    return ids;
  }
  // Returns a null id when the table does not open or the name is not found. An erased record is
  // found only with erasedToo.
  KcDbObjectId BlockId(PCXSTR name, bool erasedToo = false) {
    KcDbBlockTable* table = nullptr;
    KcDbObjectId id;
    if (Db()->getSymbolTable(table, KcDb::kForRead) == Kcad::eOk) {
      table->getAt(name, id, erasedToo);
      table->close();
    }
    return id;
  }
  //! The class names of the block's entities, sorted.
  std::vector<std::string> Contents(const KcDbObjectId& block) {
    // A block that cannot be opened gives an empty list, so a comparison with the expected names
    // fails instead of crashing.
    std::vector<std::string> names;
    KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    if (record.openStatus() != Kcad::eOk || record->newIterator(walk) != Kcad::eOk) {
      return names;
    }
    for (; !walk->done(); walk->step()) {
      KcDbObject* entity = nullptr;
      if (walk->getEntity(entity) == Kcad::eOk) {
        names.push_back(CString(entity->isA()->name()).ToUtf8().GetString());
        // Each entity is closed before the next step, otherwise it would stay open and block a
        // later open for write.
        entity->close();
      }
    }
    // The iterator belongs to the caller.
    delete walk;
    // Sorting makes the result independent of the order in which the builder copied the entities.
    // Expected lists must therefore be in alphabetical order.
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Erased(const KcDbObjectId& id) {
    // The third argument lets an erased object be opened at all. Without it the open would fail
    // and an erased object would be reported as not erased.
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead, true);
    return object.openStatus() == Kcad::eOk && object->isErased();
  }
  KcDbObjectId Reference(const KcDbObjectId& block, const KcGePoint3d& at) {
    return Add(new KcDbBlockReference(at, block));
  }
};

// In the sorted order that Contents returns.
const std::vector<std::string> kDoorParts = {"KcDbArc", "KcDbCircle", "KcDbLine"};

// Runs the same test once for each builder mode; the parameter is the mode.
class MakeBlockModeTest : public MakeBlockTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(MakeBlockModeTest, DoorFromThreeEntities) {
  const int mode = GetParam();
  const KcArray<KcDbObjectId> parts = ThreeParts();
  const KcGePoint3d base(100, 100, 0);
  CMakeBlock builder(u"Door", u"front door", mode, base, parts);
  ASSERT_TRUE(builder.makeBlock());

  const KcDbObjectId door = BlockId(u"Door");
  ASSERT_FALSE(door.isNull());
  EXPECT_EQ(Contents(door), kDoorParts);
  {
    // The scope closes the record before the rest of the test uses the block again.
    KcDbObjectPointer<KcDbBlockTableRecord> record(door, KcDb::kForRead);
    EXPECT_TRUE(record->origin().isEqualTo(base));
    const XCHAR* comments = nullptr;
    ASSERT_EQ(record->comments(comments), Kcad::eOk);
    EXPECT_EQ(CString(comments), CString(u"front door"));
  }
  for (int i = 0; i < parts.length(); ++i) {
    // Converting erases the sources too, since the new reference takes their place. Only kKeep
    // leaves them.
    EXPECT_EQ(Erased(parts[i]), mode != CMakeBlock::kKeep) << "part " << i;
  }
  const std::vector<KcDbObjectId> references = EntitiesOf<KcDbBlockReference>();
  // An ASSERT, because the next step indexes the first reference.
  ASSERT_EQ(references.size(), mode == CMakeBlock::kConvert ? 1u : 0u);
  if (mode == CMakeBlock::kConvert) {
    KcDbObjectPointer<KcDbBlockReference> reference(references[0], KcDb::kForRead);
    EXPECT_EQ(reference->blockTableRecord(), door);
    // Block origin and insertion point are the same point, so nothing moves: the line's end at x
    // 140 lies 40 from the origin and is shown at 100 + 40 = 140.
    EXPECT_TRUE(reference->position().isEqualTo(base));
    // The reference shows the same geometry in the same place: the parts' extents.
    KcDbExtents shown;
    ASSERT_EQ(reference->getGeomExtents(shown), Kcad::eOk);
    EXPECT_TRUE(shown.minPoint().isEqualTo(KcGePoint3d(100, 100, 0), KcGeTol(1e-6)));
    EXPECT_TRUE(shown.maxPoint().isEqualTo(KcGePoint3d(140, 140, 0), KcGeTol(1e-6)));
  }

#if !defined(_WIN32)
  // The file checks run only when Init succeeds; Uninit at the end of the branch is its
  // counterpart.
  if (Init()) {
    const CString file = Kv::GetTempPathW() + u"kvedit-makeblock.dxf";
    ASSERT_EQ(SaveAs(file), 1);
    const std::string path = afx::ToNativePath(file).ToUtf8().GetString();
    // Prints the block's base point and sorted entity types, then the number of loose parts in
    // model space, then one line for each INSERT.
    const std::string read =
        "import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); b=d.blocks.get('Door'); "
        "print(b.block.dxf.base_point.x, b.block.dxf.base_point.y, ' '.join(sorted(e.dxftype() for e in b))); "
        "print(len(d.modelspace().query('LINE CIRCLE ARC'))); "
        "[print(i.dxf.name, i.dxf.insert.x, i.dxf.insert.y, float(i.dxf.xscale), float(i.dxf.rotation)) "
        "for i in d.modelspace().query('INSERT')]";
    std::string out;
    ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"" + read + "\" '" + path + "'", out), 0) << out;
    std::string expected = "100.0 100.0 ARC CIRCLE LINE\n";
    // In the other two modes the sources are erased, so none of them may reach the saved model
    // space.
    expected += mode == CMakeBlock::kKeep ? "3\n" : "0\n";
    if (mode == CMakeBlock::kConvert) {
      expected += "Door 100.0 100.0 1.0 0.0\n";
    }
    EXPECT_EQ(out, expected);
    // Passing an error code keeps a failed removal from throwing and so from failing the test.
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(file), ignored);
    // LibreDWG reads the same from the DWG save.
    const CString dwg = Kv::GetTempPathW() + u"kvedit-makeblock.dwg";
    ASSERT_EQ(SaveAs(dwg), 1);
    const char* home = std::getenv("HOME");
    const char* cache = std::getenv("KV_CACHE_DIR");
    // KV_CACHE_DIR takes precedence: with /tmp/c the directory is /tmp/c/dwgref. Without it the
    // path is built under HOME.
    const std::string dwgref =
        cache ? std::string(cache) + "/dwgref" : std::string(home ? home : "") + "/.cache/tarvo/dwgref";
    // The DWG comparison is skipped where node or its installed modules are not available.
    if (std::system("command -v node > /dev/null 2>&1") == 0 && std::filesystem::exists(dwgref + "/node_modules")) {
      std::string seen;
      ASSERT_EQ(kvtest::RunCommand("node '" + std::string(KV_EDIT_TOOLS) + "/dwg_inserts.mjs' '" +
                                       std::string(afx::ToNativePath(dwg).ToUtf8().GetString()) + "' '" + dwgref + "'",
                                   seen),
                0)
          << seen;
      // The BLOCK line is expected in every mode, and the INSERT line before it only when the
      // sources were converted.
      const std::string theirs =
          std::string(mode == CMakeBlock::kConvert ? "INSERT Door 100 100 1 0\n" : "") + "BLOCK Door ARC CIRCLE LINE\n";
      EXPECT_EQ(seen, theirs);
    }
    std::filesystem::remove(kvtest::FsPath(dwg), ignored);
    Uninit();
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(EachMode, MakeBlockModeTest,
                         ::testing::Values(CMakeBlock::kKeep, CMakeBlock::kConvert, CMakeBlock::kDelete));

TEST_F(MakeBlockTest, ABlockThatWouldHoldItselfIsRefusedAndNothingChanges) {
  const KcDbObjectId upper = kvtest::makeBlock(*Db(), u"DOOR");
  kvtest::appendEntity(upper, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
  const KcDbObjectId a = kvtest::makeBlock(*Db(), u"A");
  kvtest::appendEntity(a, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 10, 0)));
  // B holds a reference to A, so a new A made from a reference to B would contain itself one level
  // down.
  const KcDbObjectId b = kvtest::makeBlock(*Db(), u"B");
  kvtest::appendEntity(b, new KcDbBlockReference(KcGePoint3d(5, 5, 0), a));
  KcArray<KcDbObjectId> direct, nested;
  direct.append(Reference(upper, KcGePoint3d(50, 50, 0)));
  nested.append(Reference(b, KcGePoint3d(80, 50, 0)));
#if defined(_WIN32)
  // The message carries the name as it was asked for, Door, although the existing record is
  // spelled DOOR.
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"块名 \"Door\" 被循环引用", 0, IDOK);
  boxes.expect(u"块名 \"A\" 被循环引用", 0, IDOK);
#endif
  // kDelete makes the checks below meaningful: a builder that went on after the refusal would
  // erase the sources.
  EXPECT_FALSE(CMakeBlock(u"Door", u"", CMakeBlock::kDelete, KcGePoint3d::kOrigin, direct).makeBlock());
  EXPECT_FALSE(CMakeBlock(u"A", u"", CMakeBlock::kDelete, KcGePoint3d::kOrigin, nested).makeBlock());
#if defined(_WIN32)
  EXPECT_EQ(boxes.pending(), 0u);
#endif
  EXPECT_FALSE(Erased(direct[0]));
  EXPECT_FALSE(Erased(nested[0]));
  // The old lines are still the only contents, so neither block was emptied or added to before the
  // refusal.
  EXPECT_EQ(Contents(upper), std::vector<std::string>{"KcDbLine"});
  EXPECT_EQ(Contents(a), std::vector<std::string>{"KcDbLine"});

  // A reference to a block of another name is no cycle.
  EXPECT_TRUE(CMakeBlock(u"Frame", u"", CMakeBlock::kKeep, KcGePoint3d::kOrigin, nested).makeBlock());

  // The reference to B is copied as a reference; its contents are not broken up into the new
  // block.
  EXPECT_EQ(Contents(BlockId(u"Frame")), std::vector<std::string>{"KcDbBlockReference"});
}

TEST_F(MakeBlockTest, ARedefinitionReplacesTheContentsAndItsReferencesShowThem) {
  const KcDbObjectId door = kvtest::makeBlock(*Db(), u"Door");
  // Old contents that are easy to tell apart: if the circle stayed, the reference's extents would
  // begin at (150,100).
  kvtest::appendEntity(door, new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 50));
  const KcDbObjectId shown = Reference(door, KcGePoint3d(200, 150, 0));
  KcArray<KcDbObjectId> chosen;
  chosen.append(Add(new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(30, 10, 0))));
  // The name differs from the existing one only in case, so this must redefine Door and not add a
  // second block.
  ASSERT_TRUE(CMakeBlock(u"DOOR", u"", CMakeBlock::kKeep, KcGePoint3d(10, 10, 0), chosen).makeBlock());
  EXPECT_EQ(BlockId(u"Door"), door) << "the same record, found without regard to case";
  EXPECT_EQ(Contents(door), std::vector<std::string>{"KcDbLine"});
  EXPECT_FALSE(Erased(chosen[0]));
  KcDbObjectPointer<KcDbBlockReference> reference(shown, KcDb::kForRead);
  KcDbExtents extents;
  ASSERT_EQ(reference->getGeomExtents(extents), Kcad::eOk);
  // The line runs from (10,10) to (30,10). Relative to the base (10,10) that is (0,0) to (20,0),
  // and the reference at (200,150) shows it from (200,150) to (220,150). The reference itself was
  // not edited.
  EXPECT_TRUE(extents.minPoint().isEqualTo(KcGePoint3d(200, 150, 0), KcGeTol(1e-6)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KcGePoint3d(220, 150, 0), KcGeTol(1e-6)));
}

TEST_F(MakeBlockTest, AnErasedBlockIsRevivedAndAChoiceOfNothingCopyableChangesNothing) {
  const KcDbObjectId old = kvtest::makeBlock(*Db(), u"Old");
  kvtest::appendEntity(old, new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 5));
  // The temporary pointer closes the record at the end of the statement, so Erased can open it on
  // the next line.
  KcDbObjectPointer<KcDbObject>(old, KcDb::kForWrite)->erase();
  ASSERT_TRUE(Erased(old));

  // An erased source cannot be opened: nothing is copied, the record stays erased and no block appears.
  KcArray<KcDbObjectId> gone;
  gone.append(Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 5, 0))));
  KcDbObjectPointer<KcDbEntity>(gone[0], KcDb::kForWrite)->erase();
  EXPECT_FALSE(CMakeBlock(u"Old", u"", CMakeBlock::kDelete, KcGePoint3d::kOrigin, gone).makeBlock());
  EXPECT_TRUE(Erased(old));
  EXPECT_FALSE(CMakeBlock(u"Fresh", u"", CMakeBlock::kDelete, KcGePoint3d::kOrigin, gone).makeBlock());
  // A failed build must not leave an empty record behind under the new name.
  EXPECT_TRUE(BlockId(u"Fresh").isNull());

  KcArray<KcDbObjectId> chosen;
  chosen.append(Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 5, 0))));
  ASSERT_TRUE(CMakeBlock(u"Old", u"", CMakeBlock::kDelete, KcGePoint3d::kOrigin, chosen).makeBlock());
  EXPECT_FALSE(Erased(old));
  // The same id shows that the erased record was brought back and not replaced by a new one of
  // that name.
  EXPECT_EQ(BlockId(u"Old"), old);
  // The circle from before the erasure does not return with the record.
  EXPECT_EQ(Contents(old), std::vector<std::string>{"KcDbLine"});
}

TEST_F(MakeBlockTest, ThePreviewEntitySpansTheChosenEntities) {
  KcArray<KcDbObjectId> parts = ThreeParts();
  // If this line were counted, the extents would run from (0,0) to (500,500).
  KcDbObjectId erased = Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(500, 500, 0)));
  KcDbObjectPointer<KcDbEntity>(erased, KcDb::kForWrite)->erase();
  parts.append(erased);  // does not open: left out
  CMakeBlockPrvviewEntity preview(parts);
  KcDbExtents extents;
  ASSERT_EQ(preview.getGeomExtents(extents), Kcad::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(KcGePoint3d(100, 100, 0), KcGeTol(1e-6)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KcGePoint3d(140, 140, 0), KcGeTol(1e-6)));
  // With no entities there are no extents to report, and the status says so.
  EXPECT_EQ(CMakeBlockPrvviewEntity(KcArray<KcDbObjectId>()).getGeomExtents(extents), Kcad::eNothingDone);
}

TEST_F(MakeBlockTest, AChosenReferenceIsCopiedWithItsAttributes) {
  const KcDbObjectId tag = kvtest::makeBlock(*Db(), u"Tag");
  // The definition in the block is what createAttribute below works from; the reference then
  // carries an attribute with the tag NUMBER.
  auto* definition = new KcDbAttributeDefinition();
  definition->setTag(u"NUMBER");
  definition->setTextString(u"7");
  kvtest::appendEntity(tag, definition);
  KcArray<KcDbObjectId> chosen;
  chosen.append(Reference(tag, KcGePoint3d(40, 40, 0)));
  {
    // The scope ends the open for write before the builder has to open the same reference.
    KcDbObjectPointer<KcDbBlockReference> reference(chosen[0], KcDb::kForWrite);
    ASSERT_EQ(reference->createAttribute(), Kcad::eOk);
  }
  ASSERT_TRUE(CMakeBlock(u"Panel", u"", CMakeBlock::kDelete, KcGePoint3d::kOrigin, chosen).makeBlock());
  const KcDbObjectId panel = BlockId(u"Panel");
  // Exactly one entity, so the iterator's first position below is the copied reference.
  ASSERT_EQ(Contents(panel), std::vector<std::string>{"KcDbBlockReference"});
  KcDbObjectPointer<KcDbBlockTableRecord> record(panel, KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  ASSERT_EQ(record->newIterator(walk), Kcad::eOk);
  KcDbObjectId copyId;
  walk->getEntityId(copyId);
  delete walk;
  KcDbObjectPointer<KcDbBlockReference> copy(copyId, KcDb::kForRead);
  // The base is the origin, so the copy keeps the source's coordinates.
  EXPECT_TRUE(copy->position().isEqualTo(KcGePoint3d(40, 40, 0)));
  // The caller owns this iterator, and the unique_ptr deletes it on an early return from an ASSERT
  // too.
  std::unique_ptr<KcDbObjectIterator> attributes(copy->attributeIterator());
  ASSERT_NE(attributes, nullptr);
  ASSERT_FALSE(attributes->done());
  KcDbObjectPointer<KcDbAttribute> attribute(attributes->objectId(), KcDb::kForRead);
  ASSERT_EQ(attribute.openStatus(), Kcad::eOk);
  // tag returns an allocated string that the caller must free; the CString takes its own copy
  // before that.
  XCHAR* name = attribute->tag();
  EXPECT_EQ(CString(name), CString(u"NUMBER"));
  std::free(name);
  EXPECT_EQ(attribute->ownerId(), copyId) << "the copy's own attribute, not the source's";
  // The source is gone while the copy's attribute could still be opened, so the copy does not
  // depend on it.
  EXPECT_TRUE(Erased(chosen[0]));
}
