// The table passes of the whole-database transfer: the kit's fixture tables through the program and
// back, names and values the kit refuses, the rules of each table, and the tables of the shared sample
// drawings against what an independent reader sees.
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvOptBlockTable.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptLayerTable.h"
#include "dwgbridge/KvOptTextStyleTable.h"
#include "dwgbridge/KvOptViewportTable.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvKernelT.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdError.h"
#include "kit/testing/KitDump.h"
#include "kit/testing/KitFaults.h"
#include "kit/testing/KitFixtures.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bridgetest::host;
using bridgetest::newKitDatabase;

constexpr std::int32_t kReadAll = 0x11FFFF;

std::string utf8(const CString& text) { return text.ToUtf8().GetString(); }

//! The record lines of a dump without handles (entities, extended data and dictionaries left out).
std::vector<std::string> recordLines(const OdDbDatabase* db) {
  KitDumpOptions options;
  options.handles = false;
  std::istringstream dump(kitDump(db, options));
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) {
    if (line.rfind("  record ", 0) == 0 && line.find("OdDbRegAppTableRecord") == std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

template <class Table, class Record>
Record* openProgramRecord(KcDbDatabase& db, const XCHAR* name, KcDb::OpenMode mode = KcDb::kForRead) {
  KcDbSymbolTablePointer<Table> table(&db, KcDb::kForRead);
  Record* record = nullptr;
  if (table.openStatus() != Kcad::eOk || table->getAt(name, record, mode, true) != Kcad::eOk) {
    return nullptr;
  }
  return record;
}

template <class Table>
KcDbObjectId programRecordId(KcDbDatabase& db, const XCHAR* name) {
  KcDbSymbolTablePointer<Table> table(&db, KcDb::kForRead);
  KcDbObjectId id;
  if (table.openStatus() == Kcad::eOk) {
    table->getAt(name, id, true);
  }
  return id;
}

template <class Table, class Record>
KcDbObjectId addProgramRecord(KcDbDatabase& db, Record* record, const XCHAR* name) {
  KcDbSymbolTablePointer<Table> table(&db, KcDb::kForWrite);
  record->setName(name);
  KcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Kcad::eOk);
  record->close();
  return id;
}

template <class Table>
std::int32_t programCount(KcDbDatabase& db) {
  KcDbSymbolTablePointer<Table> table(&db, KcDb::kForRead);
  return table.openStatus() == Kcad::eOk ? table->getSize() : -1;
}

OdDbObjectId kitRecord(OdDbDatabase*, OdDbObjectId tableId, const OdString& name) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  return table->getAt(name);
}

OdString kitName(const OdDbObjectId& id) {
  return id.isNull() ? OdString(u"<null>")
                     : OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForRead, true))->getName();
}

bool isGuidText(const OdString& name) {
  return std::regex_match(
      std::string(name.toUtf8().view()),
      std::regex("\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?"));
}

class BridgeTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxData::current()->initialise(); }  // the palette map of the colours

  //! Reads `kit` into the program database; true when the transfer succeeded.
  bool read(OdDbDatabase* kit, std::int32_t content = kReadAll) {
    KvOptDatabase transfer(kit, m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    return transfer.Od2Kc(m_loaded, content);
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  std::set<CString> m_loaded;
  KitFaultsScope m_faults;
};

// ---- round trip ------------------------------------------------------------------------------------

TEST_F(BridgeTables, TheFixtureTablesGoThroughTheProgramAndBack) {
  OdDbDatabasePtr source = KitFixtures::tables(*host());
  ASSERT_TRUE(read(source.get()));
  OdDbDatabasePtr target = newKitDatabase();
  {
    KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    ASSERT_TRUE(write.Kc2Od());
  }
  const std::vector<std::string> written = recordLines(target.get());
  const std::set<std::string> have(written.begin(), written.end());
  for (std::string line : recordLines(source.get())) {
    // What the program itself settles, by its own rules:
    // - a layer's description is never written to the kit (it is checked on the program side below);
    line = std::regex_replace(line, std::regex(" description=\"[^\"]*\""), " description=\"\"");
    // - a record the program's default drawing has already keeps its spelling ("DASHDOT");
    replaceAll(line, "\"DashDot\"", "\"DASHDOT\"");
    // - an empty linetype description reads as the program's own description of such records;
    if (line.find("\"ByBlock\"") != std::string::npos) replaceAll(line, "comments=\"\"", "comments=\"_______随块\"");
    if (line.find("\"ByLayer\"") != std::string::npos) replaceAll(line, "comments=\"\"", "comments=\"_______随层\"");
    if (line.find("\"Marked\"") != std::string::npos) replaceAll(line, "comments=\"\"", "comments=\"定制线型\"");
    // - a big font is kept only when the font manager can load it as one (no big font here).
    replaceAll(line, "bigfont=\"gbcbig.shx\"", "bigfont=\"\"");
    // - the empty paper layout gets the two viewports onto the model space (with their drawing order).
    if (line.find("\"*Paper_Space\"") != std::string::npos) {
      replaceAll(line, "entities=0", "entities=2");
      replaceAll(line, " origin=", " xdict=#:OdDbDictionary origin=");
    }
    EXPECT_TRUE(have.count(line)) << line;
  }
  KcDbLayerTableRecord* walls = openProgramRecord<KcDbLayerTable, KcDbLayerTableRecord>(*m_db, u"Walls");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(CString(walls->descriptionConst()), CString(u"Outer walls"));
  walls->close();
}

TEST_F(BridgeTables, ReadingReusesRecordsOfTheSameNameAndGivesNewOnesTheKitHandle) {
  const KcDbObjectId zero = programRecordId<KcDbLayerTable>(*m_db, u"0");
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(zero, KcDb::kForWrite);
    ASSERT_EQ(layer->erase(true), Kcad::eOk);
  }
  OdDbDatabasePtr source = KitFixtures::tables(*host());
  ASSERT_TRUE(read(source.get()));
  ASSERT_TRUE(read(source.get()));  // a second read finds every record by its name
  EXPECT_EQ(programRecordId<KcDbLayerTable>(*m_db, u"0"), zero);
  KcDbObjectPointer<KcDbLayerTableRecord> revived(zero, KcDb::kForRead);
  ASSERT_EQ(revived.openStatus(), Kcad::eOk);
  EXPECT_FALSE(revived->isErased());
  KcDbSymbolTablePointer<KcDbLayerTable> layers(m_db.get(), KcDb::kForRead);
  EXPECT_EQ(layers->getSize(), 3);
  KcDbHandle handle;
  KcDbObjectPointer<KcDbLayerTableRecord> walls(programRecordId<KcDbLayerTable>(*m_db, u"Walls"), KcDb::kForRead);
  walls->getAcDbHandle(handle);
  XCHAR text[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(text);
  EXPECT_EQ(CString(text),
            CString(kitRecord(source.get(), source->getLayerTableId(), u"Walls").getHandle().ascii().c_str()));
  // The properties, the linetype through the linetype map, and the map itself.
  EXPECT_TRUE(walls->color().isByColor());
  EXPECT_EQ(Kv::kcedRGB2Index(Kv::kcedGetRGB(walls->color()), false), 1);
  KcDbObjectPointer<KcDbLinetypeTableRecord> linetype(walls->linetypeObjectId(), KcDb::kForRead);
  CString linetypeName;
  linetype->getNameEx(linetypeName);
  EXPECT_EQ(linetypeName.CompareNoCase(u"DashDot"), 0);
  KcDbObjectPointer<KcDbLayerTableRecord> hidden(programRecordId<KcDbLayerTable>(*m_db, u"Hidden"), KcDb::kForRead);
  EXPECT_TRUE(hidden->isOff());
  EXPECT_TRUE(hidden->isFrozen());
  EXPECT_TRUE(hidden->isLocked());
}

// ---- the layer pass's safe form ------------------------------------------------------------------------

TEST_F(BridgeTables, ALayerPassThatFailsPartWayFailsTheRead) {
  OdDbDatabasePtr source = KitFixtures::tables(*host());
  KvOptDatabase transfer(source.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  // Open the table, layer "0", then "Walls" fails: "Walls" and "Hidden" would be missing.
  KitFaults::refuseNth("OdDbObjectId::safeOpenObject", 3, eInvalidInput);
  EXPECT_FALSE(KvOptLayerTable(&transfer).Od2Kc());
  EXPECT_FALSE(transfer.errorText().IsEmpty());
  EXPECT_TRUE(programRecordId<KcDbLayerTable>(*m_db, u"Walls").isNull());
  EXPECT_EQ(KitFaults::log().size(), 1u);
  // Without the fault the same pass carries every layer.
  KitFaults::reset();
  EXPECT_TRUE(KvOptLayerTable(&transfer).Od2Kc());
  EXPECT_FALSE(programRecordId<KcDbLayerTable>(*m_db, u"Hidden").isNull());
}

// ---- names and values the kit refuses ------------------------------------------------------------------

TEST_F(BridgeTables, NamesTheKitRefusesBecomeGuidTexts) {
  ASSERT_TRUE(read(KitFixtures::tables(*host()).get()));
  struct Case {
    const XCHAR* name;
    OdDbObjectId (OdDbDatabase::*table)() const;
    KvOptDatabase::MapPair map;
    KcDbObjectId programId;
  };
  const Case cases[] = {
      {u"Walls", &OdDbDatabase::getLayerTableId, KvOptDatabase::kLayers,
       programRecordId<KcDbLayerTable>(*m_db, u"Walls")},
      {u"Marked", &OdDbDatabase::getLinetypeTableId, KvOptDatabase::kLinetypes,
       programRecordId<KcDbLinetypeTable>(*m_db, u"Marked")},
      {u"Mono", &OdDbDatabase::getTextStyleTableId, KvOptDatabase::kTextStyles,
       programRecordId<KcDbTextStyleTable>(*m_db, u"Mono")},
      {u"Arch", &OdDbDatabase::getDimStyleTableId, KvOptDatabase::kDimStyles,
       programRecordId<KcDbDimStyleTable>(*m_db, u"Arch")},
  };
  std::set<OdString> refused;
  for (const Case& c : cases) {
    refused.insert(c.name);
  }
  KitFaults::refuse("OdDbSymbolTableRecord::setName",
                    [&](const OdFaultValue& value) { return refused.count(value.asString()) != 0; });
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.name));
    ASSERT_FALSE(c.programId.isNull());
    EXPECT_TRUE(kitRecord(target.get(), (target.get()->*c.table)(), c.name).isNull());
    const OdDbObjectId written = write.pair(c.map).toKit(c.programId);
    EXPECT_TRUE(isGuidText(kitName(written))) << kitName(written).toUtf8().view();
  }
  // The record under the GUID name carries the properties: the layer its colour, the dimension style its
  // scale, and entities that refer to the program record reach it through the map.
  OdDbLayerTableRecordPtr walls = write.pair(KvOptDatabase::kLayers).toKit(cases[0].programId).safeOpenObject();
  EXPECT_EQ(walls->color().colorIndex(), 1);
  OdDbDimStyleTableRecordPtr arch = write.pair(KvOptDatabase::kDimStyles).toKit(cases[3].programId).safeOpenObject();
  EXPECT_DOUBLE_EQ(arch->dimscale(), 2.0);
}

TEST_F(BridgeTables, ALinetypeNameWithAStarAndARefusedBlockName) {
  {
    auto* star = new KcDbLinetypeTableRecord;
    star->setNumDashes(2);
    star->setDashLengthAt(0, 1.0);
    star->setDashLengthAt(1, -0.5);
    addProgramRecord<KcDbLinetypeTable>(*m_db, star, u"Fence*2");
  }
  ASSERT_TRUE(read(KitFixtures::blocks(*host()).get()));
  const KcDbObjectId star = programRecordId<KcDbLinetypeTable>(*m_db, u"Fence*2");
  const KcDbObjectId door = programRecordId<KcDbBlockTable>(*m_db, u"Door");
  KitFaults::refuse("OdDbSymbolTableRecord::setName",
                    [](const OdFaultValue& value) { return value.asString() == OdString(u"Door"); });
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  ASSERT_FALSE(star.isNull());
  const OdDbObjectId kit = write.LineTypeIdKc2Od(star);
  EXPECT_TRUE(isGuidText(kitName(kit))) << kitName(kit).toUtf8().view();
  EXPECT_EQ(OdDbLinetypeTableRecordPtr(kit.safeOpenObject())->numDashes(), 2);
  // A block the kit will not name becomes an anonymous block.
  ASSERT_FALSE(door.isNull());
  const OdString written = kitName(write.BlockIdKc2Od(door));
  EXPECT_EQ(written.left(2), OdString(u"*U")) << written.toUtf8().view();
}

