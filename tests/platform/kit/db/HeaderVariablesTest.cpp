// Header variables: one pass over every variable of the table (round trip through the generic access,
// a refused value per ranged variable leaves the old value), the group codes callers rely on, id and
// UCS checks, the direct stores, and the TILEMODE / current-layout coupling.
#include "KitDbTestSupport.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDxfCode.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

// Pairs a boundary value with a refused one for the ranged variables and drives a database's
// header through getSysVar and setSysVar, then through typed setters and direct stores. In the
// main pass the node read for a name is the template: its group code and kind decide how a changed
// node is built, which is then written, read back and compared. Later tests change one database
// step by step, so their calls depend on order: a layout must exist before it becomes current, and
// the paper layout used last decides where TILEMODE 0 leads.
struct RangeCase {
  const char16_t* name;
  double accepted;  //!< a boundary value the range takes
  double refused;   //!< just outside it
};

// The ranges written out independently of the variable table.
const RangeCase kRanges[] = {
    {u"DIMALTD", 8, 9},
    {u"DIMDEC", 8, 9},
    {u"DIMTDEC", 0, -1},
    {u"DIMALTTD", 8, 9},
    {u"LUPREC", 8, 9},
    {u"AUPREC", 0, 9},
    {u"DIMADEC", -1, -2},
    {u"LUNITS", 5, 6},
    {u"DIMLUNIT", 6, 7},
    {u"AUNITS", 4, 5},
    {u"DIMAUNIT", 4, 5},
    {u"DIMALTU", 8, 0},
    {u"DIMTAD", 4, 5},
    {u"DIMJUST", 4, 5},
    {u"DIMTMOVE", 2, 3},
    {u"DIMFRAC", 2, 3},
    {u"DIMTOLJ", 2, 3},
    {u"DIMTFILL", 2, 3},
    {u"DIMARCSYM", 2, 3},
    {u"DIMASSOC", 0, 3},
    {u"DIMATFIT", 3, 4},
    {u"DIMAZIN", 3, 4},
    {u"DIMZIN", 15, 16},
    {u"DIMTZIN", 15, 16},
    {u"DIMALTZ", 15, 16},
    {u"DIMALTTZ", 15, 16},
    {u"ATTMODE", 2, 3},
    {u"CMLJUST", 2, 3},
    {u"XCLIPFRAME", 2, 3},
    {u"DWFFRAME", 2, 3},
    {u"DGNFRAME", 2, 3},
    {u"SHOWHIST", 2, 3},
    {u"TSTACKALIGN", 2, 3},
    {u"WIPEOUTFRAME", 2, 3},
    {u"MEASUREMENT", 1, 2},
    {u"PROXYGRAPHICS", 0, 2},
    {u"UNITMODE", 1, 2},
    {u"LIGHTGLYPHDISPLAY", 0, 2},
    {u"SOLIDHIST", 1, 2},
    {u"ENDCAPS", 3, 4},
    {u"JOINSTYLE", 3, 4},
    {u"SHADEDGE", 0, 4},
    {u"CSHADOW", 3, 4},
    {u"INDEXCTL", 3, 4},
    {u"INSUNITS", 24, 25},
    {u"PDMODE", 98, 5},
    {u"SPLINETYPE", 5, 7},
    {u"SURFTYPE", 8, 7},
    {u"SHADEDIF", 100, 101},
    {u"TEXTQLTY", 100, 101},
    {u"HALOGAP", 100, 101},
    {u"SURFTAB1", 32766, 1},
    {u"SURFTAB2", 2, 32767},
    {u"SURFU", 200, 201},
    {u"SURFV", 0, -1},
    {u"ISOLINES", 2047, 2048},
    {u"MAXACTVP", 2, 65},
    {u"TSTACKSIZE", 125, 24},
    {u"OBSCUREDCOLOR", 257, 258},
    {u"OBSCUREDLTYPE", 11, 12},
    {u"LOFTNORMALS", 6, 7},
    {u"LOFTPARAM", 15, 16},
    {u"3DDWFPREC", 6, 6.5},
    {u"DIMDSEP", 44, 0},
    {u"CELWEIGHT", 211, 212},
    {u"DIMLWD", -3, -4},
    {u"DIMLWE", 53, 52},
    {u"LTSCALE", 1e-3, 0},
    {u"CELTSCALE", 1e-3, -1},
    {u"TEXTSIZE", 0.5, 0},
    {u"CMLSCALE", 3, 0},
    {u"DIMTFAC", 0.5, 0},
    {u"DIMSCALE", 0, -1},
    {u"DIMTXT", 0, -0.1},
    {u"DIMASZ", 0, -1},
    {u"DIMEXE", 0, -1},
    {u"DIMDLI", 0, -1},
    {u"DIMTSZ", 0, -1},
    {u"DIMFXL", 0, -1},
    {u"FILLETRAD", 0, -1},
    {u"CHAMFERA", 0, -1},
    {u"CHAMFERB", 0, -1},
    {u"CHAMFERC", 0, -1},
    {u"CHAMFERD", 0, -1},
    {u"TRACEWID", 0, -1},
    {u"PLINEWID", 0, -1},
    {u"SKETCHINC", 0.5, 0},
    {u"FACETRES", 10, 10.5},
    {u"DIMJOGANG", 0.0873, 0.0872},
    {u"ANGBASE", 1, std::numeric_limits<double>::quiet_NaN()},
    {u"USERR1", -5, std::numeric_limits<double>::infinity()},
};

