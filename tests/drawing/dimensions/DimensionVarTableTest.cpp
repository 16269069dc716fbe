// The dimension variables of a build: the style's values under the dimension's own overrides.
#include "DimensionFixture.h"

#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvResultList.h"

namespace {

// Checks how the table of dimension variables is filled from a dimension's style record, from the
// overrides set on the dimension itself, and from values derived out of both. Tests build a style
// through the fixture, attach it to a dimension, and read the result by variable index after
// `load`, which fills a new table on each call, so no value carries over between two loads in one
// test. Where a test changes a style or an appended dimension, an inner block closes the object
// before the table is loaded.
class DimensionVarTableTest : public DimensionFixture {
 protected:
  // The new record is handed to `addTableRecord` together with the database and is not deleted
  // here; the id that comes back is what a dimension's text style override takes.
  KcDbObjectId makeTextStyle(const XCHAR* name) {
    auto* style = new KcDbTextStyleTableRecord();
    style->setName(name);
    return kvtest::addTableRecord<KcDbTextStyleTable>(m_db, style);
  }

  // `initNames` must come before `loadDimVars`, which fills an already prepared table. With no
  // dimension or no style record the prepared zeros and empty texts are what the caller reads.
  DimVarTable load(const KcDbDimension& dimension) {
    DimVarTable table;
    table.initNames();
    MakeDimensions::loadDimVars(&dimension, table);
    return table;
  }
};

TEST_F(DimensionVarTableTest, StyleValuesUnderOverrides) {
  const KcDbObjectId styleId = makeStyle(u"Mech", 0, 0.25);
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> style(styleId, KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    style->setDimscale(2.0);
    style->setDimlunit(2);
    style->setDimatfit(3);
    style->setDimdec(3);
  }
  KcDbRotatedDimension dimension;
  dimension.setDimensionStyle(styleId);
  DimVarTable table = load(dimension);
  // The third argument of `makeStyle` comes back as DIMASZ. The dimension has no override yet, so
  // this and the next four values are all the style's.
  EXPECT_DOUBLE_EQ(table.real(kDIMASZ), 0.25);
  EXPECT_DOUBLE_EQ(table.real(kDIMSCALE), 2.0);
  EXPECT_EQ(table.integer(kDIMDEC), 3);
  EXPECT_EQ(table.integer(kDIMUNIT), 2);
  EXPECT_EQ(table.integer(kDIMFIT), 3) << "without a text movement the fit is DIMATFIT";

  // Five overrides on top of the same style. DIMLUNIT 4 with DIMFRAC 2 gives unit 6, and DIMTMOVE
  // 1 gives fit 4 although the style's DIMATFIT is still 3. DIMASZ is left alone to show that
  // overrides replace single values, not the whole style.
  dimension.setDimdec(1);
  dimension.setDimlunit(4);
  dimension.setDimfrac(2);
  dimension.setDimtmove(1);
  dimension.setDimscale(0.0);
  table = load(dimension);
  EXPECT_EQ(table.integer(kDIMDEC), 1);
  EXPECT_EQ(table.integer(kDIMUNIT), 6) << "architectural not stacked";
  EXPECT_EQ(table.integer(kDIMFIT), 4);
  EXPECT_DOUBLE_EQ(table.real(kDIMSCALE), 1.0) << "an override of scale 0 is the full scale";
  EXPECT_DOUBLE_EQ(table.real(kDIMASZ), 0.25) << "values without an override come from the style";
}

// Runs the derivation alone, with no dimension or style, by writing the four newer values straight
// into the records. DIMUNIT repeats DIMLUNIT except that 4 and 5 become 6 and 7 when DIMFRAC is 2,
// and 6 becomes 8. DIMFIT repeats DIMATFIT while DIMTMOVE is 0; a DIMTMOVE of 1 or 2 gives 4 or 5
// whatever DIMATFIT says.
TEST_F(DimensionVarTableTest, OlderVariablesAreDerived) {
  struct Case {
    int lunit, frac, tmove, atfit, unit, fit;
  };
  // The third row, for example: unit 5 with fraction 2 gives 7, and movement 2 gives fit 5
  // although DIMATFIT is 0. The last row has fraction 1, which leaves unit 4 as it is.
  const Case cases[] = {{2, 0, 0, 3, 2, 3}, {4, 2, 0, 1, 6, 1}, {5, 2, 2, 0, 7, 5},
                        {5, 0, 1, 2, 5, 4}, {6, 0, 0, 0, 8, 0}, {4, 1, 0, 0, 4, 0}};
  for (const Case& c : cases) {
    DimVarTable table;
    table.initNames();
    table.records[kDIMLUNIT].intValue = c.lunit;
    table.records[kDIMFRAC].intValue = c.frac;
    table.records[kDIMTMOVE].intValue = c.tmove;
    table.records[kDIMATFIT].intValue = c.atfit;
    MakeDimensions::deriveOlderVars(table);
    EXPECT_EQ(table.integer(kDIMUNIT), c.unit) << c.lunit << " " << c.frac;
    EXPECT_EQ(table.integer(kDIMFIT), c.fit) << c.tmove << " " << c.atfit;
  }
}

TEST_F(DimensionVarTableTest, TextStyleOverrideResolvesToItsStyle) {
  const KcDbObjectId styleId = makeStyle(u"Mech");
  const KcDbObjectId notes = makeTextStyle(u"Notes");
  auto* dimension = new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0));
  dimension->setDimensionStyle(styleId);
  const KcDbObjectId id = append(dimension);
  {
    // The override is set after the dimension has joined the database. This pointer must go out of
    // scope before the read below, which opens the same id again.
    KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->setDimtxsty(notes);
  }
  KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForRead);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  const DimVarTable table = load(*open.object());
  EXPECT_EQ(table.text(kDIMTXSTY), L"Notes") << "the override's handle is the style's, not a name";
  // The record carries the id beside the name, so both have to point at the same text style.
  EXPECT_EQ(table.records[kDIMTXSTY].objectId, notes);
}

