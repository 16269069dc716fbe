// The header-variable pass, kit to program: every variable of every shared sample drawing read
// through the drawing library's file entry point holds what the kit holds (read back through the
// kit's generic access by name) and, for the numeric ones, what an independent reader saw in the file
// (data/sample_header.tsv, tools/dwgbridge/sample_header.py); and the conversions of the special
// variables on a built drawing.
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptSysVar.h"
#include "dwgbridge/KvOptSysVarTable.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/ArxData.h"

#include "kit/OdCharMapper.h"
#include "kit/OdCodePage.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bridgetest::host;
using bridgetest::newKitDatabase;

constexpr std::int32_t kReadAll = 0x11FFFF;
// The node types the checks expect: every flag and integer row sits under kRtLong whatever its
// width in the kit, and 2D and 3D points share kRtPoint.
constexpr short kRtReal = 5001;
constexpr short kRtPoint = 5002;
constexpr short kRtLong = 5010;

// The std::string is built before the temporary from ToUtf8 dies. Its result serves both as
// message text and as the key into the independent reader's maps.
std::string utf8(const XCHAR* text) { return CString(text).ToUtf8().GetString(); }

//! The program value of a long variable; fails the test when it is missing or of another kind.
std::int32_t programLong(KvDabebaseSystemVariable& table, const XCHAR* name) {
  const resbuf* node = table.GetSysVar(name);
  EXPECT_NE(node, nullptr) << utf8(name);
  // EXPECT_NE does not stop the function, and ASSERT cannot be used where a value is returned, so
  // this return keeps a missing node from being dereferenced.
  if (node == nullptr) {
    return INT32_MIN;
  }
  EXPECT_EQ(node->restype, kRtLong) << utf8(name);
  return node->resval.rlong;
}

CString programText(KvDabebaseSystemVariable& table, const XCHAR* name) {
  CString text;
  EXPECT_TRUE(table.GetSysVar(name, text)) << utf8(name);
  return text;
}

//! What the program must hold for a plain row, worked out from the kit's generic node by the kind's
//! rule (flags 1/0, widths by sign), against what it holds.
void expectPlainRow(KvDabebaseSystemVariable& table, OdDbDatabase* kit, const KvSysVarRow& row) {
  SCOPED_TRACE(utf8(row.name));
  const OdResBufPtr value = kit->getSysVar(row.kitName);
  const resbuf* node = table.GetSysVar(row.name);
  ASSERT_NE(node, nullptr);
  // Only the integer kinds are read with getInt64. Flags, reals and points have their own getter
  // in the switch, so the 0 set here for them is never compared.
  const std::int64_t raw = row.kind == KvSysVarKind::kFlag || row.kind == KvSysVarKind::kReal ||
                                   row.kind == KvSysVarKind::kPoint2d || row.kind == KvSysVarKind::kPoint3d
                               ? 0
                               : value->getInt64();
  switch (row.kind) {
    case KvSysVarKind::kFlag:
      EXPECT_EQ(node->restype, kRtLong);
      EXPECT_EQ(node->resval.rlong, value->getBool() ? 1 : 0);
      break;
    case KvSysVarKind::kInt16:
      // The cast gives the value the kit's 16 signed bits stand for: a raw 40000 is expected as
      // -25536, while a value from -32768 to 32767 stays as it is.
      EXPECT_EQ(node->resval.rlong, static_cast<std::int16_t>(raw));
      break;
    case KvSysVarKind::kUInt16:
      // The same bits without a sign: a raw -1 is expected as 65535, and 40000 stays 40000.
      EXPECT_EQ(node->resval.rlong, static_cast<std::uint16_t>(raw));
      break;
    case KvSysVarKind::kUInt8:
      EXPECT_EQ(node->resval.rlong, static_cast<std::uint8_t>(raw));
      break;
    case KvSysVarKind::kInt8:
      // Eight bits with a sign: a raw 255 is expected as -1, where the kUInt8 case above expects
      // 255.
      EXPECT_EQ(node->resval.rlong, static_cast<std::int8_t>(raw));
      break;
    case KvSysVarKind::kInt32:
      EXPECT_EQ(node->resval.rlong, static_cast<std::int32_t>(raw));
      break;
    case KvSysVarKind::kReal:
      EXPECT_EQ(node->restype, kRtReal);
      EXPECT_DOUBLE_EQ(node->resval.rreal, value->getDouble());
      break;
    case KvSysVarKind::kPoint2d:
    case KvSysVarKind::kPoint3d: {
      EXPECT_EQ(node->restype, kRtPoint);
      const OdGePoint3d& point = value->getPoint3d();
      EXPECT_DOUBLE_EQ(node->resval.rpoint[0], point.x);
      EXPECT_DOUBLE_EQ(node->resval.rpoint[1], point.y);
      // The kit hands out a 2D variable through the 3D getter as well. The program's third
      // coordinate must then be exactly 0, whatever z that getter gives.
      EXPECT_DOUBLE_EQ(node->resval.rpoint[2], row.kind == KvSysVarKind::kPoint2d ? 0.0 : point.z);
      break;
    }
    case KvSysVarKind::kSpecial:
      break;
  }
  // The integer cases above check only the value, so their shared node type is checked here once
  // for all of them.
  if (row.kind != KvSysVarKind::kReal && row.kind != KvSysVarKind::kPoint2d && row.kind != KvSysVarKind::kPoint3d) {
    EXPECT_EQ(node->restype, kRtLong);
  }
}

