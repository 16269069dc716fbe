// The whole fixed-handle inventory of a new database as one table (handle, class, name, owner), the
// header variables that name its standard records, and what building a database leaves alone: the
// view-record close event and the interior-operation switch.
#include "drawing/database/KcDbAbstractViewTableRecordCloseEvent.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvInteriorAssert.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "geometry/KcGeMatrix3d.h"

#include "tests/drawing/database/ViewTestKit.h"

#include "afx/test/AppFixture.h"
#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvKernelKv.h"

#include <map>
#include <string>
#include <vector>

namespace {

// There is no shared database member, since some tests have to install a hook or seed settings
// before the database is constructed. Each test therefore builds its own.
class DefaultInventoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vwtest::registerViewClasses(); }
};

struct Row {
  std::uint32_t handle;
  std::string cls;
  std::string name;
  std::uint32_t owner;  // handle of the owner; 0 for none
  // Equality covers all four fields, so two vectors of rows can be compared in one expectation and
  // a changed owner counts as much as a changed name.
  bool operator==(const Row& other) const {
    return handle == other.handle && cls == other.cls && name == other.name && owner == other.owner;
  }
};

// GoogleTest prints differing rows through this operator; without it a mismatch would appear as
// raw bytes. std::hex stays in force on the stream, so it covers the owner as well as the handle.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << std::hex << "{0x" << row.handle << ", " << row.cls << ", \"" << row.name << "\", 0x" << row.owner
             << "}";
}

// A null id or a failed open gives the low part of a default handle, which the expected rows write
// as 0. An object without an owner therefore needs no special case in the caller.
std::uint32_t handleOf(const KcDbObjectId& id) {
  KcDbObject* object = nullptr;
  KcDbHandle handle;
  if (!id.isNull() && KvIdList::openObject(id, object, KcDb::kForRead, true) == Kcad::eOk) {
    object->getAcDbHandle(handle);
    object->close();
  }
  return handle.low();
}

