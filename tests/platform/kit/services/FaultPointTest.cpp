// Fault points: a refusal throws before anything is stored, is logged once per refused call, and
// leaves every other operation alone.
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdResBuf.h"
#include "kit/testing/KitFaults.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class FaultPointTest : public KitDbTest {
 protected:
  // Googletest builds a new fixture for each test, so each one gets its own scope object.
  KitFaultsScope faults;
};

// A writer that sets header variables one after another and carries on after a refusal, the way the
// drawing bridge does: refusing DIMALTD is seen exactly once, the value stays, the next variable is set.
TEST_F(FaultPointTest, RefusedHeaderSetterIsSeenOnceAndTheNextVariableIsWritten) {
  // No code is given here, and the results below show that the refusal then carries eOutOfRange.
  KitFaults::refuse("setDIMALTD");
  const OdInt16 before = db->getDIMALTD();
  std::vector<OdResult> results;
  // Records one result for each call and swallows the OdError, so the next setter runs even after
  // a refusal.
  auto guarded = [&](auto&& call) {
    try {
      call();
      results.push_back(eOk);
    } catch (const OdError& error) {
      results.push_back(error.code());
    }
  };
  guarded([&] { db->setDIMALT(true); });
  guarded([&] { db->setDIMALTD(4); });
  guarded([&] { db->setDIMALTF(2.5); });
  // Only the middle call is refused; the setters before and after it succeed and their values are
  // stored.
  EXPECT_EQ(results, (std::vector<OdResult>{eOk, eOutOfRange, eOk}));
  EXPECT_EQ(db->getDIMALTD(), before);
  EXPECT_TRUE(db->getDIMALT());
  EXPECT_EQ(db->getDIMALTF(), 2.5);
  const std::vector<KitFaults::Call> log = KitFaults::log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].tag, "setDIMALTD");
  // The log keeps the value that was asked for, 4, although the database still holds the old one.
  EXPECT_EQ(log[0].value.asInt(), 4);
  EXPECT_EQ(log[0].code, eOutOfRange);
  // By name the refusal holds too (setSysVar reaches the typed setter).
  OdResBufPtr value = OdResBuf::newRb(70, OdInt32(3));
  EXPECT_EQ(odErrorOf([&] { db->setSysVar(u"DIMALTD", value.get()); }), eOutOfRange);
  // The refusal has no count, so it holds again for the value 3 and adds a second log entry.
  EXPECT_EQ(KitFaults::log().size(), 2u);
  // Calls are counted by tag even where no refusal is set: setSysVar itself was entered once, and
  // the throw came from the setter beneath it.
  EXPECT_EQ(KitFaults::calls("setSysVar"), 1);
}

