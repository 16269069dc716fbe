// Block references carried into the program's database and back with their attributes: the reference and
// every attribute survive the round trip, and the converter's edge cases (a reference inside its own
// block, a program block of the same name, scale factors the kit refuses, attributes hidden through
// their visibility); a multi-line attribute keeps its multi-line text both ways.
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbText.h"
#include "kit/OdStaticRxObject.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <sstream>

namespace {

using converttest::addKit;
using converttest::modelSpaceLines;

//! A kit block record `name` with one line.
OdDbObjectId kitBlock(OdDbDatabase* kit, const OdString& name) {
  OdDbSymbolTablePtr table = kit->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  // The record gets its id when it joins the table, and only then is the line appended to it. The
  // returned id is what the tests use for references and for the block pairs.
  const OdDbObjectId id = table->add(block.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  line->setDatabaseDefaults(kit);
  block->appendOdDbEntity(line.get());
  return id;
}

//! The attribute values the model-space dump does not print.
std::string attributeProperties(const OdDbDatabase* kit) {
  // Builds one text for the whole model space, so two databases can be compared with a single
  // string check although their object ids differ. For the first attribute of the round trip it
  // contains "tag=NUMBER length=8 invisible=0 lock=1".
  std::ostringstream out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    // The cast gives null for an entity of another class, and such entities are skipped here. The
    // iterator's order is part of the text, so a changed order of references or attributes also
    // shows as a difference.
    OdDbBlockReferencePtr insert = OdDbBlockReference::cast(it->entity());
    if (insert.isNull()) {
      continue;
    }
    out << "insert normal=" << insert->normal().z << " color=" << insert->color().color() << ";";
    for (OdDbObjectIteratorPtr a = insert->attributeIterator(); !a->done(); a->step()) {
      OdDbAttributePtr attribute = OdDbAttribute::cast(a->entity());
      out << " tag=" << attribute->tag().toUtf8().view() << " length=" << attribute->fieldLength()
          << " invisible=" << attribute->isInvisible() << " lock=" << attribute->lockPositionInBlock()
          << " color=" << attribute->color().color() << " width=" << attribute->widthFactor() << ";";
    }
  }
  return out.str();
}

// Runs the entity conversion without the table passes that normally precede it, so each test has
// to supply the id pairs through pairTables(). Both databases start with a block "Door", and the
// two stored ids belong to m_kit and m_db only.
class InsertConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  void SetUp() override {
    // Both databases already exist at this point, created by the member initialisers, which run
    // before SetUp().
    m_kitDoor = kitBlock(m_kit.get(), u"Door");
    m_programDoor = kvtest::makeBlock(*m_db, u"Door");
  }

  //! The pairs the table passes would make: layer "0", the linetypes, the style "Standard" and the block
  //! "Door" (kit `door`).
  void pairTables(KvOptDatabase& transfer, OdDbDatabase* kit, const OdDbObjectId& door) {
    // Pairs are always given as kit id first, program id second, for reading as well as for
    // writing. The kit is a parameter because a write goes into another database than m_kit, whose
    // ids differ.
    transfer.pair(KvOptDatabase::kLayers).add(kit->getLayerZeroId(), m_db->zeroLayerId());
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeByLayerId(), converttest::programLinetype(*m_db, u"ByLayer"));
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeContinuousId(), converttest::programLinetype(*m_db, u"Continuous"));
    // `door` need not be the kit's own "Door": the test of the name rule passes a different block
    // here and then pairs "Door" itself in another way.
    transfer.pair(KvOptDatabase::kBlocks).add(door, m_programDoor);
  }

  bool read() {
    return converttest::readEntities(m_kit.get(), m_db.get(),
                                     [&](KvOptDatabase& t) { pairTables(t, m_kit.get(), m_kitDoor); })
        .ok;
  }

  //! The program's model space written into `kit`, whose block "Door" is made first.
  bool write(OdDbDatabase* kit) {
    // Expects a kit database that has no "Door" yet. A test that must prepare the block first,
    // such as the one on scale factors, calls writeEntities() directly instead.
    const OdDbObjectId door = kitBlock(kit, u"Door");
    return converttest::writeEntities(m_db.get(), kit, [&](KvOptDatabase& t) { pairTables(t, kit, door); }).ok;
  }

  std::vector<KcDbObjectId> programEntities() { return converttest::modelSpaceEntities(*m_db); }

  std::vector<OdDbBlockReferencePtr> kitInserts(OdDbDatabase* kit) {
    std::vector<OdDbBlockReferencePtr> out;
    OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      // Entities of other classes are not filtered out but stored as null pointers, so this fits
      // only a model space that holds nothing but block references.
      out.push_back(OdDbBlockReference::cast(it->entity()));
    }
    return out;
  }

  //! A program reference to "Door" with `scale` in model space.
  KcDbObjectId programInsert(const KcGeScale3d& scale) {
    auto* insert = new KcDbBlockReference(KcGePoint3d(3, 4, 0), m_programDoor);
    insert->setScaleFactors(scale);
    // Every reference is placed at the same point (3, 4, 0). Tests with several of them tell them
    // apart by their order.
    return kvtest::appendEntity(m_db->modelSpace(), insert);
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  OdDbObjectId m_kitDoor;
  KcDbObjectId m_programDoor;
};

}  // namespace

