// Counts and lists in the records of the markup entities and multilines. A count is a 16-bit item as
// long as it fits; a larger one is written as -1 followed by a 32-bit item, so nothing is cut
// silently and small records keep their plain form. Reading stops every list at the end of the
// record, so a damaged count costs no more than the record holds.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace KvRecordCounts {

//! The most entries one list of these records gives.
constexpr std::int32_t kMaxListCount = 1 << 24;

//! How many entries of a list of `count` a record carries (writeCount writes this number; writers
//! write no more entries than it, so the record stays readable).
inline std::size_t writtenCount(std::size_t count) { return std::min<std::size_t>(count, kMaxListCount); }

inline void writeCount(KcDbDwgFiler* filer, std::size_t count) {
  if (count < static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    filer->writeInt16(static_cast<std::int16_t>(count));
    return;
  }
  filer->writeInt16(-1);
  filer->writeInt32(static_cast<std::int32_t>(std::min<std::size_t>(count, kMaxListCount)));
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
  return large < 0 ? 0 : std::min(large, kMaxListCount);
}

//! The progress of one list: another entry is read while the record holds items and the entry
//! before consumed at least one (a mismatched item is not consumed, so a damaged list would otherwise
//! read the same item forever).
class Progress {
 public:
  explicit Progress(KcDbDwgFiler* filer) : m_filer(filer) {}
  bool next() {
    const resbuf* item = m_filer->imp() ? m_filer->imp()->peekItem() : nullptr;
    if (!item || (m_started && item == m_last)) {
      return false;
    }
    m_started = true;
    m_last = item;
    return true;
  }

 private:
  KcDbDwgFiler* m_filer;
  const resbuf* m_last = nullptr;
  bool m_started = false;
};

}  // namespace KvRecordCounts
