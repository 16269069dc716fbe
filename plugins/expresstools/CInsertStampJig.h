// CInsertStampJig: the drag that places a stamp: its position follows the cursor until a pick. The jig
// does not own the stamp.
#pragma once

#include "drawing/editor/KcEdJig.h"

class KvStampEntity;

class CInsertStampJig : public KcEdJig {
 public:
  explicit CInsertStampJig(KvStampEntity* stamp) : m_stamp(stamp) {}
  ~CInsertStampJig() override = default;

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KvStampEntity* m_stamp;
};
