// selectCurvesByFence: the queue of fence lines lives here and is emptied on every way out.
#include "plugins/edit/KvSelectCurvesByFence.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"

namespace {

//! Erases the fence lines still standing when it goes, newest first, also after an exception. A
//! line that no longer opens (erased already) is dropped.
class FenceLines {
 public:
  FenceLines() = default;
  ~FenceLines() {
    while (!lines.empty()) {
      const KcDbObjectId id = lines.back();
      lines.pop_back();
      KcDbObjectPointer<KcDbEntity> line(id, KcDb::kForWrite);
      if (line.openStatus() == Kcad::eOk) {
        line->erase();
      }
    }
  }
  FenceLines(const FenceLines&) = delete;
  FenceLines& operator=(const FenceLines&) = delete;

  std::deque<KcDbObjectId> lines;
};

}  // namespace

bool selectCurvesByFence(KvFenceResult& result) {
  FenceLines fence;
  return getFencePoints(fence.lines, result);
}