// Bool counts as an integer here, because flags are written and read through the same 64-bit
// integer access.
bool isIntegerKind(int kind) {
  return kind == OdDxfCode::Bool || kind == OdDxfCode::Integer8 || kind == OdDxfCode::Integer16 ||
         kind == OdDxfCode::Integer32 || kind == OdDxfCode::Integer64;
}

//! A node of the variable's own group code holding `value`.
OdResBufPtr numberNode(const OdResBuf* like, double value) {
  OdResBufPtr node = OdResBuf::newRb(like->restype());
  if (isIntegerKind(like->valueKind())) {
    // The cast drops fractions, so a refused value for an integer variable must be whole. A 6.5
    // would arrive as 6, which may be inside the range; such a bound works for variables of a real
    // kind.
    node->setInt64(static_cast<OdInt64>(value));
  } else {
    node->setDouble(value);
  }
  return node;
}

}  // namespace

class HeaderVariablesTest : public KitDbTest {};

TEST_F(HeaderVariablesTest, EveryVariableRoundTripsAndRangesRefuse) {
  // Points into kRanges, which outlives the map. A name listed twice would take one entry here and
  // so fail the count at the end of the test.
  std::map<std::u16string, const RangeCase*> ranges;
  for (const RangeCase& range : kRanges) {
    ranges[range.name] = &range;
  }
  const OdArray<OdString> names = OdDbDatabase::sysVarNames();
  ASSERT_GT(names.size(), 200u);
  std::size_t rangedSeen = 0;
  for (const OdString& name : names) {
    SCOPED_TRACE(name.toUtf8().c_str());
    const OdResBufPtr current = db->getSysVar(name);
    ASSERT_FALSE(current.isNull());
    // Names in DXF files carry a leading $, and both spellings must reach the same value.
    EXPECT_TRUE(current->isEqualTo(db->getSysVar(u"$" + name))) << "the $ form names the same variable";
    const std::u16string key(name.view());
    if (key == u"PSTYLEMODE" || key.ends_with(u"XDIR") || key.ends_with(u"YDIR")) {
      continue;  // their own tests below
    }
    OdResBufPtr changed;
    const int kind = current->valueKind();
    auto range = ranges.find(key);
    if (range != ranges.end()) {
      ++rangedSeen;
      // The refused value leaves the old one.
      const OdResBufPtr before = db->getSysVar(name);
      // The refused value travels in a node of the variable's own group code, so the error comes
      // from the range and not from a wrong node type.
      EXPECT_EQ(odErrorOf([&] { db->setSysVar(name, numberNode(current, range->second->refused)); }), eOutOfRange);
      EXPECT_TRUE(db->getSysVar(name)->isEqualTo(before));
      changed = numberNode(current, range->second->accepted);
    } else if (current->hasObjectId()) {
      // Ids travel by record name.
      changed = OdResBuf::newRb(current->restype(), current->getString());
    } else if (current->hasColor()) {
      changed = OdResBuf::newRb(current->restype());
      changed->setColor(OdCmColor::fromIndex(3));
    } else if (isIntegerKind(kind)) {
      // Swaps zero and non-zero, so the value really changes and stays valid for flags: 0 becomes
      // 1, and 5 becomes 0.
      changed = numberNode(current, current->getInt64() == 0 ? 1 : 0);
    } else if (kind == OdDxfCode::Double || kind == OdDxfCode::Angle) {
      // Adding 0.5 moves the value up, which suits variables without a listed range; one with an
      // upper limit near its default needs a row in kRanges.
      changed = numberNode(current, current->getDouble() + 0.5);
    } else if (kind == OdDxfCode::Point) {
      const OdGePoint3d p = current->getPoint3d();
      // Drawing limits are two-dimensional. A raised z would not come back, so it stays 0 and the
      // comparison of whole nodes still holds.
      const bool flat = key.starts_with(u"LIM") || key.starts_with(u"PLIM");
      changed = OdResBuf::newRb(current->restype(), OdGePoint3d(p.x + 1, p.y + 2, flat ? 0.0 : p.z + 3));
    } else {
      changed = OdResBuf::newRb(current->restype(), current->getString() + u"x");
    }
    db->setSysVar(name, changed);
    const OdResBufPtr after = db->getSysVar(name);
    if (current->hasObjectId()) {
      // The node written holds a record name and the one read back may hold more, so both are
      // resolved to ids through the database before comparing.
      EXPECT_EQ(after->getObjectId(db), current->getObjectId(db));
    } else if (current->hasColor()) {
      EXPECT_EQ(after->getColor().colorIndex(), 3);
    } else {
      EXPECT_TRUE(after->isEqualTo(changed)) << "value did not round trip";
    }
  }
  // Fails when a row of kRanges names a variable that the table lacks or the loop skips. Such a
  // row would otherwise go untested without notice.
  EXPECT_EQ(rangedSeen, std::size(kRanges)) << "every ranged variable is in the table";
}

