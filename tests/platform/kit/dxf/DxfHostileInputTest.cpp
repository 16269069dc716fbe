// The DXF reader under damaged and hostile input: non-finite numbers, broken extended data, ownership
// cycles, tables without their heads, and what recovery keeps and reports.
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdDxfWrite.h"
#include "kit/OdError.h"
#include "kit/OdResBuf.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/testing/KitDump.h"
#include "tests/platform/kit/dxf/SampleManifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_traces;

class DxfHostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    odrxInitialize(&system);
    g_traces.clear();
    odSetTraceFunc([](const OdChar* text) { g_traces.emplace_back(OdString(text).toUtf8().view()); });
  }
  void TearDown() override {
    odSetTraceFunc(nullptr);
    odrxUninitialize();
  }

  OdDbDatabasePtr read(const std::string& data, bool recover) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (!data.empty()) stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    return host.readFile(stream.get(), false, recover);
  }
  //! The description of the error a strict read of `data` throws ("" when it reads).
  std::string strictError(const std::string& data) {
    try {
      read(data, false);
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eBadDxfSequence);
      return std::string(error.description().toUtf8().view());
    }
    return std::string();
  }
  std::string write(OdDbDatabase* db, bool binary) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), binary ? OdDb::kDxb : OdDb::kDxf, OdDb::vAC1015);
    std::string data(static_cast<std::size_t>(stream->length()), '\0');
    stream->seek(0, OdDb::kSeekFromStart);
    stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
    return data;
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

bool traced(const std::string& part) {
  for (const std::string& line : g_traces) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::size_t modelEntities(OdDbDatabase* db) {
  return OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds().size();
}

// A small drawing: a header, one block with a line, a line in model space, two dictionaries.
std::string drawing() {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$LTSCALE\n40\n2.5\n9\n$HANDSEED\n5\n100\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n8\n0\n2\nPART\n70\n0\n10\n7\n20\n8\n30\n0\n"
         "0\nLINE\n5\n21\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDBLK\n5\n22\n8\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n50\n8\n0\n10\n1.5\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nOBJECTS\n"
         "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n3\nKV_DATA\n350\nD\n"
         "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n"
         "0\nENDSEC\n0\nEOF\n";
}

OdGePoint3d firstLineStart(OdDbDatabase* db) {
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  for (const OdDbObjectId& id : model->entityIds()) {
    if (OdDbLinePtr line = OdDbLine::cast(id.openObject())) return line->startPoint();
  }
  ADD_FAILURE() << "no line in model space";
  return OdGePoint3d();
}

// NaN, infinities and numbers beyond a double's range are one case wherever they stand (an entity, a
// header variable, a block's base point; ASCII spellings and binary doubles): a strict read refuses them
// naming the place, recovery reads 0 and says so.
TEST_F(DxfHostileInputTest, NonFiniteNumbersAreRefusedStrictlyAndReadAsZeroInRecovery) {
  const std::string good = drawing();
  struct Case {
    const char* name;
    std::string data;
  };
  std::vector<Case> cases;
  for (const char* spelling : {"nan", "NaN", "inf", "-inf", "infinity", "1e309", "-2.5E+400"}) {
    cases.push_back({spelling, replaced(good, "10\n1.5\n", std::string("10\n") + spelling + "\n")});
  }
  cases.push_back({"header variable", replaced(good, "40\n2.5\n", "40\ninf\n")});
  cases.push_back({"block base point", replaced(good, "10\n7\n", "10\nnan\n")});
  // A binary file whose line starts at x = 1.5: the double's bytes become a NaN and an infinity.
  {
    OdDbDatabasePtr db = read(good, false);
    const std::string binary = write(db.get(), true);
    const double x = 1.5;
    std::string bytes(reinterpret_cast<const char*>(&x), sizeof x);
    const std::size_t at = binary.find(bytes);
    ASSERT_NE(at, std::string::npos);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
      std::string damaged = binary;
      std::memcpy(damaged.data() + at, &bad, sizeof bad);
      cases.push_back({std::isnan(bad) ? "binary NaN" : "binary -inf", damaged});
    }
  }
  EXPECT_EQ(strictError("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1e-400\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n"), "")
      << "a number that vanishes below the range reads as 0";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = strictError(c.data);
    EXPECT_NE(error.find("Non-finite number at "), std::string::npos) << error;
    g_traces.clear();
    OdDbDatabasePtr db = read(c.data, true);
    EXPECT_EQ(modelEntities(db.get()), 1u);
    EXPECT_TRUE(traced("non-finite number"));
    const OdGePoint3d start = firstLineStart(db.get());
    EXPECT_TRUE(std::isfinite(start.x));
    if (std::string(c.name).find("header") == std::string::npos &&
        std::string(c.name).find("block") == std::string::npos) {
      EXPECT_EQ(start.x, 0.0);
    }
    EXPECT_TRUE(std::isfinite(db->getLTSCALE()));
    OdDbBlockTableRecordPtr part =
        OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject())->getAt(u"PART").safeOpenObject();
    EXPECT_TRUE(std::isfinite(part->origin().x));
  }
}

