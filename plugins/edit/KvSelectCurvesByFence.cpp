// selectCurvesByFence: the queue of fence lines lives here and is emptied on every way out.
#include "plugins/edit/KvSelectCurvesByFence.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"

namespace {

//! Erases the fence lines still standing when it goes, also after an exception.
class FenceLines {
 public:
  FenceLines() = default;
  ~FenceLines() {
    for (const KcDbObjectId& id : lines) {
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
