// Arc-aligned text explode: one text per character, centred on the arc at equal steps of the sweep and
// turned along the tangent, read over the convex side (the first character on the end angle's side);
// the height is the text size kept with the file's groups. Positions are checked against the circle
// (distance and polar angle), not against the explode's own formula.
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbText.h"

#include "../db/KitDbTestSupport.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using kittest::kPi;

OdBinaryData rawGroups(const std::string& text) {
  OdBinaryData data;
  data.resize(static_cast<unsigned>(text.size()));
  std::copy(text.begin(), text.end(), reinterpret_cast<char*>(data.asArrayPtr()));
  return data;
}

//! The angle in (-pi, pi] that `a` names.
double wrapped(double a) {
  a = std::fmod(a, 2 * kPi);
  if (a > kPi) a -= 2 * kPi;
  if (a <= -kPi) a += 2 * kPi;
  return a;
}

class ArcAlignedTextExplodeTest : public KitDbTest {};

TEST_F(ArcAlignedTextExplodeTest, CharactersSitOnTheArcReadingOverItsConvexSide) {
  struct Case {
    const char* what;
    const OdChar* text;
    double start, end;  // degrees
    std::string raw;
    std::vector<std::u16string> characters;
    double height;
  };
  const Case cases[] = {
      {"upper half", u"ABC", 0, 180, "41\n1\n42\n2.5\n43\n0\n", {u"A", u"B", u"C"}, 2.5},
      {"across zero degrees", u"XY", 300, 60, "42\n0.75\n", {u"X", u"Y"}, 0.75},
      {"no size kept: height 1, a surrogate pair is one character",
       u"a\U0001F600b",
       90,
       270,
       "",
       {u"a", u"\U0001F600", u"b"},
       1.0},
      {"a size that is no number", u"Q", 10, 20, "42\nabc\n", {u"Q"}, 1.0},
  };
  const OdGePoint3d centre(10, 5, 0);
  const double radius = 4.0;
  for (const Case& c : cases) {
    OdDbArcAlignedTextPtr arc = OdDbArcAlignedText::createObject();
    arc->setTextString(c.text);
    arc->setCenter(centre);
    arc->setRadius(radius);
    arc->setStartAngle(c.start * kPi / 180);
    arc->setEndAngle(c.end * kPi / 180);
    arc->setRawData(rawGroups(c.raw));
    arc->setColorIndex(3);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(arc->explode(parts), eOk) << c.what;
    ASSERT_EQ(parts.size(), c.characters.size()) << c.what;
    double sweep = c.end - c.start;
    if (sweep <= 0) sweep += 360;
    const double step = sweep / static_cast<double>(c.characters.size());
    for (unsigned i = 0; i < parts.size(); ++i) {
      OdDbTextPtr text = OdDbText::cast(parts[i].get());
      ASSERT_FALSE(text.isNull()) << c.what;
      EXPECT_EQ(std::u16string(text->textString().c_str()), c.characters[i]) << c.what << " " << i;
      EXPECT_DOUBLE_EQ(text->height(), c.height) << c.what;
      EXPECT_EQ(text->colorIndex(), 3) << c.what;
      const OdGePoint3d p = text->alignmentPoint();
      EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 1e-12) << c.what << " " << i;
      // The i-th character's polar angle: half a step in from the end, then a step further each.
      const double polar = std::atan2(p.y - centre.y, p.x - centre.x);
      const double expected = (c.end - (i + 0.5) * step) * kPi / 180;
      EXPECT_NEAR(wrapped(polar - expected), 0.0, 1e-12) << c.what << " " << i;
      // Upright on the tangent: the text's up direction points away from the centre.
      const double up = text->rotation() + kPi / 2;
      EXPECT_NEAR(wrapped(up - polar), 0.0, 1e-12) << c.what << " " << i;
    }
  }
}

TEST_F(ArcAlignedTextExplodeTest, NothingToPlaceGivesNoParts) {
  OdDbArcAlignedTextPtr empty = OdDbArcAlignedText::createObject();
  empty->setRadius(3);
  OdRxObjectPtrArray parts;
  EXPECT_EQ(empty->explode(parts), eOk);
  EXPECT_TRUE(parts.empty());
  OdDbArcAlignedTextPtr point = OdDbArcAlignedText::createObject();
  point->setTextString(u"AB");
  EXPECT_EQ(point->explode(parts), eOk);
  EXPECT_TRUE(parts.empty()) << "a text on an arc of radius 0";
}

}  // namespace
