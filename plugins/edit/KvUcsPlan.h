// "Kv_Ucs" sets the user coordinate system of the active control (world, a new origin with a
// rotation about Z, or aligned to a picked line, polyline or arc); "Kv_Plan" sets the view twist of
// the active viewport (from the current UCS, world, an angle or a relative angle).
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/editor/KcEdJigGraphData.h"

#include "geometry/KcGePoint3d.h"

//! The rubber line of the X-axis prompt: from the new origin (in the new UCS) to the cursor.
class KVEDIT52_API CTarvoUcsDragDraw : public KcEdGetPointWorldDraw {
 public:
  explicit CTarvoUcsDragDraw(const KcGePoint3d& origin) : m_origin(origin) {}
  ~CTarvoUcsDragDraw() override;
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;

 private:
  KcGePoint3d m_origin;
};

namespace KvUcsPlan {

void RunUcs();
void RunPlan();

//! The twist stored for `twist`: brought into [0, 2π) as the plan command does, and 0 for a twist
//! within 0.0001 of 2π.
KVEDIT52_API double NormalisedTwist(double twist);

}  // namespace KvUcsPlan