std::size_t lineOf(const std::string& data, const std::string& part) {
  const std::size_t at = data.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  return 1 + static_cast<std::size_t>(std::count(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// One object's broken extended data: a strict read names the object's handle and the line of its data;
// recovery keeps the object and everything else and leaves only that object's extended data out.
TEST_F(DxfHostileInputTest, BrokenExtendedDataFailsOnlyItsObject) {
  const std::string good = drawing();
  std::string large = "1001\nKV_BIG\n";
  for (int i = 0; i < 130; ++i) large += "1000\n" + std::string(255, 'x') + "\n";  // 130 x 513 bytes
  struct Case {
    const char* name;
    std::string xdata;
    const char* reason;
  };
  const Case cases[] = {
      {"unbalanced brace", "1001\nKV_APP\n1002\n{\n1070\n1\n", "Unbalanced braces"},
      {"other control string", "1001\nKV_APP\n1002\n[\n1070\n1\n1002\n]\n", "control string"},
      {"more than 65,535 bytes", large, "exceeds 65535 bytes"},
      {"group code below 1000", "1001\nKV_APP\n1070\n1\n8\nLAYER\n", "Group in the extended data of object 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = replaced(good, "31\n0\n0\nENDSEC\n0\nSECTION\n2\nOBJECTS",
                                      "31\n0\n" + c.xdata + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS");
    const std::string error = strictError(data);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (std::string(c.name) != "group code below 1000") {
      EXPECT_NE(error.find("of object 50 at line " + std::to_string(lineOf(data, "1001\n"))), std::string::npos)
          << error;
    }
    g_traces.clear();
    OdDbDatabasePtr db = read(data, true);
    ASSERT_EQ(modelEntities(db.get()), 1u);
    OdDbObjectPtr line = db->getOdDbObjectId(OdDbHandle(0x50)).safeOpenObject();
    EXPECT_TRUE(line->xData().isNull());
    EXPECT_TRUE(traced("extended data of object 50")) << (g_traces.empty() ? "" : g_traces.front());
    EXPECT_EQ(OdDbBlockTableRecordPtr(
                  OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject())->getAt(u"PART").safeOpenObject())
                  ->entityIds()
                  .size(),
              1u);
  }
}

// The lone y and z groups (1021, 1031) some writers store for material mappers without a 1011 read
// strictly, keep their values and order beside whole points, and survive a write and a second read.
TEST_F(DxfHostileInputTest, LoneCoordinatesInExtendedDataAreRead) {
  const std::string xdata =
      "1001\nKV_MAT\n1000\nMAPPER\n1021\n0.5\n1031\n0.25\n1011\n1\n1021\n2\n1031\n3\n1040\n4\n1032\n-1\n";
  const std::string data = replaced(drawing(), "31\n0\n0\nENDSEC\n0\nSECTION\n2\nOBJECTS",
                                    "31\n0\n" + xdata + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS");
  OdDbDatabasePtr db = read(data, false);
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass == 0 ? "read" : pass == 1 ? "written and read (ascii)" : "written and read (binary)");
    OdDbDatabasePtr current = pass == 0 ? db : read(write(db.get(), pass == 2), false);
    OdResBufPtr chain = current->getOdDbObjectId(OdDbHandle(0x50)).safeOpenObject()->xData(u"KV_MAT");
    std::vector<std::pair<int, std::string>> got;
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
      const int code = rb->restype();
      std::string value;
      if (code == 1001 || code == 1000)
        value = std::string(rb->getString().toUtf8().view());
      else if (code == 1011)
        value = std::to_string(rb->getPoint3d().x) + "," + std::to_string(rb->getPoint3d().y) + "," +
                std::to_string(rb->getPoint3d().z);
      else
        value = std::to_string(rb->getDouble());
      got.push_back({code, value});
    }
    const std::vector<std::pair<int, std::string>> want = {{1001, "KV_MAT"},
                                                           {1000, "MAPPER"},
                                                           {1021, "0.500000"},
                                                           {1031, "0.250000"},
                                                           {1011, "1.000000,2.000000,3.000000"},
                                                           {1040, "4.000000"},
                                                           {1032, "-1.000000"}};
    EXPECT_EQ(got, want);
  }
}

// The OBJECTS section of a drawing whose dictionaries are `objects` (a root dictionary C comes first).
std::string withObjects(const std::string& objects) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n1000\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n50\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nOBJECTS\n" +
         objects + "0\nENDSEC\n0\nEOF\n";
}

std::string dictionary(const std::string& handle, const std::string& owner,
                       const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text = "0\nDICTIONARY\n5\n" + handle + "\n330\n" + owner + "\n100\nAcDbDictionary\n";
  for (const auto& [key, target] : entries) text += "3\n" + key + "\n350\n" + target + "\n";
  return text;
}

char hexDigitOf(int v) { return "0123456789ABCDEF"[v]; }
std::string hex(int v) {
  std::string s;
  do {
    s.insert(s.begin(), hexDigitOf(v % 16));
    v /= 16;
  } while (v);
  return s;
}

