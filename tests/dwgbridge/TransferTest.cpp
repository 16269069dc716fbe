// The whole-database transfer: content flags, id maps, handles both ways, the time-out, and the
// registered-application pass in both directions.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptRegAppTable.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvOutTimeControl.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "afx/test/DebugCapture.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbTextStyleTableRecord.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

namespace {

using bridgetest::newKitDatabase;

// A failed open gives back a default-constructed handle and reports nothing, so a caller comparing
// handles must know that the id is valid.
KcDbHandle handleOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
  KcDbHandle handle;
  if (object.openStatus() == Kcad::eOk) {
    object->getAcDbHandle(handle);
  }
  return handle;
}

// The status of getAt is ignored: id starts out null and stays so when the table can't be opened,
// and callers take a null id to mean that the name is not in the table.
KcDbObjectId programRegApp(KcDbDatabase& db, const XCHAR* name) {
  KcDbSymbolTablePointer<KcDbRegAppTable> table(&db, KcDb::kForRead);
  KcDbObjectId id;
  if (table.openStatus() == Kcad::eOk) {
    table->getAt(name, id);
  }
  return id;
}

// The table stays open for write until the function returns. The record comes from a plain new,
// not a smart pointer, so it needs the explicit close; left open, it would get in the way of later
// opens such as the one in handleOf.
KcDbObjectId addProgramRegApp(KcDbDatabase& db, const XCHAR* name) {
  KcDbSymbolTablePointer<KcDbRegAppTable> table(&db, KcDb::kForWrite);
  auto* record = new KcDbRegAppTableRecord;
  record->setName(name);
  KcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Kcad::eOk);
  record->close();
  return id;
}

// Unlike the program-side lookup there is no status to check, because safeOpenObject throws when
// the table can't be opened. An unknown name shows up as a null id.
OdDbObjectId kitRegApp(OdDbDatabase* db, const XCHAR* name) {
  OdDbSymbolTablePtr table = db->getRegAppTableId().safeOpenObject();
  return table->getAt(OdString(name));
}

// GoogleTest builds a new fixture for each test, so both databases and the set of loaded files
// start fresh. Transfers made within one test share them, and what one transfer adds is still
// there for the next.
class BridgeTransfer : public ::testing::Test {
 protected:
  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = newKitDatabase();
  std::set<CString> m_loaded;
};