TEST_F(BridgeTables, ADimensionStyleLosesOnlyTheRestOfTheGroupThatTheKitRefused) {
  {
    auto* style = new KcDbDimStyleTableRecord;
    style->setDimadec(3);
    style->setDimaltf(2.0);
    style->setDimasz(0.5);
    style->setDimcen(0.3);
    style->setDimjust(2);
    style->setDimlfac(3.0);
    style->setDimsd1(true);
    style->setDimtofl(true);
    style->setDimtoh(false);
    style->setDimtxt(0.7);
    style->setDimarcsym(1);
    addProgramRecord<KcDbDimStyleTable>(*m_db, style, u"Groups");
  }
  const KcDbObjectId groups = programRecordId<KcDbDimStyleTable>(*m_db, u"Groups");
  struct Expect {
    int adec;
    double altf, asz, cen;
    int just;
    double lfac;
    bool sd1, tofl, toh;
    double txt;
    int arcsym;
  };
  const Expect written{3, 2.0, 0.5, 0.3, 2, 3.0, true, true, false, 0.7, 1};
  struct Case {
    const char* refused;
    Expect expect;
  };
  const Case cases[] = {
      {"", written},
      // A alone, falling back to 0.
      {"OdDbDimStyleTableRecord::setDimadec", {0, 2.0, 0.5, 0.3, 2, 3.0, true, true, false, 0.7, 1}},
      // B from DIMALTD on: DIMALTF and DIMASZ keep the new record's values.
      {"OdDbDimStyleTableRecord::setDimaltd", {3, 25.4, 0.18, 0.3, 2, 3.0, true, true, false, 0.7, 1}},
      // C: DIMCEN to DIMJUST.
      {"OdDbDimStyleTableRecord::setDimcen", {3, 2.0, 0.5, 0.09, 0, 3.0, true, true, false, 0.7, 1}},
      // D: DIMSD1 to DIMTOFL; DIMTOH after it is unguarded and written.
      {"OdDbDimStyleTableRecord::setDimsd1", {3, 2.0, 0.5, 0.3, 2, 3.0, false, false, false, 0.7, 1}},
      // E: DIMTXT to DIMARCSYM.
      {"OdDbDimStyleTableRecord::setDimtxt", {3, 2.0, 0.5, 0.3, 2, 3.0, true, true, false, 0.18, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    KitFaults::reset();
    if (*c.refused) {
      // Only the style's own value is refused (DIMADEC's fallback of 0 goes through).
      KitFaults::refuse(c.refused, [](const OdFaultValue& value) { return value.asDouble() != 0.0; });
    }
    OdDbDatabasePtr target = newKitDatabase();
    KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    ASSERT_TRUE(write.Kc2Od());
    OdDbDimStyleTableRecordPtr kit = write.pair(KvOptDatabase::kDimStyles).toKit(groups).safeOpenObject();
    EXPECT_EQ(kit->dimadec(), c.expect.adec);
    EXPECT_DOUBLE_EQ(kit->dimaltf(), c.expect.altf);
    EXPECT_DOUBLE_EQ(kit->dimasz(), c.expect.asz);
    EXPECT_DOUBLE_EQ(kit->dimcen(), c.expect.cen);
    EXPECT_EQ(kit->dimjust(), c.expect.just);
    EXPECT_DOUBLE_EQ(kit->dimlfac(), c.expect.lfac);
    EXPECT_EQ(kit->dimsd1(), c.expect.sd1);
    EXPECT_EQ(kit->dimtofl(), c.expect.tofl);
    EXPECT_EQ(kit->dimtoh(), c.expect.toh);
    EXPECT_DOUBLE_EQ(kit->dimtxt(), c.expect.txt);
    EXPECT_EQ(kit->dimarcsym(), c.expect.arcsym);
  }
}

// ---- dimension styles ----------------------------------------------------------------------------------

TEST_F(BridgeTables, ArrowheadsByIdAndByNameAndTheScaleOfAMissingFace) {
  ASSERT_TRUE(read(KitFixtures::blocks(*host()).get()));
  const KcDbObjectId door = programRecordId<KcDbBlockTable>(*m_db, u"Door");
  {
    auto* face = new KcDbTextStyleTableRecord;
    face->setFont(u"FangSong_GB2312", false, false, 134, 2);
    addProgramRecord<KcDbTextStyleTable>(*m_db, face, u"FS");
  }
  {
    auto* style = new KcDbDimStyleTableRecord;
    style->setDimblk(door);
    style->setDimblk1(u"_Dot");
    style->setDimblk2(u"Door");
    style->setDimtxsty(programRecordId<KcDbTextStyleTable>(*m_db, u"FS"));
    style->setDimscale(2.0);
    style->setDimasz(0.5);
    addProgramRecord<KcDbDimStyleTable>(*m_db, style, u"Arrows");
  }
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  OdDbDimStyleTableRecordPtr kit = write.pair(KvOptDatabase::kDimStyles)
                                       .toKit(programRecordId<KcDbDimStyleTable>(*m_db, u"Arrows"))
                                       .safeOpenObject();
  EXPECT_EQ(kit->dimblk(), write.BlockIdKc2Od(door));
  EXPECT_EQ(kitName(kit->dimblk1()), OdString(u"_Dot"));  // by name: the kit's arrowhead block
  EXPECT_EQ(kit->dimblk2(), write.BlockIdKc2Od(door));    // by name of a program block: its kit copy
  EXPECT_TRUE(kit->dimldrblk().isNull());                 // neither: the kit's default
  // No system here has the FangSong face: the scale goes into the arrow size.
  EXPECT_DOUBLE_EQ(kit->dimscale(), 1.0);
  EXPECT_DOUBLE_EQ(kit->dimasz(), 1.0);
  EXPECT_EQ(kitName(kit->dimtxsty()), OdString(u"FS"));
}

TEST_F(BridgeTables, ReadStylesReferToWhatTheEarlierPassesCarried) {
  OdDbDatabasePtr source = KitFixtures::tables(*host());
  {
    OdDbDimStyleTableRecordPtr arch =
        kitRecord(source.get(), source->getDimStyleTableId(), u"Arch").safeOpenObject(OdDb::kForWrite);
    arch->setDimtxsty(kitRecord(source.get(), source->getTextStyleTableId(), u"Mono"));
    arch->setDimltype(kitRecord(source.get(), source->getLinetypeTableId(), u"DashDot"));
    arch->setDimdsep(u',');
    arch->setDimzin(12);
  }
  ASSERT_TRUE(read(source.get()));
  KcDbDimStyleTableRecord* arch = openProgramRecord<KcDbDimStyleTable, KcDbDimStyleTableRecord>(*m_db, u"Arch");
  ASSERT_NE(arch, nullptr);
  EXPECT_EQ(arch->dimtxsty(), programRecordId<KcDbTextStyleTable>(*m_db, u"Mono"));
  EXPECT_EQ(arch->dimltype(), programRecordId<KcDbLinetypeTable>(*m_db, u"DashDot"));
  EXPECT_EQ(arch->dimblk(), programRecordId<KcDbBlockTable>(*m_db, u"_ArchTick"));
  EXPECT_FALSE(arch->dimblk().isNull());
  EXPECT_EQ(arch->dimdsep(), u',');
  EXPECT_EQ(arch->dimzin(), 12);
  EXPECT_DOUBLE_EQ(arch->dimscale(), 2.0);
  arch->close();
}

// ---- linetypes and text styles -------------------------------------------------------------------------

TEST_F(BridgeTables, LinetypePatternsWithShapesAndTexts) {
  OdDbDatabasePtr source = KitFixtures::tables(*host());
  {
    OdDbLinetypeTableRecordPtr marked =
        kitRecord(source.get(), source->getLinetypeTableId(), u"Marked").safeOpenObject(OdDb::kForWrite);
    marked->setShapeNumberAt(1, 40000);                    // above the signed 16-bit range
    marked->setShapeStyleAt(2, source->getLayerZeroId());  // not a text style: no map entry
  }
  ASSERT_TRUE(read(source.get()));
  KcDbLinetypeTableRecord* marked = openProgramRecord<KcDbLinetypeTable, KcDbLinetypeTableRecord>(*m_db, u"Marked");
  ASSERT_NE(marked, nullptr);
  ASSERT_EQ(marked->numDashes(), 3);
  EXPECT_EQ(marked->shapeNumberAt(1), 40000);
  EXPECT_EQ(marked->shapeStyleAt(1), programRecordId<KcDbTextStyleTable>(*m_db, u"Shapes"));
  EXPECT_TRUE(marked->shapeStyleAt(2).isNull());  // the other fields of the dash still arrive
  const XCHAR* text = nullptr;
  marked->textAt(2, text);
  EXPECT_EQ(CString(text), CString(u"GAS"));
  EXPECT_DOUBLE_EQ(marked->shapeOffsetAt(2).x, -0.1);
  marked->close();
  // On a write a single dash is no pattern: the kit gets none.
  {
    auto* single = new KcDbLinetypeTableRecord;
    single->setNumDashes(1);
    single->setDashLengthAt(0, 2.0);
    addProgramRecord<KcDbLinetypeTable>(*m_db, single, u"Single");
  }
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  OdDbLinetypeTableRecordPtr single = kitRecord(target.get(), target->getLinetypeTableId(), u"Single").safeOpenObject();
  EXPECT_EQ(single->numDashes(), 0);
  OdDbLinetypeTableRecordPtr back = kitRecord(target.get(), target->getLinetypeTableId(), u"Marked").safeOpenObject();
  EXPECT_EQ(back->shapeNumberAt(1), 40000);
  EXPECT_EQ(kitName(back->shapeStyleAt(1)), OdString(u"Shapes"));
}

TEST_F(BridgeTables, TextStyleFontsAndFaces) {
  OdDbDatabasePtr source = KitFixtures::tables(*host());
  {
    OdDbTextStyleTableRecordPtr mono =
        kitRecord(source.get(), source->getTextStyleTableId(), u"Mono").safeOpenObject(OdDb::kForWrite);
    mono->setFileName(u"C:\\fonts\\romans.shx");
    mono->setIsBackwards(true);
    mono->setIsUpsideDown(true);
  }
  ASSERT_TRUE(read(source.get()));
  KcDbTextStyleTableRecord* mono = openProgramRecord<KcDbTextStyleTable, KcDbTextStyleTableRecord>(*m_db, u"Mono");
  ASSERT_NE(mono, nullptr);
  const XCHAR* file = nullptr;
  mono->fileName(file);
  EXPECT_EQ(CString(file), CString(u"romans.shx"));
  EXPECT_EQ(mono->flagBits(), 6);
  mono->close();
  for (const XCHAR* face : {u"SimSun", u"SIMHEI", u"Arial"}) {
    auto* style = new KcDbTextStyleTableRecord;
    style->setFont(face, false, true, 134, 2);
    addProgramRecord<KcDbTextStyleTable>(*m_db, style, CString(u"Face ") + face);
  }
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  const std::pair<const XCHAR*, const XCHAR*> faces[] = {
      {u"Face SimSun", u"宋体"}, {u"Face SIMHEI", u"黑体"}, {u"Face Arial", u"Arial"}, {u"Sans", u"Arial"}};
  for (const auto& [name, expected] : faces) {
    OdDbTextStyleTableRecordPtr style = kitRecord(target.get(), target->getTextStyleTableId(), name).safeOpenObject();
    OdString face;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitch = 0;
    style->font(face, bold, italic, charset, pitch);
    EXPECT_EQ(face, OdString(expected)) << utf8(name);
  }
  OdDbTextStyleTableRecordPtr written =
      kitRecord(target.get(), target->getTextStyleTableId(), u"Mono").safeOpenObject();
  EXPECT_TRUE(written->isBackwards());
  EXPECT_TRUE(written->isUpsideDown());
}

TEST_F(BridgeTables, OnlyTheFirstFiftyOneStylesWithoutANameAreRead) {
  // Styles without a name (shape files) come only from files: write named ones and blank the names.
  OdDbDatabasePtr kit = newKitDatabase();
  {
    OdDbSymbolTablePtr table = kit->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < 53; ++i) {
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
      style->setName(OdString::fromUtf8("UNNAMED" + std::to_string(1000 + i)));
      style->setIsShapeFile(true);
      style->setFileName(OdString::fromUtf8("shapes" + std::to_string(i) + ".shx"));
      table->add(style.get());
    }
  }
  kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvBridgeStyles"));
  const CString path = folder.file(u"unnamed.dxf");
  bridgetest::writeDxf(kit.get(), path);
  const std::string blanked = std::regex_replace(bridgetest::readBytes(path), std::regex("UNNAMED1[0-9]{3}"), "");
  bridgetest::writeBytes(path, blanked);
  OdDbDatabasePtr source = host()->readFile(KvBridgePaths::KitPath(path), true, false);
  const std::int32_t count = programCount<KcDbTextStyleTable>(*m_db);
  ASSERT_TRUE(read(source.get()));
  EXPECT_EQ(programCount<KcDbTextStyleTable>(*m_db), count + 51);
}

TEST_F(BridgeTables, OnlyTheExactArialFaceIsAdjustedWhileEntitiesAreWritten) {
  OdDbDatabasePtr kit = newKitDatabase();
  OdDbSymbolTablePtr table = kit->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  for (const auto& [name, face] : {std::pair{u"Upper", u"Arial"}, std::pair{u"Lower", u"arial"}}) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setFont(face, true, false, 0, 34);
    table->add(style.get());
  }
  auto faceOf = [&](const XCHAR* name) {
    OdDbTextStyleTableRecordPtr style = table->getAt(name).safeOpenObject();
    OdString face;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitch = 0;
    style->font(face, bold, italic, charset, pitch);
    return face;
  };
  KvOptDatabase transfer(kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  {
    KvTmpAdjustTextStyle adjust(&transfer);
    EXPECT_EQ(faceOf(u"Upper"), OdString(u"Microsoft YaHei"));
    EXPECT_EQ(faceOf(u"Lower"), OdString(u"arial"));
  }
  EXPECT_EQ(faceOf(u"Upper"), OdString(u"Arial"));
}

// ---- block records -------------------------------------------------------------------------------------

TEST_F(BridgeTables, BlockRecordsAndTheHeldPairsOfARead) {
  OdDbDatabasePtr source = KitFixtures::blocks(*host());
  {
    OdDbBlockTableRecordPtr door =
        kitRecord(source.get(), source->getBlockTableId(), u"Door").safeOpenObject(OdDb::kForWrite);
    OdBinaryData icon;
    icon.append(1);
    icon.append(2);
    door->setPreviewIcon(icon);
    door->setComments(u"front");
    door->setBlockScaling(OdDbBlockTableRecord::kUniform);
  }
  KvOptDatabase transfer(source.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(transfer.Od2Kc(m_loaded, kReadAll & ~0x4));  // no preview icons
  // Every kit record has its pair; the contents pass walks them in this order.
  OdDbSymbolTablePtr kitBlocks = source->getBlockTableId().safeOpenObject();
  std::size_t count = 0;
  for (OdDbSymbolTableIteratorPtr it = kitBlocks->newIterator(); !it->done(); it->step()) {
    ++count;
    EXPECT_FALSE(transfer.BlockIdOd2Kc(it->getRecordId()).isNull());
  }
  KcDbSymbolTablePointer<KcDbBlockTable> blocks(m_db.get(), KcDb::kForRead);
  EXPECT_EQ(static_cast<std::size_t>(blocks->getSize()), count);  // model and paper space reused, not doubled
  KcDbObjectPointer<KcDbBlockTableRecord> door(programRecordId<KcDbBlockTable>(*m_db, u"Door"), KcDb::kForRead);
  EXPECT_DOUBLE_EQ(door->origin().y, 2.0);
  EXPECT_FALSE(door->hasPreviewIcon());
  const XCHAR* comments = nullptr;
  door->comments(comments);
  EXPECT_EQ(CString(comments), CString(u"front"));
  EXPECT_EQ(door->blockScaling(), KcDbBlockTableRecord::kUniform);
  EXPECT_FALSE(programRecordId<KcDbBlockTable>(*m_db, u"*U1").isNull());
  KcDbObjectPointer<KcDbBlockTableRecord> site(programRecordId<KcDbBlockTable>(*m_db, u"Site"), KcDb::kForRead);
  EXPECT_TRUE(site->isFromExternalReference());
  // Layout names by the program's spelling of the kit's layouts.
  KcDbObjectPointer<KcDbBlockTableRecord> model(programRecordId<KcDbBlockTable>(*m_db, u"*Model_Space"),
                                                KcDb::kForRead);
  EXPECT_EQ(CString(model->GetBlockImp()->getLayoutName()), CString(u"Model"));
  KcDbObjectPointer<KcDbBlockTableRecord> paper(programRecordId<KcDbBlockTable>(*m_db, u"*Paper_Space"),
                                                KcDb::kForRead);
  EXPECT_EQ(CString(paper->GetBlockImp()->getLayoutName()), CString(u"Layout1"));
  // A second read into the same database: the record pairs are held open and line up.
  KvOptDatabase again(source.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(KvOptBlockTable(&again).Od2Kc());
  ASSERT_EQ(again.heldProgramObjects().size(), count);
  ASSERT_EQ(again.heldKitObjects().size(), count);
  for (std::size_t i = 0; i < count; ++i) {
    auto* program = KcDbBlockTableRecord::cast(again.heldProgramObjects()[i]);
    OdDbBlockTableRecordPtr kit = OdDbBlockTableRecord::cast(again.heldKitObjects()[i]);
    ASSERT_NE(program, nullptr);
    ASSERT_FALSE(kit.isNull());
    EXPECT_EQ(again.BlockIdOd2Kc(kit->objectId()), program->objectId());
  }
  again.ReleaseHeldObjects();
  KcDbObjectPointer<KcDbBlockTableRecord> iconDoor(programRecordId<KcDbBlockTable>(*m_db, u"Door"), KcDb::kForRead);
  EXPECT_TRUE(iconDoor->hasPreviewIcon());  // the default content flags carry icons
}

TEST_F(BridgeTables, BlockRecordsOfAWrite) {
  ASSERT_TRUE(read(KitFixtures::blocks(*host()).get()));
  {
    auto* star = new KcDbBlockTableRecord;
    addProgramRecord<KcDbBlockTable>(*m_db, star, u"*MODEL");
  }
  const KcDbObjectId star = programRecordId<KcDbBlockTable>(*m_db, u"*MODEL");
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  EXPECT_EQ(write.BlockIdKc2Od(programRecordId<KcDbBlockTable>(*m_db, u"*Model_Space")), target->getModelSpaceId());
  OdDbBlockTableRecordPtr site = write.BlockIdKc2Od(programRecordId<KcDbBlockTable>(*m_db, u"Site")).safeOpenObject();
  EXPECT_TRUE(site->isFromExternalReference());
  EXPECT_EQ(site->pathName(), OdString(u"site.dwg"));
  OdDbBlockTableRecordPtr door = kitRecord(target.get(), target->getBlockTableId(), u"Door").safeOpenObject();
  EXPECT_DOUBLE_EQ(door->origin().x, 1.0);
  EXPECT_FALSE(door->hasPreviewIcon());  // a new kit record gets no icon
  if (!star.isNull()) {                  // six characters: an anonymous block, not model space
    EXPECT_EQ(kitName(write.BlockIdKc2Od(star)).left(2), OdString(u"*U"));
  }
  EXPECT_TRUE(write.heldProgramObjects().empty());  // released after the write
}

TEST_F(BridgeTables, AnExternalReferenceTheKitCannotDefineIsWrittenAsABlock) {
  ASSERT_TRUE(read(KitFixtures::blocks(*host()).get()));
  const KcDbObjectId site = programRecordId<KcDbBlockTable>(*m_db, u"Site");
  KitFaults::refuse("OdDbSymbolTableRecord::setName",
                    [](const OdFaultValue& value) { return value.asString() == OdString(u"Site"); });
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  // Neither the definition nor the block name: an anonymous block, with the base point of the record.
  OdDbBlockTableRecordPtr written = write.BlockIdKc2Od(site).safeOpenObject();
  EXPECT_FALSE(written->isFromExternalReference());
  EXPECT_EQ(written->getName().left(2), OdString(u"*U"));
  EXPECT_EQ(written->pathName(), OdString(u"site.dwg"));
}

TEST(BridgeTablesNames, LayoutNames) {
  const std::pair<const XCHAR*, const XCHAR*> cases[] = {{u"模型", u"Model"},
                                                         {u"布局1", u"Layout1"},
                                                         {u"布局", u"Layout"},
                                                         {u"Plan", u"Plan"},
                                                         {u"我的布局", u"我的布局"}};
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(KvOptBlockTable::MapLayoutName(name), CString(expected)) << utf8(name);
  }
}

// ---- viewports and view coordinates --------------------------------------------------------------------

TEST_F(BridgeTables, ViewportTwistSizesAndTinyComponents) {
  OdDbDatabasePtr source = newKitDatabase();
  {
    OdDbViewportTableRecordPtr active =
        kitRecord(source.get(), source->getViewportTableId(), u"*Active").safeOpenObject(OdDb::kForWrite);
    active->setViewTwist(0.3);
    active->setViewDirection(OdGeVector3d(1e-12, 0.0, 1.0));
    active->setTarget(OdGePoint3d(5.0, 1e-11, 0.0));
    active->setCircleSides(500);
  }
  ASSERT_TRUE(read(source.get()));
  {
    KcDbViewportTableRecord* active =
        openProgramRecord<KcDbViewportTable, KcDbViewportTableRecord>(*m_db, u"*Active", KcDb::kForWrite);
    ASSERT_NE(active, nullptr);
    EXPECT_DOUBLE_EQ(active->viewTwist(), -0.3);
    EXPECT_EQ(active->viewDirection().x, 0.0);
    EXPECT_EQ(active->target().y, 0.0);
    EXPECT_EQ(active->target().x, 5.0);
    EXPECT_EQ(active->circleSides(), 500);
    active->setHeight(0.0);
    active->setWidth(1e60);
    active->close();
  }
  // The viewport pass alone: a whole write first puts the current view into "*Active".
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(KvOptViewportTable(&write).Kc2Od());
  OdDbViewportTableRecordPtr active =
      kitRecord(target.get(), target->getViewportTableId(), u"*Active").safeOpenObject();
  EXPECT_DOUBLE_EQ(active->viewTwist(), 0.3);
  EXPECT_EQ(active->height(), 1.0);
  EXPECT_EQ(active->width(), 1.0);
}

TEST_F(BridgeTables, ViewportNamesTheKitRefusesAndValuesItRefuses) {
  auto addViewport = [&](const XCHAR* name, const KcGeVector3d& direction) {
    auto* record = new KcDbViewportTableRecord;
    record->setViewDirection(direction);
    record->setViewTwist(0.5);
    record->setHeight(3.0);
    return addProgramRecord<KcDbViewportTable>(*m_db, record, name);
  };
  const KcDbObjectId flat = addViewport(u"Flat", KcGeVector3d(0, 0, 0));
  const KcDbObjectId plan = addViewport(u"Plan", KcGeVector3d(0, 0, 1));
  const KcDbObjectId star = addViewport(u"*Side", KcGeVector3d(1, 0, 0));
  KitFaults::refuse("OdDbSymbolTableRecord::setName",
                    [](const OdFaultValue& value) { return value.asString() == OdString(u"Plan"); });
  OdDbDatabasePtr target = newKitDatabase();
  KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  const KvIdMapPair& viewports = write.pair(KvOptDatabase::kViewports);
  EXPECT_TRUE(isGuidText(kitName(viewports.toKit(plan))));
  // A name with "*" is written as "*U", which the kit's viewport table refuses too.
  EXPECT_TRUE(isGuidText(kitName(viewports.toKit(star))));
  OdDbViewportTableRecordPtr side = viewports.toKit(star).safeOpenObject();
  EXPECT_DOUBLE_EQ(side->viewTwist(), -0.5);
  // The kit refuses a zero direction: the rest of that record's values stay the kit's; the records after
  // it ("Plan", "*Side") are written.
  OdDbViewportTableRecordPtr flatKit = viewports.toKit(flat).safeOpenObject();
  EXPECT_DOUBLE_EQ(flatKit->viewTwist(), 0.0);
  EXPECT_DOUBLE_EQ(flatKit->height(), 1.0);
  OdDbViewportTableRecordPtr planKit = viewports.toKit(plan).safeOpenObject();
  EXPECT_DOUBLE_EQ(planKit->height(), 3.0);
}

TEST(BridgeViewCoordinates, TheSquareRootAgreesWithTheLibrarys) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-200.0, 200.0);
  for (int i = 0; i < 20000; ++i) {
    const double a = std::pow(10.0, exponent(random));
    EXPECT_NEAR(ViewSqrt(a), std::sqrt(a), 1e-12 * std::sqrt(a)) << a;
  }
  EXPECT_EQ(ViewSqrt(1.0), 1.0);
  EXPECT_EQ(ViewSqrt(0.0), 0.0);
}