// Ownership cycles of any length are refused by a strict read; recovery breaks each so that neither the
// owners nor the dictionary entries go round any more, and keeps every dictionary.
TEST_F(DxfHostileInputTest, OwnershipCyclesOfAnyLengthAreBrokenWhole) {
  struct Case {
    const char* name;
    std::string objects;
    int dictionaries;
  };
  std::string ring = dictionary("C", "0", {{"KV_RING", "100"}});
  for (int i = 0; i < 100; ++i) {
    ring += dictionary(hex(0x100 + i), hex(0x100 + (i + 99) % 100), {{"KV_NEXT", hex(0x100 + (i + 1) % 100)}});
  }
  const Case cases[] = {
      // The root lists D and D lists the root: owners and entries both go round.
      {"two dictionaries listing each other",
       dictionary("C", "0", {{"KV_DATA", "D"}}) + dictionary("D", "C", {{"KV_BACK", "C"}}), 2},
      {"a ring of 100 dictionaries", ring, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = withObjects(c.objects);
    EXPECT_NE(strictError(data).find("Ownership cycle at object "), std::string::npos) << strictError(data);
    g_traces.clear();
    OdDbDatabasePtr db = read(data, true);
    EXPECT_TRUE(traced("ownership cycle"));
    // Every dictionary is still there, none owns itself through a chain, and the entries below the root
    // form a tree.
    int found = 0;
    for (int h : {0xC, 0xD})
      found += OdDbDictionary::cast(db->getOdDbObjectId(OdDbHandle(h)).openObject()).isNull() ? 0 : 1;
    for (int i = 0; i < 100; ++i)
      found += OdDbDictionary::cast(db->getOdDbObjectId(OdDbHandle(0x100 + i)).openObject()).isNull() ? 0 : 1;
    EXPECT_EQ(found, c.dictionaries);
    for (int h = 0; h < 0x200; ++h) {
      OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(h));
      int steps = 0;
      for (OdDbObjectPtr o = id.openObject(); o && steps < 1000; o = o->ownerId().openObject()) ++steps;
      EXPECT_LT(steps, 1000) << "owners of " << hex(h) << " go round";
    }
    std::vector<OdDbObjectId> stack = {db->getNamedObjectsDictionaryId()};
    std::vector<OdDbObjectId> seen;
    while (!stack.empty()) {
      OdDbDictionaryPtr d = OdDbDictionary::cast(stack.back().openObject());
      seen.push_back(stack.back());
      stack.pop_back();
      if (!d) continue;
      for (OdDbDictionaryIteratorPtr it = d->newIterator(); !it->done(); it->next()) {
        ASSERT_EQ(std::find(seen.begin(), seen.end(), it->objectId()), seen.end()) << "an entry leads back";
        stack.push_back(it->objectId());
      }
    }
    EXPECT_EQ(kitDump(db.get()).find("shown above"), std::string::npos);
  }
}

// The groups of an object the kit keeps raw (a kind it does not model, in ENTITIES or OBJECTS) go back
// into a file in their code's kind, so each value must be of that kind: a number, a hexadecimal chunk.
// A strict read refuses one that is not, naming its line; recovery leaves the object out and keeps the
// rest, so a binary file written from it reads strictly. A non-finite number is read as 0 in recovery.
TEST_F(DxfHostileInputTest, RawGroupsOfTheWrongKindFailTheirObject) {
  struct Case {
    const char* value;
    const char* error;
    bool kept;  // in recovery
  };
  const Case cases[] = {{"90\nabc\n", "Bad integer", false},
                        {"40\n1.5x\n", "Bad number", false},
                        {"290\n\n", "Bad integer", false},
                        {"310\nABC\n", "Bad binary chunk", false},
                        {"40\nnan\n", "Non-finite number", true}};
  for (const bool inEntities : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(inEntities ? "entity " : "object ") + c.value);
      const std::string data =
          inEntities ? replaced(drawing(), "31\n0\n0\nENDSEC\n0\nSECTION\n2\nOBJECTS",
                                std::string("31\n0\n0\nKV_SHAPE\n5\n60\n8\n0\n100\nKvShape\n70\n1\n") + c.value +
                                    "0\nENDSEC\n0\nSECTION\n2\nOBJECTS")
                     : replaced(drawing(), "100\nAcDbDictionary\n0\nENDSEC",
                                std::string("100\nAcDbDictionary\n0\nKV_THING\n5\n60\n330\nD\n100\nKvThing\n70\n1\n") +
                                    c.value + "0\nENDSEC");
      const std::string error = strictError(data);
      EXPECT_NE(error.find(std::string(c.error) + " at line " + std::to_string(lineOf(data, c.value))),
                std::string::npos)
          << error;
      OdDbDatabasePtr db = read(data, true);
      EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(0x60)).openObject().isNull(), !c.kept);
      EXPECT_EQ(modelEntities(db.get()), inEntities && c.kept ? 2u : 1u);
      for (const bool binary : {false, true}) {
        OdDbDatabasePtr back;
        try {
          back = read(write(db.get(), binary), false);
        } catch (const OdError& e) {
          ADD_FAILURE() << (binary ? "binary: " : "ascii: ") << e.description().toUtf8().view();
          continue;
        }
        EXPECT_EQ(modelEntities(back.get()), inEntities && c.kept ? 2u : 1u);
        EXPECT_FALSE(back->getOdDbObjectId(OdDbHandle(0x50)).openObject().isNull());
      }
    }
  }
}

