// KcDbJigLargeNumbersEntity: the base of drag entities that draw themselves in sections, one section
// per drawing step between mouse messages, so that a drag of a very large selection stays responsive.
// The jig starts a drag with ResetPos and then asks DoSetpWorldDraw for sections while
// isDoSetpWorldDraw answers non-zero. This base draws in one piece: no sections.
#pragma once

#include "drawing/entities/KcDbEntity.h"

class EntityWorldDrawOption;

class KVARX52_API KcDbJigLargeNumbersEntity : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbJigLargeNumbersEntity);

  KcDbJigLargeNumbersEntity();
  ~KcDbJigLargeNumbersEntity() override;

  //! Starts the sections over; nothing here.
  virtual void ResetPos();
  //! Draws the next section into `option`; non-zero while sections remain. 0 here.
  virtual int DoSetpWorldDraw(EntityWorldDrawOption* option);
  //! Whether the jig draws this entity in sections: 1.
  virtual int isDoSetpWorldDraw();
};