TEST(BridgeViewCoordinates, ViewAndWorldPoints) {
  // The plan view: (1, 2) in the view is (11, 22) in the world and back.
  KcGePoint2d world = ConvertViewPoint(false, 1, 2, 0, 0, 1, 0, 10, 20, 0, 0);
  EXPECT_NEAR(world.x, 11.0, 1e-12);
  EXPECT_NEAR(world.y, 22.0, 1e-12);
  KcGePoint2d view = ConvertViewPoint(true, 11, 22, 0, 0, 1, 0, 10, 20, 0, 0);
  EXPECT_NEAR(view.x, 1.0, 1e-12);
  EXPECT_NEAR(view.y, 2.0, 1e-12);
  // Looking straight down the view's x axis runs the other way.
  world = ConvertViewPoint(false, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0);
  EXPECT_NEAR(world.x, -1.0, 1e-12);
  // A twisted plan view: the view's axes turn by the negated twist (checked against the rotation).
  const double twist = 0.4;
  for (double px : {-3.0, 0.5, 7.0}) {
    for (double py : {-2.0, 4.0}) {
      world = ConvertViewPoint(false, px, py, 0, 0, 1, twist, 1, 1, 0, 0);
      EXPECT_NEAR(world.x, 1 + px * std::cos(-twist) + py * std::sin(-twist), 1e-12);
      EXPECT_NEAR(world.y, 1 - px * std::sin(-twist) + py * std::cos(-twist), 1e-12);
      view = ConvertViewPoint(true, world.x, world.y, 0, 0, 1, twist, 1, 1, 0, 0);
      EXPECT_NEAR(view.x, px, 1e-9);
      EXPECT_NEAR(view.y, py, 1e-9);
    }
  }
  // A degenerate pair of vectors gives the world frame.
  const double origin[3] = {1, 2, 3};
  const double a[3] = {1, 1, 0};
  const double b[3] = {2, 2, 0};
  double x[3];
  double y[3];
  double z[3];
  ViewCoordinateFrame(origin, a, b, nullptr, x, y, z);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(y[1], 1.0);
  EXPECT_EQ(z[2], 1.0);
}