// Objects whose owner the drawing lost are left out of a written file with everything they own however
// deep it goes: here a chain of 100 dictionaries below one whose owner is gone. The rest is written and
// the file names no owner it lacks.
TEST_F(DxfHostileInputTest, WhatALostObjectOwnsIsLeftOutHoweverDeep) {
  OdDbDatabasePtr db = read(drawing(), false);
  // The deepest dictionary is made first, so that the writer meets each before its owners.
  std::vector<OdDbDictionaryPtr> chain;
  for (int i = 0; i <= 100; ++i) {
    chain.push_back(OdDbDictionary::createObject());
    db->addOdDbObject(chain.back().get());
  }
  chain.back()->setOwnerId(db->getOdDbObjectId(OdDbHandle(0xFFFF0), true));
  for (std::size_t i = 0; i < 100; ++i) chain[i + 1]->setAt(u"KV_NEXT", chain[i].get());
  ASSERT_EQ(chain.front()->ownerId(), chain[1]->objectId());
  struct Report : OdDbAuditInfo {
    void printInfo(const OdString& info) override { lines.emplace_back(info.toUtf8().view()); }
    std::vector<std::string> lines;
  } report;
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  odDxfWrite(db.get(), stream.get(), OdDb::vAC1015, false, false, &report);
  std::string file(static_cast<std::size_t>(stream->length()), '\0');
  stream->seek(0, OdDb::kSeekFromStart);
  stream->getBytes(file.data(), static_cast<OdUInt32>(file.size()));
  EXPECT_NE(std::find(report.lines.begin(), report.lines.end(),
                      "AC1015 DXF cannot carry 100 objects owned by what was left out: left out"),
            report.lines.end());
  OdDbDatabasePtr back = read(file, false);
  for (const OdDbDictionaryPtr& dictionary : chain) {
    const OdDbHandle h = dictionary->objectId().getHandle();
    EXPECT_TRUE(back->getOdDbObjectId(h).openObject().isNull()) << "object " << hex(static_cast<int>(h.value()));
  }
  EXPECT_EQ(modelEntities(back.get()), 1u);
  EXPECT_FALSE(back->getOdDbObjectId(OdDbHandle(0xD)).openObject().isNull());
}

// Recovery reads the records of a table whose "0 TABLE" head is missing (a block record table, as the
// BLOCKS section then needs it), and says so.
// A layout whose block link names no block record of the file is read as it stands (an audit relinks
// it), with a warning that names the layout and the link; a sound drawing reads without one.
TEST_F(DxfHostileInputTest, ALayoutOnAMissingBlockIsReadWithAWarning) {
  OdDbDatabasePtr db = read(drawing(), false);
  const std::string sound = write(db.get(), false);
  {
    OdDbDictionaryPtr layouts = db->getLayoutDictionaryId().safeOpenObject();
    OdDbLayoutPtr layout = layouts->getAt(u"Layout1").safeOpenObject(OdDb::kForWrite);
    layout->setBlockTableRecordId(db->getOdDbObjectId(OdDbHandle(0xFFFF0), true));
  }
  const std::string damaged = write(db.get(), false);
  for (bool recover : {false, true}) {
    SCOPED_TRACE(recover ? "recovery" : "strict");
    g_traces.clear();
    read(sound, recover);
    EXPECT_FALSE(traced("which the file does not hold"));
    g_traces.clear();
    OdDbDatabasePtr back = read(damaged, recover);
    EXPECT_TRUE(traced("DXF: layout \"Layout1\" near line ")) << (g_traces.empty() ? "" : g_traces.front());
    EXPECT_TRUE(traced("names block FFFF0, which the file does not hold"));
    EXPECT_FALSE(traced("layout \"Model\""));
    OdDbDictionaryPtr layouts = back->getLayoutDictionaryId().safeOpenObject();
    OdDbLayoutPtr layout = layouts->getAt(u"Layout1").safeOpenObject();
    // A strict read keeps the link as the file has it; recovery's audit relinks the layout to its block.
    EXPECT_EQ(OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject()).isNull(), !recover);
  }
}

