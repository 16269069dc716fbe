// The property providers of single-line texts, multi-line texts (group "文字") and dimensions (their
// text and text height, group "文字").
#pragma once

#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

// Three providers with the same three overrides: propertyDefinitions hands out the rows, and
// readValue and writeValue serve one row by its key and class. They add no data members, so each
// call works from its arguments alone, and rows of another class are left to the base class.
class CObjectPropertyKcDbText : public CObjectPropertyKcDbEntity {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};

class CObjectPropertyKcDbMText : public CObjectPropertyKcDbEntity {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};

// Its height row is stricter than those of the text classes: a value not above 1e-6 makes
// writeValue return false.
class CObjectPropertyKcDbDimension : public CObjectPropertyKcDbEntity {
 public:
  ObjectPropertyMap* propertyDefinitions() override;
  resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex) override;
  bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                  std::int32_t subIndex) override;
};
