// The property providers of the curves: the curve rows (length and area, group "曲线参数") and the
// geometry rows (group "几何图形") of lines, circles, arcs and lightweight polylines. The polyline's
// vertex row reads and writes one vertex's point, start width or end width by the sub-index.
#pragma once

#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

class CObjectPropertyKcDbCurve : public CObjectPropertyKcDbEntity {
 public:
  static ObjectPropertyMap* curveMap();
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};

class CObjectPropertyKcDbLine : public CObjectPropertyKcDbCurve {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};

class CObjectPropertyKcDbCircle : public CObjectPropertyKcDbCurve {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};

class CObjectPropertyKcDbArc : public CObjectPropertyKcDbCurve {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};

class CObjectPropertyKcDbPolyine : public CObjectPropertyKcDbCurve {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};
