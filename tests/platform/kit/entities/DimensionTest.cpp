// Dimension overrides: the exact "ACAD" "DSTYLE" layout, in-place replacement, newest pair first, other
// "ACAD" items kept, fallback to the style record, refusals, and transformation of defining points.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDimension.h"

#include <string>
#include <vector>

namespace {

class DimensionTest : public KitDbTest {
 protected:
  OdDbRotatedDimensionPtr resident() {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    space->appendOdDbEntity(dim.get());
    return dim;
  }
};

// The chain as "code:value" texts.
std::vector<std::string> items(const OdResBufPtr& chain) {
  std::vector<std::string> out;
  for (OdResBufPtr node = chain; node; node = node->next()) {
    const int code = node->restype();
    std::string value;
    if (code == 1040) {
      value = std::to_string(node->getDouble());
    } else if (code == 1070) {
      value = std::to_string(node->getInt16());
    } else {
      value = node->getString().toUtf8().c_str();
    }
    out.push_back(std::to_string(code) + ":" + value);
  }
  return out;
}

TEST_F(DimensionTest, OverrideLayout) {
  OdDbRotatedDimensionPtr dim = resident();
  dim->setDimasz(0.25);
  EXPECT_EQ(items(dim->xData(u"ACAD")),
            (std::vector<std::string>{"1001:ACAD", "1000:DSTYLE", "1002:{", "1070:41", "1040:0.250000", "1002:}"}));
  dim->setDimasz(0.5);
  dim->setDimtxt(3.0);
  EXPECT_EQ(items(dim->xData(u"ACAD")),
            (std::vector<std::string>{"1001:ACAD", "1000:DSTYLE", "1002:{", "1070:140", "1040:3.000000", "1070:41",
                                      "1040:0.500000", "1002:}"}));
  EXPECT_EQ(dim->dimasz(), 0.5);
  EXPECT_EQ(dim->dimtxt(), 3.0);

  // Other "ACAD" items survive; the group goes behind them.
  OdDbRotatedDimensionPtr other = resident();
  OdResBufPtr chain = OdResBuf::newRb(1001, u"ACAD");
  chain->setNext(OdResBuf::newRb(1000, u"kept").get());
  other->setXData(chain.get());
  other->setDimtad(1);
  EXPECT_EQ(items(other->xData(u"ACAD")), (std::vector<std::string>{"1001:ACAD", "1000:kept", "1000:DSTYLE", "1002:{",
                                                                    "1070:77", "1070:1", "1002:}"}));
}

TEST_F(DimensionTest, EffectiveValuesAndRefusals) {
  OdDbDimStyleTablePtr styles = OdDbDimStyleTable::cast(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite));
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(u"S");
  const OdDbObjectId styleId = styles->add(style.get());
  style->setDimscale(4.0);
  style->setDimclrt(OdCmColor::fromIndex(3));

  OdDbRotatedDimensionPtr dim = resident();
  EXPECT_EQ(dim->dimscale(), 0.0);  // no style, no override: the zero value
  dim->setDimensionStyle(styleId);
  EXPECT_EQ(dim->dimscale(), 4.0);
  EXPECT_EQ(dim->dimclrt().colorIndex(), 3);
  dim->setDimclrt(OdCmColor::fromIndex(5));
  EXPECT_EQ(dim->dimclrt().colorIndex(), 5);
  EXPECT_EQ(style->dimclrt().colorIndex(), 3);

  // A refused value throws before anything is stored.
  EXPECT_EQ(odErrorOf([&] { dim->setDimasz(-1.0); }), eOutOfRange);
  EXPECT_EQ(odErrorOf([&] { dim->setDimaltd(9); }), eOutOfRange);
  EXPECT_EQ(items(dim->xData(u"ACAD")).size(), 6u);

  // Ids travel as handle text and come back as the id.
  dim->setDimtxsty(db->getTEXTSTYLE());
  EXPECT_EQ(dim->dimtxsty(), db->getTEXTSTYLE());
  // A pair with the code but a value of another kind: the setter changes nothing.
  OdResBufPtr chain = OdResBuf::newRb(1001, u"ACAD");
  OdResBuf* tail = chain.get();
  for (OdResBufPtr node : {OdResBuf::newRb(1000, u"DSTYLE"), OdResBuf::newRb(1002, u"{"), OdResBuf::newRb(1070),
                           OdResBuf::newRb(1000, u"text"), OdResBuf::newRb(1002, u"}")}) {
    tail = tail->setNext(node.get());
  }
  chain->next()->next()->next()->setInt16(40);  // DIMSCALE code, string value
  dim->setXData(chain.get());
  dim->setDimscale(2.0);
  EXPECT_EQ(dim->dimscale(), 4.0);  // the string pair is not a real override; the style answers
}

TEST_F(DimensionTest, DefiningPointsFollowTheMatrix) {
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setXLine1Point({0, 0, 0});
  dim->setXLine2Point({4, 0, 0});
  dim->setDimLinePoint({2, 1, 0});
  dim->setTextPosition({2, 1.5, 0});
  EXPECT_FALSE(dim->isUsingDefaultTextPosition());
  const OdGeMatrix3d m = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0));
  ASSERT_EQ(dim->transformBy(m), eOk);
  EXPECT_TRUE(dim->xLine2Point().isEqualTo(m * OdGePoint3d(4, 0, 0)));
  EXPECT_TRUE(dim->textPosition().isEqualTo(m * OdGePoint3d(2, 1.5, 0)));
  {
    CEnableRecomputeDimBlockModule off(false);
    EXPECT_FALSE(CEnableRecomputeDimBlockModule::isEnabled());
  }
  EXPECT_TRUE(CEnableRecomputeDimBlockModule::isEnabled());
}

}  // namespace
