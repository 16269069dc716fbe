// Lists inside object records: a 32-bit count followed by the entries. Reading a list stops at the
// end of the record (record and archive filers alike) and when an entry consumed nothing, so that a
// damaged count costs no more than the record holds. Internal to the drawing library.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/document/KvDataArchiveFiler.h"

#include <cstdint>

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

//! The progress of one list: call next() before each entry.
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
    return true;
  }

 private:
  KcDbDwgFiler* m_filer;
  const resbuf* m_last = nullptr;
  bool m_started = false;
};

}  // namespace KvRecordList
