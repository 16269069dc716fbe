// The header-variable pass, program to kit: the order of the writes, the conversions, every guard
// through the kit's refusals (own guards, the two dimension-variable groups, the kit-error block that
// resumes at P_INSBASE, the current layout, unguarded steps that end the write and the save), and a
// round trip program → kit → DXF file → kit → program of every variable of every shared sample.
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptSysVar.h"
#include "dwgbridge/KvOptSysVarTable.h"

#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/ArxData.h"

#include "afx/test/DebugCapture.h"
#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "kit/OdCmColor.h"
#include "kit/OdCodePage.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"
#include "kit/testing/KitFaults.h"

#include "tests/dwgbridge/BridgeTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bridgetest::newKitDatabase;

constexpr std::int32_t kReadAll = 0x11FFFF;
constexpr const XCHAR* kGroupLine = u"设置系统变量DIMSTYLE出现异常...";

std::string utf8(const XCHAR* text) { return CString(text).ToUtf8().GetString(); }

std::vector<CString> lines(std::initializer_list<const XCHAR*> texts) { return {texts.begin(), texts.end()}; }

//! The written rows' kit names (the program name for special rows) in write order.
std::vector<std::string> writeOrder() {
  std::vector<std::string> names;
  for (const KvSysVarRow& row : KvSysVarRows()) {
    if (row.write) {
      names.push_back(utf8(row.kitName ? row.kitName : row.name));
    }
  }
  return names;
}