// ---- layer extended data --------------------------------------------------------------------------------

//! Switches the layer extended data on for one test.
class LayerXDataOn {
 public:
  LayerXDataOn() : m_was(ArxData::current()->switches().m_bSupportLayerxData) {
    ArxData::current()->switches().m_bSupportLayerxData = true;
  }
  ~LayerXDataOn() { ArxData::current()->switches().m_bSupportLayerxData = m_was; }

 private:
  bool m_was;
};

bool programLayerHasXData(KcDbDatabase& db, const XCHAR* name) {
  KcDbLayerTableRecord* layer = openProgramRecord<KcDbLayerTable, KcDbLayerTableRecord>(db, name);
  resbuf* chain = layer ? layer->xData(nullptr) : nullptr;
  const bool has = chain != nullptr;
  Kv::kcutRelRb(chain);
  if (layer) {
    layer->close();
  }
  return has;
}

TEST_F(BridgeTables, LayerExtendedDataTravelsOnlyWithTheSwitch) {
  OdDbDatabasePtr source = KitFixtures::tables(*host());
  ASSERT_TRUE(read(source.get()));
  EXPECT_FALSE(programLayerHasXData(*m_db, u"Walls"));
  LayerXDataOn on;
  ASSERT_TRUE(read(source.get(), kReadAll & ~0x800));
  EXPECT_FALSE(programLayerHasXData(*m_db, u"Walls"));  // the content bit is off
  KitFaults::refuse("OdDbObject::xData");
  ASSERT_TRUE(read(source.get()));
  EXPECT_FALSE(programLayerHasXData(*m_db, u"Walls"));  // the kit would not give it: the layer goes on
  KitFaults::reset();
  ASSERT_TRUE(read(source.get()));
  ASSERT_TRUE(programLayerHasXData(*m_db, u"Walls"));
  OdDbDatabasePtr target = newKitDatabase();
  {
    KvOptDatabase write(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    ASSERT_TRUE(write.Kc2Od());
  }
  OdDbLayerTableRecordPtr walls = kitRecord(target.get(), target->getLayerTableId(), u"Walls").safeOpenObject();
  OdResBufPtr chain = walls->xData(u"KV_FIXTURE");
  ASSERT_FALSE(chain.isNull());
  ASSERT_FALSE(chain->next().isNull());
  EXPECT_EQ(chain->next()->getString(), OdString(u"fire rating 90"));
  EXPECT_FALSE(kitRecord(target.get(), target->getRegAppTableId(), u"KV_FIXTURE").isNull());
}

// ---- the shared samples ------------------------------------------------------------------------------------

//! One line of the independent reader's table listing.
struct Seen {
  std::vector<std::string> fields;
  CString text(std::size_t i) const { return CString::FromUtf8(fields.at(i).c_str()); }
  double number(std::size_t i) const { return std::stod(fields.at(i)); }
};

std::map<std::string, std::vector<Seen>> seenTables() {
  std::map<std::string, std::vector<Seen>> byFile;
  std::ifstream in(std::string(KV_DWGBRIDGE_TEST_DATA) + "/sample_tables.tsv");
  for (std::string line; std::getline(in, line);) {
    Seen seen;
    std::stringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) {
      seen.fields.push_back(field);
    }
    if (seen.fields.size() >= 3) {
      byFile[seen.fields[1]].push_back(seen);
    }
  }
  return byFile;
}

