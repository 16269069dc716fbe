// The block-reference and raster-image providers: the definitions of what OtherPropertyProviders.h
// declares (described there).
#include "plugins/inspector/OtherPropertyProviders.h"

#include "plugins/inspector/KvPropertyTable.h"
#include "plugins/inspector/KvPropertyValues.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/more-entities/KcDbRasterImage.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"
#include "geometry/KcGeVector3d.h"

#include <cmath>

namespace {

using namespace KvPropertyKind;
namespace Values = KvPropertyValues;

constexpr double kLeastScale = 1e-7;

template <class T>
struct DirectEntity {
  explicit DirectEntity(const KcDbObjectId& id) : read(id), entity(T::cast(read.GetObjectW())) {}
  KcDbDirectRead read;
  T* entity;
};

KvPropertyTable& BlockTable() {
  static KvPropertyTable table("ID_ARXOPE_GEOMETRY", u"几何图形",
                               {{0, kPoint, "ID_ARXOPE_COORID", u"位置坐标", u"提定图块的插入点"},
                                {1, kReal, "ID_ARXOPE_Angle", u"旋转角度", u"提定图块的旋转角度"},
                                {2, kReal, "ID_ARXOPE_SCALEX", u"X缩放比例", u"提定图块X方向的缩放比例"},
                                {3, kReal, "ID_ARXOPE_SCALEY", u"Y缩放比例", u"提定图块Y方向的缩放比例"},
                                {4, kText, "ID_ARXOPE_BLOCKNAME", u"图块名", u"块引用的图块名称", true}});
  return table;
}

KvPropertyTable& ImageTable() {
  static KvPropertyTable table("ID_ARXOPE_IMAGE", u"图片",
                               {{0, kInteger, "ID_ARXOPE_WIDTH", u"宽度", u"修改文字宽度"},
                                {1, kInteger, "ID_ARXOPE_HEIGHT", u"高度", u"修改文字高度"}});
  return table;
}

ObjectPropertyMap* BlockMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbEntity::commonMap, nullptr};
  map.entries = BlockTable().entries(KcDbBlockReference::desc());
  return &map;
}

ObjectPropertyMap* ImageMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbEntity::commonMap, nullptr};
  map.entries = ImageTable().entries(KcDbRasterImage::desc());
  return &map;
}

resbuf* BlockName(const KcDbObjectId& record) {
  KcDbDirectRead read(record);
  const auto* block = KcDbBlockTableRecord::cast(read.GetObjectW());
  const XCHAR* name = nullptr;
  if (block == nullptr || block->getName(name) != Kcad::eOk) {
    return nullptr;
  }
  return Values::Text(name);
}

resbuf* ReadBlock(std::int32_t key, const KcDbBlockReference* block) {
  switch (key) {
    case 0:
      return Values::Point(block->position());
    case 1:
      return Values::Real(Values::Degrees(block->rotation()));
    case 2:
      return Values::Real(block->scaleFactors().sx);
    case 3:
      return Values::Real(block->scaleFactors().sy);
    case 4:
      return BlockName(block->blockTableRecord());
    default:
      return nullptr;
  }
}

void WriteBlock(std::int32_t key, const resbuf* value, KcDbBlockReference* block) {
  if (key == 0) {
    block->setPosition(Values::PointOf(value));
    return;
  }
  const double v = value->resval.rreal;
  if (key == 1) {
    block->transformBy(
        KcGeMatrix3d::rotation(Values::Radians(v) - block->rotation(), KcGeVector3d::kZAxis, block->position()));
    return;
  }
  const double s = std::fabs(v) < kLeastScale ? kLeastScale : std::fabs(v);
  KcGeScale3d scale = block->scaleFactors();
  (key == 2 ? scale.sx : scale.sy) = s;
  block->setScaleFactors(scale);
}

}  // namespace

// --- CObjectPropertyKcDbBlockReference.

ObjectPropertyMap* CObjectPropertyKcDbBlockReference::propertyDefinitions() { return BlockMap(); }

resbuf* CObjectPropertyKcDbBlockReference::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                                     std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbBlockReference::desc()) {
    return CObjectPropertyKcDbEntity::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbBlockReference> block(id);
  return block.entity != nullptr ? ReadBlock(key, block.entity) : nullptr;
}

bool CObjectPropertyKcDbBlockReference::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                                   KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbBlockReference::desc()) {
    return CObjectPropertyKcDbEntity::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  const bool fits =
      (key == 0 && Values::Is(value, KvRb::kPoint3d)) || (key >= 1 && key <= 3 && Values::Is(value, KvRb::kReal));
  if (!fits) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockReference> block(id, KcDb::kForWrite);
  if (block.openStatus() == Kcad::eOk) {
    WriteBlock(key, value, block.object());
  }
  return true;
}

// --- CObjectPropertyKcDbRasterImage.

ObjectPropertyMap* CObjectPropertyKcDbRasterImage::propertyDefinitions() { return ImageMap(); }

resbuf* CObjectPropertyKcDbRasterImage::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                                  std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbRasterImage::desc()) {
    return CObjectPropertyKcDbEntity::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbRasterImage> image(id);
  if (image.entity == nullptr || (key != 0 && key != 1)) {
    return nullptr;
  }
  KcGePoint3d origin;
  KcGeVector3d u;
  KcGeVector3d v;
  image.entity->getOrientation(origin, u, v);
  return Values::Integer(static_cast<std::int32_t>((key == 0 ? u : v).length()));
}

bool CObjectPropertyKcDbRasterImage::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                                KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbRasterImage::desc()) {
    return CObjectPropertyKcDbEntity::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  if ((key != 0 && key != 1) || !Values::Is(value, KvRb::kLong)) {
    return false;
  }
  const double size = std::fabs(static_cast<double>(value->resval.rlong));
  if (!(size > 0.0)) {
    return true;
  }
  KcDbObjectPointer<KcDbRasterImage> image(id, KcDb::kForWrite);
  if (image.openStatus() == Kcad::eOk) {
    KcGePoint3d origin;
    KcGeVector3d u;
    KcGeVector3d v;
    image->getOrientation(origin, u, v);
    KcGeVector3d& side = key == 0 ? u : v;
    side = side.normal(KcGeContext::gTol) * size;
    image->setOrientation(origin, u, v);
  }
  return true;
}