TEST_F(DxfHostileInputTest, RecoveryReadsATableWithoutItsHead) {
  const std::string data =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n100\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n"
      "0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
      "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nWALLS\n70\n0\n62\n3\n6\nConti"
      "nuous\n0\nENDTAB\n"
      "0\nBLOCK_RECORD\n5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n*Model_Space\n"
      "0\nBLOCK_RECORD\n5\n1B\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n*Paper_Space\n"
      "0\nBLOCK_RECORD\n5\n30\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\nDOOR\n70\n4\n"
      "0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n31\n330\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nDOOR\n70\n0\n10"
      "\n0\n20\n0\n30\n0\n3\nDOOR\n"
      "0\nLINE\n5\n32\n330\n30\n100\nAcDbEntity\n8\nWALLS\n100\nAcDbLine\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
      "0\nENDBLK\n5\n33\n330\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n50\n330\n1F\n100\nAcDbEntity\n8\nWALLS\n100\nAcDbLine\n10\n0\n20\n0\n30\n0"
      "\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n"
      "0\nEOF\n";
  EXPECT_NE(strictError(data).find("TABLE expected"), std::string::npos);
  OdDbDatabasePtr db = read(data, true);
  EXPECT_TRUE(traced("BLOCK_RECORD table without its TABLE head"));
  OdDbSymbolTablePtr blocks = db->getBlockTableId().safeOpenObject();
  OdDbObjectId door = blocks->getAt(u"DOOR");
  ASSERT_FALSE(door.isNull());
  EXPECT_EQ(door.getHandle().value(), 0x30u) << "the record read from the file, not one made from the block";
  EXPECT_EQ(OdDbBlockTableRecordPtr(door.safeOpenObject())->entityIds().size(), 1u);
  EXPECT_EQ(db->getModelSpaceId().getHandle().value(), 0x1Fu);
  EXPECT_EQ(modelEntities(db.get()), 1u);
  EXPECT_FALSE(OdDbSymbolTablePtr(db->getLayerTableId().safeOpenObject())->getAt(u"WALLS").isNull());
}

// Caret notation of control characters in ASCII files ("^J" a line feed, "^I" a tab, "^ " the caret
// itself) is decoded; a caret before anything else, and binary files, keep the text as it stands.
TEST_F(DxfHostileInputTest, CaretNotationIsDecodedInAsciiFiles) {
  const std::string data =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nTEXT\n5\n60\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nline^Jnext^Itab^ caret^x^@^_end^\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr db = read(data, false);
  OdDbTextPtr text = db->getOdDbObjectId(OdDbHandle(0x60)).safeOpenObject();
  static const char16_t kWant[] = u"line\nnext\ttab^caret^x\u0000\u001Fend^";
  EXPECT_EQ(text->textString(), OdString(kWant, static_cast<int>(sizeof kWant / sizeof *kWant) - 1));
  // The writer gives line breaks as "^J" in ASCII and as they are in binary files, and a caret the
  // reader would decode as "^ ": every text reads back as it was; a caret that starts nothing stays.
  static const char16_t* const kTexts[] = {u"a\nb^Jc", u"x^ y", u"^\n^\r^", u"^^J", u"\\S1^2;", u"end^"};
  for (const char16_t* value : kTexts) {
    text->upgradeOpen();
    text->setTextString(value);
    text->downgradeOpen();
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::string(binary ? "binary " : "ascii ") + OdString(value).toUtf8().c_str());
      const std::string file = write(db.get(), binary);
      OdDbDatabasePtr back = read(file, false);
      OdDbTextPtr t = back->getOdDbObjectId(OdDbHandle(0x60)).safeOpenObject();
      EXPECT_EQ(t->textString(), OdString(value));
    }
  }
  // A stacking mark of multi-line text goes out as it is.
  text->upgradeOpen();
  text->setTextString(u"\\S1^2;");
  text->downgradeOpen();
  EXPECT_NE(write(db.get(), false).find("\r\n\\S1^2;\r\n"), std::string::npos);
}

// An ASCII file's preview stays hexadecimal text until someone asks for it; then it is the file's bytes.
// A damaged preview leaves none and fails nothing.
TEST_F(DxfHostileInputTest, ThePreviewIsDecodedOnRequest) {
  const std::string head = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
  const std::string tail = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  const std::string preview = "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n6\n310\n28000000ff\n310\nA0\n0\nENDSEC\n";
  OdDbDatabasePtr db = read(head + preview + tail, false);
  EXPECT_EQ(db->impl().thumbnailHex, "28000000ffA0");
  EXPECT_TRUE(db->impl().thumbnail.empty());
  std::size_t size = 0;
  const auto* bytes = static_cast<const unsigned char*>(db->thumbnailBitmap(size));
  ASSERT_EQ(size, 6u);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + size), (std::vector<unsigned char>{0x28, 0, 0, 0, 0xFF, 0xA0}));
  EXPECT_TRUE(db->impl().thumbnailHex.empty());
  for (const char* damaged : {"28000000f", "28000000fg"}) {
    SCOPED_TRACE(damaged);
    OdDbDatabasePtr d = read(head + replaced(preview, "28000000ff\n310\nA0", damaged) + tail, false);
    EXPECT_EQ(d->thumbnailBitmap(size), nullptr);
    EXPECT_EQ(size, 0u);
  }
}

std::size_t allEntities(OdDbDatabase* db) {
  std::size_t n = 0;
  OdDbSymbolTablePtr blocks = db->getBlockTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject()))
      n += block->entityIds().size();
  }
  return n;
}