class BridgeHeaderWrite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxData::current()->initialise(); }

  void SetUp() override {
    // The program table holds every variable, as after reading a drawing through the kit.
    OdDbDatabasePtr source = newKitDatabase();
    KvOptDatabase reading(source.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    ASSERT_TRUE(KvOptSysVar(&reading).Od2Kc());
  }

  KvDabebaseSystemVariable& table() { return *m_db->GetImp()->SysVar(); }
  void setLong(const XCHAR* name, std::int32_t value) { ASSERT_TRUE(table().SetSysVar(name, value, false)); }
  void setReal(const XCHAR* name, double value) { ASSERT_TRUE(table().SetSysVar(name, value)); }

  //! The header pass alone into the kit database.
  bool write() {
    KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    return KvOptSysVar(&transfer).Kc2Od();
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = newKitDatabase();
  KitFaultsScope m_faults;
};

// The fixed extension line length is a length: a fraction reaches the kit whole.
TEST_F(BridgeHeaderWrite, TheFixedExtensionLengthKeepsItsFraction) {
  setReal(u"DIMFXL", 0.625);
  ASSERT_TRUE(write());
  EXPECT_DOUBLE_EQ(m_kit->getDIMFXL(), 0.625);
}

TEST_F(BridgeHeaderWrite, TheWriteFollowsTheTableAndWritesSomeVariablesTwice) {
  const std::vector<std::string> order = writeOrder();
  EXPECT_EQ(order.size(), 234u);  // the 223 read, PLIMCHECK and the user variables a second time
  const auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  EXPECT_EQ(order.front(), "DIMAPOST");
  EXPECT_EQ(order.back(), "WIPEOUTFRAME");
  EXPECT_EQ(order[order.size() - 2], "CTAB");
  EXPECT_EQ(at("DIMSTYLE"), at("DIMTXSTY") + 1);
  // PLIMCHECK from the program's LIMCHECK between PDMODE and PLINEGEN; LIMCHECK itself after ISOLINES.
  EXPECT_EQ(at("PLIMCHECK"), at("PDMODE") + 1);
  EXPECT_EQ(at("LIMCHECK"), at("ISOLINES") + 1);
  EXPECT_EQ(std::count(order.begin(), order.end(), "USERI1"), 2);
  EXPECT_EQ(std::count(order.begin(), order.end(), "USERR5"), 2);
  EXPECT_EQ(order[at("DGNFRAME") + 1], "USERI1");
  for (const KvSysVarRow& row : KvSysVarRows()) {
    if (row.write && !row.read) {
      EXPECT_TRUE(utf8(row.name) == "LIMCHECK" || utf8(row.name).starts_with("USER")) << utf8(row.name);
    }
  }
}

TEST_F(BridgeHeaderWrite, AnUnrefusedWriteCallsEverySetterOnceAndReportsNothing) {
  afx::test::DebugCapture debug;
  ASSERT_TRUE(write());
  EXPECT_EQ(debug.lines(), std::vector<CString>());
  for (const char* tag :
       {"setDIMALTD", "setDIMSD1", "setMIRRTEXT", "setPLIMCHECK", "setLIMCHECK", "setLUPREC", "setTSTACKALIGN",
        "setLTSCALE", "setPEXTMAX", "setPINSBASE", "setENDCAPS", "setLATITUDE", "setPSOLHEIGHT", "setDGNFRAME"}) {
    EXPECT_EQ(KitFaults::calls(tag), 1) << tag;
  }
  EXPECT_EQ(KitFaults::calls("setUSERI3"), 2);
  EXPECT_EQ(KitFaults::calls("setUSERR3"), 2);
  EXPECT_EQ(KitFaults::calls("setSysVar"), 2);  // DIMASO and DIMASSOC through the write by name
}

TEST_F(BridgeHeaderWrite, ValuesArriveByTheKitsTypes) {
  setLong(u"USERI1", 40000);
  setLong(u"TEXTQLTY", 65586);
  setLong(u"XCLIPFRAME", 2);
  setLong(u"DIMSE1", -1);
  setLong(u"DIMSE2", 0);
  setLong(u"TILEMODE", 2);
  setLong(u"3DDWFPREC", 4);
  setLong(u"SHOWHIST", 257);
  setLong(u"DIMZIN", 256 + 8);
  setLong(u"DIMTFILLCLR", 256);
  setLong(u"DIMCLRE", 7);
  setLong(u"LIMCHECK", 5);
  setLong(u"DIMASO", 0);
  setLong(u"DIMASSOC", 1);
  setLong(u"PSTYLEMODE", 0);  // the kit's own setter refuses a change; the direct store takes it
  setLong(u"WIPEOUTFRAME", 2);
  setReal(u"P_ELEVATION", 7.5);
  {
    KvDabebaseSystemVariableAutoCreateSysVar create(&table());
    setReal(u"PELEVATION", 99.0);  // not read: the paper-space elevation is P_ELEVATION
  }
  setReal(u"USERR3", -1.5e-12);
  ASSERT_TRUE(table().SetSysVar(u"UCSXDIR", KcGePoint3d(0, 0, 0), false));
  ASSERT_TRUE(table().SetSysVar(u"LIMMIN", KcGePoint3d(1, 2, 3), false));
  table().SetLTSCALE(2.5);
  ASSERT_TRUE(table().SetSysVar(u"HYPERLINKBASE", u"http://example.org/base"));
  ASSERT_TRUE(table().SetSysVar(u"DWGCODEPAGE", u"ansi_1252"));

  afx::test::DebugCapture debug;
  ASSERT_TRUE(write());
  EXPECT_EQ(debug.lines(), std::vector<CString>());
  EXPECT_EQ(oddbGetSummaryInfo(m_kit.get())->getHyperlinkBase(), OdString(u"http://example.org/base"));
  EXPECT_EQ(m_kit->getDWGCODEPAGE(), CP_ANSI_1252);
  ASSERT_TRUE(table().SetSysVar(u"DWGCODEPAGE", u"no such page"));
  ASSERT_TRUE(write());
  EXPECT_EQ(m_kit->getDWGCODEPAGE(), CP_ANSI_1252);  // a description the kit does not know changes nothing
  EXPECT_EQ(m_kit->getUSERI1(), -25536);
  EXPECT_EQ(m_kit->getTEXTQLTY(), 50);
  EXPECT_EQ(m_kit->getXCLIPFRAME(), 2);
  EXPECT_TRUE(m_kit->getDIMSE1());
  EXPECT_FALSE(m_kit->getDIMSE2());
  EXPECT_TRUE(m_kit->getTILEMODE());
  EXPECT_DOUBLE_EQ(m_kit->get3DDWFPREC(), 4.0);
  EXPECT_EQ(m_kit->getSHOWHIST(), 1);
  EXPECT_EQ(m_kit->getDIMZIN(), 8);
  EXPECT_TRUE(m_kit->getDIMTFILLCLR().isByLayer());
  EXPECT_EQ(m_kit->getDIMCLRE().colorIndex(), 7);
  EXPECT_TRUE(m_kit->getPLIMCHECK());
  EXPECT_TRUE(m_kit->getLIMCHECK());
  EXPECT_FALSE(m_kit->getDIMASO());
  EXPECT_EQ(m_kit->getDIMASSOC(), 1);
  EXPECT_FALSE(m_kit->getPSTYLEMODE());
  EXPECT_EQ(m_kit->getWIPEOUTFRAME(), 2);  // the transfer's format is below AC1027: the header variable
  EXPECT_DOUBLE_EQ(m_kit->getPELEVATION(), 7.5);
  EXPECT_DOUBLE_EQ(m_kit->getUSERR3(), -1.5e-12);
  EXPECT_TRUE(m_kit->getUCSXDIR().isZeroLength());
  EXPECT_EQ(m_kit->getLIMMIN(), OdGePoint2d(1, 2));
  EXPECT_DOUBLE_EQ(m_kit->getLTSCALE(), 2.5);
}

TEST_F(BridgeHeaderWrite, LuprecIsAlwaysWrittenAndOneOutsideZeroToSeven) {
  const struct {
    std::int32_t program;
    bool present;
    OdInt16 kit;
  } cases[] = {{0, true, 0}, {7, true, 7}, {8, true, 1}, {-1, true, 1}, {65536 + 3, true, 1}, {3, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    if (!c.present) {
      // A table as its constructor makes it has no LUPREC; one held as a real is not read either.
      m_db = std::make_unique<KcDbDatabase>(true, true);
      KvDabebaseSystemVariableAutoCreateSysVar create(&table());
      setReal(u"LUPREC", c.program);
    } else {
      setLong(u"LUPREC", c.program);
    }
    m_kit->setLUPREC(4);
    ASSERT_TRUE(write());
    EXPECT_EQ(m_kit->getLUPREC(), c.kit);
  }
}

TEST_F(BridgeHeaderWrite, AVariableTheTableLacksOrHoldsAsAnotherKindKeepsTheKitsValue) {
  // A table as its constructor makes it, with a few variables of another kind than the write reads.
  m_db = std::make_unique<KcDbDatabase>(true, true);
  {
    KvDabebaseSystemVariableAutoCreateSysVar create(&table());
    ASSERT_TRUE(table().SetSysVar(u"VERSIONGUID", 4.0));
    ASSERT_TRUE(table().SetSysVar(u"TILEMODE", 1.5));
    setLong(u"PSVPSCALE", 3);
  }
  m_kit->setPSVPSCALE(2.0);
  afx::test::DebugCapture debug;
  ASSERT_TRUE(write());
  EXPECT_EQ(debug.lines(), std::vector<CString>());
  EXPECT_DOUBLE_EQ(m_kit->getPSVPSCALE(), 2.0);
  for (const char* tag :
       {"setTILEMODE", "setVERSIONGUID", "setTEXTQLTY", "setMEASUREMENT", "setCHAMFERA", "setFACETRES", "setLIMMIN",
        "setPINSBASE", "setENDCAPS", "setCAMERADISPLAY", "setLOFTANG1", "setPSOLHEIGHT"}) {
    EXPECT_EQ(KitFaults::calls(tag), 0) << tag;
  }
  // The built-in variables, the table's own fields and LUPREC are written.
  for (const char* tag : {"setDIMTMOVE", "setUSERI1", "setDIMADEC", "setCELWEIGHT", "setCELTSCALE", "setLTSCALE",
                          "setINSBASE", "setLUPREC", "setDIMTFILLCLR"}) {
    EXPECT_GE(KitFaults::calls(tag), 1) << tag;
  }
}

//! A refused setter under the row's own guard: two lines, the kit keeps its value, the next is written.
TEST_F(BridgeHeaderWrite, AGuardedRefusalCostsOnlyItsVariable) {
  const struct {
    const char* refused;
    const XCHAR* name;
    const char* next;
  } cases[] = {
      {"setDIMDSEP", u"DIMDSEP", "setCECOLOR"},
      {"setTEXTQLTY", u"TEXTQLTY", "setTREEDEPTH"},
      {"setDIMADEC", u"DIMADEC", "setDIMAZIN"},
      {"setPDMODE", u"PDMODE", "setPLIMCHECK"},  // inside group A: the group goes on
      {"setINDEXCTL", u"INDEXCTL", "setXCLIPFRAME"},
      {"setTSTACKSIZE", u"TSTACKSIZE", "setTSTACKALIGN"},
      {"setTSTACKALIGN", u"TSTACKALIGN", "setANGBASE"},
      {"setDIMSCALE", u"DIMSCALE", "setDIMTFAC"},  // inside the kit-error block, which stays silent
      {"setPELEVATION", u"P_ELEVATION", "setELEVATION"},
      {"setDIMARCSYM", u"DIMARCSYM", "setDIMFXL"},
      {"setLOFTANG1", u"LOFTANG1", "setLOFTANG2"},
      {"setSHOWHIST", u"SHOWHIST", "setSOLIDHIST"},
      {"setLATITUDE", u"LATITUDE", "setPSOLHEIGHT"},
      {"setOBSCUREDLTYPE", u"OBSCUREDLTYPE", "setPROJECTNAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    KitFaults::reset();
    KitFaults::refuse(c.refused);
    afx::test::DebugCapture debug;
    ASSERT_TRUE(write());
    EXPECT_EQ(debug.lines(), lines({u"SetSysVar Error!", c.name}));
    EXPECT_EQ(KitFaults::calls(c.next), 1);
    EXPECT_EQ(KitFaults::calls("setWIPEOUTFRAME"), 1);
  }
}

TEST_F(BridgeHeaderWrite, ADimaltdOfNineIsRefusedByTheKitAndTheRestIsWritten) {
  m_kit->setDIMALTD(3);
  setLong(u"DIMALTD", 9);
  setLong(u"DIMALTTZ", 5);
  afx::test::DebugCapture debug;
  ASSERT_TRUE(write());
  EXPECT_EQ(debug.lines(), lines({u"SetSysVar Error!", u"DIMALTD"}));
  EXPECT_EQ(m_kit->getDIMALTD(), 3);
  EXPECT_EQ(m_kit->getDIMALTTZ(), 5);
}

TEST_F(BridgeHeaderWrite, AFlagRefusedInGroupAEndsTheGroupWithOneLine) {
  setLong(u"PROXYGRAPHICS", 0);
  setLong(u"ORTHOMODE", 1);
  setLong(u"SHADEDIF", 30);
  setLong(u"SKPOLY", 1);
  m_kit->setORTHOMODE(false);
  m_kit->setSHADEDIF(70);
  KitFaults::refuse("setMIRRTEXT");
  afx::test::DebugCapture debug;
  ASSERT_TRUE(write());
  EXPECT_EQ(debug.lines(), lines({kGroupLine}));
  EXPECT_EQ(m_kit->getPROXYGRAPHICS(), 0);  // before the refusal
  EXPECT_FALSE(m_kit->getORTHOMODE());      // the rest of the group is not written
  EXPECT_EQ(m_kit->getSHADEDIF(), 70);
  EXPECT_EQ(KitFaults::calls("setPLIMCHECK"), 0);
  EXPECT_TRUE(m_kit->getSKPOLY());  // group B follows
}

TEST_F(BridgeHeaderWrite, ADimensionColourIndexOutsideTheKitsEndsGroupBAndLuprecFollows) {
  setLong(u"DIMCLRD", -1);  // index 65535
  setLong(u"DIMCLRE", 3);
  setLong(u"LIMCHECK", 1);
  setLong(u"LUNITS", 4);
  setLong(u"LUPREC", 3);
  setLong(u"DIMAUNIT", 2);
  afx::test::DebugCapture debug;
  ASSERT_TRUE(write());
  EXPECT_EQ(debug.lines(), lines({kGroupLine}));
  EXPECT_EQ(m_kit->getDIMAUNIT(), 2);  // before the refusal
  for (const char* tag : {"setDIMCLRD", "setDIMCLRE", "setDIMCLRT", "setDIMDEC", "setFILLMODE", "setISOLINES",
                          "setLIMCHECK", "setLUNITS"}) {
    EXPECT_EQ(KitFaults::calls(tag), 0) << tag;
  }
  EXPECT_TRUE(m_kit->getPLIMCHECK());  // the first write of the limits check, in group A
  EXPECT_FALSE(m_kit->getLIMCHECK());
  EXPECT_EQ(m_kit->getLUPREC(), 3);
  EXPECT_EQ(KitFaults::calls("setMAXACTVP"), 1);
}

TEST_F(BridgeHeaderWrite, AKitErrorInTheBlockResumesAtPaperSpaceInsertionBase) {
  const struct {
    const char* refused;
    const char* firstSkipped;
  } cases[] = {
      {"setCELTSCALE", "setCHAMFERB"}, {"setLTSCALE", "setPDSIZE"},  {"setLIMMIN", "setLIMMAX"},
      {"setLIMMAX", "setINSBASE"},     {"setPEXTMIN", "setPEXTMAX"},
  };
  ASSERT_TRUE(table().SetSysVar(u"P_INSBASE", KcGePoint3d(5, 6, 7), false));
  ASSERT_TRUE(table().SetSysVar(u"UCSORG", KcGePoint3d(1, 1, 1), false));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    KitFaults::reset();
    m_kit = newKitDatabase();
    KitFaults::refuse(c.refused);
    afx::test::DebugCapture debug;
    ASSERT_TRUE(write());
    const std::vector<CString> written = debug.lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], CString(u"setP_EXTMIN error"));
    EXPECT_EQ(written[1], CString(OdError(eOutOfRange).description().c_str()));
    EXPECT_EQ(KitFaults::calls(c.firstSkipped), 0);
    EXPECT_EQ(KitFaults::calls("setPEXTMAX"), c.refused == std::string("setPEXTMAX") ? 1 : 0);
    EXPECT_EQ(m_kit->getPINSBASE(), OdGePoint3d(5, 6, 7));
    EXPECT_EQ(m_kit->getUCSORG(), OdGePoint3d(1, 1, 1));
    EXPECT_EQ(KitFaults::calls("setENDCAPS"), 1);
  }
}