TEST_F(HeaderVariablesTest, GroupCodesAndKindsOfGenericAccess) {
  EXPECT_EQ(db->getSysVar(u"DIMASO")->restype(), 70);
  // The lower-case name shows that the lookup ignores case.
  EXPECT_EQ(db->getSysVar(u"dimassoc")->restype(), 280);
  EXPECT_EQ(db->getSysVar(u"PSTYLEMODE")->restype(), 290);
  EXPECT_EQ(db->getSysVar(u"DIMAPOST")->restype(), 1);
  EXPECT_EQ(db->getSysVar(u"CLAYER")->getString(), OdString(u"0"));
  EXPECT_EQ(odErrorOf([&] { db->getSysVar(u"NOSUCHVAR"); }), eInvalidSysvarName);
  // CTAB has no entry in the variable table, so it is refused by name before its value matters;
  // layouts are switched with setCurrentLayout.
  EXPECT_EQ(odErrorOf([&] { db->setSysVar(u"CTAB", OdResBuf::newRb(1, u"Model")); }), eInvalidSysvarName);
  // DIMASSOC set through group 70 (an integer of another width) converts; a text does not.
  db->setSysVar(u"DIMASSOC", OdResBuf::newRb(70, OdInt32(1)));
  // The node came with group 70 although the variable reports 280. Integer widths convert, so a
  // caller need not match the exact code.
  EXPECT_EQ(db->getDIMASSOC(), 1);
  db->setSysVar(u"DIMASO", OdResBuf::newRb(70, OdInt32(0)));
  EXPECT_FALSE(db->getDIMASO());
  EXPECT_EQ(odErrorOf([&] { db->setSysVar(u"DIMASSOC", OdResBuf::newRb(1, u"2")); }), eInvalidResBuf);
  // Conversion stops at the integer kinds: a whole 2 is refused for a real variable although 2.0
  // would be a fine scale.
  EXPECT_EQ(odErrorOf([&] { db->setSysVar(u"LTSCALE", OdResBuf::newRb(70, OdInt32(2))); }), eInvalidResBuf);
  db->setSysVar(u"DIMAPOST", OdResBuf::newRb(1, u"[]"));
  EXPECT_EQ(db->getDIMAPOST(), OdString(u"[]"));
  // A layer by name through the generic access.
  EXPECT_EQ(odErrorOf([&] { db->setSysVar(u"CLAYER", OdResBuf::newRb(8, u"Missing")); }), eInvalidInput);
}