//! What the independent reader saw in each sample's header: file → name → value text.
std::map<std::string, std::map<std::string, std::string>> independentHeaders() {
  std::map<std::string, std::map<std::string, std::string>> headers;
  // A file that cannot be opened yields no lines and so an empty map, not an error. The count at
  // the end of the sample test is what makes that visible.
  std::ifstream in(std::string(KV_DWGBRIDGE_TEST_DATA) + "/sample_header.tsv");
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cols;
    std::stringstream row(line);
    for (std::string col; std::getline(row, col, '\t');) {
      cols.push_back(col);
    }
    // Only lines of exactly four tab-separated columns starting with H count. A line whose value
    // is empty splits into three columns, because getline yields nothing after a trailing tab, and
    // is passed over. If a file and name occur twice, the later line wins.
    if (cols.size() == 4 && cols[0] == "H") {
      headers[cols[1]][cols[2]] = cols[3];
    }
  }
  return headers;
}

// Splits a value at semicolons, so "1.5;2;0" becomes {1.5, 2, 0} and an empty text gives an empty
// vector. std::stod throws on a part that does not start with a number, which fails the running
// test.
std::vector<double> numbers(const std::string& text) {
  std::vector<double> values;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ';');) {
    values.push_back(std::stod(part));
  }
  return values;
}

// The tolerance is relative above magnitude 1 and absolute below it: values near 1000000 may
// differ by about 1e-6, values near 0.001 by 1e-12. The floor of 1.0 keeps a comparison with zero
// from demanding an exact match. A NaN on either side compares as unequal.
bool nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= 1e-12 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

//! A plain row against the independent reader's value of the file.
void expectIndependentRow(KvDabebaseSystemVariable& table, const KvSysVarRow& row, const std::string& text) {
  SCOPED_TRACE(utf8(row.name));
  const resbuf* node = table.GetSysVar(row.name);
  ASSERT_NE(node, nullptr);
  const std::vector<double> values = numbers(text);
  ASSERT_FALSE(values.empty());
  switch (row.kind) {
    case KvSysVarKind::kReal:
      EXPECT_TRUE(nearlyEqual(node->resval.rreal, values[0])) << node->resval.rreal << " vs " << text;
      break;
    case KvSysVarKind::kPoint2d:
    case KvSysVarKind::kPoint3d:
      // Compares as many coordinates as the file's text has, three at most. With only two values z
      // goes unchecked here; expectPlainRow covers it.
      for (std::size_t i = 0; i < values.size() && i < 3; ++i) {
        EXPECT_TRUE(nearlyEqual(node->resval.rpoint[i], values[i])) << i << ": " << text;
      }
      break;
    case KvSysVarKind::kFlag:
      EXPECT_EQ(node->resval.rlong, values[0] != 0.0 ? 1 : 0);
      break;
    default:
      // The text was parsed as a double, which holds every 32-bit integer exactly, so the cast
      // back loses nothing for whole numbers in that range.
      EXPECT_EQ(node->resval.rlong, static_cast<std::int32_t>(values[0])) << text;
      break;
  }
}

