// Viewport records and the viewport table: defaults, the record with its viewport fields, typed
// lookups and iterators that refuse records of another class.
#include "ViewTestKit.h"

#include "drawing/database/KcDbAbstractViewTableIterator.h"
#include "drawing/database/KcDbViewportTableIterator.h"
#include "drawing/database/KcDbViewportTableRecordImp.h"

#include <algorithm>
#include <vector>

namespace {

using vwtest::ViewportTableFixture;

// Each test starts from the table and the addRecord helper of the shared fixture. The defaults and
// filing tests work on free-standing records, while the lookup and iterator tests put one viewport
// record and one plain view record into the same table and check which accessors accept which
// class.
class ViewportTableTest : public ViewportTableFixture {};

// The record lives on the stack and is in no table, so these values come from construction alone.
// setEveryViewportField relies on them: where it sets a field checked here, it picks a different
// value.
TEST_F(ViewportTableTest, NewViewportRecordDefaults) {
  KcDbViewportTableRecord vp;
  EXPECT_EQ(vp.circleSides(), 1000);
  EXPECT_TRUE(vp.gridIncrements().isEqualTo(KcGePoint2d(0.5, 0.5)));
  EXPECT_TRUE(vp.snapIncrements().isEqualTo(KcGePoint2d(0.5, 0.5)));
  EXPECT_EQ(vp.gridMajor(), 5);
  EXPECT_TRUE(vp.fastZoomsEnabled());
  EXPECT_TRUE(vp.iconEnabled());
  EXPECT_TRUE(vp.iconAtOrigin());
  EXPECT_TRUE(vp.isGridBoundToLimits());
  EXPECT_TRUE(vp.isGridAdaptive());
  EXPECT_FALSE(vp.isGridSubdivisionRestricted());
  EXPECT_FALSE(vp.isGridFollow());
  EXPECT_FALSE(vp.gridEnabled());
  EXPECT_FALSE(vp.snapEnabled());
  EXPECT_FALSE(vp.isometricSnapEnabled());
  EXPECT_FALSE(vp.ucsFollowMode());
  EXPECT_FALSE(vp.isUcsSavedWithViewport());
  EXPECT_EQ(vp.snapPair(), 0);
  EXPECT_EQ(vp.snapAngle(), 0.0);
  EXPECT_TRUE(vp.lowerLeftCorner().isEqualTo(KcGePoint2d(0, 0)));
  EXPECT_TRUE(vp.upperRightCorner().isEqualTo(KcGePoint2d(0, 0)));
  EXPECT_TRUE(vp.snapBase().isEqualTo(KcGePoint2d(0, 0)));
  EXPECT_EQ(vp.height(), 100.0);  // and the view data's defaults beneath
}

// A field that a filer drops shows up as its default in the target, because the values here differ
// from the defaults tested above. Extremes are deliberate: 65535 would not survive a signed 16-bit
// item, and the negative snap pair and grid major need their sign kept.
void setEveryViewportField(KcDbViewportTableRecord& vp) {
  vp.setWidth(7);
  vp.setCenterPoint(KcGePoint2d(3, 4));
  vp.setElevation(2);
  vp.setLowerLeftCorner(KcGePoint2d(0.1, 0.2));
  vp.setUpperRightCorner(KcGePoint2d(0.9, 0.8));
  vp.setUcsFollowMode(true);
  vp.setCircleSides(65535);
  vp.setFastZoomsEnabled(false);
  vp.setIconEnabled(false);
  vp.setIconAtOrigin(false);
  vp.setGridEnabled(true);
  vp.setGridIncrements(KcGePoint2d(2, 3));
  vp.setSnapEnabled(true);
  vp.setIsometricSnapEnabled(true);
  vp.setSnapPair(-2);
  vp.setSnapAngle(0.75);
  vp.setSnapBase(KcGePoint2d(-1, -2));
  vp.setSnapIncrements(KcGePoint2d(4, 5));
  vp.setUcsPerViewport(true);
  vp.setGridBoundToLimits(false);
  vp.setGridAdaptive(false);
  vp.setGridSubdivisionRestricted(true);
  vp.setGridFollow(true);
  vp.setGridMajor(-7);
}

// Must stay in step with setEveryViewportField, since a field set there but not read here goes
// unchecked. The value given to setUcsPerViewport is read back through isUcsSavedWithViewport.
void expectEveryViewportField(const KcDbViewportTableRecord& vp) {
  EXPECT_EQ(vp.width(), 7.0);
  EXPECT_TRUE(vp.centerPoint().isEqualTo(KcGePoint2d(3, 4)));
  EXPECT_EQ(vp.elevation(), 2.0);
  EXPECT_TRUE(vp.lowerLeftCorner().isEqualTo(KcGePoint2d(0.1, 0.2)));
  EXPECT_TRUE(vp.upperRightCorner().isEqualTo(KcGePoint2d(0.9, 0.8)));
  EXPECT_TRUE(vp.ucsFollowMode());
  EXPECT_EQ(vp.circleSides(), 65535);
  EXPECT_FALSE(vp.fastZoomsEnabled());
  EXPECT_FALSE(vp.iconEnabled());
  EXPECT_FALSE(vp.iconAtOrigin());
  EXPECT_TRUE(vp.gridEnabled());
  EXPECT_TRUE(vp.gridIncrements().isEqualTo(KcGePoint2d(2, 3)));
  EXPECT_TRUE(vp.snapEnabled());
  EXPECT_TRUE(vp.isometricSnapEnabled());
  EXPECT_EQ(vp.snapPair(), -2);
  EXPECT_EQ(vp.snapAngle(), 0.75);
  EXPECT_TRUE(vp.snapBase().isEqualTo(KcGePoint2d(-1, -2)));
  EXPECT_TRUE(vp.snapIncrements().isEqualTo(KcGePoint2d(4, 5)));
  EXPECT_TRUE(vp.isUcsSavedWithViewport());
  EXPECT_FALSE(vp.isGridBoundToLimits());
  EXPECT_FALSE(vp.isGridAdaptive());
  EXPECT_TRUE(vp.isGridSubdivisionRestricted());
  EXPECT_TRUE(vp.isGridFollow());
  EXPECT_EQ(vp.gridMajor(), -7);
}

TEST_F(ViewportTableTest, RecordRestoresEveryFieldThroughEachFiler) {
  for (const KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler}) {
    KcDbViewportTableRecord source;
    ASSERT_EQ(source.setName(u"*Active"), Kcad::eOk);
    setEveryViewportField(source);
    // A fresh target in each pass keeps values restored by one filer type from hiding a loss in
    // the next.
    KcDbViewportTableRecord target;
    sttest::fileThrough(&source, &target, type);
    expectEveryViewportField(target);
    CString name;
    target.getNameEx(name);
    EXPECT_EQ(sttest::narrow(name), "*Active") << "filer " << type;

    // The viewport fields follow the view data: 21 items more than a named view.
    KcDbDwgFiler viewport(type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(source.dwgOut(&viewport), Kcad::eOk);
    KcDbViewTableRecord named;
    ASSERT_EQ(named.setName(u"*Active"), Kcad::eOk);
    KcDbDwgFiler view(type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(named.dwgOut(&view), Kcad::eOk);
    // Both records carry the same name, so the name adds equally to both positions and cancels
    // out. The 21 left over equals the number of setter calls in setEveryViewportField from
    // setLowerLeftCorner on.
    EXPECT_EQ(viewport.tell() - view.tell(), 21) << "filer " << type;
  }
}

TEST_F(ViewportTableTest, TypedLookupRefusesAnotherRecordClass) {
  addRecord<KcDbViewportTableRecord>(u"*Active");
  addRecord<KcDbViewTableRecord>(u"Named");
  struct Case {
    const char16_t* name;
    Kcad::ErrorStatus status;
  };
  // The lower-case "*active" must find "*Active", so lookup ignores case. "Named" exists but is a
  // plain view record, which gives a different status from a name that is absent.
  const Case cases[] = {
      {u"*active", Kcad::eOk},
      {u"Named", Kcad::eWrongObjectType},
      {u"Missing", static_cast<Kcad::ErrorStatus>(22)},
  };
  for (const Case& c : cases) {
    // Reset to null for each case, so that a non-null pointer afterwards proves this lookup opened
    // a record.
    KcDbViewportTableRecord* record = nullptr;
    EXPECT_EQ(table()->getAt(c.name, record, KcDb::kForWrite), c.status) << sttest::narrow(c.name);
    EXPECT_EQ(record != nullptr, c.status == Kcad::eOk);
    if (record) {
      // Has to come before the abstract lookup below, which opens the same record for write again.
      record->close();
    }
    // The abstract table's lookup takes both record classes.
    KcDbAbstractViewTableRecord* view = nullptr;
    // The qualified call selects the base class's lookup. For "Named" the typed lookup gives
    // eWrongObjectType while this one gives eOk; only "Missing" fails in both.
    const Kcad::ErrorStatus abstractStatus = table()->KcDbAbstractViewTable::getAt(c.name, view, KcDb::kForWrite);
    EXPECT_EQ(abstractStatus == Kcad::eOk, c.status != static_cast<Kcad::ErrorStatus>(22));
    if (view) {
      view->close();
    }
  }
  // Nothing was left open: each record opens for write again.
  for (const char16_t* name : {u"*Active", u"Named"}) {
    KcDbObjectId id;
    ASSERT_EQ(table()->getAt(name, id), Kcad::eOk);
    // Opening for write would fail if one of the lookups above, including the refused one for
    // "Named", still held the record open.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(id, KcDb::kForWrite);
    EXPECT_EQ(record.openStatus(), Kcad::eOk) << sttest::narrow(name);
  }
  // The name check ignores both case and record class: "NAMED" matches the plain view record.
  EXPECT_TRUE(table()->has(u"NAMED"));
}

TEST_F(ViewportTableTest, IteratorHandsOutViewportRecordsOnly) {
  const KcDbObjectId active = addRecord<KcDbViewportTableRecord>(u"*Active");
  addRecord<KcDbViewTableRecord>(u"Named");
  KcDbViewportTableIterator* it = nullptr;
  ASSERT_EQ(table()->newIterator(it), Kcad::eOk);
  ASSERT_NE(it, nullptr);
  std::vector<Kcad::ErrorStatus> statuses;
  // A refused record does not end the walk; step moves on to the next one whatever getRecord
  // answered.
  for (; !it->done(); it->step()) {
    KcDbViewportTableRecord* record = nullptr;
    const Kcad::ErrorStatus status = it->getRecord(record);
    statuses.push_back(status);
    if (record) {
      EXPECT_EQ(record->objectId(), active);
      record->close();
    } else {
      EXPECT_EQ(status, Kcad::eWrongObjectType);
    }
    // The abstract iterator's own typed getter takes every view record.
    KcDbAbstractViewTableRecord* view = nullptr;
    // The cast reaches the base iterator's getter, which must succeed at both positions, including
    // the one where the typed getter has just refused.
    EXPECT_EQ(static_cast<const KcDbAbstractViewTableIterator*>(it)->getRecord(view), Kcad::eOk);
    if (view) {
      view->close();
    }
  }
  // The caller owns the iterator. It is deleted before the assertions below, so a failing
  // ASSERT_EQ cannot leak it.
  delete it;
  ASSERT_EQ(statuses.size(), 2u);
  // Statuses are counted rather than compared in sequence, so the test does not depend on
  // iteration order. With two entries and one eOk, the other is the eWrongObjectType checked in
  // the loop.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), Kcad::eOk), 1);
}

}  // namespace
