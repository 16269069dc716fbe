// The property providers of block references (group "几何图形") and raster images (group "图片").
#pragma once

#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

class CObjectPropertyKcDbBlockReference : public CObjectPropertyKcDbEntity {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};

class CObjectPropertyKcDbRasterImage : public CObjectPropertyKcDbEntity {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};