//! A group of a sample file as this test walks it: its code, the offset of its code and its value
//! (strings only; numbers are passed over).
struct FileGroup {
  int code;
  std::size_t at;
  std::string value;
};

std::string trimmedValue(const std::string& data, std::size_t from, std::size_t to) {
  while (from < to && (data[from] == ' ' || data[from] == '\t')) ++from;
  while (to > from && (data[to - 1] == ' ' || data[to - 1] == '\t' || data[to - 1] == '\r')) --to;
  return data.substr(from, to - from);
}

//! The groups of an ASCII file: a code line and a value line each.
std::vector<FileGroup> asciiGroups(const std::string& data) {
  std::vector<FileGroup> groups;
  std::size_t at = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < data.size()) {
    const std::size_t codeEnd = data.find('\n', at);
    if (codeEnd == std::string::npos) break;
    std::size_t valueEnd = data.find('\n', codeEnd + 1);
    if (valueEnd == std::string::npos) valueEnd = data.size();
    groups.push_back(
        {std::atoi(trimmedValue(data, at, codeEnd).c_str()), at, trimmedValue(data, codeEnd + 1, valueEnd)});
    at = valueEnd + 1;
  }
  return groups;
}

//! The size of the value of group `code` in a binary file after its code, from the value types of the
//! DXF reference's code ranges; 0 for strings (up to a NUL), -1 for a binary chunk (a length byte first).
int binaryValueSize(int code) {
  struct Range {
    int first, last, size;
  };
  static const Range kRanges[] = {{10, 59, 8},      {60, 79, 2},     {90, 99, 4},     {110, 149, 8},  {160, 169, 8},
                                  {170, 179, 2},    {210, 239, 8},   {270, 289, 2},   {290, 299, 1},  {310, 319, -1},
                                  {370, 389, 2},    {400, 409, 2},   {420, 429, 4},   {440, 459, 4},  {460, 469, 8},
                                  {1004, 1004, -1}, {1010, 1059, 8}, {1060, 1070, 2}, {1071, 1071, 4}};
  for (const Range& r : kRanges) {
    if (code >= r.first && code <= r.last) return r.size;
  }
  return 0;
}

//! The groups of a binary file after its 22-byte sentinel (one-byte codes in AC1009 files, 255 then two
//! bytes for a larger code); the walk ends where a value runs past the data.
std::vector<FileGroup> binaryGroups(const std::string& data, bool shortCodes) {
  std::vector<FileGroup> groups;
  std::size_t at = 22;
  const auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
  while (at + (shortCodes ? 1 : 2) <= data.size()) {
    const std::size_t start = at;
    int code = 0;
    if (shortCodes && u8(at) != 255) {
      code = u8(at++);
    } else {
      if (shortCodes) ++at;
      if (at + 2 > data.size()) break;
      code = static_cast<std::int16_t>(u8(at) | u8(at + 1) << 8);
      at += 2;
    }
    const int size = binaryValueSize(code);
    std::string value;
    if (size == 0) {
      const std::size_t end = data.find('\0', at);
      if (end == std::string::npos) break;
      value = data.substr(at, end - at);
      at = end + 1;
    } else {
      at += size > 0 ? static_cast<std::size_t>(size) : 1 + (at < data.size() ? u8(at) : 0);
      if (at > data.size()) break;
    }
    groups.push_back({code, start, value});
  }
  return groups;
}

//! Where each entity of the BLOCKS and ENTITIES sections starts and where the next group 0 after it
//! (past its attributes and vertices) starts: an entity is whole in a copy of the file cut there.
std::vector<std::pair<std::size_t, std::size_t>> entitySpans(const std::vector<FileGroup>& groups, std::size_t size) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::string section;
  std::size_t open = std::string::npos;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const FileGroup& g = groups[i];
    if (g.code != 0 || g.value == "VERTEX" || g.value == "SEQEND" || g.value == "ATTRIB") continue;
    if (open != std::string::npos) spans.push_back({open, g.at});
    open = std::string::npos;
    if (g.value == "SECTION" && i + 1 < groups.size() && groups[i + 1].code == 2) section = groups[i + 1].value;
    if (g.value == "ENDSEC") section.clear();
    const bool structure =
        g.value == "SECTION" || g.value == "ENDSEC" || g.value == "BLOCK" || g.value == "ENDBLK" || g.value == "EOF";
    if ((section == "BLOCKS" || section == "ENTITIES") && !structure) open = g.at;
  }
  if (open != std::string::npos) spans.push_back({open, size});
  return spans;
}

//! One damaged copy of a sample: what was done, its bytes, and the offset in the sound file where the
//! damage starts (nothing before it changed).
struct DamagedCopy {
  std::string kind;
  std::string data;
  std::size_t from;
};

