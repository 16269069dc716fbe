// Header variables by name: letter case, the field-backed names and the symbol-table names, the
// value types each name accepts, map variables, and names and nodes from callers that are wrong.
#include "SysVarTestKit.h"

#include "../database/SymbolTableTestKit.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <string>

namespace svtest {
namespace {

//! A caller's node: it owns what a read puts into it and releases it.
struct Node {
  Node() { std::memset(static_cast<void*>(&rb), 0, sizeof(rb)); }
  ~Node() { Kv::DeleteRbMem(&rb); }
  resbuf rb;
};

class SysVarAccessTest : public SysVarTest {
 protected:
  static void SetUpTestSuite() {
    SysVarTest::SetUpTestSuite();
    sttest::registerSymbolTableClasses();
  }
  int get(const XCHAR* name, Node& node) { return CKvSysVar::kcedGetVar(name, &node.rb, m_table.get()); }
  int set(const XCHAR* name, resbuf* value) {
    const int result = CKvSysVar::kcedSetVar(name, value, m_table.get());
    Kv::kcutRelRb(value);
    return result;
  }
  //! A linetype table in the database holding one record named `name`; the record's id.
  KcDbObjectId addLinetype(const XCHAR* name) {
    auto* table = new KcDbLinetypeTable;
    KcDbObjectId tableId;
    EXPECT_EQ(m_db->addKcDbObject(tableId, table), Kcad::eOk);
    auto* record = new KcDbLinetypeTableRecord;
    EXPECT_EQ(record->setName(name), Kcad::eOk);
    KcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
    record->close();
    table->close();
    return id;
  }
};

TEST_F(SysVarAccessTest, WrongNamesAndNodesFailAndLeaveNoValue) {
  std::u16string overlong(CKvSysVar::kMaxNameLength + 1, u'A');
  const XCHAR* names[] = {nullptr, u"", u"NOSUCHVAR", overlong.c_str(), u"DIM ASZ"};
  for (const XCHAR* name : names) {
    SCOPED_TRACE(name ? narrow(name) : "<null>");
    Node node;
    node.rb.restype = 5001;
    node.rb.resval.rreal = 3.5;
    EXPECT_EQ(get(name, node), KvRb::kRtError);
    EXPECT_EQ(node.rb.restype, 5003);
    EXPECT_EQ(node.rb.resval.rint, 0);
    EXPECT_EQ(set(name, Kv::kcutBuildList(5001, 1.0, 0)), KvRb::kRtError);
  }
  Node node;
  EXPECT_EQ(CKvSysVar::kcedGetVar(u"DIMASZ", nullptr, m_table.get()), KvRb::kRtError);
  EXPECT_EQ(CKvSysVar::kcedSetVar(u"DIMASZ", nullptr, m_table.get()), KvRb::kRtError);
  EXPECT_EQ(CKvSysVar::kcedGetVar(u"DIMASZ", &node.rb, static_cast<KvDabebaseSystemVariable*>(nullptr)),
            KvRb::kRtError);
  // Without a database (and no active document) there is nothing to read.
  EXPECT_EQ(CKvSysVar::kcedGetVar(u"DIMASZ", &node.rb, static_cast<KcDbDatabase*>(nullptr)), KvRb::kRtError);
  EXPECT_EQ(node.rb.restype, 5003);
  resbuf* value = Kv::kcutBuildList(5001, 1.0, 0);
  EXPECT_EQ(CKvSysVar::kcedSetVar(u"DIMASZ", value, static_cast<KcDbDatabase*>(nullptr)), KvRb::kRtError);
  Kv::kcutRelRb(value);
  // A name just at the limit is looked up like any other.
  std::u16string longest(CKvSysVar::kMaxNameLength, u'A');
  EXPECT_EQ(get(longest.c_str(), node), KvRb::kRtError);
}

TEST_F(SysVarAccessTest, ReadsGiveEachNameItsType) {
  struct Case {
    const XCHAR* name;
    int type;
    double real;
    std::int32_t word;
  };
  const Case cases[] = {
      {u"celtscale", 5001, 1.0, 0},    {u"LTSCALE", 5001, 1.0, 0}, {u"PickBox", 5001, 0.0, 0},
      {u"CECOLOR", 5010, 0, 67108863}, {u"CELWEIGHT", 5010, 0, 0}, {u"INSBASE", 5009, 0, 0},
      {u"dimasz", 5001, 0.18, 0},      {u"SNAPUNIT", 5002, 0, 0},  {u"DimDsep", 5010, 0, 44},
      {u"DIMSTYLE", -8003, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    Node node;
    ASSERT_EQ(get(c.name, node), KvRb::kRtNorm);
    EXPECT_EQ(node.rb.restype, c.type);
    if (c.type == 5001) {
      EXPECT_EQ(node.rb.resval.rreal, c.real);
    } else if (c.type == 5010) {
      EXPECT_EQ(node.rb.resval.rlong, c.word);
    }
  }
  // OSMODE starts as the process's default object-snap mode.
  Node osmode;
  ASSERT_EQ(get(u"OSMODE", osmode), KvRb::kRtNorm);
  EXPECT_EQ(osmode.rb.restype, 5010);
  EXPECT_EQ(osmode.rb.resval.rlong, ArxData::current()->defOsmode());
  Node text;
  ASSERT_EQ(get(u"dwgcodepage", text), KvRb::kRtNorm);
  EXPECT_EQ(text.rb.restype, 5005);
  EXPECT_EQ(narrow(text.rb.resval.rstring), "ansi_936");
  EXPECT_NE(text.rb.resval.rstring, m_table->GetStringSysVar(u"DWGCODEPAGE"));  // the caller's copy
}

TEST_F(SysVarAccessTest, RecordNamesAreReadThroughTheCurrentIds) {
  const KcDbObjectId dashed = addLinetype(u"DASHED");
  m_table->SetCurLineTypeId(dashed);
  for (const XCHAR* name : {u"celtype", u"CELTYPE"}) {
    Node node;
    ASSERT_EQ(get(name, node), KvRb::kRtNorm);
    EXPECT_EQ(node.rb.restype, 5005);
    EXPECT_EQ(narrow(node.rb.resval.rstring), "DASHED");
  }
  // Ids that open nothing, and layouts (not in this database), fail.
  for (const XCHAR* name : {u"CLAYER", u"TEXTSTYLE", u"CLAYOUTNAME"}) {
    SCOPED_TRACE(narrow(name));
    Node node;
    EXPECT_EQ(get(name, node), KvRb::kRtError);
    EXPECT_EQ(node.rb.restype, 5003);
  }
}

TEST_F(SysVarAccessTest, WritesAcceptOnlyTheTypesOfTheName) {
  struct Case {
    const char* what;
    const XCHAR* name;
    resbuf* value;
    int result;
  };
  double xyz[3] = {1, 2, 3};
  Case cases[] = {
      {"ltscale real", u"ltscale", Kv::kcutBuildList(5001, 2.0, 0), KvRb::kRtNorm},
      {"ltscale long", u"LTSCALE", Kv::kcutBuildList(5010, 3, 0), KvRb::kRtError},
      {"celtscale real", u"CELTSCALE", Kv::kcutBuildList(5001, 0.5, 0), KvRb::kRtNorm},
      {"celtscale 1040", u"CELTSCALE", Kv::kcutBuildList(1040, 0.7, 0), KvRb::kRtError},
      {"osmode short -1", u"osmode", Kv::kcutBuildList(5003, -1, 0), KvRb::kRtNorm},
      {"osmode real", u"OSMODE", Kv::kcutBuildList(5001, 1.0, 0), KvRb::kRtError},
      {"celweight long", u"CELWEIGHT", Kv::kcutBuildList(5010, 30, 0), KvRb::kRtNorm},
      {"celweight short", u"CELWEIGHT", Kv::kcutBuildList(5003, 40, 0), KvRb::kRtError},
      {"insbase 2d", u"INSBASE", Kv::kcutBuildList(5002, xyz, 0), KvRb::kRtNorm},
      {"insbase string", u"INSBASE", Kv::kcutBuildList(5005, u"1,2", 0), KvRb::kRtError},
      {"pickbox real", u"PICKBOX", Kv::kcutBuildList(5001, 9.0, 0), KvRb::kRtNorm},
      {"pickbox long", u"PICKBOX", Kv::kcutBuildList(5010, 9, 0), KvRb::kRtError},
      {"clayer missing", u"CLAYER", Kv::kcutBuildList(5005, u"NOLAYER", 0), KvRb::kRtError},
      {"clayer long", u"CLAYER", Kv::kcutBuildList(5010, 1, 0), KvRb::kRtError},
      {"celtype missing", u"CELTYPE", Kv::kcutBuildList(5005, u"NOTYPE", 0), KvRb::kRtError},
      {"layout missing", u"CLAYOUTNAME", Kv::kcutBuildList(5005, u"Layout1", 0), KvRb::kRtError},
      {"map kind", u"dimasz", Kv::kcutBuildList(1040, 0.3, 0), KvRb::kRtNorm},
      {"map other kind", u"DIMASZ", Kv::kcutBuildList(5010, 1, 0), KvRb::kRtError},
      {"map point", u"SNAPUNIT", Kv::kcutBuildList(5009, xyz, 0), KvRb::kRtError},
      {"unknown", u"NOSUCHVAR", Kv::kcutBuildList(5001, 1.0, 0), KvRb::kRtError},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(set(c.name, c.value), c.result);
  }
  EXPECT_EQ(m_table->GetLTSCALE(), 2.0);
  EXPECT_EQ(m_table->celtscale(), 0.5);
  EXPECT_EQ(m_table->GetOSmode(), -1);
  EXPECT_EQ(m_table->GetLineWeight(), 30);
  EXPECT_EQ(m_table->GetINSBASE(), KcGePoint3d(1, 2, 3));
  EXPECT_TRUE(m_table->GetCurLayerId().isNull());
  double real = 0;
  EXPECT_TRUE(m_table->GetSysVar(u"DIMASZ", real));
  EXPECT_EQ(real, 0.3);
  Node pick;
  ASSERT_EQ(get(u"PICKBOX", pick), KvRb::kRtNorm);
  EXPECT_EQ(pick.rb.resval.rreal, 0.0);  // computed, never stored
}

TEST_F(SysVarAccessTest, CurrentColourTakesAPackedValueOrAnIndex) {
  EXPECT_EQ(set(u"CECOLOR", Kv::kcutBuildList(5003, 1, 0)), KvRb::kRtNorm);
  KcCmColor red;
  red.setColorIndex(1);
  EXPECT_EQ(m_table->GetCurColor(), red);
  EXPECT_EQ(set(u"cecolor", Kv::kcutBuildList(5010, 0x03102030, 0)), KvRb::kRtNorm);
  Node node;
  ASSERT_EQ(get(u"CECOLOR", node), KvRb::kRtNorm);
  EXPECT_EQ(node.rb.resval.rlong, 0x03102030);
  EXPECT_EQ(set(u"CECOLOR", Kv::kcutBuildList(5001, 1.0, 0)), KvRb::kRtError);
  EXPECT_EQ(m_table->GetCurColor().color(), 0x03102030u);
}

TEST_F(SysVarAccessTest, WritesFireTheEventsUnderTheName) {
  events().clear();
  EXPECT_EQ(set(u"dimgap", Kv::kcutBuildList(5001, 0.2, 0)), KvRb::kRtNorm);
  EXPECT_EQ(set(u"celweight", Kv::kcutBuildList(5010, 13, 0)), KvRb::kRtNorm);
  EXPECT_EQ(set(u"PICKBOX", Kv::kcutBuildList(5001, 1.0, 0)), KvRb::kRtNorm);
  EXPECT_EQ(events(),
            (std::vector<std::string>{"will:DIMGAP", "changed:DIMGAP", "will:CELWEIGHT", "changed:CELWEIGHT"}));
}

TEST_F(SysVarAccessTest, UnknownNamesAreCreatedInsideAnAutoCreateScope) {
  {
    KvDabebaseSystemVariableAutoCreateSysVar create(m_table.get());
    EXPECT_EQ(set(u"myVar", Kv::kcutBuildList(5005, u"v", 0)), KvRb::kRtNorm);
  }
  Node node;
  ASSERT_EQ(get(u"MYVAR", node), KvRb::kRtNorm);
  EXPECT_EQ(narrow(node.rb.resval.rstring), "v");
  EXPECT_EQ(set(u"OTHERVAR", Kv::kcutBuildList(5005, u"v", 0)), KvRb::kRtError);
}

TEST_F(SysVarAccessTest, TheDatabaseFormReachesTheDatabasesTable) {
  KvDabebaseSystemVariable* table = databaseTable();
  Node node;
  ASSERT_NE(table, nullptr) << "every database makes its system-variable table";
  resbuf* value = Kv::kcutBuildList(5001, 0.4, 0);
  EXPECT_EQ(CKvSysVar::kcedSetVar(u"dimasz", value, m_db.get()), KvRb::kRtNorm);
  Kv::kcutRelRb(value);
  ASSERT_EQ(CKvSysVar::kcedGetVar(u"DIMASZ", &node.rb, m_db.get()), KvRb::kRtNorm);
  EXPECT_EQ(node.rb.resval.rreal, 0.4);
}

}  // namespace
}  // namespace svtest
