// CInsertStampJig: the definitions of what CInsertStampJig.h declares (described there).
#include "plugins/expresstools/CInsertStampJig.h"

#include "plugins/expresstools/KvStampEntity.h"

namespace {

//! What acquirePoint is asked to accept.
constexpr int kPointControls = 3;

}  // namespace

KcEdJig::DragStatus CInsertStampJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointControls);
  if (status == kNormal) {
    m_stamp->setPosition(point);
  }
  return status;
}

KcDbEntity* CInsertStampJig::DragEntity() { return m_stamp; }