//! The damage of the recovery tests, the same for every run: the file cut at 10, 50 and 90 %, three
//! bytes flipped, and (ASCII files) a group-code line made unreadable and two neighbouring code lines
//! swapped, both in the second half of the file.
std::vector<DamagedCopy> damagedCopies(const std::string& data, const std::vector<FileGroup>& groups, bool binary,
                                       std::mt19937& random) {
  std::vector<DamagedCopy> copies;
  for (int percent : {10, 50, 90}) {
    const std::size_t cut = data.size() * static_cast<std::size_t>(percent) / 100;
    copies.push_back({"truncated at " + std::to_string(percent) + " %", data.substr(0, cut), cut});
  }
  {
    std::string flipped = data;
    std::size_t first = data.size();
    for (int i = 0; i < 3; ++i) {
      const std::size_t at = random() % flipped.size();
      flipped[at] ^= static_cast<char>(1 + random() % 255);
      first = std::min(first, at);
    }
    copies.push_back({"three bytes flipped", flipped, first});
  }
  if (binary || groups.size() < 8) return copies;
  const std::size_t k = groups.size() / 2 + random() % (groups.size() / 4 + 1);
  const std::size_t aAt = groups[k].at, bAt = groups[k + 1].at;
  std::string unreadable = data;
  unreadable[aAt] = 'x';
  copies.push_back({"a group code unreadable", unreadable, aAt});
  const std::size_t aEnd = data.find('\n', aAt), bEnd = data.find('\n', bAt);
  const std::string a = data.substr(aAt, aEnd - aAt), b = data.substr(bAt, bEnd - bAt);
  if (a != b) {
    std::string swapped = data;
    swapped.replace(bAt, b.size(), a);
    swapped.replace(aAt, a.size(), b);
    copies.push_back({"two group codes swapped", swapped, aAt});
  }
  return copies;
}

//! What the recovery tests learn of each damaged copy.
struct Tally {
  std::size_t copies = 0, refused = 0;
  double kept = 0, whole = 0;  // shares of the sound drawing's entities: kept, wholly before the damage
};

void printTallies(const char* what, const std::map<std::string, Tally>& tallies) {
  for (const auto& [kind, t] : tallies) {
    std::printf("%s, %-24s %3zu copies, %zu refused, %5.1f %% of entities kept (%5.1f %% wholly before the damage)\n",
                what, kind.c_str(), t.copies, t.refused, 100.0 * t.kept / static_cast<double>(t.copies),
                100.0 * t.whole / static_cast<double>(t.copies));
  }
}

class DxfSampleRecoveryTest : public DxfHostileInputTest {
 protected:
  //! Calls `visit(copy, recovered, whole, total)` for every damaged copy of each sample drawing that
  //! reads strictly and has entities (`whole` the entities wholly before the damage, counted in the
  //! sound file's text, `total` the sound drawing's); a copy that recovery refuses is a failure.
  template <class F>
  void forEachRecoveredCopy(F&& visit) {
    const std::string root = KV_SHARED_TEST_DATA;
    if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(kvtest::readDxfSampleRows(root, rows));
    std::mt19937 random(83);
    std::size_t samples = 0, copies = 0;
    for (const std::vector<std::string>& cols : rows) {
      if (cols.size() < 3 || cols[2] != "strict") continue;
      const std::string data = kvtest::readWholeFile(root + "/" + cols[0]);
      if (data.size() > (512u << 10)) continue;  // the large samples are one drawing in several versions
      OdDbDatabasePtr sound = read(data, false);
      const std::size_t total = allEntities(sound.get());
      if (total == 0) continue;
      const bool binary = data.compare(0, 18, "AutoCAD Binary DXF") == 0;
      const std::vector<FileGroup> groups = binary ? binaryGroups(data, cols[1] == "AC1009") : asciiGroups(data);
      const std::vector<std::pair<std::size_t, std::size_t>> spans = entitySpans(groups, data.size());
      EXPECT_EQ(spans.size(), total) << cols[0] << ": the entities of the text and of the drawing differ";
      ++samples;
      for (const DamagedCopy& copy : damagedCopies(data, groups, binary, random)) {
        SCOPED_TRACE(cols[0] + ", " + copy.kind);
        std::size_t whole = 0;
        for (const auto& [start, end] : spans) whole += end <= copy.from ? 1 : 0;
        ++copies;
        OdDbDatabasePtr recovered;
        try {
          recovered = read(copy.data, true);
        } catch (const OdError& error) {
          ADD_FAILURE() << "recovery refused the file: " << error.description().toUtf8().view();
          visit(copy, OdDbDatabasePtr(), whole, total);
          continue;
        }
        visit(copy, recovered, whole, total);
      }
    }
    EXPECT_GE(samples, 25u);
    EXPECT_GE(copies, 150u);
  }
};