TEST_F(InsertConvert, ReferenceWithAttributesComesBackWithEveryProperty) {
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(m_kitDoor);
  insert->setPosition(OdGePoint3d(10, 20, 0));
  insert->setScaleFactors(OdGeScale3d(2, 2, 2));
  insert->setRotation(0.5);
  insert->setColor(OdCmColor::fromIndex(5));
  // The reference joins model space before it gets its attributes, so each appended attribute goes
  // to an owner that is already in the database.
  addKit(m_kit.get(), insert.get());
  const std::pair<const char16_t*, const char16_t*> values[] = {{u"NUMBER", u"D-17"}, {u"WIDTH", u"900"}};
  for (const auto& [tag, value] : values) {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(m_kit.get());
    attribute->setTag(tag);
    attribute->setTextString(value);
    // The first letter of the tag separates the two attributes: NUMBER lies at y 22 and is
    // visible, WIDTH lies at y 18 and is invisible. Both states of the flag are thus compared
    // after the round trip.
    attribute->setPosition(OdGePoint3d(10, tag[0] == u'N' ? 22 : 18, 0));
    attribute->setHeight(1.25);
    attribute->setWidthFactor(0.9);
    attribute->setFieldLength(8);
    attribute->setInvisible(tag[0] == u'W');
    attribute->setLockPositionInBlock(true);
    attribute->setColor(OdCmColor::fromIndex(2));
    insert->appendAttribute(attribute.get());
  }
  // Both texts are taken before the read and serve as the expected result. The write goes into
  // another, new database, so a match cannot come from the source itself.
  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  const std::string propertiesBefore = attributeProperties(m_kit.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 1u);
  {
    KcDbObjectPointer<KcDbBlockReference> program(ids[0], KcDb::kForRead);
    ASSERT_EQ(program.openStatus(), Kcad::eOk);
    // "Door" has no other reference here, and its kit id is paired with this program block, so
    // name and pair lead to the same result.
    EXPECT_EQ(program->blockTableRecord(), m_programDoor);
    EXPECT_EQ(program->attributeIds().size(), 2u);
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  EXPECT_EQ(modelSpaceLines(back.get()), dumpBefore);
  EXPECT_EQ(attributeProperties(back.get()), propertiesBefore);
}

TEST_F(InsertConvert, ReferenceInsideItsOwnBlockIsNotRead) {
  OdDbBlockTableRecordPtr door = m_kitDoor.safeOpenObject(OdDb::kForWrite);
  OdDbBlockReferencePtr self = OdDbBlockReference::createObject();
  self->setDatabaseDefaults(m_kit.get());
  self->setBlockTableRecord(m_kitDoor);
  // The block now contains a reference to itself. Carried over as it is, this would make a block
  // whose content never ends when it is expanded.
  door->appendOdDbEntity(self.get());
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  pairTables(transfer, m_kit.get(), m_kitDoor);
  KvOptBlockTableRecordEntity pass(&transfer);
  OdStaticRxObject<CreatorOdDbBlockReference> creator;
  // The creator is used directly, without the pass running over the database, so it has to be
  // bound to the pass and its transfer before the first GetKvEntity() call.
  creator.Bind(&pass);
  EXPECT_EQ(creator.GetKvEntity(self.get(), nullptr), nullptr);

  // The same reference in model space is read.
  OdDbBlockReferencePtr outer = OdDbBlockReference::createObject();
  outer->setBlockTableRecord(m_kitDoor);
  addKit(m_kit.get(), outer.get());
  // The entity has not been added to a database, so the test owns it and the unique_ptr deletes
  // it.
  std::unique_ptr<KcDbEntity> read(creator.GetKvEntity(outer.get(), nullptr));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(KcDbBlockReference::cast(read.get())->blockTableRecord(), m_programDoor);
  // Creating the reference also marks its block as referenced in the transfer, a side effect that
  // a caller gets along with the returned entity.
  EXPECT_TRUE(transfer.IsReferencedBlock(m_programDoor));
}

TEST_F(InsertConvert, ProgramBlockOfTheSameNameWinsOverTheBlockMap) {
  const KcDbObjectId other = kvtest::makeBlock(*m_db, u"Other");
  const OdDbObjectId kitOther = kitBlock(m_kit.get(), u"Other");
  const OdDbObjectId kitLonely = kitBlock(m_kit.get(), u"Lonely");
  const OdDbObjectId kitMissing = kitBlock(m_kit.get(), u"Missing");
  double x = 0;
  // The positions are x = 0 for "Door", 1 for "Lonely" and 2 for "Missing", which identifies each
  // reference after the read.
  for (const OdDbObjectId& block : {m_kitDoor, kitLonely, kitMissing}) {
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(block);
    insert->setPosition(OdGePoint3d(x++, 0, 0));
    addKit(m_kit.get(), insert.get());
  }
  // The map sends "Door" and "Lonely" to "Other"; "Missing" has neither a partner nor a namesake.
  const converttest::PassResult result = converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& t) {
    // Passing kitOther as the door keeps "Door" out of the usual pairs, so that the next call can
    // pair it with a program block of a different name.
    pairTables(t, m_kit.get(), kitOther);
    t.pair(KvOptDatabase::kBlocks).add(m_kitDoor, other);
    t.pair(KvOptDatabase::kBlocks).add(kitLonely, other);
  });
  ASSERT_TRUE(result.ok);
  const std::vector<KcDbObjectId> ids = programEntities();
  // Three references go in and two come out: the one to "Missing" is dropped, and the pass as a
  // whole still reports success.
  ASSERT_EQ(ids.size(), 2u);
  std::map<double, KcDbObjectId> blockAt;  // by the x of the reference
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbBlockReference> insert(id, KcDb::kForRead);
    blockAt[insert->position().x] = insert->blockTableRecord();
  }
  // "Door" at x 0 ends at the program's own "Door" although its pair says "Other". "Lonely" at x 1
  // has no namesake in the program, so there the pair decides.
  EXPECT_EQ(blockAt, (std::map<double, KcDbObjectId>{{0.0, m_programDoor}, {1.0, other}}));
}