//! File values outside the range the kit accepts: the kit keeps its default (and so does the program,
//! which the comparison with the kit shows).
bool refusedByTheKit(const std::string& file, const std::string& name) {
  // Both names must match for a row to be left out, so LUPREC is still checked in the other
  // samples and the other variables of this file are still checked too.
  return file == "dxf/duplicate_handles.dxf" && name == "LUPREC";  // 10; the kit takes 0 to 8
}

// The id must belong to a symbol table record, since the result of the cast is used directly.
// expectSpecialRows tests the id with isValid before calling this.
OdString recordName(const OdDbObjectId& id) { return OdDbSymbolTableRecord::cast(id.safeOpenObject())->getName(); }

//! The special variables whose value the sample drawings show without a map of the transfer.
void expectSpecialRows(KvDabebaseSystemVariable& table, OdDbDatabase* kit) {
  EXPECT_EQ(programText(table, u"DIMAPOST"), CString(kit->getDIMAPOST().c_str()));
  EXPECT_EQ(programText(table, u"DIMPOST"), CString(kit->getDIMPOST().c_str()));
  EXPECT_EQ(programLong(table, u"DIMASO"), kit->getDIMASO() ? 1 : 0);
  EXPECT_EQ(programLong(table, u"DIMASSOC"), kit->getDIMASSOC());
  EXPECT_EQ(programLong(table, u"PSTYLEMODE"), kit->getPSTYLEMODE() ? 1 : 0);
  EXPECT_EQ(programLong(table, u"LIMCHECK"), kit->getLIMCHECK() ? 1 : 0);
  // The program keeps dimension colours as a plain index in a long, so the kit's colour is reduced
  // to its index before the comparison.
  EXPECT_EQ(programLong(table, u"DIMCLRD"), kit->getDIMCLRD().colorIndex());
  EXPECT_EQ(programLong(table, u"DIMCLRE"), kit->getDIMCLRE().colorIndex());
  EXPECT_EQ(programLong(table, u"DIMCLRT"), kit->getDIMCLRT().colorIndex());
  EXPECT_EQ(programLong(table, u"DIMTFILLCLR"), kit->getDIMTFILLCLR().colorIndex());
  double fixedLength = 0.0;
  EXPECT_TRUE(table.GetSysVar(u"DIMFXL", fixedLength));
  // Exact equality on purpose: the length has to arrive bit for bit, without even the few units of
  // rounding EXPECT_DOUBLE_EQ would accept.
  EXPECT_EQ(fixedLength, kit->getDIMFXL());
  // The kit holds this precision as a real and the program as a long; the cast drops the fraction,
  // as in 5.99 to 5.
  EXPECT_EQ(programLong(table, u"3DDWFPREC"), static_cast<std::int32_t>(kit->get3DDWFPREC()));
  EXPECT_EQ(programText(table, u"FINGERPRINTGUID"), CString(kit->getFINGERPRINTGUID().c_str()));
  EXPECT_EQ(programText(table, u"VERSIONGUID"), CString(kit->getVERSIONGUID().c_str()));
  EXPECT_EQ(programText(table, u"PROJECTNAME"), CString(kit->getPROJECTNAME().c_str()));
  // The kit stores a code page id and the program its description text, so the id is translated
  // first.
  OdString codePage;
  ASSERT_EQ(OdCharMapper::codepageIdToDesc(kit->getDWGCODEPAGE(), codePage), eOk);
  EXPECT_EQ(programText(table, u"DWGCODEPAGE"), CString(codePage.c_str()));
  EXPECT_DOUBLE_EQ(table.GetLTSCALE(), kit->getLTSCALE());
  EXPECT_DOUBLE_EQ(table.celtscale(), kit->getCELTSCALE());
  EXPECT_EQ(table.GetLineWeight(), static_cast<std::int32_t>(kit->getCELWEIGHT()));
  EXPECT_DOUBLE_EQ(table.GetINSBASE().x, kit->getINSBASE().x);
  EXPECT_DOUBLE_EQ(table.GetINSBASE().y, kit->getINSBASE().y);
  EXPECT_DOUBLE_EQ(table.GetINSBASE().z, kit->getINSBASE().z);
  // This leaves the whole function, so checks that do not depend on the current layer belong above
  // it.
  if (!kit->getCLAYER().isValid()) {
    return;  // the program keeps its own current layer
  }
  // Ids of two databases cannot be compared, so the layers are matched by name. The pointer stays
  // in scope to the end of the function, keeping the record open while the name it lent out is in
  // use.
  KcDbObjectPointer<KcDbLayerTableRecord> layer(table.GetCurLayerId(), KcDb::kForRead);
  ASSERT_EQ(layer.openStatus(), Kcad::eOk);
  const XCHAR* name = nullptr;
  ASSERT_EQ(layer->getName(name), Kcad::eOk);
  EXPECT_EQ(CString(name), CString(recordName(kit->getCLAYER()).c_str()));
}