TEST_F(HeaderVariablesTest, IdSettersRefuseWrongTablesAndErasedRecords) {
  EXPECT_EQ(odErrorOf([&] { db->setCLAYER(db->getLinetypeContinuousId()); }), eInvalidInput);
  // A current layer must exist, so a null id is refused here, whereas setDIMBLK below accepts
  // null.
  EXPECT_EQ(odErrorOf([&] { db->setCLAYER(OdDbObjectId()); }), eInvalidInput);
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(u"Walls");
  // The record gets its id from being added to the table, so this must come before setCLAYER.
  const OdDbObjectId wallsId = layers->add(walls);
  db->setCLAYER(wallsId);
  EXPECT_EQ(db->getCLAYER(), wallsId);
  walls->erase();
  // The id still belongs to the layer table, and was accepted a moment ago; the erased state alone
  // makes it invalid now.
  EXPECT_EQ(odErrorOf([&] { db->setCLAYER(wallsId); }), eInvalidInput);
  db->setCELTYPE(db->getLinetypeByBlockId());
  EXPECT_EQ(db->getCELTYPE(), db->getLinetypeByBlockId());
  db->setDIMBLK(OdDbObjectId());  // the default arrow
  EXPECT_EQ(odErrorOf([&] { db->setDIMBLK(db->getLayerZeroId()); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { db->setCMLSTYLE(db->getLayerZeroId()); }), eInvalidInput);
}

TEST_F(HeaderVariablesTest, UcsAxesAndPlotStyleModeAndDirectStores) {
  // A zero vector has no direction and cannot serve as an axis.
  EXPECT_EQ(odErrorOf([&] { db->setUCSXDIR(OdGeVector3d()); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { db->setUCSXDIR(OdGeVector3d(1, 1, 0)); }), eInvalidInput) << "not perpendicular to Y";
  // Even a tilt of 1e-9 is refused, so callers with rounded axes must square them first or use the
  // direct stores.
  EXPECT_EQ(odErrorOf([&] { db->setPUCSYDIR(OdGeVector3d(1e-9, 1, 0)); }), eInvalidInput);
  // Length does not matter to the check, so (2, 0, 0) passes. The new Y axis (0, 0, 1) is then
  // measured against it, and their dot product is 0.
  db->setUCSXDIR(OdGeVector3d(2, 0, 0));
  db->setUCSYDIR(OdGeVector3d(0, 0, 1));
  EXPECT_EQ(db->getUCSYDIR().z, 1.0);
  // The direct stores take anything.
  odDbSetUCSXDIR(db, OdGeVector3d());
  // (1, 1, 1) goes in beside a zero X axis, a pair the typed setters would refuse. Code that uses
  // these stores has to keep the axes valid itself.
  odDbSetUCSYDIR(db, OdGeVector3d(1, 1, 1));
  odDbSetPUCSXDIR(db, OdGeVector3d(5, 5, 5));
  odDbSetPUCSYDIR(db, OdGeVector3d(5, 5, 5));
  odDbSetUCSORG(db, OdGePoint3d(1, 2, 3));
  odDbSetPUCSORG(db, OdGePoint3d(4, 5, 6));
  EXPECT_EQ(db->getUCSXDIR().x, 0.0);
  EXPECT_EQ(db->getPUCSYDIR().y, 5.0);
  EXPECT_EQ(db->getPUCSORG().z, 6.0);
  // PSTYLEMODE: the typed setter refuses a change, the direct store makes it.
  EXPECT_TRUE(db->getPSTYLEMODE());
  // Setting the value it already has is no change and passes without an error.
  db->setPSTYLEMODE(true);
  EXPECT_EQ(odErrorOf([&] { db->setPSTYLEMODE(false); }), eNotApplicable);
  // The generic access follows the same rule as the typed setter, so it offers no way round the
  // refusal.
  EXPECT_EQ(odErrorOf([&] { db->setSysVar(u"PSTYLEMODE", OdResBuf::newRb(290, OdInt32(0))); }), eNotApplicable);
  odDbSetPSTYLEMODE(db, false);
  EXPECT_FALSE(db->getPSTYLEMODE());
  EXPECT_FALSE(db->getSysVar(u"PSTYLEMODE")->getBool());
  odDbSetPSTYLEMODE(nullptr, true);  // ignored
}

TEST_F(HeaderVariablesTest, TileModeFollowsTheCurrentLayout) {
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
  // The layout is stored as "Model"; finding it as "model" shows that layout names ignore case.
  EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(u"model"));

  OdDbObjectId secondBlock;
  const OdDbObjectId second = db->createLayout(u"Second", &secondBlock);
  // The new layout goes behind the existing tabs and gets order 2.
  EXPECT_EQ(OdDbLayout::cast(second.safeOpenObject())->getTabOrder(), 2);
  EXPECT_EQ(OdDbBlockTableRecord::cast(secondBlock.safeOpenObject())->getName(), OdString(u"*Paper_Space0"));
  // A name differing only in case counts as a duplicate. "Model" also exists but is reported as an
  // invalid name, so callers see two different errors for a name already in use.
  EXPECT_EQ(odErrorOf([&] { db->createLayout(u"SECOND"); }), eDuplicateRecordName);
  EXPECT_EQ(odErrorOf([&] { db->createLayout(u"a:b"); }), eInvalidLayoutName);
  EXPECT_EQ(odErrorOf([&] { db->createLayout(u"Model"); }), eInvalidLayoutName);

  // Paper space without a current paper layout chosen: the one that was current last (Layout1).
  db->setTILEMODE(false);
  EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(u"Layout1"));
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getPaperSpaceId());

  // Choosing a paper layout while TILEMODE is already off moves the active block from Layout1's to
  // the new one.
  db->setCurrentLayout(u"second");
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(db->getActiveLayoutBTRId(), secondBlock);
  db->setTILEMODE(true);
  EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(u"Model"));
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
  // Goes through the generic access to show that it switches the layout as setTILEMODE does, and
  // does not merely store a flag.
  db->setSysVar(u"TILEMODE", OdResBuf::newRb(70, OdInt32(0)));
  EXPECT_EQ(db->currentLayoutId(), second) << "back to the paper layout current last";
  // The coupling also works the other way: making the model layout current turns TILEMODE on.
  db->setCurrentLayout(u"Model");
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(odErrorOf([&] { db->setCurrentLayout(u"Nowhere"); }), eKeyNotFound);
  EXPECT_TRUE(db->getTILEMODE()) << "a refused layout changes nothing";
}