//! An unguarded step whose setter is refused ends the write: nothing after it reaches the kit and
//! nothing goes to the debug output.
TEST_F(BridgeHeaderWrite, AnUnguardedRefusalLeavesTheWrite) {
  const struct {
    const char* refused;
    const char* next;
  } cases[] = {
      {"setDIMAPOST", "setDIMPOST"},     {"setCECOLOR", "setSysVar"},         {"setDIMALT", "setDIMALTD"},
      {"setDIMSD1", "setDIMSD2"},        {"setPELLIPSE", "setPROXYGRAPHICS"}, {"setTILEMODE", "setTEXTQLTY"},
      {"setMEASUREMENT", "setDIMADEC"},  {"setCELWEIGHT", "setDIMLWD"},       {"setINSUNITS", "setDIMSE1"},
      {"setPINSBASE", "setENDCAPS"},     {"setENDCAPS", "setJOINSTYLE"},      {"setCSHADOW", "setDIMARCSYM"},
      {"setDIMTFILLCLR", "setDWFFRAME"}, {"setLOFTPARAM", "setLONGITUDE"},    {"setTIMEZONE", "set3DDWFPREC"},
      {"setLUPREC", "setMAXACTVP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    KitFaults::reset();
    KitFaults::refuse(c.refused);
    afx::test::DebugCapture debug;
    EXPECT_THROW(write(), OdError);
    EXPECT_EQ(debug.lines(), std::vector<CString>());
    EXPECT_EQ(KitFaults::calls(c.next), 0);
    EXPECT_EQ(KitFaults::calls("setWIPEOUTFRAME"), 0);
  }
}

TEST_F(BridgeHeaderWrite, ACurrentLayoutTheKitRefusesIsReportedAndTheWipeoutFrameFollows) {
  ASSERT_TRUE(table().SetSysVar(u"CTAB", u"Layout1"));
  KitFaults::refuse("OdDbDatabase::setCurrentLayout");
  afx::test::DebugCapture debug;
  ASSERT_TRUE(write());
  const std::vector<CString> written = debug.lines();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], CString(u"setCurrentLayout error"));
  EXPECT_EQ(KitFaults::calls("setWIPEOUTFRAME"), 1);
}

