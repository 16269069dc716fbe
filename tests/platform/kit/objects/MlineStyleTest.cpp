// Multiline styles: initial state, name, description and angle limits, elements (order, limit of 16,
// linetype checks), cap and fill flags.
#include "KitObjectsTestSupport.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMlineStyle.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <cmath>
#include <string>

using MlineStyleTest = KitDbTest;

namespace {
using kittest::kPi;
}  // namespace

TEST_F(MlineStyleTest, LimitsAndRefusals) {
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  // Gives the style a name, a flag and an element first, so that initMlineStyle has something to
  // clear; on a fresh object the checks below could pass without it doing anything.
  style->setName(u"Walls");
  style->setShowMiters(true);
  style->addElement(1.0, OdCmColor(), OdDbObjectId());
  style->initMlineStyle();
  EXPECT_TRUE(style->name().isEmpty());
  EXPECT_EQ(style->flags(), 0);
  EXPECT_EQ(style->numElements(), 0);
  EXPECT_DOUBLE_EQ(style->startAngle(), kPi / 2);
  EXPECT_DOUBLE_EQ(style->endAngle(), kPi / 2);

  const double degree = kPi / 180.0;
  struct AngleCase {
    double angle;
    bool accepted;
  };
  // Both limits are inclusive, from 10 to 170 degrees. Negative angles are refused and not wrapped
  // round. NAN needs its own row because every ordered comparison with it is false, so a test for
  // "too small or too large" alone would let it through.
  const AngleCase angles[] = {
      {10 * degree, true},      {170 * degree, true}, {45 * degree, true}, {9.99 * degree, false},
      {170.01 * degree, false}, {0.0, false},         {-kPi / 2, false},   {NAN, false}};
  for (const AngleCase& c : angles) {
    SCOPED_TRACE(c.angle / degree);
    // Returns to 90 degrees before each row, so that a refused angle can be told from a stored
    // one.
    style->setStartAngle(kPi / 2);
    EXPECT_EQ(odErrorOf([&] { style->setStartAngle(c.angle); }), c.accepted ? eOk : eOutOfRange);
    EXPECT_EQ(odErrorOf([&] { style->setEndAngle(c.angle); }), c.accepted ? eOk : eOutOfRange);
    if (!c.accepted) {
      EXPECT_DOUBLE_EQ(style->startAngle(), kPi / 2) << "a refusal keeps the angle";
    }
  }

  // The longest accepted name goes in first; the refusals that follow must leave it in place,
  // which is checked after the 32-character attempt.
  EXPECT_EQ(odErrorOf([&] { style->setName(OdString(std::u16string(31, u'w'))); }), eOk);
  for (const char16_t* bad : {u"", u"a|b", u"x<y"}) {
    EXPECT_EQ(odErrorOf([&] { style->setName(bad); }), eInvalidInput);
  }
  EXPECT_EQ(odErrorOf([&] { style->setName(OdString(std::u16string(32, u'w'))); }), eInvalidInput);
  EXPECT_EQ(style->name(), OdString(std::u16string(31, u'w')));
  EXPECT_EQ(odErrorOf([&] { style->setDescription(OdString(std::u16string(255, u'd'))); }), eOk);
  EXPECT_EQ(odErrorOf([&] { style->setDescription(OdString(std::u16string(256, u'd'))); }), eInvalidInput);

  // Cap and fill members are bits of one flag word.
  style->setFilled(true);
  style->setStartRoundCap(true);
  style->setEndSquareCap(true);
  // An exact comparison works because initMlineStyle reset the flag word to 0, which also dropped
  // the miter flag set at the start.
  EXPECT_EQ(style->flags(), OdDbMlineStyle::kFillOn | OdDbMlineStyle::kStartRoundCap | OdDbMlineStyle::kEndSquareCap);
  style->setFilled(false);
  EXPECT_FALSE(style->filled());
  EXPECT_TRUE(style->startRoundCap());
}

TEST_F(MlineStyleTest, ElementsKeepOrderUpToSixteen) {
  OdDbDictionaryPtr styles = OdDbDictionary::cast(db->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  // The style joins the drawing before it gets linetypes, so the later check against another
  // drawing's linetype has a drawing to compare with.
  styles->setAt(u"Walls", style);
  const OdDbObjectId continuous = db->getLinetypeContinuousId();
  // addElement returns the index of the new element. Offsets run from -1.0 in steps of 0.25 and
  // colours from index 1, so every element can be recognised after removals.
  for (int i = 0; i < OdDbMlineStyle::kMaxElements; ++i) {
    EXPECT_EQ(style->addElement(0.25 * i - 1.0, OdCmColor::fromIndex(static_cast<OdUInt16>(i + 1)), continuous), i);
  }
  EXPECT_EQ(odErrorOf([&] { style->addElement(9.0, OdCmColor(), continuous); }), eInvalidInput);
  style->removeElementAt(0);
  // Indexes close up after a removal: once element 0 is gone, index 14 holds the former element
  // 15. The original elements 1 to 14 remain, so index 0 now has offset -0.75 and colour 2.
  style->removeElementAt(14);
  ASSERT_EQ(style->numElements(), 14);
  for (int i = 0; i < style->numElements(); ++i) {
    double offset = 0.0;
    OdCmColor color;
    OdDbObjectId linetype;
    style->getElementAt(i, offset, color, linetype);
    EXPECT_DOUBLE_EQ(offset, 0.25 * (i + 1) - 1.0);
    EXPECT_EQ(color, OdCmColor::fromIndex(static_cast<OdUInt16>(i + 2)));
    EXPECT_EQ(linetype, continuous);
  }
  // With 14 elements the last valid index is 13, so 14 is the first one past the end.
  EXPECT_EQ(odErrorOf([&] { style->removeElementAt(14); }), eInvalidIndex);
  EXPECT_EQ(odErrorOf([&] {
              double o;
              OdCmColor c;
              OdDbObjectId l;
              style->getElementAt(-1, o, c, l);
            }),
            eInvalidIndex);

  // Linetype checks: not a linetype, another drawing's, erased; unchecked stores anything.
  style->removeElementAt(0);
  OdDbDatabasePtr other = OdDbDatabase::create();
  OdDbLinetypeTablePtr linetypes = OdDbLinetypeTable::cast(db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite));
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(u"Dashed");
  // The record is added before it is erased, because it needs an id in the table; what is tested
  // is an id that exists but refers to an erased record.
  const OdDbObjectId dashedId = linetypes->add(dashed);
  dashed->erase();
  for (const OdDbObjectId& bad : {db->getLayerZeroId(), other->getLinetypeContinuousId(), dashedId}) {
    EXPECT_EQ(odErrorOf([&] { style->addElement(0.0, OdCmColor(), bad); }), eInvalidInput);
  }
  EXPECT_EQ(style->numElements(), 13);
  // The last argument switches the linetype check off, so the erased linetype just refused is now
  // stored, at index 13.
  EXPECT_EQ(style->addElement(0.0, OdCmColor(), dashedId, false), 13);
  // There is room and the linetype is valid, which leaves the infinite offset as the only reason
  // to refuse.
  EXPECT_EQ(odErrorOf([&] { style->addElement(INFINITY, OdCmColor(), continuous); }), eInvalidInput);
}