CString recordName(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbSymbolTableRecord> record(id, KcDb::kForRead);
  CString name;
  if (record.openStatus() == Kcad::eOk) {
    record->getNameEx(name);
  }
  return name;
}

//! "\\U+hhhh" spelled out. The kit reads these escapes in names of files of every version; the other
//! reader keeps them as they stand in files from AC1021 on.
CString withEscapesRead(const CString& name) {
  CString out;
  for (int i = 0; i < name.GetLength(); ++i) {
    if (name.Mid(i, 3) == u"\\U+" && i + 7 <= name.GetLength()) {
      out += static_cast<XCHAR>(std::stoi(utf8(name.Mid(i + 3, 4)), nullptr, 16));
      i += 6;
    } else {
      out += name[i];
    }
  }
  return out;
}

void expectLayer(KcDbDatabase& db, const Seen& seen) {
  KcDbLayerTableRecord* layer = openProgramRecord<KcDbLayerTable, KcDbLayerTableRecord>(db, seen.text(2).GetString());
  if (!layer) {
    layer = openProgramRecord<KcDbLayerTable, KcDbLayerTableRecord>(db, withEscapesRead(seen.text(2)).GetString());
  }
  ASSERT_NE(layer, nullptr) << "layer " << seen.fields[2];
  const KcCmColor color = layer->color();
  const long trueColor = std::stol(seen.fields[4]);
  const unsigned long rgb = trueColor >= 0
                                ? ((trueColor >> 16) & 0xFF) | (trueColor & 0xFF00) | ((trueColor & 0xFF) << 16)
                                : Kv::kcedGetRGB(std::stoi(seen.fields[3]));
  EXPECT_EQ(Kv::kcedGetRGB(color), rgb) << "layer " << seen.fields[2];
  EXPECT_EQ(recordName(layer->linetypeObjectId()).CompareNoCase(seen.text(5)), 0) << "layer " << seen.fields[2];
  EXPECT_EQ(layer->lineWeight(), std::stoi(seen.fields[6])) << "layer " << seen.fields[2];
  EXPECT_EQ(layer->isFrozen(), seen.fields[7] == "1") << "layer " << seen.fields[2];
  EXPECT_EQ(layer->isOff(), seen.fields[8] == "1") << "layer " << seen.fields[2];
  EXPECT_EQ(layer->isLocked(), seen.fields[9] == "1") << "layer " << seen.fields[2];
  if (seen.fields[10] != "-") {
    EXPECT_EQ(layer->isPlottable(), seen.fields[10] != "0") << "layer " << seen.fields[2];
  }
  layer->close();
}

