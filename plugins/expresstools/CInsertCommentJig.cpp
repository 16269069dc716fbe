// CInsertCommentJig: the definitions of what CInsertCommentJig.h declares (described there).
#include "plugins/expresstools/CInsertCommentJig.h"

#include "plugins/expresstools/KvCommentEntity.h"

#include "control/api/ML.h"

#include "drawing/runtime/KvCommandLinePrint.h"

namespace {

//! What acquirePoint is asked to accept.
constexpr int kPointControls = 3;

}  // namespace

// A sample that is not normal leaves both points of the comment where the last good one put them.
KcEdJig::DragStatus CInsertCommentJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointControls);
  if (status != kNormal) {
    return status;
  }
  if (m_placingBase) {
    m_comment->setBasePoint(point);
  }
  m_comment->setTextPoint(point);
  return kNormal;
}

KcDbEntity* CInsertCommentJig::DragEntity() { return m_comment; }

// Setting the flag first lets the same jig run again after a finished or cancelled placement.
bool CInsertCommentJig::doIt() {
  m_placingBase = true;
  Kv::kcutPrintf(u"%s", ML::GetLanguageString("ID_ARX_INSERTBASEPOINT", u"\n 输入标注插入基点:", nullptr));
  if (drag() != kNormal) {
    return false;
  }
  Kv::kcutPrintf(u"%s", ML::GetLanguageString("ID_ARX_INSERTPOINT", u"\n 输入标注插入点:", nullptr));
  // Must precede the second drag; otherwise the base point would leave the place just picked.
  m_placingBase = false;
  return drag() == kNormal;
}