// Recovery over damaged copies of the sample drawings: truncation at 10, 50 and 90 %, flipped bytes, a
// group-code line made unreadable, and two group codes swapped. Every recovery read succeeds and keeps
// at least every entity that stands wholly before the damage (counted in the sound file's text); the
// share of entities kept over all damaged copies stays above a floor.
TEST_F(DxfSampleRecoveryTest, RecoveryKeepsWhatPrecedesTheDamage) {
  std::map<std::string, Tally> tallies;
  forEachRecoveredCopy([&](const DamagedCopy& copy, const OdDbDatabasePtr& db, std::size_t whole, std::size_t total) {
    Tally& t = tallies[copy.kind];
    ++t.copies;
    t.whole += static_cast<double>(whole) / static_cast<double>(total);
    if (!db) {
      ++t.refused;
      return;
    }
    const std::size_t kept = allEntities(db.get());
    EXPECT_GE(kept, whole) << "entities wholly before the damage were lost";
    t.kept += std::min(1.0, static_cast<double>(kept) / static_cast<double>(total));
  });
  printTallies("recovery", tallies);
  Tally all;
  for (const auto& [kind, t] : tallies) {
    all.copies += t.copies;
    all.kept += t.kept;
  }
  ASSERT_GE(all.copies, 150u);
  EXPECT_GE(all.kept / static_cast<double>(all.copies), 0.7);
  EXPECT_GE(tallies["truncated at 90 %"].kept / static_cast<double>(tallies["truncated at 90 %"].copies), 0.9);
  EXPECT_GE(tallies["three bytes flipped"].kept / static_cast<double>(tallies["three bytes flipped"].copies), 0.9);
}

// What recovery kept of a damaged sample, written again (ASCII in AC1015, which leaves out the most;
// binary in AC1032, which carries every kind the kit reads and needs every value in its kind), reads
// strictly: only what parsed is written. The newest version keeps every entity wholly before the damage.
TEST_F(DxfSampleRecoveryTest, WhatRecoveryKeptIsWrittenSoThatItReadsStrictly) {
  std::map<std::string, Tally> tallies;
  std::size_t pairs = 0;
  forEachRecoveredCopy([&](const DamagedCopy& copy, const OdDbDatabasePtr& db, std::size_t whole, std::size_t total) {
    if (!db) return;
    struct Write {
      OdDb::DwgVersion version;
      bool binary;
    };
    for (const Write w : {Write{OdDb::vAC1015, false}, Write{OdDb::vAC1032, true}}) {
      SCOPED_TRACE(std::string(w.binary ? "binary " : "ASCII ") + (w.version == OdDb::vAC1015 ? "AC1015" : "AC1032"));
      ++pairs;
      Tally& t = tallies[copy.kind];
      ++t.copies;
      t.whole += static_cast<double>(whole) / static_cast<double>(total);
      try {
        OdMemoryStreamPtr stream = OdMemoryStream::createNew();
        db->writeFile(stream.get(), w.binary ? OdDb::kDxb : OdDb::kDxf, w.version);
        std::string file(static_cast<std::size_t>(stream->length()), '\0');
        stream->seek(0, OdDb::kSeekFromStart);
        stream->getBytes(file.data(), static_cast<OdUInt32>(file.size()));
        OdDbDatabasePtr back = read(file, false);
        const std::size_t kept = allEntities(back.get());
        if (w.version == OdDb::vAC1032) {
          EXPECT_GE(kept, whole) << "entities wholly before the damage were not written";
        }
        t.kept += std::min(1.0, static_cast<double>(kept) / static_cast<double>(total));
      } catch (const OdError& error) {
        ++t.refused;
        ADD_FAILURE() << "the write or the strict read of the written file failed: "
                      << error.description().toUtf8().view();
      }
    }
  });
  printTallies("written after recovery and read strictly", tallies);
  EXPECT_GE(pairs, 300u);
}

// A value longer than any writer makes (here 2 MiB of text in one group) is refused before it is widened
// and copied: strictly with its line, in recovery by leaving its object out and reading on.
TEST_F(DxfHostileInputTest, AnOverlongValueIsRefusedBeforeItIsCopied) {
  const std::string data =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nTEXT\n5\n60\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\n" +
      std::string(2u << 20, 'x') +
      "\n0\nLINE\n5\n61\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n";
  EXPECT_NE(strictError(data).find("Value longer than 1 MiB at line 29"), std::string::npos) << strictError(data);
  OdDbDatabasePtr db = read(data, true);
  EXPECT_EQ(modelEntities(db.get()), 1u);
  EXPECT_TRUE(OdDbLine::cast(db->getOdDbObjectId(OdDbHandle(0x61)).openObject()));
}

// The handle seed sizes the database's stores before the objects come; a seed far beyond what the data
// can hold (a damaged or hostile header) reserves no more than the data's size allows and the drawing
// reads as it stands, its handles and the seed intact.
TEST_F(DxfHostileInputTest, AHugeHandleSeedReadsWithoutReservingForIt) {
  for (const char* seed : {"FFFFFFFFFFFFFFF0", "4000000", "100"}) {
    SCOPED_TRACE(seed);
    const std::string data = replaced(drawing(), "$HANDSEED\n5\n100\n", std::string("$HANDSEED\n5\n") + seed + "\n");
    OdDbDatabasePtr db = read(data, false);
    EXPECT_EQ(modelEntities(db.get()), 1u);
    EXPECT_TRUE(OdDbLine::cast(db->getOdDbObjectId(OdDbHandle(0x50)).openObject()));
    EXPECT_GE(db->handseed().value(), std::stoull(seed, nullptr, 16));
    EXPECT_LT(db->numObjects(), 1000u);
  }
}

}  // namespace
