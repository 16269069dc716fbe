// KcDbHandleTable: the persistent handles of one database and the ids they stand for. New handles
// count up from the current maximum; once a handle of the temporary-object range (high word 15 or
// more) has been entered, allocation searches for a free handle instead of counting.
#pragma once

#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>
#include <map>

class KVARX52_API KcDbHandleTable {
 public:
  //! Where the temporary-object range's low word starts.
  enum : std::uint32_t { kFirstTempObjectHandle = 0xF00000u, kTempObjectHighWord = 15u };

  KcDbHandleTable();
  virtual ~KcDbHandleTable();
  KcDbHandleTable(const KcDbHandleTable&) = delete;
  KcDbHandleTable& operator=(const KcDbHandleTable&) = delete;

  //! Enters `handle` for `id`. The invalid handle is accepted and not entered; the null handle and
  //! a handle already present are refused.
  bool addHandle(const KcDbHandle& handle, const KcDbObjectId& id);
  //! The next free handle (not entered); the null handle while handle allocation is switched off.
  KcDbHandle allocHandle();
  //! The id entered for exactly `handle`, or the null id.
  KcDbObjectId getObjectId(const KcDbHandle& handle) const;
  //! Forgets `handle` (nothing for the null handle).
  void eraseHandle(const KcDbHandle& handle);
  //! Frees `handle` for an object that must have it (one a file brings): the live object entered under
  //! it, if any, takes the next free handle (its id stub follows); the entry of a destroyed object is
  //! forgotten. False when the handle is the null one or of the temporary-object range.
  bool moveAside(const KcDbHandle& handle);
  //! Gives the live object `id` the handle `handle` (one a file brings for an object the database held
  //! before, such as its model space): an object holding it moves aside first, the object's old handle
  //! is forgotten and its id stub follows. False (nothing changed) for a handle that cannot be entered
  //! or an id that is not live.
  bool moveTo(const KcDbObjectId& id, const KcDbHandle& handle);

  //! The allocation counter (low word of the current maximum) and the mode value (its high word).
  std::uint32_t currentMaxLow() const { return m_nMaxLow; }
  std::uint32_t currentMaxHigh() const { return m_nMaxHigh; }
  void setCurrentMax(std::uint32_t low, std::uint32_t high) {
    m_nMaxLow = low;
    m_nMaxHigh = high;
  }
  //! The low word the temporary-object range continues from.
  std::uint32_t tempObjectCounter() const { return m_nTempObjectCounter; }
  void setTempObjectCounter(std::uint32_t value) { m_nTempObjectCounter = value; }
  //! True once a handle with a high word of 15 or more has been entered.
  bool isSearching() const { return m_bSearching; }
  std::size_t size() const { return m_handles.size(); }

 private:
  std::map<KcDbHandle, KcDbObjectId> m_handles;
  std::uint32_t m_nMaxLow = 0x1300;
  std::uint32_t m_nMaxHigh = 0;
  std::uint32_t m_nTempObjectCounter = kFirstTempObjectHandle;
  bool m_bSearching = false;
};