TEST_F(HeaderVariablesTest, LayoutNameRules) {
  OdDbLayoutPtr layout1 = OdDbLayout::cast(db->findLayoutNamed(u"Layout1").safeOpenObject(OdDb::kForWrite));
  // The one valid name comes first, so the refused names after it have "Plan" to leave in place,
  // which is checked at the end.
  const std::pair<const char16_t*, bool> cases[] = {
      {u"Plan", true}, {u"", false}, {u"Model", false}, {u"a<b", false}, {u"a`b", false}, {u"a=b", false},
  };
  for (const auto& [name, valid] : cases) {
    EXPECT_EQ(odErrorOf([&] { layout1->setLayoutName(name); }), valid ? eOk : eInvalidLayoutName)
        << OdString(name).toUtf8().c_str();
  }
  // One character past 255, the longest name accepted for a symbol, is refused even though each
  // character is valid.
  EXPECT_EQ(odErrorOf([&] { layout1->setLayoutName(OdString(u'x', 256)); }), eInvalidLayoutName);
  db->createLayout(u"Other");
  // Renaming onto another layout's name gives eInvalidLayoutName, where createLayout reports
  // eDuplicateRecordName.
  EXPECT_EQ(odErrorOf([&] { layout1->setLayoutName(u"other"); }), eInvalidLayoutName);
  EXPECT_EQ(layout1->getLayoutName(), OdString(u"Plan"));
  // The lookup follows the rename, so the layout is found by its new name and keeps its id.
  EXPECT_EQ(db->findLayoutNamed(u"PLAN"), layout1->objectId());
}