//! TILEMODE is written first and chooses a layout; the current layout then makes the named one current.
TEST_F(BridgeHeaderWrite, TheCurrentLayoutIsTheNamedOneWhenTheKitHasIt) {
  const struct {
    std::int32_t tileMode;
    const XCHAR* layout;
    bool kitTileMode;
  } cases[] = {{1, u"Layout1", false}, {1, u"No such layout", true}, {0, u"MODEL", true}, {0, u"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.layout));
    setLong(u"TILEMODE", c.tileMode);
    ASSERT_TRUE(table().SetSysVar(u"CTAB", c.layout));
    afx::test::DebugCapture debug;
    ASSERT_TRUE(write());
    EXPECT_EQ(debug.lines(), std::vector<CString>());
    EXPECT_EQ(m_kit->getTILEMODE(), c.kitTileMode);
  }
}

TEST_F(BridgeHeaderWrite, FromTheAC1027FormatOnTheWipeoutFrameGoesToTheWipeoutObject) {
  const std::span<const KvSysVarRow> rows = KvSysVarRows();
  const KvSysVarRow& row = rows.back();
  ASSERT_EQ(CString(row.name), CString(u"WIPEOUTFRAME"));
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  KvOptSysVar pass(&transfer);
  ASSERT_LT(transfer.dwgVersion(), OdDb::vAC1027);  // a save's own format: the header variable

  setLong(u"WIPEOUTFRAME", 2);
  KvWriteWipeoutFrame(pass, row, OdDb::vAC1027);  // no wipeout object yet: the header variable
  EXPECT_EQ(m_kit->getWIPEOUTFRAME(), 2);
  OdDbWipeoutVariables::createWipeoutVariables(m_kit.get())->setFrame(1);
  const auto frame = [&] { return OdDbWipeoutVariables::openWipeoutVariables(m_kit.get())->frame(); };
  KvWriteWipeoutFrame(pass, row, OdDb::vAC1027);  // 2 hides the frame
  EXPECT_EQ(frame(), 0);
  setLong(u"WIPEOUTFRAME", 1);
  KvWriteWipeoutFrame(pass, row, OdDb::vAC1032);
  EXPECT_EQ(frame(), 1);
  m_kit->setWIPEOUTFRAME(0);
  KvWriteWipeoutFrame(pass, row, OdDb::vAC1024);  // below AC1027 the object is left alone
  EXPECT_EQ(m_kit->getWIPEOUTFRAME(), 1);
  setLong(u"WIPEOUTFRAME", 0);
  KvWriteWipeoutFrame(pass, row, OdDb::vAC1024);
  EXPECT_EQ(frame(), 1);

  KitFaults::refuse("setWIPEOUTFRAME");
  afx::test::DebugCapture debug;
  KvWriteWipeoutFrame(pass, row, OdDb::vAC1015);
  EXPECT_EQ(debug.lines(), lines({u"SetSysVar Error!", u"WIPEOUTFRAME"}));
}

TEST_F(BridgeHeaderWrite, IdVariablesTravelThroughTheTransfersMaps) {
  const KcDbObjectId programLayer = table().GetCurLayerId();
  const KcDbObjectId programLineType = table().GetCurLineTypeId();
  ASSERT_FALSE(programLayer.isNull());
  OdDbObjectId kitLayer;
  {
    OdDbSymbolTablePtr layers = m_kit->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
    layer->setName(u"Mapped");
    kitLayer = layers->add(layer);
  }
  const OdDbObjectId kitArrow = m_kit->getModelSpaceId();
  ASSERT_TRUE(table().SetSysVar(u"DIMBLK", KcDbHardPointerId(programLayer)));
  ASSERT_TRUE(table().SetSysVar(u"DIMBLK1", KcDbHardPointerId(programLineType)));  // not in the map
  const OdDbObjectId layerBefore = m_kit->getCLAYER();
  const OdDbObjectId lineTypeBefore = m_kit->getCELTYPE();

  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  transfer.pair(KvOptDatabase::kBlocks).add(kitArrow, programLayer);
  ASSERT_TRUE(KvOptSysVar(&transfer).Kc2Od());
  EXPECT_EQ(m_kit->getCLAYER(), layerBefore);  // the program's current layer is not in the map
  EXPECT_EQ(m_kit->getCELTYPE(), lineTypeBefore);
  EXPECT_EQ(m_kit->getDIMBLK(), kitArrow);
  EXPECT_TRUE(m_kit->getDIMBLK1().isNull());

  transfer.pair(KvOptDatabase::kLayers).add(kitLayer, programLayer);
  ASSERT_TRUE(KvOptSysVar(&transfer).Kc2Od());
  EXPECT_EQ(m_kit->getCLAYER(), kitLayer);
}

TEST_F(BridgeHeaderWrite, AnUnguardedRefusalFailsTheSaveWithTheKitsReason) {
  const CString folder = KvT::GetTmpFileNameEx(u"KvHeaderWrite");
  kvtest::ScratchFolder scratch(folder);
  const CString path = scratch.file(u"refused.dxf");
  KitFaults::refuse("setDIMSD1");
  EXPECT_NE(m_db->saveAs(path.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(1)), Kcad::eOk);
  const CString error = Kv::ErrObj().Get();
  EXPECT_NE(error.Find(u"Error: "), -1) << error.ToUtf8().GetString();
  EXPECT_NE(error.Find(CString(OdError(eOutOfRange).description().c_str())), -1);
  EXPECT_EQ(KitFaults::calls("setDIMSD2"), 0);
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(path)));
}