void expectLinetype(KcDbDatabase& db, const Seen& seen) {
  KcDbLinetypeTableRecord* linetype =
      openProgramRecord<KcDbLinetypeTable, KcDbLinetypeTableRecord>(db, seen.text(2).GetString());
  ASSERT_NE(linetype, nullptr) << "linetype " << seen.fields[2];
  std::vector<double> dashes;
  std::stringstream list(seen.fields.size() > 4 ? seen.fields[4] : "");
  for (std::string dash; std::getline(list, dash, ';');) {
    dashes.push_back(std::stod(dash));
  }
  EXPECT_EQ(linetype->numDashes(), std::stoi(seen.fields[3])) << "linetype " << seen.fields[2];
  for (std::size_t i = 0; i < dashes.size() && static_cast<int>(i) < linetype->numDashes(); ++i) {
    EXPECT_NEAR(linetype->dashLengthAt(static_cast<int>(i)), dashes[i], 1e-9) << "linetype " << seen.fields[2];
  }
  linetype->close();
}

void expectTextStyle(KcDbDatabase& db, const Seen& seen) {
  KcDbTextStyleTableRecord* style =
      openProgramRecord<KcDbTextStyleTable, KcDbTextStyleTableRecord>(db, seen.text(2).GetString());
  ASSERT_NE(style, nullptr) << "text style " << seen.fields[2];
  const XCHAR* file = nullptr;
  style->fileName(file);
  if (!seen.fields[3].empty()) {  // the program keeps its own font when a style names none
    EXPECT_EQ(CString(file ? file : u""), KvBridgePaths::FileNameOf(seen.text(3))) << "text style " << seen.fields[2];
  }
  // A big font stays only where the font manager can load it as one.
  const XCHAR* bigFont = nullptr;
  style->bigFontFileName(bigFont);
  const CString big = bigFont ? bigFont : u"";
  EXPECT_TRUE(big.IsEmpty() || big == KvBridgePaths::FileNameOf(seen.text(4))) << "text style " << seen.fields[2];
  style->close();
}