TEST(HeaderDefaultsTest, MetricDatabaseTakesMetricValues) {
  // This test has no fixture, so it starts the runtime itself. The inner block releases both
  // databases before odrxUninitialize.
  odrxInitialize(nullptr);
  {
    OdDbDatabasePtr metric = OdDbDatabase::create(nullptr, true, OdDb::kMetric);
    EXPECT_EQ(metric->getMEASUREMENT(), OdDb::kMetric);
    EXPECT_EQ(metric->getLIMMAX().x, 420.0);
    EXPECT_EQ(metric->getDIMTXT(), 2.5);
    EXPECT_EQ(metric->getDIMDSEP(), u',');
    EXPECT_EQ(metric->getSysVar(u"DIMSTYLE")->getString(), OdString(u"ISO-25"));
    // With false as second argument no default contents are made: there is no block table, and the
    // first object added will get handle 1.
    OdDbDatabasePtr empty = OdDbDatabase::create(nullptr, false);
    EXPECT_TRUE(empty->getBlockTableId().isNull());
    EXPECT_EQ(empty->handseed().value(), 1u);
  }
  odrxUninitialize();
}

TEST_F(HeaderVariablesTest, UnlistedVariablesAreKeptAsGiven) {
  OdResBufPtr value = OdResBuf::newRb(70, OdInt32(20583));
  db->setUnlistedHeaderVariable(u"$OSMODE", value);
  value->setInt32(1);  // the database keeps its own copy
  // The name was stored with a $ and is asked for in lower case without one; both lead to the same
  // entry.
  EXPECT_EQ(db->unlistedHeaderVariable(u"osmode")->getInt32(), 20583);
  db->setUnlistedHeaderVariable(u"DRAGMODE", OdResBuf::newRb(70, OdInt32(2)));
  const OdArray<OdString> names = db->unlistedHeaderVariableNames();
  ASSERT_EQ(names.size(), 2u);
  // The stored name has lost its $. OSMODE comes before DRAGMODE, so the list keeps the order of
  // adding, not the alphabet.
  EXPECT_EQ(names[0], OdString(u"OSMODE"));
  // A name the variable table owns is refused here, so a variable cannot have two values in two
  // places.
  EXPECT_EQ(odErrorOf([&] { db->setUnlistedHeaderVariable(u"LTSCALE", value); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { db->getSysVar(u"OSMODE"); }), eInvalidSysvarName) << "not part of the table";
  // A null value removes the entry, and asking for it afterwards gives null, not an error.
  db->setUnlistedHeaderVariable(u"OSMODE", nullptr);
  EXPECT_TRUE(db->unlistedHeaderVariable(u"OSMODE").isNull());
}
