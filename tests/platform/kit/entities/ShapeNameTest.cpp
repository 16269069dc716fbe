// Shape name <-> number through the text style's compiled shape file (fixture written by
// data/make_shapes.py), and the bounded reader of the shape file's index.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdStaticRxObject.h"
#include "kit/entities/OdShapeFileIndex_p.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> fixtureBytes() {
  std::ifstream in(std::string(KIT_SHAPEINDEX_CORPUS) + "/three_shapes.shx", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ShapeFileIndexTest, ReadsNumbersAndNamesAndRefusesEveryTruncation) {
  const std::vector<std::uint8_t> bytes = fixtureBytes();
  ASSERT_FALSE(bytes.empty());
  std::vector<kitent::ShapeIndexEntry> entries;
  ASSERT_TRUE(kitent::readShapeFileIndex(bytes.data(), bytes.size(), entries));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].number, 1);
  EXPECT_EQ(entries[0].name, "BOX");
  EXPECT_EQ(entries[1].number, 130);
  EXPECT_EQ(entries[1].name, "ARROW");
  EXPECT_EQ(entries[2].number, 255);
  EXPECT_EQ(entries[2].name, "DOT");

  // Every proper prefix lacks part of the index or of a definition: refused, list untouched.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::vector<kitent::ShapeIndexEntry> kept{{9, "KEEP"}};
    EXPECT_FALSE(kitent::readShapeFileIndex(bytes.data(), size, kept)) << size;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "KEEP");
  }

  // Damaged copies: another file kind, a shape count beyond the file, a name not ending in its definition.
  std::vector<std::uint8_t> otherKind = bytes;
  otherKind[8] = 'X';  // "shapes" -> "Xhapes"
  std::vector<std::uint8_t> hugeCount = bytes;
  const std::size_t countAt = 21 + 4;  // header of 21 bytes, then first and last number
  hugeCount[countAt] = 0xFF;
  hugeCount[countAt + 1] = 0xFF;
  std::vector<std::uint8_t> unterminated = bytes;
  unterminated[bytes.size() - 2] = 'X';  // "DOT\0\0" -> "DOTXX", the last definition
  unterminated[bytes.size() - 1] = 'X';
  for (const std::vector<std::uint8_t>* damaged : {&otherKind, &hugeCount, &unterminated}) {
    EXPECT_FALSE(kitent::readShapeFileIndex(damaged->data(), damaged->size(), entries));
  }
}

class ShapeHost : public ExHostAppServices {
 public:
  std::vector<std::pair<OdString, int>> asked;
  OdString findFile(const OdString& name, OdDbDatabase*, FindFileHint hint) override {
    asked.emplace_back(name, hint);
    if (name == u"kvshapes.shx") return OdString::fromUtf8(std::string(KIT_SHAPEINDEX_CORPUS) + "/three_shapes.shx");
    return OdString();
  }
};

class ShapeNameTest : public KitDbTest {};

TEST_F(ShapeNameTest, NameAndNumberComeFromTheStyleShapeFile) {
  OdStaticRxObject<ShapeHost> host;
  OdDbDatabasePtr drawing = host.createDatabase();
  auto addStyle = [&](const OdString& name, const OdString& file) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setFileName(file);
    return drawing->addOdDbObject(style.get());
  };
  const OdDbObjectId shapes = addStyle(u"KvShapes", u"kvshapes.shx");
  const OdDbObjectId missing = addStyle(u"KvMissing", u"nowhere.shx");

  OdDbShapePtr byNumber = OdDbShape::createObject();
  drawing->addOdDbObject(byNumber.get());
  byNumber->setStyleId(shapes);
  byNumber->setShapeNumber(130);
  EXPECT_EQ(byNumber->name(), OdString(u"ARROW"));
  ASSERT_FALSE(host.asked.empty());
  EXPECT_EQ(host.asked.back().first, OdString(u"kvshapes.shx"));
  EXPECT_EQ(host.asked.back().second, OdDbHostAppServices::kCompiledShapeFile);

  OdDbShapePtr byName = OdDbShape::createObject();
  drawing->addOdDbObject(byName.get());
  byName->setStyleId(shapes);
  byName->setName(u"dot");
  EXPECT_EQ(byName->shapeNumber(), 255);
  EXPECT_EQ(byName->name(), OdString(u"dot")) << "a given name is kept as given";

  // Unknown: a number or name not in the file, a style whose file is not found, no style at all.
  byNumber->setShapeNumber(2);
  EXPECT_EQ(byNumber->name(), OdString());
  byName->setName(u"NOSUCH");
  EXPECT_EQ(byName->shapeNumber(), 0);
  byName->setName(u"BOX");
  byName->setStyleId(missing);
  EXPECT_EQ(byName->shapeNumber(), 0);
  OdDbShapePtr loose = OdDbShape::createObject();
  loose->setShapeNumber(1);
  EXPECT_EQ(loose->name(), OdString());
}

}  // namespace