void expectDimStyle(KcDbDatabase& db, const Seen& seen) {
  KcDbDimStyleTableRecord* style =
      openProgramRecord<KcDbDimStyleTable, KcDbDimStyleTableRecord>(db, seen.text(2).GetString());
  ASSERT_NE(style, nullptr) << "dimension style " << seen.fields[2];
  EXPECT_NEAR(style->dimscale(), seen.number(3), 1e-9) << "dimension style " << seen.fields[2];
  EXPECT_NEAR(style->dimtxt(), seen.number(4), 1e-9) << "dimension style " << seen.fields[2];
  EXPECT_NEAR(style->dimasz(), seen.number(5), 1e-9) << "dimension style " << seen.fields[2];
  style->close();
}

std::int32_t kitCount(const OdDbObjectId& tableId) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  std::int32_t count = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    ++count;
  }
  return count;
}

//! The geometric-tolerance symbols ("{\\Fgdt;x}" with x one of the symbol letters) of the feature control
//! frames of `kit`: the program builds one symbol block for each distinct symbol.
std::int32_t frameSymbols(OdDbDatabase* kit) {
  const std::u16string marker = u"{\\Fgdt;";
  const std::u16string letters = u"jnmlsrifbagceudkht";
  std::set<char16_t> symbols;
  OdDbSymbolTablePtr table = kit->getBlockTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = it->getRecordId().safeOpenObject();
    for (const OdDbObjectId& id : block->entityIds()) {
      OdDbFcfPtr frame = OdDbFcf::cast(id.openObject());
      const std::u16string text = frame.isNull() ? std::u16string() : std::u16string(frame->text().c_str());
      for (std::size_t at = text.find(marker); at != std::u16string::npos; at = text.find(marker, at + 1)) {
        const std::size_t run = at + marker.size();
        if (run + 1 < text.size() && text[run + 1] == u'}' && letters.find(text[run]) != std::u16string::npos) {
          symbols.insert(text[run]);
        }
      }
    }
  }
  return static_cast<std::int32_t>(symbols.size());
}

//! The dimensions of `kit` (in every block record) that came without a display block: the program builds
//! a block for each.
std::int32_t dimensionsWithoutBlock(OdDbDatabase* kit) {
  std::int32_t count = 0;
  OdDbSymbolTablePtr table = kit->getBlockTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = it->getRecordId().safeOpenObject();
    for (const OdDbObjectId& id : block->entityIds()) {
      OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
      count += !dimension.isNull() && dimension->dimBlockId().isNull() ? 1 : 0;
    }
  }
  return count;
}

TEST_F(BridgeTables, SampleTablesArriveWithWhatAnIndependentReaderSees) {
  const std::vector<bridgetest::Sample> samples = bridgetest::sampleDxfs();
  if (samples.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const std::map<std::string, std::vector<Seen>> seen = seenTables();
  ASSERT_FALSE(seen.empty());
  for (const bridgetest::Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    KcDbDatabase db(true, true);
    ASSERT_EQ(db.GetImp()->readDwgFile(sample.path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr,
                                       false, nullptr),
              Kcad::eOk);
    const auto found = seen.find(sample.file);  // files without tables define no record
    for (const Seen& record : found == seen.end() ? std::vector<Seen>() : found->second) {
      const std::string& kind = record.fields[0];
      if (kind == "L") {
        expectLayer(db, record);
      } else if (kind == "T") {
        expectLinetype(db, record);
      } else if (kind == "S" && !record.fields[2].empty()) {
        expectTextStyle(db, record);
      } else if (kind == "D") {
        expectDimStyle(db, record);
      } else if (kind == "B") {
        if (record.fields[2].rfind("*", 0) != 0) {
          EXPECT_FALSE(programRecordId<KcDbBlockTable>(db, record.text(2).GetString()).isNull())
              << "block " << record.fields[2];
        }
      }
    }
    // No other record than the kit's arrives (the kit adds a layer for a name that entities use without a
    // record, and keeps every paper space of an old file), but for the blocks the program builds for
    // dimensions that came without one and the symbol blocks of feature control frames.
    OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(sample.path), true, sample.recover);
    EXPECT_EQ(programCount<KcDbLayerTable>(db), kitCount(kit->getLayerTableId()));
    EXPECT_EQ(programCount<KcDbBlockTable>(db),
              kitCount(kit->getBlockTableId()) + dimensionsWithoutBlock(kit.get()) + frameSymbols(kit.get()));
  }
}

}  // namespace