//! Every object of `db` whose handle lies below 0x6000, with its class, its name (record name, layout
//! name or dictionary key in its owner) and its owner's handle, in handle order.
std::vector<Row> inventory(KcDbDatabase& db) {
  // A dictionary does not store the name it is filed under; that name is the key in its owner. The
  // map is built first so that the scan below can look it up, for example ACAD_GROUP for the
  // dictionary 0x100B.
  std::map<KcDbObjectId, std::string> keys;  // dictionary entries by id
  for (const KcDbObjectId& dictionaryId : {db.namedObjectsDictionaryId(), db.layoutDictionaryId()}) {
    KcDbDictionary* dictionary = nullptr;
    // A dictionary that cannot be opened is skipped, and the objects filed in it then show an
    // empty name unless they carry one themselves.
    if (kcdbOpenObject(dictionary, dictionaryId, KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    KcDbDictionaryIterator* it = dictionary->newIterator();
    for (; !it->done(); it->next()) {
      keys[it->objectId()] = sttest::narrow(it->name());
    }
    delete it;
    dictionary->close();
  }
  std::vector<Row> rows;
  KcDbHandleTable* table = db.GetImp()->GetKcDbHandleTable();
  // Each handle from 1 to 0x5FFF is probed, instead of walking the known tables. This yields the
  // rows in handle order without sorting and also finds objects that no table or dictionary lists,
  // such as 0x1302.
  for (std::uint32_t low = 1; low < 0x6000; ++low) {
    const KcDbObjectId id = table->getObjectId(KcDbHandle(low, 0));
    // Unused handles give a null id and no row, so the gaps between the fixed handles are normal.
    if (id.isNull()) {
      continue;
    }
    KcDbObject* object = nullptr;
    if (KvIdList::openObject(id, object, KcDb::kForRead, true) != Kcad::eOk) {
      // An object that is registered but cannot be opened gets a "?" row, so it breaks the
      // comparison visibly instead of dropping out of the list.
      rows.push_back({low, "?", "", 0});
      continue;
    }
    Row row{low, sttest::narrow(object->isA()->name()), "", handleOf(object->ownerId())};
    // An object's own name goes before its dictionary key. The layout 0x100A is named by the
    // second branch, the dictionary 0x1009 is neither record nor layout and takes its key
    // ACAD_LAYOUT, and the root dictionary 0x1017 is filed nowhere and keeps an empty name.
    if (auto* record = KcDbSymbolTableRecord::cast(object)) {
      CString name;
      record->getNameEx(name);
      row.name = sttest::narrow(name);
    } else if (auto* layout = KcDbLayout::cast(object)) {
      row.name = sttest::narrow(layout->getLayoutConstName());
    } else if (keys.count(id)) {
      row.name = keys[id];
    }
    object->close();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST_F(DefaultInventoryTest, NewDatabaseHoldsExactlyTheFixedHandleObjects) {
  KcDbDatabase db;
  // The order of the rows and the gaps between them are part of the expectation: an object at
  // 0x1019, say, would add a row and fail. An owner need not have the lower handle, as the
  // dimension style 0x1015 belongs to the table 0x1016.
  const std::vector<Row> expected = {
      {0x1001, "KcDbTextStyleTable", "", 0},
      {0x1002, "KcDbLinetypeTable", "", 0},
      {0x1003, "KcDbLayerTable", "", 0},
      {0x1004, "KcDbBlockTable", "", 0},
      {0x1005, "KcDbViewportTable", "", 0},
      {0x1006, "KcDbRegAppTable", "", 0},
      {0x1007, "KcDbBlockTableRecord", "*Model_Space", 0x1004},
      {0x1008, "KcDbViewportTableRecord", "*Active", 0x1005},
      {0x1009, "KcDbDictionary", "ACAD_LAYOUT", 0x1017},
      {0x100A, "KcDbLayout", "Model", 0x1009},
      {0x100B, "KcDbDictionary", "ACAD_GROUP", 0x1017},
      {0x100C, "KcDbDictionary", "ACAD_MLINESTYLE", 0x1017},
      {0x100D, "KcDbSysVarUndoObject", "", 0},
      {0x100E, "KcDbTextStyleTableRecord", "Standard", 0x1001},
      {0x100F, "KcDbLinetypeTableRecord", "Continuous", 0x1002},
      {0x1010, "KcDbLinetypeTableRecord", "ByLayer", 0x1002},
      {0x1011, "KcDbLinetypeTableRecord", "ByBlock", 0x1002},
      {0x1012, "KcDbLinetypeTableRecord", "ACAD_ISO02W100", 0x1002},
      {0x1013, "KcDbLinetypeTableRecord", "ACAD_ISO04W100", 0x1002},
      {0x1014, "KcDbLayerTableRecord", "0", 0x1003},
      {0x1015, "KcDbDimStyleTableRecord", "Standard", 0x1016},
      {0x1016, "KcDbDimStyleTable", "", 0},
      {0x1017, "KcDbDictionary", "", 0},
      {0x1018, "KcDbLinetypeTableRecord", "BORDER", 0x1002},
      {0x101C, "KcDbLinetypeTableRecord", "CENTER", 0x1002},
      {0x101F, "KcDbLinetypeTableRecord", "DASHDOT", 0x1002},
      {0x1022, "KcDbLinetypeTableRecord", "DASHED", 0x1002},
      {0x1025, "KcDbLinetypeTableRecord", "DIVIDE", 0x1002},
      {0x1028, "KcDbLinetypeTableRecord", "DOT", 0x1002},
      {0x102B, "KcDbLinetypeTableRecord", "HIDDEN", 0x1002},
      {0x102E, "KcDbLinetypeTableRecord", "PHANTOM", 0x1002},
      {0x1031, "KcDbLinetypeTableRecord", "ACAD_ISO03W100", 0x1002},
      {0x1032, "KcDbLinetypeTableRecord", "ACAD_ISO05W100", 0x1002},
      {0x1033, "KcDbLinetypeTableRecord", "ACAD_ISO06W100", 0x1002},
      {0x1034, "KcDbLinetypeTableRecord", "ACAD_ISO07W100", 0x1002},
      {0x1035, "KcDbLinetypeTableRecord", "ACAD_ISO08W100", 0x1002},
      {0x1036, "KcDbLinetypeTableRecord", "ACAD_ISO09W100", 0x1002},
      {0x1037, "KcDbLinetypeTableRecord", "ACAD_ISO10W100", 0x1002},
      {0x1038, "KcDbLinetypeTableRecord", "ACAD_ISO11W100", 0x1002},
      {0x1039, "KcDbLinetypeTableRecord", "ACAD_ISO12W100", 0x1002},
      {0x103A, "KcDbLinetypeTableRecord", "ACAD_ISO13W100", 0x1002},
      {0x103B, "KcDbLinetypeTableRecord", "ACAD_ISO14W100", 0x1002},
      {0x103C, "KcDbLinetypeTableRecord", "ACAD_ISO15W100", 0x1002},
      {0x103D, "KcDbLinetypeTableRecord", "HOT_WATER_", 0x1002},
      {0x1050, "KcDbTextStyleTableRecord", "TarvoLinetypeShp", 0x1001},
      // The Model layout's display: its viewport record, paper sheet and custom background (owned
      // by model space); no table owns them.
      {0x1301, "KcDbViewportTableRecord", "", 0},
      {0x1302, "KcDbLayoutBackground", "", 0},
      {0x1303, "KcDbCustomBackground", "", 0x1007},
  };
  EXPECT_EQ(inventory(db), expected);

  // Objects added later count on from above the fixed range.
  auto* extra = new KcDbObject;
  KcDbObjectId extraId;
  ASSERT_EQ(db.addKcDbObject(extraId, extra), Kcad::eOk);
  // Closed before its handle is read, because handleOf opens the object for read and would return
  // 0 if that open were refused.
  extra->close();
  EXPECT_EQ(handleOf(extraId), 0x6001u);

  // A re-initialised database holds the same inventory again.
  db.GetImp()->ReInit();
  // The scan ends below 0x6000, so this comparison covers the fixed objects only and says nothing
  // about the extra object at 0x6001.
  EXPECT_EQ(inventory(db), expected);
}

TEST_F(DefaultInventoryTest, HeaderVariablesNameTheStandardRecordsAndTheModelLayout) {
  KcDbDatabase db;
  EXPECT_EQ(handleOf(db.clayer()), 0x1014u);
  EXPECT_EQ(handleOf(db.zeroLayerId()), 0x1014u);
  EXPECT_EQ(handleOf(db.celtype()), 0x1010u);
  EXPECT_EQ(handleOf(db.textstyle()), 0x100Eu);
  EXPECT_EQ(handleOf(db.dimstyle()), 0x1015u);
  EXPECT_EQ(handleOf(db.currentLayoutId()), 0x100Au);
  EXPECT_EQ(handleOf(db.modelLayoutId()), 0x100Au);
  EXPECT_EQ(db.modelSpaceLayoutId(), db.modelLayoutId());
  EXPECT_EQ(handleOf(db.modelSpace()), 0x1007u);
  EXPECT_EQ(handleOf(db.blockTableId()), 0x1004u);
  EXPECT_EQ(handleOf(db.dimStyleTableId()), 0x1016u);
  EXPECT_EQ(db.currentSpaceId(), db.modelSpace());
  // This is the viewport record that belongs to the Model layout's display, not the *Active record
  // 0x1008 in the viewport table.
  EXPECT_EQ(handleOf(db.acitveViewportId()), 0x1301u);
  KvDabebaseSystemVariable* variables = db.GetImp()->SysVar();
  for (const XCHAR* name : {u"DIMTXSTY", u"DIMLTYPE", u"DIMLTEX1", u"DIMLTEX2"}) {
    KcDbObjectId id;
    ASSERT_TRUE(variables->GetSysVar(name, id)) << sttest::narrow(name);
    // Only DIMTXSTY names a text style, Standard at 0x100E. The three linetype variables start at
    // Continuous, 0x100F, and not at ByLayer, which is what the current linetype above uses.
    EXPECT_EQ(handleOf(id), std::string(sttest::narrow(name)) == "DIMTXSTY" ? 0x100Eu : 0x100Fu)
        << sttest::narrow(name);
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> standard(db.textstyle(), KcDb::kForRead);
  ASSERT_EQ(standard.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(standard->textSize(), 0.0);
  KcDbObjectPointer<KcDbBlockTableRecord> modelSpace(db.modelSpace(), KcDb::kForRead);
  ASSERT_EQ(modelSpace.openStatus(), Kcad::eOk);
  // The block record itself holds no link to its layout, although the database getters above name
  // one. Code that starts from the record cannot reach the Model layout through getLayoutId here.
  EXPECT_FALSE(modelSpace->isLayout());
  EXPECT_TRUE(modelSpace->getLayoutId().isNull());
  // The leading asterisk of *Model_Space does not make the block anonymous.
  EXPECT_FALSE(modelSpace->isAnonymous());
}

namespace {

struct CountingCloseEvent : IKcDbAbstractViewTableRecordCloseEvent {
  int closes = 0;
  void OnClose(KcDbObject*) override { ++closes; }
};

}  // namespace

TEST_F(DefaultInventoryTest, BuildingADatabaseFiresNoViewRecordCloseEvent) {
  // The event is installed before the database exists, so closes during construction would be
  // counted. It is declared outside the inner block, so it also outlives the database.
  CountingCloseEvent event;
  Kv::SetViewRecordCloseEvent(&event);
  {
    KcDbDatabase db;
    EXPECT_EQ(event.closes, 0);
    db.GetImp()->ReInit();
    // The counter is never reset, so zero here covers the construction and the rebuild together.
    EXPECT_EQ(event.closes, 0);
    // Neither building nor rebuilding may leave the interior switch on after it has finished.
    EXPECT_FALSE(KvInteriorAssert::IsInterior());
    // The event itself still works: a write close of the *Active record reaches it.
    KcDbViewportTable* viewports = nullptr;
    // The table is needed only to turn the name into an id, and it is closed again before the
    // record is opened for write.
    ASSERT_EQ(db.GetImp()->getSymbolTable(viewports, KcDb::kForRead), Kcad::eOk);
    KcDbObjectId active;
    ASSERT_EQ(viewports->getAt(u"*Active", active), Kcad::eOk);
    viewports->close();
    KcDbObject* record = nullptr;
    ASSERT_EQ(KvIdList::openObject(active, record, KcDb::kForWrite, false), Kcad::eOk);
    record->close();
    // The check asks for at least one call, so the exact number of events per write close is left
    // open.
    EXPECT_GT(event.closes, 0);
  }
  // The hook holds the address of a local, so it is cleared before that local is destroyed and
  // later tests cannot reach it.
  Kv::SetViewRecordCloseEvent(nullptr);
}

TEST_F(DefaultInventoryTest, InteriorGuardNests) {
  EXPECT_FALSE(KvInteriorAssert::IsInterior());
  {
    KvInteriorAssert outer;
    {
      KvInteriorAssert inner;
      EXPECT_TRUE(KvInteriorAssert::IsInterior());
    }
    // This is the line that proves nesting: a plain flag cleared by every destructor would already
    // be off here, after inner has ended and while outer is still alive.
    EXPECT_TRUE(KvInteriorAssert::IsInterior());
  }
  EXPECT_FALSE(KvInteriorAssert::IsInterior());
}

TEST_F(DefaultInventoryTest, UcsMatrixFallsBackToIdentityAndMarksChanges) {
  KcDbDatabase db;
  // The getter returns a pointer that can be dereferenced even when no matrix has been set; it
  // then points to the identity.
  EXPECT_EQ(*db.getUcsMatrix(), KcGeMatrix3d());
  EXPECT_FALSE(db.isModifyed());
  // The same matrix changes nothing.
  db.GetImp()->setUcsMatrix(KcGeMatrix3d());
  EXPECT_FALSE(db.isModifyed());
  KcGeMatrix3d moved;
  // The translation sits in the last column: row 0 holds x and row 1 holds y, so this matrix moves
  // by (10, -4, 0) and leaves the axes as they are.
  moved.entry[0][3] = 10.0;
  moved.entry[1][3] = -4.0;
  db.GetImp()->setUcsMatrix(moved);
  EXPECT_TRUE(db.isModifyed());
  // A real change marks the database as a whole and also the current command, through two separate
  // queries.
  EXPECT_TRUE(db.GetImp()->IsCommandModifyed());
  EXPECT_EQ(*db.getUcsMatrix(), moved);
  // Read back through the header variables it was written to.
  double x = 0.0;
  // The digits in the variable's name are row and column, so UCS03 holds entry[0][3], the 10.0 set
  // above.
  ASSERT_TRUE(db.GetImp()->SysVar()->GetSysVar(u"UCS03", x));
  EXPECT_DOUBLE_EQ(x, 10.0);
}

TEST_F(DefaultInventoryTest, UserVariables) {
  KcDbDatabase db;
  KvDabebaseSystemVariable* variables = db.GetImp()->SysVar();
  // The integer getters keep the low 16 bits of what the variable holds.
  ASSERT_TRUE(variables->SetSysVar(u"USERI1", 70000));
  // 70000 is 0x11170, so its low 16 bits are 0x1170, which is 4464. The value goes in through the
  // variable table, which accepts the whole integer.
  EXPECT_EQ(db.useri1(), 70000 - 65536);
  EXPECT_EQ(db.setUseri5(-7), Kcad::eOk);
  // A negative value survives the 16-bit getter, so those bits are read as signed.
  EXPECT_EQ(db.useri5(), -7);
  EXPECT_EQ(db.setUserr2(2.5), Kcad::eOk);
  EXPECT_DOUBLE_EQ(db.userr2(), 2.5);
  // The text setter published under the real setter's name sets USERS4, not USERR4.
  EXPECT_EQ(db.setUserr4(u"abc"), Kcad::eOk);
  EXPECT_EQ(db.users4(), CString(u"abc"));
  EXPECT_DOUBLE_EQ(db.userr4(), 0.0);
  EXPECT_EQ(db.setUsers1(u"first"), Kcad::eOk);
  EXPECT_EQ(db.users1(), CString(u"first"));
  // The table keeps each variable's kind: a text for USERR3 is refused and the real stays.
  EXPECT_EQ(db.setUserr3(1.25), Kcad::eOk);
  EXPECT_FALSE(variables->SetSysVar(u"USERR3", u"text"));
  // The real is given a value other than 0.0 first, so that a reset by the refused call would be
  // noticed too.
  EXPECT_DOUBLE_EQ(db.userr3(), 1.25);
}

TEST_F(DefaultInventoryTest, NewDatabaseTakesTheDraftingSettingsAndKernelValues) {
  // These two kernel values are shared by the whole process, so they are saved here and put back
  // after the inner block; later tests would otherwise build their databases with them.
  const bool savedShowWidth = Kv::IsShowWidth();
  const double savedScale = Kv::ShowWidthScale();
  {
    // The application object has to exist and be seeded before the database is constructed, since
    // that is when the settings are taken over. The block removes it again before the plain
    // database below is built.
    afx::test::AppFixture app;
    app.seed(u"KvArx50", u"KvDynInputSet", 1);
    app.seed(u"KvArx50", u"KvDynTraceSet", 2);  // only a stored 1 is on
    app.seed(u"KvArx50", u"KvGridModeSet", 1);
    app.seed(u"KvArx50", u"KvDynAutoOsnapSet", 37);
    // Real settings are stored as text and parsed on the way in. The two snap keys are joined into
    // one point, so "2.5" and "4" become SNAPUNIT (2.5, 4.0).
    app.seed(u"KvArx50", u"KvPolarAngSet", u"30.5");
    app.seed(u"KvArx50", u"KvSnapUnitSetX", u"2.5");
    app.seed(u"KvArx50", u"KvSnapUnitSetY", u"4");
    // LWDISPLAY and LWSCALE come from these kernel values and not from the seeded settings.
    Kv::SetIsShowWidth(true);
    Kv::SetShowWidthScale(0.75);
    KcDbDatabase db;
    KvDabebaseSystemVariable* variables = db.GetImp()->SysVar();
    struct IntCase {
      const XCHAR* name;
      std::int32_t value;
    } const ints[] = {{u"DYNINPUT", 1}, {u"DYNTRACE", 0}, {u"GRIDMODE", 1}, {u"AUTOSNAP", 37}, {u"LWDISPLAY", 1}};
    for (const IntCase& c : ints) {
      // The start value -1 matches none of the expected numbers, so an output left unwritten
      // cannot pass.
      std::int32_t value = -1;
      ASSERT_TRUE(variables->GetSysVar(c.name, value)) << sttest::narrow(c.name);
      EXPECT_EQ(value, c.value) << sttest::narrow(c.name);
    }
    double real = 0.0;
    ASSERT_TRUE(variables->GetSysVar(u"POLARANG", real));
    EXPECT_DOUBLE_EQ(real, 30.5);
    ASSERT_TRUE(variables->GetSysVar(u"LWSCALE", real));
    EXPECT_DOUBLE_EQ(real, 0.75);
    KcGePoint2d snap;
    ASSERT_TRUE(variables->GetSysVar(u"SNAPUNIT", snap));
    EXPECT_EQ(snap, KcGePoint2d(2.5, 4.0));
    // Filling the header from settings is part of construction and does not count as a change to
    // the drawing.
    EXPECT_FALSE(db.isModifyed());
  }
  Kv::SetIsShowWidth(savedShowWidth);
  Kv::SetShowWidthScale(savedScale);
  // Without an application object the header defaults stay.
  KcDbDatabase plain;
  std::int32_t autosnap = -1;
  ASSERT_TRUE(plain.GetImp()->SysVar()->GetSysVar(u"AUTOSNAP", autosnap));
  // The earlier database had 37 here, so the 0 also shows that nothing seeded is carried over once
  // the application object is gone.
  EXPECT_EQ(autosnap, 0);
}