class BridgeHeaderVariables : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object exists, so the runtime data is set up before any
  // test builds its m_db.
  static void SetUpTestSuite() { ArxData::current()->initialise(); }

  KvDabebaseSystemVariable& table() { return *m_db->GetImp()->SysVar(); }

  //! The header pass alone over `kit`, with the transfer's maps as the test filled them.
  void readHeader(OdDbDatabase* kit, KvOptDatabase& transfer) {
    // A failed ASSERT here returns from this helper only; the calling test goes on to its own
    // checks.
    ASSERT_EQ(transfer.kitDatabase(), kit);
    EXPECT_TRUE(KvOptSysVar(&transfer).Od2Kc());
  }

  // Each test gets its own fixture object and so a fresh program database; values set in one test
  // never reach another.
  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
};

TEST_F(BridgeHeaderVariables, EverySampleDrawingsVariablesHoldWhatTheKitRead) {
  const std::vector<bridgetest::Sample> samples = bridgetest::sampleDxfs();
  if (samples.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::map<std::string, std::map<std::string, std::string>> headers = independentHeaders();
  int compared = 0;
  for (const bridgetest::Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    // The drawing is read twice: here by the kit alone, as the reference, and below through the
    // library into a program database whose variables are then compared with it.
    OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(sample.path), true, sample.recover);
    KcDbDatabase db(true, true);
    ASSERT_EQ(db.GetImp()->readDwgFile(sample.path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr,
                                       false, nullptr),
              Kcad::eOk);
    KvDabebaseSystemVariable& variables = *db.GetImp()->SysVar();
    for (const KvSysVarRow& row : KvSysVarRows()) {
      if (row.read && row.kind != KvSysVarKind::kSpecial) {
        expectPlainRow(variables, kit.get(), row);
      }
    }
    expectSpecialRows(variables, kit.get());
    // operator[] adds an empty map for a sample the reader's file does not list. Its rows then
    // find no value and are skipped, and only the final count reflects it.
    const std::map<std::string, std::string>& independent = headers[sample.file];
    for (const KvSysVarRow& row : KvSysVarRows()) {
      // The independent values are keyed by the kit's name, not the program's. A row without a kit
      // name gets end(), so utf8 is never called with a null name.
      const auto seen = row.kitName ? independent.find(utf8(row.kitName)) : independent.end();
      if (row.read && row.kind != KvSysVarKind::kSpecial && seen != independent.end() &&
          !refusedByTheKit(sample.file, utf8(row.name))) {
        expectIndependentRow(variables, row, seen->second);
        ++compared;
      }
    }
  }
  // Without this bound a missing or shrunken reader file would let the test pass with few or no
  // independent comparisons.
  EXPECT_GT(compared, 5000) << "the independent reader's headers are missing";
}