TEST_F(InsertConvert, ScaleFactorsTheKitRefusesAreMadeAcceptable) {
  struct Case {
    KcGeScale3d program;
    OdGeScale3d written;
  };
  // "Door" asks for uniform scaling in the kit: x and y that differ set the block to any scaling first,
  // so a mirrored reference stays mirrored. A factor refused twice leaves the kit's default scale.
  const double infinite = std::numeric_limits<double>::infinity();
  // A zero is replaced by 1 on its own axis and the other two factors stay: (0, 2, 2) becomes (1,
  // 2, 2). An infinite factor costs the whole scale, so its two valid factors of 2 become 1 as
  // well.
  const Case cases[] = {{{0, 2, 2}, {1, 2, 2}},
                        {{infinite, 2, 2}, {1, 1, 1}},
                        {{-1, 1, 1}, {-1, 1, 1}},
                        {{1.5, 1.5, 1.5}, {1.5, 1.5, 1.5}}};
  for (const Case& c : cases) {
    programInsert(c.program);
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  const OdDbObjectId door = kitBlock(back.get(), u"Door");
  {
    OdDbBlockTableRecordPtr record = door.safeOpenObject(OdDb::kForWrite);
    // The setting is made before the write, so the references meet a block that already insists on
    // equal factors. The record is closed at the end of the scope, which leaves it free for the
    // write to change.
    record->setBlockScaling(OdDbBlockTableRecord::kUniform);
  }
  ASSERT_TRUE(converttest::writeEntities(m_db.get(), back.get(), [&](KvOptDatabase& t) {
                pairTables(t, back.get(), door);
              }).ok);
  const std::vector<OdDbBlockReferencePtr> inserts = kitInserts(back.get());
  ASSERT_EQ(inserts.size(), std::size(cases));
  // Case i is compared with reference i, which relies on the write keeping the order in which the
  // references were added.
  for (std::size_t i = 0; i < inserts.size(); ++i) {
    const OdGeScale3d& scale = inserts[i]->scaleFactors();
    EXPECT_EQ(scale.sx, cases[i].written.sx) << i;
    EXPECT_EQ(scale.sy, cases[i].written.sy) << i;
    EXPECT_EQ(scale.sz, cases[i].written.sz) << i;
  }
  OdDbBlockTableRecordPtr record = door.safeOpenObject();
  // The block is changed for good, not just while the scale is set: a single reference with
  // unequal factors is enough to leave it open to any scaling.
  EXPECT_EQ(record->blockScaling(), OdDbBlockTableRecord::kAny);
}

TEST_F(InsertConvert, AttributeHiddenThroughItsVisibilityIsWrittenInvisible) {
  const KcDbObjectId id = programInsert(KcGeScale3d(1, 1, 1));
  {
    KcDbObjectPointer<KcDbBlockReference> insert(id, KcDb::kForWrite);
    ASSERT_EQ(insert.openStatus(), Kcad::eOk);
    // One attribute is plainly visible, the second is hidden through its visibility and the third
    // through its own flag. The kit has to show both kinds of hiding as the one invisible flag.
    for (int i = 0; i < 3; ++i) {
      auto* attribute = new KcDbAttribute(KcGePoint3d(0, i, 0), u"value", i == 0 ? u"SHOWN" : u"HIDDEN");
      attribute->setInvisible(i == 2);
      if (i == 1) {
        attribute->setVisibility(KcDb::kInvisible);
      }
      ASSERT_EQ(insert->appendAttribute(attribute), Kcad::eOk);
      // Attributes stay open after they are appended. Each is closed here so that the write can
      // open it.
      attribute->close();
    }
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<OdDbBlockReferencePtr> inserts = kitInserts(back.get());
  ASSERT_EQ(inserts.size(), 1u);
  std::vector<bool> invisible;
  for (OdDbObjectIteratorPtr a = inserts[0]->attributeIterator(); !a->done(); a->step()) {
    invisible.push_back(OdDbAttribute::cast(a->entity())->isInvisible());
  }
  // The order is that of appending. The two hidden attributes share a tag, so their position is
  // what tells them apart.
  EXPECT_EQ(invisible, (std::vector<bool>{false, true, true}));
}

TEST_F(InsertConvert, MultiLineAttributeKeepsItsTextBothWays) {
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(m_kitDoor);
  addKit(m_kit.get(), insert.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setDatabaseDefaults(m_kit.get());
  attribute->setTag(u"NOTE");
  attribute->setTextString(u"first");
  insert->appendAttribute(attribute.get());
  // The conversion comes after the attribute has joined the reference, and only then is there a
  // multi-line text to fetch and change. The plain text "first" set before is replaced by the
  // contents below.
  attribute->convertIntoMTextAttribute(true);
  OdDbMTextPtr text = attribute->getMTextAttribute();
  // In this format \P starts a new paragraph, so the text has two lines. The last character is
  // outside ASCII and shows whether the contents pass both conversions without loss.
  text->setContents(u"first\\Psecond 门");
  text->setLocation(OdGePoint3d(2, 7, 0));
  text->setTextHeight(1.5);
  text->setWidth(30);
  text->setColor(OdCmColor::fromIndex(6));
  // Taken after all changes to the multi-line text, since this is the state the second database
  // has to reproduce.
  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 1u);
  {
    KcDbObjectPointer<KcDbBlockReference> program(ids[0], KcDb::kForRead);
    ASSERT_EQ(program.openStatus(), Kcad::eOk);
    ASSERT_EQ(program->attributeIds().size(), 1u);
    KcDbObjectPointer<KcDbAttribute> programAttribute(program->attributeIds().front(), KcDb::kForRead);
    ASSERT_EQ(programAttribute.openStatus(), Kcad::eOk);
    ASSERT_TRUE(programAttribute->isMTextAttribute());
    KcDbObjectPointer<KcDbMText> programText(programAttribute->getMTextAttribute(), KcDb::kForRead);
    ASSERT_EQ(programText.openStatus(), Kcad::eOk);
    EXPECT_EQ(programText->contents(), CString(u"first\\Psecond 门"));
    // The multi-line text is a database object of its own in the program, and its owner is the
    // attribute, not the block reference or model space.
    EXPECT_EQ(programText->ownerId(), programAttribute->objectId());
    EXPECT_EQ(programText->color().colorIndex(), 6);
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  EXPECT_EQ(modelSpaceLines(back.get()), dumpBefore);
  const std::vector<OdDbBlockReferencePtr> inserts = kitInserts(back.get());
  ASSERT_EQ(inserts.size(), 1u);
  OdDbObjectIteratorPtr a = inserts[0]->attributeIterator();
  ASSERT_FALSE(a->done());
  OdDbAttributePtr written = OdDbAttribute::cast(a->entity());
  ASSERT_TRUE(written->isMTextAttribute());
  OdDbMTextPtr writtenText = written->getMTextAttribute();
  // `text` still refers to the source database, which the read has not changed, so contents and
  // location are compared with the original values directly.
  EXPECT_EQ(writtenText->contents(), text->contents());
  EXPECT_EQ(writtenText->location(), text->location());
  EXPECT_EQ(writtenText->textHeight(), 1.5);
  EXPECT_EQ(writtenText->width(), 30.0);
  // The written text must be a resident of the target database with an id of its own, not a loose
  // object that only the attribute knows.
  EXPECT_FALSE(writtenText->objectId().isNull());
}
