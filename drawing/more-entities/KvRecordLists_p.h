// Lists inside object records, and the guard that stops reading one at the end of the record (item
// records and data archives alike) or when an entry consumed nothing, so that a damaged count costs no
// more than the record holds. Two count forms are in use:
// - KvRecordLists: a count that fits 16 bits is one 16-bit item, a larger one -1 followed by a 32-bit
//   item, so that lists of any length survive filing while short lists keep the plain form;
// - KvRecordList: a plain 32-bit count.
// Internal to the drawing library.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/document/KvDataArchiveFiler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace KvRecordLists {

//! The most points one list of a record gives.
constexpr std::int32_t kMaxCount = 1 << 24;

inline void writeCount(KcDbDwgFiler* filer, std::size_t count) {
  if (count <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    filer->writeInt16(static_cast<std::int16_t>(count));
    return;
  }
  filer->writeInt16(-1);
  filer->writeInt32(static_cast<std::int32_t>(std::min<std::size_t>(count, kMaxCount)));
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

//! Whether the record has another item to read: call next() before each entry. An entry that
//! consumed nothing ends the list, so that a mismatched item is not read over and over.
class Progress {
 public:
  explicit Progress(KcDbDwgFiler* filer) : m_filer(filer) {}
  bool next() {
    if (const auto* archive = dynamic_cast<const KvDataArchiveFiler*>(m_filer)) {
      return !archive->isEnd();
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
  bool m_started = false;
};

}  // namespace KvRecordLists

namespace KvRecordList {

inline void writeCount(KcDbDwgFiler* filer, int count) { filer->writeInt32(count < 0 ? 0 : count); }

//! The count, 0 when negative, at most `limit`.
inline int readCount(KcDbDwgFiler* filer, int limit) {
  std::int32_t count = 0;
  filer->readInt32(&count);
  return count < 0 ? 0 : (count > limit ? limit : count);
}

//! Whether the filer writes to and reads from a data archive rather than an item record.
inline bool isArchive(const KcDbDwgFiler* filer) { return dynamic_cast<const KvDataArchiveFiler*>(filer) != nullptr; }

using Progress = KvRecordLists::Progress;

}  // namespace KvRecordList