TEST_F(BridgeHeaderVariables, TheTableListsEachVariableOnceWithAKitSourceForEveryPlainRow) {
  std::set<CString> names;
  for (const KvSysVarRow& row : KvSysVarRows()) {
    if (!row.read) {
      continue;  // a variable the write carries a second time
    }
    // insert reports false for a name already present, so a variable read by two rows fails here
    // under its own name.
    EXPECT_TRUE(names.insert(row.name).second) << utf8(row.name);
    EXPECT_TRUE(row.kind == KvSysVarKind::kSpecial || row.kitName != nullptr) << utf8(row.name);
  }
  // A row added to or removed from the variables that are read has to change this count. The write
  // test's round trip relies on the same 223.
  EXPECT_EQ(names.size(), 223u);
  // The two header variables the transfer leaves to the program's own values.
  EXPECT_EQ(names.count(u"DIMJUST"), 0u);
  EXPECT_EQ(names.count(u"PUCSORGBOTTOM"), 0u);
}

TEST_F(BridgeHeaderVariables, SpecialConversionsOfABuiltDrawing) {
  OdDbDatabasePtr kit = newKitDatabase();
  kit->setDIMFXL(2.9);
  kit->set3DDWFPREC(5.99);
  OdCmColor red;
  // Pure red has an exact match in the indexed palette, which is why index 1 is expected below for
  // a colour given as RGB.
  red.setRGB(255, 0, 0);
  kit->setDIMCLRD(red);
  kit->setDIMCLRE(OdCmColor(OdCmEntityColor::kByLayer));
  kit->setDIMCLRT(OdCmColor(OdCmEntityColor::kByBlock));
  kit->setUSERI1(-5);
  // The two elevations get different values so that a mix-up shows: the kit's PELEVATION must land
  // in the program's P_ELEVATION and leave ELEVATION at -2.25.
  kit->setPELEVATION(7.5);
  kit->setELEVATION(-2.25);
  kit->setCHAMFERA(3.5);
  kit->setLOFTANG1(0.75);
  kit->setLIMCHECK(true);
  // The opposite of LIMCHECK, so the 1 expected below can only come from the model-space variable.
  kit->setPLIMCHECK(false);
  kit->setTILEMODE(false);
  OdDbBlockTableRecordPtr paper = kit->getPaperSpaceId().safeOpenObject();
  OdDbLayoutPtr layout = paper->getLayoutId().safeOpenObject(OdDb::kForWrite);
  layout->setLayoutName(u"布局1");
  // Lets go of the layout opened for writing before the transfer reads the drawing.
  layout.release();
  // A named arrow block known to the transfer; the program partner is any record the test has.
  OdDbObjectId arrow = kit->getModelSpaceId();
  kit->setDIMBLK1(arrow);
  const KcDbObjectId programArrow = m_db->GetImp()->SysVar()->GetCurLayerId();
  ASSERT_FALSE(programArrow.isNull());
  // DIMBLK is filled on the program side only; the kit's stays null. The check at the end then
  // tells a kept value from one overwritten with null.
  table().SetSysVar(u"DIMBLK", KcDbHardPointerId(programArrow));

  KvOptDatabase transfer(kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  // The pair must be in the map before the pass runs, because the pass looks up the kit's arrow id
  // there to find the program's record.
  transfer.pair(KvOptDatabase::kBlocks).add(arrow, programArrow);
  readHeader(kit.get(), transfer);

  double fixedLength = 0.0;
  EXPECT_TRUE(table().GetSysVar(u"DIMFXL", fixedLength));
  EXPECT_EQ(fixedLength, 2.9);  // a length, never cut to a whole number
  EXPECT_EQ(programLong(table(), u"3DDWFPREC"), 5);
  EXPECT_EQ(programLong(table(), u"DIMCLRD"), 1);
  EXPECT_EQ(programLong(table(), u"DIMCLRE"), 256);
  EXPECT_EQ(programLong(table(), u"DIMCLRT"), 0);
  EXPECT_EQ(programLong(table(), u"USERI1"), -5);
  EXPECT_EQ(programLong(table(), u"LIMCHECK"), 1);
  double real = 0.0;
  ASSERT_TRUE(table().GetSysVar(u"P_ELEVATION", real));
  EXPECT_DOUBLE_EQ(real, 7.5);
  ASSERT_TRUE(table().GetSysVar(u"ELEVATION", real));
  EXPECT_DOUBLE_EQ(real, -2.25);
  ASSERT_TRUE(table().GetSysVar(u"CHAMFERA", real));
  EXPECT_DOUBLE_EQ(real, 3.5);
  ASSERT_TRUE(table().GetSysVar(u"LOFTANG1", real));
  EXPECT_DOUBLE_EQ(real, 0.75);
  // TILEMODE is off, so the paper layout is the current one. Its kit name 布局1 is expected under
  // the program's name Layout1.
  EXPECT_EQ(programText(table(), u"CTAB"), CString(u"Layout1"));
  // A null kit arrow leaves the program's alone; a mapped one arrives as its program partner.
  KcDbObjectId id;
  ASSERT_TRUE(table().GetSysVar(u"DIMBLK", id));
  EXPECT_EQ(id, programArrow);
  ASSERT_TRUE(table().GetSysVar(u"DIMBLK1", id));
  EXPECT_EQ(id, programArrow);
}

TEST_F(BridgeHeaderVariables, CurrentRecordsTheTransferDidNotCarryKeepTheProgramsOwn) {
  OdDbDatabasePtr kit = newKitDatabase();
  // Both ids are taken before the pass, since it works on this same table and they could not be
  // recovered afterwards.
  const KcDbObjectId layerBefore = table().GetCurLayerId();
  const KcDbObjectId lineTypeBefore = table().GetCurLineTypeId();
  KvOptDatabase transfer(kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  readHeader(kit.get(), transfer);  // no maps: the kit's current layer and linetype are unknown
  EXPECT_EQ(table().GetCurLayerId(), layerBefore);
  EXPECT_EQ(table().GetCurLineTypeId(), lineTypeBefore);
  EXPECT_EQ(programText(table(), u"CTAB"), CString(u"Model"));  // TILEMODE on names the model layout
}

TEST_F(BridgeHeaderVariables, TheCodePageArrivesAsItsDescriptionAndTheCachedOneIsDropped) {
  // This call is also a step of the test: it fills the cache. Without it the last check would pass
  // even if the pass left an old cached number in place.
  ASSERT_EQ(table().GetCodePage(), 936);  // the program's default, now cached
  OdDbDatabasePtr kit = newKitDatabase();
  kit->setDWGCODEPAGE(CP_ANSI_1252);
  KvOptDatabase transfer(kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  readHeader(kit.get(), transfer);
  EXPECT_EQ(programText(table(), u"DWGCODEPAGE"), CString(u"ansi_1252"));
  EXPECT_EQ(table().GetCodePage(), 1252);
}

TEST_F(BridgeHeaderVariables, TheWipeoutFrameComesFromTheWipeoutObjectWhenTheDrawingHasOne) {
  OdDbDatabasePtr kit = newKitDatabase();
  // The wipeout object is consulted for drawings of this format or later, so the test means
  // something only if a new kit database is at least that recent.
  ASSERT_GE(kit->version(), OdDb::vAC1027);
  kit->setWIPEOUTFRAME(2);
  {
    // The block ends the first transfer before a second one is built over the same two databases.
    KvOptDatabase transfer(kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    readHeader(kit.get(), transfer);
  }
  EXPECT_EQ(programLong(table(), u"WIPEOUTFRAME"), 2);  // no object: the header's value
  // The object says 0 while the header still says 2, so the second result shows which of the two
  // was used.
  OdDbWipeoutVariables::createWipeoutVariables(kit.get())->setFrame(0);
  {
    KvOptDatabase transfer(kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    readHeader(kit.get(), transfer);
  }
  EXPECT_EQ(programLong(table(), u"WIPEOUTFRAME"), 0);
}

}  // namespace
