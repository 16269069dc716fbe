// KcGiDrawable: what can draw itself through the graphics interface; the base of every database
// object.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KcGiWorldDraw;

class KVARX52_API KcGiDrawable : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcGiDrawable);

  KcGiDrawable() = default;
  ~KcGiDrawable() override;

  //! Draws through `worldDraw`; the base draws nothing and answers true.
  virtual bool worldDraw(KcGiWorldDraw* worldDraw);
};
