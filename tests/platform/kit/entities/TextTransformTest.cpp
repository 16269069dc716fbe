// The multi-line text transformation rule (rotation, uniform scale, mirror), checked against the
// images of the text's own frame points; single-line text follows the same rule in its OCS.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbText.h"
#include "kit/OdGePlane.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <cmath>

namespace {

using kittest::kPi;

class TextTransformTest : public KitDbTest {};

void expectNear(const OdGePoint3d& a, const OdGePoint3d& b, const char* what) {
  EXPECT_NEAR(a.distanceTo(b), 0.0, 1e-9)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(TextTransformTest, MTextTable) {
  struct Case {
    const char* name;
    OdGeMatrix3d m;
    double height;        // expected
    double width;         // expected
    OdGeVector3d normal;  // expected
    double rotation;      // expected
  };
  const OdGePlane yz(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  const Case cases[] = {
      {"rotation 90° about Z",
       OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis),
       2.0,
       10.0,
       {0, 0, 1},
       kPi / 6 + kPi / 2},
      {"uniform scale 3", OdGeMatrix3d::scaling(3.0, OdGePoint3d(1, 1, 0)), 6.0, 30.0, {0, 0, 1}, kPi / 6},
      // Mirror in the YZ plane: the direction (cos 30°, sin 30°) becomes (−cos 30°, sin 30°) and the
      // normal flips to −Z; the OCS of −Z has the x axis −X and the y axis +Y, so the angle stays 30°
      // and the text reads from the other side.
      {"mirror about the Y axis", OdGeMatrix3d::mirroring(yz), 2.0, 10.0, {0, 0, -1}, kPi / 6},
  };
  for (const Case& c : cases) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setLocation({4, 2, 0});
    text->setRotation(kPi / 6);
    text->setTextHeight(2.0);
    text->setWidth(10.0);
    text->setAttachment(OdDbMText::kMiddleCenter);
    const OdGePoint3d location = text->location();
    const OdGePoint3d alongX = location + text->direction();
    const OdGePoint3d alongY = location + text->normal().crossProduct(text->direction());
    ASSERT_EQ(text->transformBy(c.m), eOk) << c.name;
    EXPECT_NEAR(text->textHeight(), c.height, 1e-12) << c.name;
    EXPECT_NEAR(text->width(), c.width, 1e-12) << c.name;
    EXPECT_TRUE(text->normal().isEqualTo(c.normal)) << c.name;
    EXPECT_NEAR(text->rotation(), c.rotation, 1e-12) << c.name;
    EXPECT_EQ(text->attachment(), OdDbMText::kMiddleCenter) << c.name;
    // The frame follows the matrix: location, the reading direction and the up direction.
    const double s = c.width / 10.0;
    expectNear(text->location(), c.m * location, c.name);
    expectNear(text->location() + text->direction() * s, c.m * alongX, c.name);
    expectNear(text->location() + text->normal().crossProduct(text->direction()) * s, c.m * alongY, c.name);
  }
}

TEST_F(TextTransformTest, MTextRotationIsMeasuredInTheNormalsOwnSystem) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setNormal({1, 1, 1});
  text->setRotation(0.8);
  EXPECT_NEAR(text->rotation(), 0.8, 1e-12);
  EXPECT_NEAR(text->direction().dotProduct(text->normal()), 0.0, 1e-12);
  // A direction off the plane is projected into it.
  text->setDirection({1, 0, 0});
  EXPECT_NEAR(text->direction().dotProduct(text->normal()), 0.0, 1e-12);
  EXPECT_NEAR(text->direction().length(), 1.0, 1e-12);
  EXPECT_EQ(odErrorOf([&] { text->explodeFragments(nullptr, nullptr); }), eNotImplementedYet);
  text->setContents(u"one\\Ptwo\\\\Pthree\\Pfour");
  EXPECT_EQ(text->numberOfLines(), 3);  // the escaped backslash starts no break
}

TEST_F(TextTransformTest, SingleLineTextStaysReadableAfterAMirror) {
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition({1, 2, 0});
  text->setAlignmentPoint({3, 2, 0});
  text->setHeight(2.5);
  text->setRotation(0.3);
  text->setTextString(u"ABC");
  const OdGeMatrix3d m =
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0))) * OdGeMatrix3d::scaling(2.0);
  const OdGePoint3d position = m * text->position();
  const OdGePoint3d alignment = m * text->alignmentPoint();
  ASSERT_EQ(text->transformBy(m), eOk);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(text->normal());
  expectNear(toWorld * text->position(), position, "position");
  expectNear(toWorld * text->alignmentPoint(), alignment, "alignment");
  EXPECT_NEAR(text->height(), 5.0, 1e-12);
  EXPECT_NEAR(text->widthFactor(), 1.0, 1e-12);
  EXPECT_TRUE(text->normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  // The reading direction is the image of the old one.
  const OdGeVector3d direction = toWorld * OdGeVector3d(std::cos(text->rotation()), std::sin(text->rotation()), 0);
  EXPECT_TRUE(direction.isEqualTo((m * OdGeVector3d(std::cos(0.3), std::sin(0.3), 0)).normal()));
  EXPECT_FALSE(text->isMirroredInX());

  // Extents: height × width factor × 0.6 per character from the position.
  OdDbTextPtr plain = OdDbText::createObject();
  plain->setPosition({1, 1, 0});
  plain->setHeight(2.0);
  plain->setTextString(u"ABCDE");
  OdGeExtents3d ext;
  ASSERT_EQ(plain->getGeomExtents(ext), eOk);
  expectNear(ext.minPoint(), OdGePoint3d(1, 1, 0), "min");
  expectNear(ext.maxPoint(), OdGePoint3d(1 + 2.0 * 0.6 * 5, 3, 0), "max");
}

TEST_F(TextTransformTest, AttributeTakesOverItsMultiLineText) {
  OdDbMTextPtr mtext = OdDbMText::createObject();
  const OdDbObjectId mtextId = db->addOdDbObject(mtext.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  const OdDbObjectId attributeId = db->addOdDbObject(attribute.get());
  attribute->setMTextAttribute(mtext.get());
  EXPECT_TRUE(attribute->isMTextAttribute());
  EXPECT_EQ(mtext->ownerId(), attributeId);
  EXPECT_EQ(attribute->getMTextAttribute()->objectId(), mtextId);
  attribute->convertIntoMTextAttribute(false);
  EXPECT_FALSE(attribute->isMTextAttribute());

  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTextString(u"value");
  definition->setHeight(3.0);
  definition->convertIntoMTextAttributeDefinition(true);
  ASSERT_TRUE(definition->isMTextAttributeDefinition());
  EXPECT_EQ(definition->getMTextAttributeDefinition()->contents(), OdString(u"value"));
  EXPECT_EQ(definition->getMTextAttributeDefinition()->textHeight(), 3.0);
}

}  // namespace
