// KcDbSubentId: names one part of an entity by type and index; type 5 names the part by its class.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcRxClass;

class KVARX52_API KcDbSubentId {
 public:
  enum : std::uint32_t { kNullSubentType = 0, kClassSubentType = 5 };

  KcDbSubentId() = default;
  KcDbSubentId(std::uint32_t type, std::int32_t index) : m_type(type), m_index(index) {}
  KcDbSubentId(KcRxClass* typeClass, std::int32_t index)
      : m_type(kClassSubentType), m_index(index), m_pTypeClass(typeClass) {}

  std::uint32_t type() const { return m_type; }
  std::int32_t index() const { return m_index; }
  KcRxClass* typeClass() const { return m_pTypeClass; }
  void setIndex(std::int32_t index) { m_index = index; }
  //! Any type but 5 drops the class.
  void setType(std::uint32_t type);
  //! A class (not null) also sets the type 5.
  void setTypeClass(KcRxClass* typeClass);

  bool operator==(const KcDbSubentId& other) const {
    return m_index == other.m_index && m_type == other.m_type && m_pTypeClass == other.m_pTypeClass;
  }
  bool operator!=(const KcDbSubentId& other) const { return !(*this == other); }

 private:
  std::uint32_t m_type = kNullSubentType;
  std::int32_t m_index = 0;
  KcRxClass* m_pTypeClass = nullptr;
};