// ---- the round trip of the shared samples ----

std::string recordName(const KcDbObjectId& id) {
  if (id.isNull()) {
    return "(null)";
  }
  KcDbObjectPointer<KcDbSymbolTableRecord> record(id, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    // Multiline styles are named objects of a dictionary, not table records.
    KcDbObjectPointer<KcDbMlineStyle> style(id, KcDb::kForRead);
    return style.openStatus() == Kcad::eOk ? utf8(style->name()) : "(not a record)";
  }
  const XCHAR* name = nullptr;
  return record->getName(name) == Kcad::eOk ? utf8(name) : "(no name)";
}

std::string point(const KcGePoint3d& p) {
  std::ostringstream text;
  text.precision(17);
  text << p.x << ' ' << p.y << ' ' << p.z;
  return text.str();
}

//! What the program holds of a variable the table keeps in a field of its own; empty for the others.
std::string describeField(KvDabebaseSystemVariable& table, const std::string& name) {
  std::ostringstream text;
  text.precision(17);
  if (name == "CELTYPE") {
    text << recordName(table.GetCurLineTypeId());
  } else if (name == "CLAYER") {
    text << recordName(table.GetCurLayerId());
  } else if (name == "TEXTSTYLE") {
    text << recordName(table.GetCurTextStyleId());
  } else if (name == "CECOLOR") {
    const KcCmColor color = table.GetCurColor();
    text << color.colorMethod() << ' ' << color.colorIndex() << ' ' << color.color();
  } else if (name == "CELWEIGHT") {
    text << table.GetLineWeight();
  } else if (name == "CELTSCALE") {
    text << table.celtscale();
  } else if (name == "LTSCALE") {
    text << table.GetLTSCALE();
  } else if (name == "INSBASE") {
    text << point(table.GetINSBASE());
  }
  return text.str();
}

