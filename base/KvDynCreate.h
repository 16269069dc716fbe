// KvDynCreate: the static record of a class in the light run-time type system rooted in KvObj.
#pragma once

#include "base/KvBaseExport.h"

#include <cstdint>

class KvObj;

//! One per participating class, statically initialised next to the class as an aggregate:
//! { name, size, create function or null, base record or null, then four nulls }. Records are
//! linked into one process-wide list (KV_CLASSINIT) and into their base's child list
//! (KV_CHILDCLASSINIT). Copying copies every field.
struct KVBASE52_API KvDynCreate {
  const char* m_lpszClassName;       //!< 8-bit class name
  std::uint32_t m_nObjectSize;       //!< sizeof the class
  KvObj* (*m_pfnCreateObject)();     //!< makes a new object, or null when not creatable
  KvDynCreate* m_pBaseClass;         //!< the base class's record, null for a root
  KvDynCreate* m_pNextClass;         //!< next record in the process-wide list
  const char* m_lpszExClassName;     //!< extended name, or null
  KvDynCreate* m_pFirstChildClass;   //!< first record whose base this is
  KvDynCreate* m_pNextSiblingClass;  //!< next record with the same base

  //! A new object from the creation function, or null when the record has none.
  KvObj* CreateObject() const;
  //! 1 when `pBaseClass` is this record or one of its bases, else 0.
  int IsDerivedFrom(const KvDynCreate* pBaseClass) const;

  //! Head of the process-wide list, most recently registered first.
  static KvDynCreate* pFirstClass;
};