TEST_F(DimensionVarTableTest, ArrowBlocksAreNames) {
  const KcDbObjectId styleId = makeStyle(u"Mech");
  const KcDbObjectId dot = makeBlock(u"_DOT");
  auto* dimension = new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0));
  dimension->setDimensionStyle(styleId);
  const KcDbObjectId id = append(dimension);
  {
    KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    // Besides giving DIMBLK its block, this stores an override, and a pending name such as the one
    // on the next line is loaded only when the dimension has an override group. DIMBLK2 is never
    // set and stays empty.
    open->setDimblk(dot);
    open->setDimblk1(u"_OPEN30");  // no such block yet: kept as a pending name
  }
  KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForRead);
  const DimVarTable table = load(*open.object());
  EXPECT_EQ(table.text(kDIMBLK), L"_DOT");
  EXPECT_EQ(table.text(kDIMBLK1), L"_OPEN30");
  EXPECT_TRUE(table.text(kDIMBLK2).empty());
}

// Zero is treated differently by source: from the style it is kept as 0, from an override it
// becomes 1. The style's own 0 makes the two cases distinguishable, since a result of 1 can then
// come from the override alone.
TEST_F(DimensionVarTableTest, ScaleOverrideOfZeroIsTheFullScaleWhateverTheStyle) {
  const KcDbObjectId styleId = makeStyle(u"Zero");
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> style(styleId, KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    style->setDimscale(0.0);
  }
  KcDbRotatedDimension dimension;
  dimension.setDimensionStyle(styleId);
  EXPECT_EQ(load(dimension).real(kDIMSCALE), 0.0) << "a style of scale 0 keeps it";
  dimension.setDimscale(0.0);
  EXPECT_EQ(load(dimension).real(kDIMSCALE), 1.0) << "an override of scale 0";
  dimension.setDimscale(2.5);
  EXPECT_EQ(load(dimension).real(kDIMSCALE), 2.5);
}

// Overrides are applied on top of an opened style record. Without one the load stops short of
// them, so DIMDEC reads 0 and not the 3 set here, and DIMSCALE reads 0 and not 2.
TEST_F(DimensionVarTableTest, WithoutItsStyleRecordNoOverrideApplies) {
  KcDbRotatedDimension loose;  // no style record to open
  loose.setDimdec(3);
  loose.setDimscale(2.0);
  const DimVarTable table = load(loose);
  EXPECT_EQ(table.integer(kDIMDEC), 0);
  EXPECT_EQ(table.real(kDIMSCALE), 0.0);
}