TEST_F(BridgeTransfer, ContentFlagsOfARead) {
  struct Case {
    std::int32_t content;
    bool keepHandles, customEntities, extendedData, drawOrder, extensionRecords;
  };
  // The draw-order and extension-record bits count only together with a program-wide switch. The
  // expected values therefore come from the switches as they stand now, and the table holds under
  // either setting.
  const bool drawOrderOn = Kv::IsEnableDrawOrder();
  const bool exRecordOn = Kv::IsReadDwgExRecord();
  // The bits are not independent: 0x2 keeps handles and nothing else here, while 0x4000 brings in
  // custom entities and also keeps handles. The last row, 0x11FFFF, contains 0x2, 0x400, 0x800,
  // 0x1000 and 0x4000, so each flag is on unless its switch is off.
  const Case cases[] = {
      {0, false, false, false, false, false},
      {0x2, true, false, false, false, false},
      {0x4000, true, true, false, false, false},
      {0x800, false, false, true, false, false},
      {0x400, false, false, false, drawOrderOn, false},
      {0x1000, false, false, false, false, exRecordOn},
      {0x11FFFF, true, true, true, drawOrderOn, exRecordOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // A new transfer for each row keeps flags from carrying over. The flags are checked after
    // Od2Kc because that call is what receives the content value.
    KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    ASSERT_TRUE(transfer.Od2Kc(m_loaded, c.content));
    EXPECT_EQ(transfer.content(), c.content);
    EXPECT_TRUE(transfer.isReading());
    EXPECT_EQ(transfer.keepHandles(), c.keepHandles);
    EXPECT_EQ(transfer.customEntities(), c.customEntities);
    EXPECT_EQ(transfer.extendedData(), c.extendedData);
    EXPECT_EQ(transfer.drawOrder(), c.drawOrder);
    EXPECT_EQ(transfer.extensionRecords(), c.extensionRecords);
  }
}

TEST_F(BridgeTransfer, IdMapsAnswerOnlyWhatTheyHold) {
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  const OdDbObjectId kitLayer = m_kit->getLayerZeroId();
  const KcDbObjectId programApp = addProgramRegApp(*m_db, u"MAPPED_APP");
  ASSERT_FALSE(programApp.isNull());
  // The id of a registered application stands in for a layer: the map pairs ids without checking
  // what kind of record they name, so any non-null program id will do.
  transfer.pair(KvOptDatabase::kLayers).add(kitLayer, programApp);
  EXPECT_EQ(transfer.LayerIdOd2Kc(kitLayer), programApp);
  // Another table's map does not know it; looking up changes no map.
  EXPECT_TRUE(transfer.BlockIdOd2Kc(kitLayer).isNull());
  EXPECT_TRUE(transfer.TextStyleIdKc2Od(programApp).isNull());
  // The sizes are checked as well as the null results, because a lookup that inserted a default
  // entry on a miss would also answer null but leave the map with one element.
  EXPECT_EQ(transfer.pair(KvOptDatabase::kBlocks).od2kc.size(), 0u);
  EXPECT_EQ(transfer.pair(KvOptDatabase::kTextStyles).kc2od.size(), 0u);
  // An id with no recorded image size answers 1 by 1, not 0 by 0. SetImageSize then replaces that
  // answer for this id.
  EXPECT_EQ(transfer.FindIdMapping(programApp), std::make_pair(1, 1));
  transfer.SetImageSize(programApp, 640, 480);
  EXPECT_EQ(transfer.FindIdMapping(programApp), std::make_pair(640, 480));
  // One call fills both directions, which the two lookups below confirm.
  transfer.AddLayoutBlockId(programApp, kitLayer);
  EXPECT_EQ(transfer.LayoutBlockIdKc2Od(programApp), kitLayer);
  EXPECT_EQ(transfer.LayoutBlockIdOd2Kc(kitLayer), programApp);
  EXPECT_EQ(std::get<0>(transfer.GetShxNameFixList().at(1)), CString(u"hztxt.shx"));
}

TEST_F(BridgeTransfer, RegisteredApplicationsAreReadOnlyWithTheirContentBit) {
  m_kit->newRegApp(u"READ_APP");
  {
    KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    // The mask gives 0x11FFFE, so the other bits stay set and a missing READ_APP can be put down
    // to bit 0x1 alone. The second transfer passes just that bit.
    ASSERT_TRUE(transfer.Od2Kc(m_loaded, 0x11FFFF & ~0x1));
  }
  EXPECT_TRUE(programRegApp(*m_db, u"READ_APP").isNull());
  {
    KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    ASSERT_TRUE(transfer.Od2Kc(m_loaded, 0x1));
  }
  EXPECT_FALSE(programRegApp(*m_db, u"READ_APP").isNull());
}

TEST_F(BridgeTransfer, ReadingKeepsExistingNamesAndGivesNewRecordsTheKitHandle) {
  const KcDbObjectId existing = addProgramRegApp(*m_db, u"SHARED_APP");
  const KcDbHandle existingHandle = handleOf(existing);
  m_kit->newRegApp(u"SHARED_APP");
  m_kit->newRegApp(u"NEW_APP");
  const OdDbHandle kitHandle = kitRegApp(m_kit.get(), u"NEW_APP").getHandle();
  // The kit's handle of NEW_APP is free in the program database (a fresh database uses few handles).
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  // 0x3 joins 0x1, which reads registered applications, with 0x2, which keeps handles. Both are
  // needed for NEW_APP to arrive and to ask for its kit handle.
  ASSERT_TRUE(transfer.Od2Kc(m_loaded, 0x3));
  // The same id and the same handle show that the existing record was kept, rather than replaced
  // by one of the same name.
  EXPECT_EQ(programRegApp(*m_db, u"SHARED_APP"), existing);
  EXPECT_EQ(handleOf(existing), existingHandle);
  const KcDbHandle newHandle = handleOf(programRegApp(*m_db, u"NEW_APP"));
  // The two libraries have separate handle types, so a kit handle is carried over through its
  // hexadecimal text.
  const bool gotKitHandle = newHandle == KcDbHandle(kitHandle.ascii().c_str());
  // Either the wanted handle was given, or the one given instead is on record.
  EXPECT_TRUE(gotKitHandle || transfer.changedHandles().count(KcDbHandle(kitHandle.ascii().c_str())) == 1);
  // The refused add of SHARED_APP left no hook behind: the next record takes an ordinary handle.
  const KcDbObjectId after = addProgramRegApp(*m_db, u"AFTER_APP");
  EXPECT_NE(handleOf(after), KcDbHandle(kitRegApp(m_kit.get(), u"SHARED_APP").getHandle().ascii().c_str()));
}

TEST_F(BridgeTransfer, WritingLeavesOutAcadAndKeepsTheKitsOwnRecords) {
  addProgramRegApp(*m_db, u"WRITTEN_APP");
  addProgramRegApp(*m_db, u"acad_x");
  m_kit->newRegApp(u"WRITTEN_APP");  // the kit refuses the same name again
  const OdDbObjectId kitOwn = kitRegApp(m_kit.get(), u"WRITTEN_APP");
  // WRITTEN_APP is already in the kit table at this point, so it is part of this count and the
  // later difference shows just what the pass added.
  const std::size_t before = OdDbSymbolTablePtr(m_kit->getRegAppTableId().safeOpenObject())->recordIds().size();
  afx::test::DebugCapture debug;
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  // The table pass runs by itself because a full Kc2Od also registers a name of its own, which
  // would upset the count. A name the kit refuses is reported as debug text and does not make the
  // pass fail.
  ASSERT_TRUE(KvOptRegAppTable(&transfer).Kc2Od());
  EXPECT_TRUE(debug.contains(u"app name set error"));
  EXPECT_EQ(kitRegApp(m_kit.get(), u"WRITTEN_APP"), kitOwn);
  // The exclusion compares the whole name, not a prefix: acad_x is written although it begins with
  // acad.
  EXPECT_FALSE(kitRegApp(m_kit.get(), u"acad_x").isNull());
  OdDbSymbolTablePtr table = m_kit->getRegAppTableId().safeOpenObject();
  // ACAD (the program's own, in any case) is never written: only acad_x is new.
  EXPECT_EQ(table->recordIds().size(), before + 1);
}

TEST_F(BridgeTransfer, AddingWithTheProgramHandle) {
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  // A program object without a handle (not in a database) is not added.
  KcDbRegAppTableRecord loose;
  OdSmartPtr<OdDbRegAppTableRecord> first = OdDbRegAppTableRecord::createObject();
  // The refused call leaves the kit record unowned, which is why the same object can be added
  // successfully further down.
  EXPECT_TRUE(transfer.AddOdObjectWithHandle(OdDbObjectId::kNull, &loose, first.get()).isNull());

  // A free handle is taken as it is; a handle the kit uses already gives a fresh program handle.
  const KcDbObjectId programId = addProgramRegApp(*m_db, u"HANDLE_APP");
  const KcDbHandle programHandle = handleOf(programId);
  KcDbObjectPointer<KcDbObject> program(programId, KcDb::kForRead);
  const OdDbObjectId added = transfer.AddOdObjectWithHandle(OdDbObjectId::kNull, program.object(), first.get());
  ASSERT_FALSE(added.isNull());
  EXPECT_EQ(KcDbHandle(added.getHandle().ascii().c_str()), programHandle);

  afx::test::DebugCapture debug;
  OdSmartPtr<OdDbRegAppTableRecord> second = OdDbRegAppTableRecord::createObject();
  // The same program object is passed again, so its handle is now taken by the first kit record.
  const OdDbObjectId again = transfer.AddOdObjectWithHandle(OdDbObjectId::kNull, program.object(), second.get());
  ASSERT_FALSE(again.isNull());
  EXPECT_NE(again.getHandle(), added.getHandle());
  EXPECT_TRUE(debug.contains(u"save an existing handle:"));
}

TEST_F(BridgeTransfer, AWriteReservesHandlesPastTheProgramsNext) {
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(transfer.Kc2Od());
  EXPECT_FALSE(transfer.isReading());
  // Taken after the write, so this is the first handle the program would give out next. If it were
  // 100 hexadecimal, adding 29 gives 11D, and the kit's seed would have to be at least 11E.
  const KcDbHandle next = m_db->GetImp()->AllocHandle();
  XCHAR text[KcDbHandle::kTextBufferLength] = {};
  (next + 29u).getIntoAsciiBuffer(text);
  EXPECT_GT(m_kit->handseed().value(), OdDbHandle(OdString(text)).value());
  EXPECT_FALSE(kitRegApp(m_kit.get(), u"KvEntityTransparencyData").isNull());
  EXPECT_FALSE(m_kit->appServices()->getDxfTextAdjustAlignment());
  // Kc2Od leaves this switch off in the application services, so the test turns it on again for
  // later users of them.
  m_kit->appServices()->setDxfTextAdjustAlignment(true);
}

TEST_F(BridgeTransfer, AnExpiredTimeOutEndsTheReadAfterTheTables) {
  // The limit is zero, and the short sleep lets measurable time pass. The assertion then makes
  // sure the time-out has really expired before the read starts.
  KvOutTimeControl timeOut(0, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(timeOut.isOutTime());
  m_kit->newRegApp(u"BEFORE_TIMEOUT");
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, &timeOut);
  // A timed-out read returns false and sets the error text, but it does not undo its work: records
  // from the table steps stay in the program database.
  EXPECT_FALSE(transfer.Od2Kc(m_loaded, 0x11FFFF));
  EXPECT_EQ(transfer.errorText(), CString(u"读取文件超时"));
  // The table steps ran before the check.
  EXPECT_FALSE(programRegApp(*m_db, u"BEFORE_TIMEOUT").isNull());
}

}  // namespace

