// The system-variable table: its start values, typed access and kind checks, events and their
// suppression, the UCS matrix, the code page, filing of the fields and of the map, and the undo
// object through which header variables are restored.
#include "tests/drawing/document/SysVarTestKit.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxcoll.h"

#include <algorithm>
#include <cstring>

namespace svtest {
namespace {

// Tests the table of system variables from its start values to undo. A set names a variable and
// gives a typed value, which the table compares with the kind it stores, telling the reactors
// before and after. Some variables are fields with accessors of their own and go through the
// record filer; the others live in a map that travels as a chain of name and value nodes. The code
// page and the UCS matrix are derived from variables and refreshed on certain changes only.
// Reactor events gather across calls, so tests that watch them clear the list first.
TEST_F(SysVarTest, NewTableHoldsTheDefaults) {
  struct Case {
    const XCHAR* name;
    int type;
    double real;
    std::int32_t integer;
  };
  // The type code decides which member is compared: 5001 the real, 5010 the integer. For the other
  // codes only the type is checked here, and some of their values follow below.
  const Case cases[] = {
      {u"DIMJOGANG", 5001, 0.7853981625, 0},
      {u"POLARANG", 5001, 0.7853981625, 0},
      {u"DIMASZ", 5001, 0.18, 0},
      {u"DIMALTF", 5001, 25.4, 0},
      {u"UCS00", 5001, 1.0, 0},
      {u"UCS01", 5001, 0.0, 0},
      {u"LWSCALE", 5001, 0.1, 0},
      {u"DIMEXO", 5001, 0.0625, 0},
      {u"DIMDSEP", 5010, 0, 44},
      {u"DIMASSOC", 5010, 0, 2},
      {u"DIMDEC", 5010, 0, 4},
      {u"PICKSTYLE", 5010, 0, 1},
      {u"XCLIPFRAME", 5010, 0, 0},
      {u"DIMSTYLE", -8003, 0, 0},
      {u"SNAPUNIT", 5002, 0, 0},
      {u"LASTPOINT", 5002, 0, 0},
      {u"CTAB", 5005, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    const resbuf* node = m_table->GetSysVar(c.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->restype, c.type);
    // A node handed out by the table stands alone; it is not a link in a chain through the other
    // variables.
    EXPECT_EQ(node->rbnext, nullptr);
    if (c.type == 5001) {
      EXPECT_EQ(node->resval.rreal, c.real);  // exact: DIMJOGANG is not pi / 4
    } else if (c.type == 5010) {
      EXPECT_EQ(node->resval.rlong, c.integer);
    }
  }
  KcGePoint3d snap;
  ASSERT_TRUE(m_table->GetSysVar(u"SNAPUNIT", snap));
  EXPECT_EQ(snap.x, 10.0);
  EXPECT_EQ(snap.z, 0.0);
  EXPECT_EQ(narrow(m_table->GetStringSysVar(u"DWGCODEPAGE")), "ansi_936");
  EXPECT_EQ(narrow(m_table->GetStringSysVar(KvDabebaseSystemVariable::kCTAB)), "Model");
  // Derived from the DWGCODEPAGE text: ansi_936 gives 936.
  EXPECT_EQ(m_table->GetCodePage(), 936);
  EXPECT_EQ(m_table->GetCurColor().color(), 0x03FFFFFFu);
  EXPECT_EQ(m_table->GetLTSCALE(), 1.0);
  EXPECT_EQ(m_table->celtscale(), 1.0);
  EXPECT_TRUE(m_table->GetCurLayerId().isNull());
  EXPECT_EQ(m_table->getUcsMatrix(), KcGeMatrix3d::kIdentity);
  // Names are matched exactly; upper-casing is the name-based access's job.
  EXPECT_EQ(m_table->GetSysVar(u"dimasz"), nullptr);
  EXPECT_EQ(m_table->GetSysVar(nullptr), nullptr);
}

TEST_F(SysVarTest, AllNamesListTheFieldsThenTheMapInKeyOrder) {
  CStringArray names;
  names.Add(CString(u"KEPT"));
  m_table->GetAllSysVarName(names);
  // The names are appended to the array: the one already there, then 11 fields and 128 map
  // entries, 139 in all.
  ASSERT_EQ(names.GetSize(), 1 + 139);
  EXPECT_EQ(narrow(names[0]), "KEPT");
  const char* fields[] = {"CELTSCALE", "CELTYPE", "CLAYER",  "CECOLOR",   "PICKBOX",    "INSBASE",
                          "TEXTSTYLE", "OSMODE",  "LTSCALE", "CELWEIGHT", "CLAYOUTNAME"};
  // Only the first and last field have a fixed place in this test; the others may come in any
  // order between them.
  std::vector<std::string> head;
  for (int i = 1; i <= 11; ++i) {
    head.push_back(narrow(names[i]));
  }
  EXPECT_EQ(head.front(), "CELTSCALE");
  EXPECT_EQ(head.back(), "INSBASE");
  for (const char* field : fields) {
    EXPECT_NE(std::find(head.begin(), head.end(), field), head.end()) << field;
  }
  std::vector<std::string> mapNames;
  // The map's names start at index 12, after KEPT and the 11 fields.
  for (int i = 12; i < static_cast<int>(names.GetSize()); ++i) {
    mapNames.push_back(narrow(names[i]));
  }
  EXPECT_TRUE(std::is_sorted(mapNames.begin(), mapNames.end()));
  EXPECT_EQ(mapNames.front(), "AUTOSNAP");
  EXPECT_EQ(mapNames[1], "CTAB");
  EXPECT_EQ(mapNames[2], "DIMADEC");
  EXPECT_EQ(mapNames.back(), "XCLIPFRAME");
}

TEST_F(SysVarTest, SetsStoreOnlyValuesOfTheStoredKind) {
  EXPECT_TRUE(m_table->SetSysVar(u"DIMASZ", 0.5));
  EXPECT_TRUE(m_table->SetSysVar(u"DIMPOST", u"mm"));
  EXPECT_TRUE(m_table->SetSysVar(u"DIMTAD", false));
  EXPECT_TRUE(m_table->SetSysVar(u"USERI1", 7));
  // A 2D point is accepted and reads back below as a 3D point with z 0. The last argument turns
  // events off.
  EXPECT_TRUE(m_table->SetSysVar(u"LASTPOINT", KcGePoint2d(3, 4), false));
  KcDbHardPointerId someId;
  someId.setFromOldId(0x5566);
  EXPECT_TRUE(m_table->SetSysVar(u"DIMSTYLE", someId));

  double real = 0;
  EXPECT_TRUE(m_table->GetSysVar(u"DIMASZ", real));
  EXPECT_EQ(real, 0.5);
  CString text;
  EXPECT_TRUE(m_table->GetSysVar(u"DIMPOST", text));
  EXPECT_EQ(narrow(text), "mm");
  // Starts as true, so that reading false proves the getter wrote to it.
  bool flag = true;
  EXPECT_TRUE(m_table->GetSysVar(u"DIMTAD", flag));
  EXPECT_FALSE(flag);
  std::int32_t word = 0;
  EXPECT_TRUE(m_table->GetSysVar(u"USERI1", word));
  EXPECT_EQ(word, 7);
  KcGePoint3d point(9, 9, 9);
  EXPECT_TRUE(m_table->GetSysVar(u"LASTPOINT", point));
  EXPECT_EQ(point, KcGePoint3d(3, 4, 0));
  KcDbObjectId id;
  EXPECT_TRUE(m_table->GetSysVar(u"DIMSTYLE", id));
  EXPECT_EQ(id.asOldId(), 0x5566);

  // Values of another kind, and getters of another kind, change nothing.
  events().clear();
  // The integer 3 is refused for a real variable, not converted to 3.0. The will event goes out
  // before the kind is checked, so reactors can meet a will without a changed after it.
  EXPECT_FALSE(m_table->SetSysVar(u"DIMASZ", 3, true));
  EXPECT_EQ(events(), (std::vector<std::string>{"will:DIMASZ"}));  // no changed event follows
  EXPECT_FALSE(m_table->SetSysVar(u"SNAPUNIT", nullptr, true));
  resbuf point3d{};
  point3d.restype = 5009;
  // The type code has to match exactly: 5009 is refused where 5002 is stored, even though both
  // nodes hold points.
  EXPECT_FALSE(m_table->SetSysVar(u"SNAPUNIT", &point3d, true));
  EXPECT_TRUE(m_table->GetSysVar(u"DIMASZ", real));
  EXPECT_EQ(real, 0.5);
  word = 42;
  EXPECT_FALSE(m_table->GetSysVar(u"DIMASZ", word));
  // A getter of the wrong kind returns false and leaves the caller's variable as it was.
  EXPECT_EQ(word, 42);
  EXPECT_FALSE(m_table->GetSysVar(u"DIMSCALE", id));
  EXPECT_EQ(m_table->GetStringSysVar(u"DIMASZ"), nullptr);
  EXPECT_FALSE(m_table->GetSysVar(u"NOSUCHVAR", real));
}

TEST_F(SysVarTest, UnknownNamesAreCreatedOnlyInsideAnAutoCreateScope) {
  events().clear();
  EXPECT_FALSE(m_table->SetSysVar(u"MYVAR", 1.5));
  EXPECT_EQ(m_table->GetSysVar(u"MYVAR"), nullptr);
  {
    // Unknown names can be set only while this guard lives; the set of OTHERVAR after the block
    // fails again.
    KvDabebaseSystemVariableAutoCreateSysVar create(m_table.get());
    EXPECT_TRUE(m_table->SetSysVar(u"MYVAR", 1.5));
    // A drawing may carry a variable without a name: it is kept like any other and filed again.
    EXPECT_TRUE(m_table->SetSysVar(u"", 2.5));
  }
  // Neither the refused set nor the creation of a variable tells the reactors anything.
  EXPECT_TRUE(events().empty());
  double real = 0;
  EXPECT_TRUE(m_table->GetSysVar(u"MYVAR", real));
  EXPECT_EQ(real, 1.5);
  EXPECT_TRUE(m_table->GetSysVar(u"", real));
  EXPECT_EQ(real, 2.5);
  EXPECT_FALSE(m_table->SetSysVar(u"OTHERVAR", 1.5));

  // A table without a database. It gets no auto-create guard, yet the unnamed variable arrives, so
  // loading a chain creates unknown names by itself.
  KvDabebaseSystemVariable copy(nullptr);
  resbuf* chain = m_table->GetInnerExData();
  copy.SetInnerExData(chain);
  // The chain is released before the copy is read, which works only if the copy holds values of
  // its own.
  Kv::kcutRelRb(chain);
  real = 0;
  EXPECT_TRUE(copy.GetSysVar(u"", real));
  EXPECT_EQ(real, 2.5);
}

TEST_F(SysVarTest, EventsReachTheReactorsUnlessSuppressed) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each gets the table
    // as its argument.
    void (*change)(KvDabebaseSystemVariable&);
    std::vector<std::string> events;
  };
  // Covers both routes, map variables set by name and fields set by their own methods. An empty
  // list means silence for one of three reasons: the set was told not to fire, the zero layer id
  // never fires, or a guard suppresses events.
  const Case cases[] = {
      {"map, fired",
       [](KvDabebaseSystemVariable& t) { t.SetSysVar(u"DIMGAP", 0.2); },
       {"will:DIMGAP", "changed:DIMGAP"}},
      {"map, not fired", [](KvDabebaseSystemVariable& t) { t.SetSysVar(u"GETPOINTESTATUS", 2, false); }, {}},
      {"layer",
       [](KvDabebaseSystemVariable& t) { t.SetCurLayerId(KcDbObjectId()); },
       {"will:CLAYER", "changed:CLAYER"}},
      {"colour", [](KvDabebaseSystemVariable& t) { t.SetCurColor(KcCmColor()); }, {"will:CECOLOR", "changed:CECOLOR"}},
      {"osmode", [](KvDabebaseSystemVariable& t) { t.SetOSmode(5); }, {"will:OSMODE", "changed:OSMODE"}},
      {"insbase",
       [](KvDabebaseSystemVariable& t) { t.SetINSBASE(KcGePoint3d(1, 1, 0)); },
       {"will:INSBASE", "changed:INSBASE"}},
      {"zero layer", [](KvDabebaseSystemVariable& t) { t.SetZeroLayerId(KcDbObjectId()); }, {}},
      {"suppressed",
       [](KvDabebaseSystemVariable& t) {
         KvDabebaseSystemVariableNoFireEvent quiet(&t);
         t.SetLTSCALE(2.0);
         t.SetSysVar(u"DIMGAP", 0.3);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events().clear();
    c.change(*m_table);
    EXPECT_EQ(events(), c.events);
  }
  // The guard silenced the events, not the change: the value set under it was stored.
  EXPECT_EQ(m_table->GetLTSCALE(), 2.0);
  EXPECT_EQ(m_table->GetOSmode(), 5);
  // The guard restores the flag it found.
  events().clear();
  m_table->setCeltscale(0.5);
  EXPECT_EQ(events().size(), 2u);
}

TEST_F(SysVarTest, CodePageFollowsDwgCodePageChanges) {
  // This first read fills the cached number, so the sets below have something out of date to drop.
  EXPECT_EQ(m_table->GetCodePage(), 936);
  EXPECT_TRUE(m_table->SetSysVar(u"DWGCODEPAGE", u"ansi_1252"));
  EXPECT_EQ(m_table->GetCodePage(), 1252);
  {
    // Suppressed events still drop the cache.
    KvDabebaseSystemVariableNoFireEvent quiet(m_table.get());
    EXPECT_TRUE(m_table->SetSysVar(u"DWGCODEPAGE", u"dos850"));
  }
  EXPECT_EQ(m_table->GetCodePage(), 850);
  // A set without events does not.
  resbuf node{};
  node.restype = 5005;
  XCHAR name[] = u"ansi_1251";
  node.resval.rstring = name;
  EXPECT_TRUE(m_table->SetSysVar(u"DWGCODEPAGE", &node, false));
  // The variable now says ansi_1251 but the cached 850 is still answered: a set with events turned
  // off by its argument skips the refresh, unlike one under the guard.
  EXPECT_EQ(m_table->GetCodePage(), 850);
  EXPECT_TRUE(m_table->SetSysVar(u"DWGCODEPAGE", u"no such page"));
  // A page name that can't be recognised gives 936, not the page used before it.
  EXPECT_EQ(m_table->GetCodePage(), 936);
}

TEST_F(SysVarTest, UcsMatrixFollowsItsVariables) {
  EXPECT_TRUE(m_table->SetSysVar(u"UCS01", 5.0));
  EXPECT_EQ(m_table->getUcsMatrix().entry[0][1], 0.0);  // not stale until UCS00 changes
  EXPECT_TRUE(m_table->SetSysVar(u"UCS00", 2.0));
  EXPECT_EQ(m_table->getUcsMatrix().entry[0][0], 2.0);
  // The change of UCS00 rebuilt the whole matrix, so the 5.0 set earlier in UCS01 shows only now.
  // Code that sets several entries has to set UCS00 last or call synchUcsMatrix.
  EXPECT_EQ(m_table->getUcsMatrix().entry[0][1], 5.0);
  // A synch after the first reads the variables' values as they are now.
  EXPECT_TRUE(m_table->SetSysVar(u"UCS02", 3.0));
  // UCS02 does not refresh the matrix by itself, so the explicit call is what brings the 3.0 in.
  m_table->synchUcsMatrix();
  EXPECT_EQ(m_table->getUcsMatrix().entry[0][2], 3.0);

  KcGeMatrix3d matrix;
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned c = 0; c < 4; ++c) {
      // Gives each of the 16 entries its own value, so that swapped rows and columns would show:
      // row 1, column 2 holds 12.5 and its mirror 21.5.
      matrix.entry[r][c] = r * 10.0 + c + 0.5;
    }
  }
  events().clear();
  m_table->setUcsMatrix(matrix);
  const std::string ucs = narrow(KvDabebaseSystemVariable::kUCS);
  // Setting the matrix changes 16 variables but fires one pair of events, under the matrix's own
  // name and not once for each entry.
  EXPECT_EQ(events(), (std::vector<std::string>{"will:" + ucs, "changed:" + ucs}));
  EXPECT_EQ(ucs, "UCSTOWCS");
  EXPECT_EQ(m_table->getUcsMatrix(), matrix);
  double entry = 0;
  EXPECT_TRUE(m_table->GetSysVar(u"UCS12", entry));
  EXPECT_EQ(entry, 12.5);
  EXPECT_TRUE(m_table->GetSysVar(u"UCS30", entry));
  EXPECT_EQ(entry, 30.5);
  // Events are on again.
  events().clear();
  m_table->SetSysVar(u"UCS00", 1.0);
  EXPECT_EQ(events().size(), 2u);
}

TEST_F(SysVarTest, InnerExtendedDataCarriesTheMapToAnotherTable) {
  EXPECT_TRUE(m_table->SetSysVar(u"DIMASZ", 0.5));
  EXPECT_TRUE(m_table->SetSysVar(u"GETPOINTESTATUS", 3, true));
  EXPECT_TRUE(m_table->SetSysVar(u"UCS00", 4.0));
  {
    KvDabebaseSystemVariableAutoCreateSysVar create(m_table.get());
    EXPECT_TRUE(m_table->SetSysVar(u"MYVAR", u"mine"));
  }
  resbuf* chain = m_table->GetInnerExData();
  ASSERT_NE(chain, nullptr);
  int pairs = 0;
  // Each variable takes two nodes, a name with code 1000 and then its value. The step over both is
  // good only because the body has asserted that the value node exists.
  for (const resbuf* node = chain; node; node = node->rbnext->rbnext) {
    ASSERT_EQ(node->restype, 1000);
    ASSERT_NE(node->rbnext, nullptr);
    ++pairs;
  }
  // The 128 variables of a new map and MYVAR. The fields are not in the chain.
  EXPECT_EQ(pairs, 129);

  KvDabebaseSystemVariable other(m_db.get());
  events().clear();
  other.SetInnerExData(chain);
  // Loading a chain is silent, however many variables it changes.
  EXPECT_TRUE(events().empty());
  double real = 0;
  EXPECT_TRUE(other.GetSysVar(u"DIMASZ", real));
  EXPECT_EQ(real, 0.5);
  // Starts at -1, so that the 0 read below must come from the table.
  std::int32_t status = -1;
  EXPECT_TRUE(other.GetSysVar(u"GETPOINTESTATUS", status));
  EXPECT_EQ(status, 0);  // never restored from a chain
  EXPECT_EQ(narrow(other.GetStringSysVar(u"MYVAR")), "mine");
  // The matrix of the receiving table follows the UCS variables it was given, with no separate
  // synch call.
  EXPECT_EQ(other.getUcsMatrix().entry[0][0], 4.0);
  EXPECT_FALSE(other.SetSysVar(u"NEWVAR", 1.0));  // the auto-create scope ended
  Kv::kcutRelRb(chain);
}

TEST_F(SysVarTest, InnerExtendedDataStopsAtTheFirstMalformedPair) {
  // In the first chain a value stands where the second name should be; in the second chain the
  // last name has nothing after it. DIMGAP comes before the fault in both and DIMCEN at or after
  // it.
  const struct {
    const char* what;
    resbuf* chain;
  } cases[] = {
      {"value without name", Kv::kcutBuildList(1000, u"DIMGAP", 1040, 0.25, 1040, 0.5, 1000, u"DIMCEN", 1040, 0.5, 0)},
      {"name without value", Kv::kcutBuildList(1000, u"DIMGAP", 1040, 0.25, 1000, u"DIMCEN", 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KvDabebaseSystemVariable table(m_db.get());
    table.SetInnerExData(c.chain);
    double gap = 0;
    double cen = 0;
    EXPECT_TRUE(table.GetSysVar(u"DIMGAP", gap));
    EXPECT_TRUE(table.GetSysVar(u"DIMCEN", cen));
    EXPECT_EQ(gap, 0.25);
    // Still the start value: in the first chain the DIMCEN pair is well formed but comes after the
    // fault, and reading does not pick up again there.
    EXPECT_EQ(cen, 0.09);
    Kv::kcutRelRb(c.chain);
  }
  // A null chain changes nothing; CTAB keeps its start value.
  m_table->SetInnerExData(nullptr);
  EXPECT_EQ(narrow(m_table->GetStringSysVar(u"CTAB")), "Model");
}

TEST_F(SysVarTest, FieldsFileThroughTheRecordFiler) {
  // Real ids to file: two objects of the database.
  auto* first = new KcDbSysVarUndoObject;
  // These objects only lend their ids. They are neither layer nor text style, and neither the
  // setters nor the filing below object to their class.
  auto* second = new KcDbSysVarUndoObject;
  KcDbObjectId layerId;
  KcDbObjectId textStyleId;
  ASSERT_EQ(m_db->addKcDbObject(layerId, first), Kcad::eOk);
  ASSERT_EQ(m_db->addKcDbObject(textStyleId, second), Kcad::eOk);
  first->close();
  second->close();

  m_table->SetCurLayerId(layerId);
  m_table->SetCurTextStyleId(textStyleId);
  KcCmColor color;
  color.setColorIndex(1);
  m_table->SetCurColor(color);
  m_table->SetLineWeight(25);
  m_table->SetLTSCALE(2.0);
  m_table->setCeltscale(3.0);
  m_table->SetINSBASE(KcGePoint3d(1, 2, 3));
  m_table->SetOSmode(-1);
  EXPECT_EQ(m_table->GetCodePage(), 936);

  KcDbDwgFiler filer;
  EXPECT_EQ(m_table->dwgOutFields(&filer), Kcad::eOk);
  // The eight fields set above, the line type id, which is null, and the code page make ten items.
  // The inserting point is one item, not three.
  EXPECT_EQ(filer.tell(), 10);
  filer.seek(0, 0);
  KvDabebaseSystemVariable copy(m_db.get());
  const KcDbObjectId lineTypeId = layerId;
  copy.SetCurLineTypeId(lineTypeId);  // a null id read leaves the field alone
  EXPECT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
  EXPECT_EQ(copy.GetCurLayerId(), layerId);
  EXPECT_EQ(copy.GetCurLineTypeId(), lineTypeId);
  EXPECT_EQ(copy.GetCurTextStyleId(), textStyleId);
  EXPECT_EQ(copy.GetCurColor(), color);
  EXPECT_EQ(copy.GetLineWeight(), 25);
  EXPECT_EQ(copy.GetLTSCALE(), 2.0);
  EXPECT_EQ(copy.celtscale(), 3.0);
  EXPECT_EQ(copy.GetINSBASE(), KcGePoint3d(1, 2, 3));
  // The -1 shows that the sign survives the filing.
  EXPECT_EQ(copy.GetOSmode(), -1);
  EXPECT_EQ(copy.GetCodePage(), 936);
  EXPECT_EQ(copy.dwgInFields(nullptr), Kcad::eInvalidInput);
}

TEST_F(SysVarTest, DisableInputAssistOrsBitsInAndRestores) {
  KvDabebaseSystemVariable* table = databaseTable();
  ASSERT_NE(table, nullptr) << "every database makes its system-variable table";
  ASSERT_TRUE(table->SetSysVar(u"GETPOINTESTATUS", 1, false));
  std::int32_t status = 0;
  {
    KvDisableInputAssist guard(m_db.get(), 4);
    EXPECT_TRUE(table->GetSysVar(u"GETPOINTESTATUS", status));
    // 1 | 4 = 5: the guard adds its bits to those already set and does not replace them.
    EXPECT_EQ(status, 5);
  }
  EXPECT_TRUE(table->GetSysVar(u"GETPOINTESTATUS", status));
  // Back to the value found when the guard was made, not to 0.
  EXPECT_EQ(status, 1);
}

// --- The undo object of header variables.

//! Reads the name, type code and value items a undo object filed (a file filer has no object part).
struct Filed {
  std::string name;
  std::int16_t type = 0;
  // Counts all the items filed, the name and the type code included.
  std::int32_t items = 0;
};

// Expects a filer straight from dwgOut: its cursor stands at the end then, so tell gives the
// number of items and has to be asked before the rewind. On return the cursor is on the first
// value item, and the undo object's test goes on reading from there.
Filed readFiled(KcDbDwgFiler& filer) {
  Filed filed;
  filed.items = filer.tell();
  filer.seek(0, 0);
  const XCHAR* name = nullptr;
  filer.readString(name);
  filed.name = narrow(name);
  filer.readInt16(&filed.type);
  return filed;
}

TEST_F(SysVarTest, UndoObjectFilesItsValueByKind) {
  double xyz[3] = {1, 2, 3};
  struct Case {
    const char* what;
    resbuf* value;
    std::int32_t items;  // name, type, then the value's items
  };
  // The name and the type make 2. A single value adds one item, a point adds three doubles for 5,
  // and no value or a list end adds nothing.
  Case cases[] = {
      {"none", nullptr, 2},
      {"real", Kv::kcutBuildList(5001, 0.25, 0), 3},
      {"point", Kv::kcutBuildList(5002, xyz, 0), 5},
      {"short", Kv::kcutBuildList(5003, -3, 0), 3},
      {"string", Kv::kcutBuildList(5005, u"abc", 0), 3},
      {"long", Kv::kcutBuildList(1071, 70000, 0), 3},
      {"id", Kv::kcutBuildList(-8003, static_cast<std::int64_t>(0), 0), 3},
      {"list end", Kv::kcutBuildList(5016, 0), 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    KcDbSysVarUndoObject source;
    source.setValue(u"DIMVAR", c.value);
    KcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
    const Filed filed = readFiled(filer);
    EXPECT_EQ(filed.name, "DIMVAR");
    // An object without a value files 5017 as its type.
    EXPECT_EQ(filed.type, c.value ? c.value->restype : 5017);
    EXPECT_EQ(filed.items, c.items);

    // Filed into another object and out again, the record is the same.
    filer.seek(0, 0);
    KcDbSysVarUndoObject target;
    ASSERT_EQ(target.dwgIn(&filer), Kcad::eOk);
    KcDbDwgFiler again;
    ASSERT_EQ(target.dwgOut(&again), Kcad::eOk);
    // Filing the target out again shows what dwgIn kept; the object's content is not read in any
    // other way here.
    EXPECT_EQ(again.tell(), filed.items);
    const Filed refiled = readFiled(again);
    EXPECT_EQ(refiled.type, filed.type);
    if (c.value && c.value->restype == 5005) {
      // Goes on from the cursor that readFiled left just after the type code.
      const XCHAR* text = nullptr;
      again.readString(text);
      EXPECT_EQ(narrow(text), "abc");
    } else if (c.value && c.value->restype == 1071) {
      std::int32_t word = 0;
      again.readInt32(&word);
      // 70000 needs more than 16 bits, so a value filed as a short item would come back changed.
      EXPECT_EQ(word, 70000);
    } else if (c.value && c.value->restype == 5002) {
      double y = 0;
      again.readDouble(&y);
      // The first read gives x and this one overwrites it with y, which is 2 in the point 1, 2, 3.
      again.readDouble(&y);
      EXPECT_EQ(y, 2.0);
    }
    // The chain stays the test's own; setValue does not take it over.
    Kv::kcutRelRb(c.value);
  }
}

// Gives each test an undo object of its own in the database, apart from the one the database makes
// for its header variables. Undo recording is on and its list is cleared last, after the object
// has been added and closed, so that the set-up leaves no units for the tests to find.
class SysVarUndoObjectTest : public SysVarTest {
 protected:
  void SetUp() override {
    SysVarTest::SetUp();
    auto* object = new KcDbSysVarUndoObject;
    ASSERT_EQ(m_db->addKcDbObject(m_objectId, object), Kcad::eOk);
    object->close();
    undo().SetRecordUndo(true);
    undo().Clear();
  }
  KvUndo& undo() const { return *m_db->undoController(); }
  // The caller has to close the object it gets, and that close matters: it is what applies a
  // stored value.
  KcDbSysVarUndoObject* openForWrite() {
    KcDbSysVarUndoObject* object = nullptr;
    EXPECT_EQ(kcdbOpenObject(object, m_objectId, KcDb::kForWrite), Kcad::eOk);
    return object;
  }
  //! What the object files now: name and type code.
  Filed filedNow() {
    KcDbSysVarUndoObject* object = nullptr;
    EXPECT_EQ(kcdbOpenObject(object, m_objectId, KcDb::kForRead), Kcad::eOk);
    KcDbDwgFiler filer;
    object->dwgOut(&filer);
    object->close();
    // The object is closed before its filed items are read; the filer keeps them by itself.
    return readFiled(filer);
  }

  KcDbObjectId m_objectId;
};

TEST_F(SysVarUndoObjectTest, ClearTakesTheUndoImageAndEmptiesTheObject) {
  resbuf* value = Kv::kcutBuildList(5001, 0.75, 0);
  KcDbSysVarUndoObject* object = openForWrite();
  ASSERT_NE(object, nullptr);
  object->setValue(u"DIMASZ", value);
  Kv::kcutRelRb(value);  // the object keeps its own copy
  // The undo image has to be taken before the name and value are dropped, or undo would have
  // nothing to restore.
  EXPECT_EQ(object->clear(), Kcad::eOk);
  object->close();

  // The image taken by clear holds the name and the value.
  bool sawName = false;
  bool sawValue = false;
  for (const KvUndo::stuUdUnit* item : undo().undoData()->items()) {
    for (const resbuf* node = item->data; node; node = node->rbnext) {
      // Nodes in the image carry group codes, so they are mapped to value types before the
      // comparison. The test then depends neither on the codes used nor on the order of the nodes.
      const int kind = Kv::DXFToType(node->restype);
      if (kind == 5005 && node->resval.rstring && narrow(node->resval.rstring) == "DIMASZ") {
        sawName = true;
      }
      if (kind == 5001 && node->resval.rreal == 0.75) {
        sawValue = true;
      }
    }
  }
  EXPECT_TRUE(sawName);
  EXPECT_TRUE(sawValue);
  const Filed now = filedNow();
  EXPECT_EQ(now.name, "");
  EXPECT_EQ(now.type, 5017);
}

TEST_F(SysVarUndoObjectTest, CloseAfterARestoreAppliesTheValueOnceAndEmpties) {
  KvDabebaseSystemVariable* table = databaseTable();
  resbuf* value = Kv::kcutBuildList(5001, 0.75, 0);
  KcDbSysVarUndoObject* object = openForWrite();
  ASSERT_NE(object, nullptr);
  object->setValue(u"DIMASZ", value);  // as an undo image filed back would leave it
  Kv::kcutRelRb(value);
  // Closing is the step under test: it writes the held value into the database's table and then
  // empties the object, so that a later close finds nothing to apply again.
  object->close();
  const Filed now = filedNow();
  EXPECT_EQ(now.name, "");
  EXPECT_EQ(now.type, 5017);
  ASSERT_NE(table, nullptr) << "every database makes its system-variable table";
  double real = 0;
  EXPECT_TRUE(table->GetSysVar(u"DIMASZ", real));
  // Differs from the start value 0.18, so it can only have come from the close.
  EXPECT_EQ(real, 0.75);
}

TEST_F(SysVarUndoObjectTest, HeaderChangesRecordTheOldValueExceptInputState) {
  KvDabebaseSystemVariable* table = databaseTable();
  ASSERT_NE(table, nullptr) << "every database makes its system-variable table";
  ASSERT_FALSE(m_db->GetImp()->sysVarUndoObjectId().isNull()) << "and its undo object";
  const std::size_t before = undo().undoData()->items().size();
  // Events are on for this set, so it is the variable itself that keeps the change out of the undo
  // list, not a silent set.
  EXPECT_TRUE(table->SetSysVar(u"LASTPOINT", KcGePoint3d(1, 1, 0), true));
  EXPECT_EQ(undo().undoData()->items().size(), before);
  EXPECT_TRUE(table->SetSysVar(u"DIMASZ", 0.5));
  // Asks only for growth: how many units one change records is left open.
  EXPECT_GT(undo().undoData()->items().size(), before);
}

}  // namespace
}  // namespace svtest