//! What the program holds of a row: the node's kind and value as text (ids as the record's name).
std::string describe(KvDabebaseSystemVariable& table, const KvSysVarRow& row) {
  const std::string field = describeField(table, utf8(row.name));
  if (!field.empty()) {
    return field;
  }
  const resbuf* node = table.GetSysVar(row.name);
  if (node == nullptr) {
    return "(none)";
  }
  std::ostringstream text;
  text.precision(17);
  text << node->restype << ": ";
  std::int32_t integer = 0;
  double real = 0.0;
  KcGePoint3d where;
  CString string;
  KcDbObjectId id;
  if (table.GetSysVar(row.name, integer)) {
    text << integer;
  } else if (table.GetSysVar(row.name, real)) {
    text << real;
  } else if (table.GetSysVar(row.name, where)) {
    text << point(where);
  } else if (table.GetSysVar(row.name, string)) {
    text << string.ToUtf8().GetString();
  } else if (table.GetSysVar(row.name, id)) {
    text << recordName(id);
  }
  return text.str();
}

//! Every variable the read carries. Two are compared by what they mean: the current layout by name
//! without case (a file's "MODEL" layout is the written drawing's "Model"), and the multiline style by
//! name without case, where a drawing that names none is written with the standard style the kit keeps.
std::vector<std::string> describeAll(KcDbDatabase& db) {
  std::vector<std::string> values;
  for (const KvSysVarRow& row : KvSysVarRows()) {
    if (!row.read) {
      continue;
    }
    std::string value = describe(*db.GetImp()->SysVar(), row);
    const std::string name = utf8(row.name);
    if (name == "CTAB" || name == "CMLSTYLE") {
      std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::toupper(c); });
    }
    if (name == "CMLSTYLE" && (value == "-8003: (NULL)" || value == "(NONE)")) {
      value = "-8003: STANDARD";
    }
    values.push_back(name + " = " + value);
  }
  return values;
}