namespace {

//! A program block record that refers to the drawing `path`, held open as the block-table pass holds
//! the records it carries.
KcDbBlockTableRecord* addReferenceBlock(KcDbDatabase& db, const XCHAR* name, const XCHAR* path) {
  KcDbSymbolTablePointer<KcDbBlockTable> table(&db, KcDb::kForWrite);
  auto* block = new KcDbBlockTableRecord;
  block->setName(name);
  block->setPathName(path);
  block->GetBlockImp()->setIsFromExternalReference(true);
  KcDbObjectId id;
  EXPECT_EQ(table->add(id, block), Kcad::eOk);
  return block;
}

// A block whose file was not read has no reference database, so the null check comes first and the
// answer is false.
bool referenceHasApp(KcDbBlockTableRecord* block, const XCHAR* app) {
  KcDbDatabase* reference = block->GetBlockImp()->externalReferenceDatabase();
  return reference && !programRegApp(*reference, app).isNull();
}

TEST_F(BridgeTransfer, ExternalReferencesAreReadOnceAndOnlyFromInsideTheirFolder) {
  kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvBridgeXref"));
  kvtest::ScratchFolder inner(folder.file(u"inner"));
  OdDbDatabasePtr reference = newKitDatabase();
  reference->newRegApp(u"XREF_APP");
  bridgetest::writeDxf(reference.get(), inner.file(u"ref.dxf"));
  // A drawing one folder above the drawing's, which a name climbing out of its folder would reach.
  bridgetest::writeDxf(reference.get(), folder.file(u"escape.dxf"));

  KcDbBlockTableRecord* relative = addReferenceBlock(*m_db, u"REF", u"ref.dxf");
  KcDbBlockTableRecord* again = addReferenceBlock(*m_db, u"REF_AGAIN", u"REF.DXF");
  // Starting from the inner folder, x/.. leads back to it and the next .. leads to the outer one,
  // where escape.dxf does exist. The null database expected below therefore means the path was
  // refused, not that the file was absent.
  KcDbBlockTableRecord* climbing = addReferenceBlock(*m_db, u"CLIMB", u"x/../../escape.dxf");
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, inner.path(), nullptr, nullptr, nullptr);
  // The order matters to the checks: the first block naming a file receives its database, and the
  // later spelling gets none.
  for (KcDbBlockTableRecord* block : {relative, again, climbing}) {
    transfer.HoldProgramObject(block);
  }
  ASSERT_TRUE(transfer.Od2Kc(m_loaded, 0x2001));
  EXPECT_TRUE(referenceHasApp(relative, u"XREF_APP"));
  // The same file under another spelling is read once per operation.
  EXPECT_EQ(again->GetBlockImp()->externalReferenceDatabase(), nullptr);
  EXPECT_EQ(climbing->GetBlockImp()->externalReferenceDatabase(), nullptr);
  // REF.DXF counts as the same file as ref.dxf, and the refused path leaves no entry, so one name
  // remains.
  EXPECT_EQ(m_loaded.size(), 1u);
  // The blocks were handed over while still open, and Od2Kc empties the held list by the time it
  // returns.
  EXPECT_TRUE(transfer.heldProgramObjects().empty());
}

