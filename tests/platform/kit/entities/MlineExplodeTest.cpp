// Multiline explode: per element one line per segment, each parallel to its centre segment at the
// element's offset (checked as a signed distance from the centre line, not from the stored
// parameters), consecutive lines of an element joined; square caps across the outer elements of an
// open multiline.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MlineExplodeTest : public KitDbTest {
 protected:
  OdDbMlinePtr mline(const std::vector<OdGePoint3d>& vertices, bool closed, bool squareCaps) {
    OdDbDictionaryPtr styles = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    const OdString name = squareCaps ? u"Capped" : u"Triple";
    style->setName(name);
    styles->setAt(name, style);
    for (double offset : offsets) {
      style->addElement(offset, OdCmColor::fromIndex(1), db->getLinetypeByLayerId());
    }
    style->setStartSquareCap(squareCaps);
    style->setEndSquareCap(squareCaps);
    OdDbMlinePtr result = OdDbMline::createObject();
    result->setStyle(style->objectId());
    result->setJustification(Mline::kZero);
    result->setClosedMline(closed);
    for (const OdGePoint3d& p : vertices) {
      result->appendSeg(p);
    }
    result->setColorIndex(6);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(result.get());
    return result;
  }
  const std::vector<double> offsets = {0.5, 0.0, -0.5};
};

// Signed distance of p from the line through a and b, positive to the left (normal +Z).
double leftOf(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& p) {
  const OdGeVector3d d = (b - a).normal();
  return OdGeVector3d::kZAxis.crossProduct(d).dotProduct(p - a);
}

TEST_F(MlineExplodeTest, ClosedTriangleOfThreeElements) {
  const std::vector<OdGePoint3d> v = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)};
  OdDbMlinePtr m = mline(v, true, true);  // caps are for open multilines only
  OdRxObjectPtrArray parts;
  ASSERT_EQ(m->explode(parts), eOk);
  ASSERT_EQ(parts.length(), 9u);
  for (std::size_t e = 0; e < 3; ++e) {
    for (std::size_t s = 0; s < 3; ++s) {
      SCOPED_TRACE("element " + std::to_string(e) + " segment " + std::to_string(s));
      OdDbLinePtr line = OdDbLine::cast(parts[unsigned(e * 3 + s)]);
      ASSERT_TRUE(line);
      const OdGePoint3d& a = v[s];
      const OdGePoint3d& b = v[(s + 1) % 3];
      EXPECT_NEAR(leftOf(a, b, line->startPoint()), offsets[e], 1e-9);
      EXPECT_NEAR(leftOf(a, b, line->endPoint()), offsets[e], 1e-9);
      OdDbLinePtr next = OdDbLine::cast(parts[unsigned(e * 3 + (s + 1) % 3)]);
      EXPECT_TRUE(line->endPoint().isEqualTo(next->startPoint())) << "joined to the next segment";
      EXPECT_EQ(line->colorIndex(), 6);
    }
  }
}

TEST_F(MlineExplodeTest, OpenWithSquareCaps) {
  const std::vector<OdGePoint3d> v = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 8, 0)};
  OdDbMlinePtr m = mline(v, false, true);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(m->explode(parts), eOk);
  ASSERT_EQ(parts.length(), 5u);  // three element lines, two caps
  // Going up the Y axis, the left side is −X: the caps run from (−0.5, y) to (0.5, y).
  const OdGePoint3d capEnds[2][2] = {{OdGePoint3d(-0.5, 0, 0), OdGePoint3d(0.5, 0, 0)},
                                     {OdGePoint3d(-0.5, 8, 0), OdGePoint3d(0.5, 8, 0)}};
  for (int c = 0; c < 2; ++c) {
    OdDbLinePtr cap = OdDbLine::cast(parts[unsigned(3 + c)]);
    ASSERT_TRUE(cap);
    EXPECT_NEAR(cap->startPoint().distanceTo(capEnds[c][0]), 0.0, 1e-9);
    EXPECT_NEAR(cap->endPoint().distanceTo(capEnds[c][1]), 0.0, 1e-9);
  }
  // Suppressed caps and a style without them: element lines only.
  m->setSupressStartCaps(true);
  OdRxObjectPtrArray fewer;
  ASSERT_EQ(m->explode(fewer), eOk);
  EXPECT_EQ(fewer.length(), 4u);
  OdDbMlinePtr plain = mline(v, false, false);
  OdRxObjectPtrArray plainParts;
  ASSERT_EQ(plain->explode(plainParts), eOk);
  EXPECT_EQ(plainParts.length(), 3u);
}

}  // namespace