// Predicates pick values, counts limit the refusals, refuseNth hits one call only, codes are the ones asked.
TEST_F(FaultPointTest, PredicatesCountsAndNth) {
  KitFaults::refuse(
      "setLUNITS", [](const OdFaultValue& v) { return v.asInt() == 4; }, eInvalidInput, 1);
  // The predicate does not match 3, so this call passes and leaves the single refusal unspent for
  // the 4 that follows.
  EXPECT_EQ(odErrorOf([&] { db->setLUNITS(3); }), eOk);
  EXPECT_EQ(odErrorOf([&] { db->setLUNITS(4); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { db->setLUNITS(4); }), eOk);  // the one refusal is used up
  EXPECT_EQ(db->getLUNITS(), 4);

  // Earlier calls may already have been counted under this tag, so the check below uses the
  // difference.
  const int namedBefore = KitFaults::calls("OdDbSymbolTableRecord::setName");
  // The second call from here on is refused: naming a is the first, the first try on b is the
  // second, and the retry on b is the third.
  KitFaults::refuseNth("OdDbSymbolTableRecord::setName", 2, eInvalidSymbolTableName);
  OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr a = OdDbLayerTableRecord::createObject();
  a->setName(u"A");
  OdDbLayerTableRecordPtr b = OdDbLayerTableRecord::createObject();
  EXPECT_EQ(odErrorOf([&] { b->setName(u"B"); }), eInvalidSymbolTableName);
  // The refused name was not stored, so b is still unnamed.
  EXPECT_EQ(b->getName(), OdString());
  b->setName(u"B");
  // The refused call counts as well, which makes three and not two.
  EXPECT_EQ(KitFaults::calls("OdDbSymbolTableRecord::setName") - namedBefore, 3);

  // Without a predicate or a count, this refuses every add until the reset further down.
  KitFaults::refuse("OdDbSymbolTable::add", {}, eDuplicateRecordName);
  EXPECT_EQ(odErrorOf([&] { layers->add(a); }), eDuplicateRecordName);
  EXPECT_TRUE(layers->getAt(u"A").isNull());

  // A limit of one lets the same call with the same value succeed on the second try.
  KitFaults::refuse("OdDbDimStyleTableRecord::setDimaltd", {}, eOutOfRange, 1);
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  EXPECT_EQ(odErrorOf([&] { style->setDimaltd(5); }), eOutOfRange);
  style->setDimaltd(5);
  EXPECT_EQ(style->dimaltd(), 5);

  // Reset drops the standing refusal, so the add that failed above now works, and it empties the
  // log too.
  KitFaults::reset();
  layers->add(a);
  EXPECT_FALSE(layers->getAt(u"A").isNull());
  EXPECT_TRUE(KitFaults::log().empty());
}

TEST_F(FaultPointTest, ObjectAndLayoutPoints) {
  // The limit of one matters, because an unlimited refusal would also block the opens that the
  // rest of this test relies on.
  KitFaults::refuse("OdDbObjectId::safeOpenObject", {}, eWasErased, 1);
  EXPECT_EQ(odErrorOf([&] { db->getLayerTableId().safeOpenObject(); }), eWasErased);
  EXPECT_NE(db->getLayerTableId().safeOpenObject().get(), nullptr);

  KitFaults::refuse(
      "OdDbLayoutManager::createLayout", [](const OdFaultValue& v) { return v.asString() == OdString(u"Sheet"); },
      eInvalidLayoutName);
  OdDbLayoutManagerPtr manager = OdDbLayoutManager::createObject();
  EXPECT_EQ(odErrorOf([&] { manager->createLayout(db.get(), u"Sheet"); }), eInvalidLayoutName);
  // A refused layout must leave no trace; the name Other does not match the predicate and is
  // created as usual.
  EXPECT_TRUE(manager->findLayoutNamed(db.get(), u"Sheet").isNull());
  EXPECT_FALSE(manager->createLayout(db.get(), u"Other").isNull());
  ASSERT_EQ(KitFaults::log().size(), 2u);
  // Entry 0 is the refused open from the start of the test, so the refused layout is entry 1.
  EXPECT_EQ(KitFaults::log()[1].value.asString(), OdString(u"Sheet"));
}

// Entity operations: each point refuses its call once with the code asked, the entity keeps its data,
// and the same call succeeds (or fails its own way) afterwards.
TEST_F(FaultPointTest, EntityPoints) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  OdDbXlinePtr xline = OdDbXline::createObject();
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  OdDbMTextPtr mtext = OdDbMText::createObject();
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1), OdGePoint2d(0, 1)}) {
    square.append(p);
  }
  const OdCmColor colors[2];
  const double values[2] = {0.0, 1.0};
  // The call is run twice, and unchanged is asked in between, after the refusal and before the
  // second call can alter the object.
  struct Case {
    const char* tag;
    std::function<void()> call;
    std::function<bool()> unchanged;
  };
  const Case cases[] = {
      {"OdDbHatch::appendLoop", [&] { hatch->appendLoop(OdDbHatch::kExternal, square, OdGeDoubleArray()); },
       [&] { return hatch->numLoops() == 0; }},
      {"OdDbHatch::setPattern", [&] { hatch->setPattern(OdDbHatch::kPreDefined, u"SOLID"); },
       [&] { return hatch->patternName().isEmpty(); }},
      {"OdDbHatch::setGradientColors", [&] { hatch->setGradientColors(2, colors, values); },
       [&] {
         // Before the second call the hatch has no gradient of two colors, so any length other
         // than 2 means that the refused one was not stored.
         OdCmColorArray got;
         OdGeDoubleArray at;
         hatch->getGradientColors(got, at);
         return got.length() != 2;
       }},
      {"OdDbEllipse::set",
       [&] { ellipse->set(OdGePoint3d(5, 6, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(2, 0, 0), 0.5, 0.0, 1.0); },
       [&] { return ellipse->center().x == 0.0; }},
      {"OdDbXline::setUnitDir", [&] { xline->setUnitDir(OdGeVector3d(0, 3, 0)); },
       [&] { return xline->unitDir().y != 1.0; }},
      {"OdDbBlockReference::setScaleFactors", [&] { insert->setScaleFactors(OdGeScale3d(2, 2, 2)); },
       [&] { return insert->scaleFactors().sx == 1.0; }},
      {"OdDbEntity::explode",
       [&] {
         // The array is local to the call, so both runs start with an empty one.
         OdRxObjectPtrArray parts;
         (void)insert->explode(parts);
       },
       [] { return true; }},
      {"OdDbMText::explodeFragments", [&] { mtext->explodeFragments(nullptr, nullptr); }, [] { return true; }},
      {"OdDbDimension::recomputeDimBlock", [&] { dim->recomputeDimBlock(); }, [] { return true; }},
  };
  // The objects are shared by the rows, and the second call may change them for good. A row's
  // unchanged check must therefore look at data that no earlier row sets.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Clears the log and the call state of the previous row, so the counts below belong to this
    // row alone.
    KitFaults::reset();
    KitFaults::refuse(c.tag, {}, eInvalidInput, 1);
    EXPECT_EQ(odErrorOf(c.call), eInvalidInput);
    EXPECT_TRUE(c.unchanged());
    ASSERT_EQ(KitFaults::log().size(), 1u);
    EXPECT_STREQ(KitFaults::log()[0].tag.c_str(), c.tag);
    // Only the injected code is ruled out, since some of these calls may fail for a reason of
    // their own on such bare objects.
    const OdResult second = odErrorOf(c.call);
    EXPECT_NE(second, eInvalidInput);
    // The log still has one entry, so whatever the second call returned did not come from a fault
    // point.
    EXPECT_EQ(KitFaults::log().size(), 1u);
  }
}

}  // namespace
