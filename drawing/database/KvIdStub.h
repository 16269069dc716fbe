// KvIdStub: the record behind every KcDbObjectId. The id's value is the stub's address, so an open,
// upgrade or close reaches its object's state in constant time without searching a list.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include <cstdint>

class KcDbObject;
class KcDbUndoFiler;
class KvIdList;

//! Every field is zero while the stub lies in the free-stub pool's hands or is handed out anew.
struct KvIdStub {
  //! The bits of `m_nFlags`.
  enum : std::uint32_t {
    kErased = 0x001,
    kDestroyWhenErased = 0x002,  //!< an erased object with this bit is deleted at its next write close
    kNew = 0x004,                //!< added and not yet closed
    kAdyEdited = 0x010,          //!< written before (a write close of an object that was not new)
    kSelectionSet = 0x020,       //!< stands for a selection set and lies in no list
    kExtentsValid = 0x040,       //!< the entity's cached extents are valid
    kHighlightChanged = 0x080,
    kHighlighted = 0x100,
    kDirectAccess = 0x200,  //!< the object layer's assertions return at once
    kNoUndoMerge = 0x400,   //!< the undo engine never merges edit items of this object
    kModified = 0x800,      //!< modified during the current write open
  };
  //! The values of `m_nOpenState`.
  enum : std::int32_t { kClosed = 0, kOpenForWrite = 1, kOpenForRead = 2 };

  //! Next stub of the list (null at the tail); in the free-stub pool, the next free stub.
  KvIdStub* m_pNext;
  //! The pointer that points at this stub: the list's head field or the previous stub's next field
  //! (the first field, so it is that stub's own address). Null when the stub lies in no list.
  KvIdStub** m_ppPrevLink;
  KcDbObject* m_pObject;  //!< null once the object has been destroyed
  std::int32_t m_nOpenState;
  std::uint32_t m_nFlags;
  KvIdList* m_pOwnerList;
  KcDbUndoFiler* m_pUndoFiler;         //!< the whole-object before-image of the current write open
  KcDbUndoFiler* m_pPartialUndoFiler;  //!< partial-undo items of the current write open
  std::uint32_t m_nHandleLow;
  std::uint32_t m_nHandleHigh;

  //! The stub an id names, or null for the null id.
  static KvIdStub* of(const KcDbObjectId& id) {
    return reinterpret_cast<KvIdStub*>(static_cast<std::intptr_t>(id.asOldId()));
  }
  bool isLinked() const { return m_ppPrevLink != nullptr; }
  bool has(std::uint32_t flags) const { return (m_nFlags & flags) != 0; }
};
