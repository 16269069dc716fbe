// The property maps of the property providers: one static table of entries per provider class, ended
// by an entry whose class is null, and a link to the map of the base provider class (null for the
// common entity map). The value kinds and the sub-indices of the polyline vertices are named here.
#pragma once

#include "afx/core/afxstr.h"

#include <cstdint>

class KcRxClass;

//! The value kind of a property row (the `kind` of an entry).
namespace KvPropertyKind {
enum : std::int32_t {
  kLinetype = 6,
  kTextStyle = 7,
  kLayer = 8,
  kInteger = 90,
  kColor = 91,
  kLineWeight = 370,
  kText = 1000,
  kPoint = 1010,
  kReal = 1040,
  kVertices = 1061,
  kYesNo = 1062,
  kAttachment = 1063,
};
}  // namespace KvPropertyKind

//! The sub-index of a value operation: -1 the row's own value; for the polyline's vertex row a
//! selector in bits 12 to 15 and the vertex index in the low 12 bits.
namespace KvPropertySub {
enum : std::int32_t {
  kOwnValue = -1,
  kVertexPoint = 0x1000,
  kVertexStartWidth = 0x2000,
  kVertexEndWidth = 0x3000,
  kSelectorMask = 0xF000,
  kIndexMask = 0x0FFF,
};
}  // namespace KvPropertySub

struct ObjectPropertyEntry {
  std::int32_t key;
  std::int32_t kind;
  KcRxClass* propertyClass;  //!< null ends the table
  const XCHAR* group;
  const XCHAR* name;
  const XCHAR* description;
  bool readOnly;
};

struct ObjectPropertyMap {
  ObjectPropertyMap* (*base)();
  const ObjectPropertyEntry* entries;
};