TEST_F(DimensionVarTableTest, PendingArrowNamesNeedTheOverrideGroup) {
  const KcDbObjectId styleId = makeStyle(u"Mech");
  KcDbRotatedDimension dimension;
  dimension.setDimensionStyle(styleId);
  dimension.setDimblk(u"_OPEN30");  // no such block: the name stays pending, no override is stored
  EXPECT_TRUE(load(dimension).text(kDIMBLK).empty()) << "no override group";
  dimension.setDimdec(3);  // now there is one
  EXPECT_EQ(load(dimension).text(kDIMBLK), L"_OPEN30");
  // The same pending name with "ACAD" data that holds no "DSTYLE" group.
  resbuf* chain = Kv::kcutBuildList(1001, u"ACAD", 1000, u"OTHER", 0);
  // Replaces the "ACAD" data that `setDimdec` had filled, so the override group is gone while the
  // pending name stays on the dimension.
  ASSERT_EQ(dimension.setXData(chain), Kcad::eOk);
  Kv::kcutRelRb(chain);
  // Proves that the name is still pending, so the empty text below comes from the absent group and
  // not from a lost name.
  ASSERT_EQ(dimension.GetDimensionImp()->pendingName(KcDbDimensionImp::kDimblk), CString(u"_OPEN30"));
  EXPECT_TRUE(load(dimension).text(kDIMBLK).empty()) << "the style's own arrow";
}

TEST_F(DimensionVarTableTest, BlockOverrideByHandle) {
  const KcDbObjectId styleId = makeStyle(u"Mech");
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> style(styleId, KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    // The fallback arrow: it must show through when the handle in the override leads to no block.
    style->setDimblk(u"_OBLIQUE");
  }
  const KcDbObjectId dot = makeBlock(u"_DOT");
  // An id answers a handle for entities only; a block record gives its own.
  XCHAR handle[KcDbHandle::kTextBufferLength] = {};
  {
    KcDbObjectPointer<KcDbBlockTableRecord> block(dot, KcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Kcad::eOk);
    KcDbHandle value;
    block->getAcDbHandle(value);
    value.getIntoAsciiBuffer(handle);
  }
  struct Case {
    const XCHAR* handle;
    const wchar_t* expected;
  };
  // The first handle belongs to the `_DOT` block and wins over the style. The second matches no
  // object here, so the override is passed over and `_OBLIQUE` remains.
  const Case cases[] = {{handle, L"_DOT"}, {u"FFFFF", L"_OBLIQUE"}};
  for (const Case& c : cases) {
    auto* dimension = new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0));
    dimension->setDimensionStyle(styleId);
    // Writes the override by hand as extended data: inside the "DSTYLE" braces each variable is a
    // pair, a 1070 code followed by its value. Here 342 announces DIMBLK and the 1005 item holds
    // the block's handle as text. The chain stays the test's own and is released after `setXData`.
    resbuf* chain =
        Kv::kcutBuildList(1001, u"ACAD", 1000, u"DSTYLE", 1002, u"{", 1070, 342, 1005, c.handle, 1002, u"}", 0);
    dimension->setXData(chain);
    Kv::kcutRelRb(chain);
    const KcDbObjectId id = append(dimension);
    KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    EXPECT_EQ(load(*open.object()).text(kDIMBLK), c.expected);
  }
}

// Two ways to have nothing to load, a null dimension and one without a style. Neither fails: the
// table keeps its initial zeros and empty texts.
TEST_F(DimensionVarTableTest, NoDimensionLeavesTheTableEmpty) {
  DimVarTable table;
  table.initNames();
  MakeDimensions::loadDimVars(nullptr, table);
  EXPECT_EQ(table.real(kDIMSCALE), 0.0);
  KcDbRotatedDimension loose;  // no style at all: zeros
  table = load(loose);
  EXPECT_EQ(table.real(kDIMSCALE), 0.0);
  EXPECT_TRUE(table.text(kDIMTXSTY).empty());
}

}  // namespace
