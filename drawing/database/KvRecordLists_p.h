// Lists inside object records, and the guard that stops reading one at the end of the record (item
// records and data archives alike) or when an entry consumed nothing, so that a damaged count costs no
// more than the record holds. Two count forms are in use:
// - writeCount/readCount: a count that fits 16 bits is one 16-bit item, a larger one -1 followed by a
//   32-bit item, so that lists of any length survive filing while short lists keep the plain form;
// - writeCount32/readCount32: a plain 32-bit count.
// Internal to the drawing library.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KvDataArchiveFiler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace KvRecordLists {

//! The most entries one list of a record gives.
constexpr std::int32_t kMaxCount = 1 << 24;

//! How many entries of a list of `count` a record carries (writeCount writes this number; writers
//! write no more entries than it, so the record stays readable).
inline std::size_t writtenCount(std::size_t count) { return std::min<std::size_t>(count, kMaxCount); }

//! A count in the 16-bit form (-1 and a 32-bit item when it does not fit), at most kMaxCount.
inline void writeCount(KcDbDwgFiler* filer, std::size_t count) {
  if (count <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    filer->writeInt16(static_cast<std::int16_t>(count));
    return;
  }
  filer->writeInt16(-1);
  filer->writeInt32(static_cast<std::int32_t>(writtenCount(count)));
}

//! A count written by writeCount; negative or missing counts read as 0.
inline std::int32_t readCount(KcDbDwgFiler* filer) {
  std::int16_t small = 0;
  filer->readInt16(&small);
  if (small >= 0) {
    return small;
  }
  if (small != -1) {
    return 0;
  }
  std::int32_t large = 0;
  filer->readInt32(&large);
  return large < 0 ? 0 : std::min(large, kMaxCount);
}

//! A plain 32-bit count (negative counts are written as 0).
inline void writeCount32(KcDbDwgFiler* filer, int count) { filer->writeInt32(count < 0 ? 0 : count); }

//! A count written by writeCount32: 0 when negative, at most `limit`.
inline int readCount32(KcDbDwgFiler* filer, int limit) {
  std::int32_t count = 0;
  filer->readInt32(&count);
  return count < 0 ? 0 : (count > limit ? limit : count);
}

//! Whether the filer writes to and reads from a data archive rather than an item record.
inline bool isArchive(const KcDbDwgFiler* filer) { return dynamic_cast<const KvDataArchiveFiler*>(filer) != nullptr; }

//! Whether the record has another item to read: call next() before each entry. A data archive has one
//! while it is not at its end; an item record while items follow and the entry before consumed at least
//! one (a mismatched item is not consumed, so a damaged list would otherwise read it over and over).
class Progress {
 public:
  explicit Progress(KcDbDwgFiler* filer) : m_filer(filer) {}
  bool next() {
    if (const auto* archive = dynamic_cast<const KvDataArchiveFiler*>(m_filer)) {
      // A failed read leaves the archive's position alone: an entry that read nothing ends the list.
      const std::int64_t reads = archive->goodReads();
      if (archive->isEnd() || (m_started && reads == m_lastReads)) {
        return false;
      }
      m_started = true;
      m_lastReads = reads;
      return true;
    }
    if (KcDbDwgFilerImp* imp = m_filer->imp()) {
      const resbuf* item = imp->peekItem();
      if (!item || (m_started && item == m_last)) {
        return false;
      }
      m_started = true;
      m_last = item;
      return true;
    }
    // A filer with neither form (a counting or custom filer): the bounded count decides.
    return true;
  }

 private:
  KcDbDwgFiler* m_filer;
  const resbuf* m_last = nullptr;
  std::int64_t m_lastReads = 0;
  bool m_started = false;
};

}  // namespace KvRecordLists
