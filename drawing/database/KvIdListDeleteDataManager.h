// KvIdListDeleteDataManager: the process-wide pool of stubs whose objects were destroyed. The stub
// freed last is reused first, so an object that undo brings back gets its old id again when no other
// stub was freed or taken in between.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstddef>

struct KvIdStub;

class KVARX52_API KvIdListDeleteDataManager {
 public:
  //! The one pool of the process.
  static KvIdListDeleteDataManager& instance();

  KvIdListDeleteDataManager() = default;
  //! Gives every pooled stub back to the pooled allocator.
  virtual ~KvIdListDeleteDataManager();
  KvIdListDeleteDataManager(const KvIdListDeleteDataManager&) = delete;
  KvIdListDeleteDataManager& operator=(const KvIdListDeleteDataManager&) = delete;

  //! Pushes `stub` (unlinked) onto the pool through its next field.
  void push(KvIdStub* stub);
  //! The stub pushed last, or null when the pool is empty.
  KvIdStub* pop();
  KvIdStub* top() const { return m_pHead; }
  std::size_t size() const;

 private:
  KvIdStub* m_pHead = nullptr;
};
