// KcDbWipeout: a raster image without a picture that blanks out the polygon of its vertices (the
// clip polygon in world coordinates) with the background, with its outline when both the drawing's
// "WIPEOUTFRAME" and the process-wide frame switch allow it. Data, record, grips and transform are
// the raster image's.
#pragma once

#include "drawing/more-entities/KcDbRasterImage.h"

class KVARX52_API KcDbWipeout : public KcDbRasterImage {
 public:
  KCRX_DECLARE_MEMBERS(KcDbWipeout);

  KcDbWipeout();
  ~KcDbWipeout() override;

  //! False (nothing drawn) for a geometry of another kind; otherwise the filled polygon. True.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The box of the vertices; 335 (extents untouched) without vertices.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
};

namespace Kv {
//! The process-wide switch that allows wipeout outlines (on at start).
KVARX52_API void SetDrawWipeoutFrame(bool on);
KVARX52_API bool IsDrawWipeoutFrame();
}  // namespace Kv
