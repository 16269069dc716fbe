// Text to curves: a single-line or multi-line text is drawn once through the ordinary entity drawing
// path into an off-screen display, and the primitives collected there come back as new arcs and
// lightweight polylines: strokes of shape fonts directly, glyph outlines (cubic segments) sampled
// into polylines.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/GraphUnitOpt.h"

#include "geometry/KcArray.h"

#include <cstdint>

class KcDbEntity;
class KvViewData;

//! The collector of one drawing: keeps every unit it is given, newest first, and frees them.
class TARVO52_API TarvoTextToCurveData : public GraphUnitOpt {
 public:
  TarvoTextToCurveData(KvDisplay* display, bool useSearchSpacePool = false, int spaceMode = -1);
  ~TarvoTextToCurveData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;

  //! The curves of `entity` (a single-line or multi-line text in a database), appended to `out` as new
  //! entities the caller owns; true when at least one was made.
  static bool TextToCurves(KcDbEntity* entity, KcArray<void*>& out);
  //! The collected units of `collector` as new entities in `out`; true when `out` is not empty.
  static bool CollectCurves(TarvoTextToCurveData* collector, KcArray<void*>& out, KvViewData* view);

  SpaceData::stuGraphUnit* Head() const { return m_pHead; }
  //! The number of units kept.
  int32_t Count() const { return m_nCount; }

 private:
  SpaceData::stuGraphUnit* m_pHead = nullptr;
  int32_t m_nCount = 0;
};
