// CInsertCommentJig: the two-stage drag that places a comment. While the first point (the point
// commented on) is placed, the comment's base point and elbow both follow the cursor; then only the
// elbow does. The jig does not own the comment.
#pragma once

#include "drawing/editor/KcEdJig.h"

class KvCommentEntity;

class CInsertCommentJig : public KcEdJig {
 public:
  explicit CInsertCommentJig(KvCommentEntity* comment) : m_comment(comment) {}
  ~CInsertCommentJig() override = default;

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

  //! Both drags; true when both points were placed.
  bool doIt();

 private:
  KvCommentEntity* m_comment;
  bool m_placingBase = true;
};