Kcad::ErrorStatus readThroughLibrary(KcDbDatabase& db, const CString& path) {
  return db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr, false,
                                  nullptr);
}

TEST_F(BridgeHeaderWrite, EverySampleDrawingsVariablesSurviveASaveAndARead) {
  const std::vector<bridgetest::Sample> samples = bridgetest::sampleDxfs();
  if (samples.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHeaderRoundTrip"));
  const CString saved = scratch.file(u"saved.dxf");
  int compared = 0;
  for (const bridgetest::Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    KcDbDatabase first(true, true);
    ASSERT_EQ(readThroughLibrary(first, sample.path), Kcad::eOk);
    ASSERT_EQ(first.saveAs(saved.GetString(), nullptr, nullptr, static_cast<KcDb::KcDbDwgVersion>(OdDb::vAC1032),
                           static_cast<KcDb::SaveType>(1)),
              Kcad::eOk)
        << Kv::ErrObj().Get().ToUtf8().GetString();
    KcDbDatabase second(true, true);
    ASSERT_EQ(readThroughLibrary(second, saved), Kcad::eOk);
    const std::vector<std::string> before = describeAll(first);
    const std::vector<std::string> after = describeAll(second);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i], before[i]);
    }
    compared += static_cast<int>(before.size());
  }
  EXPECT_EQ(compared, 223 * static_cast<int>(samples.size()));
}

}  // namespace