TEST_F(BridgeTransfer, FontDownloadsStayInsideTheTemporaryFolderAndTheServersFolder) {
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, u"http://fonts.invalid/shx", nullptr);
  // The switch is program-wide, so it is saved and put back. It must be on here, or an empty
  // result could come from downloads being disabled instead of from the name. The checks in the
  // loop are non-fatal, so the restore is reached even when one fails.
  const bool saved = Kv::IsDownLoadFont();
  Kv::SetIsDownLoadFont(true);
  // The names climb with backslashes, climb with forward slashes after entering a folder, give an
  // absolute drive path, and are empty. Each must yield an empty path.
  for (const XCHAR* name : {u"..\\..\\evil.shx", u"a/../../evil.shx", u"C:\\evil.shx", u""}) {
    EXPECT_EQ(transfer.DownloadFont(name), CString()) << CString(name).ToUtf8().GetString();
  }
  Kv::SetIsDownLoadFont(saved);
}

}  // namespace

namespace {

// The name is set before the add because a symbol table finds its records by name. The table is
// released on return, so the next call can open it for write again.
OdDbObjectId addKitRecord(OdDbObjectId tableId, OdDbSymbolTableRecord* record, const XCHAR* name) {
  record->setName(OdString(name));
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  return table->add(record);
}

TEST_F(BridgeTransfer, WrittenDimensionsOfAScaledStyleGetTheirTextHeightScaledBack) {
  OdSmartPtr<OdDbTextStyleTableRecord> fixed = OdDbTextStyleTableRecord::createObject();
  fixed->setTextSize(5.0);
  const OdDbObjectId fixedId = addKitRecord(m_kit->getTextStyleTableId(), fixed.get(), u"FIXED");
  struct Case {
    const XCHAR* style;
    double scale;
    double dimtxt;  // expected override; 0 = none written
  };
  // The style's fixed text height of 5.0 divided by the scale of 2.0 gives an override of 2.5. At
  // a scale of 1.0 nothing needs correcting, so no override is expected.
  const Case cases[] = {{u"SCALED", 2.0, 2.5}, {u"UNSCALED", 1.0, 0.0}};
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  std::vector<OdDbDimensionPtr> dimensions;
  for (const Case& c : cases) {
    OdSmartPtr<OdDbDimStyleTableRecord> style = OdDbDimStyleTableRecord::createObject();
    style->setDimscale(c.scale);
    style->setDimtxsty(fixedId);
    const OdDbObjectId styleId = addKitRecord(m_kit->getDimStyleTableId(), style.get(), c.style);
    OdDbDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setDimensionStyle(styleId);
    OdDbBlockTableRecordPtr model = m_kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // The dimensions are put straight into the kit, so their ids are added by hand to the list
    // that Kc2Od works through.
    transfer.writtenDimensions().push_back(model->appendOdDbEntity(dimension.get()));
    dimensions.push_back(dimension);
  }
  // Read before the write, this is the height the unscaled dimension takes from its style, and it
  // must be unchanged afterwards.
  const double styleDefault = dimensions[1]->dimtxt();
  ASSERT_TRUE(transfer.Kc2Od());
  EXPECT_DOUBLE_EQ(dimensions[0]->dimtxt(), 2.5);
  EXPECT_DOUBLE_EQ(dimensions[1]->dimtxt(), styleDefault);
  // The correction belongs to the dimension; the shared text style must keep its height, since
  // other dimensions use it too.
  EXPECT_DOUBLE_EQ(fixed->textSize(), 5.0);
  m_kit->appServices()->setDxfTextAdjustAlignment(true);
}

}  // namespace
