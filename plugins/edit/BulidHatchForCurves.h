// BulidHatchForCurves: builds closed loops from given curves and a hatch over them. Callers fill the
// id array, call buildHatch, then take the hatch; the builder deletes a hatch it still owns.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

class KcDbHatch;

class KVEDIT52_API BulidHatchForCurves {
 public:
  BulidHatchForCurves();
  ~BulidHatchForCurves();
  BulidHatchForCurves(const BulidHatchForCurves&) = delete;
  BulidHatchForCurves& operator=(const BulidHatchForCurves&) = delete;

  //! Builds the loops of the curves in m_ids (two points within `tolerance` count as one) and a
  //! hatch over them; true on success.
  bool buildHatch(double tolerance);
  //! The hatch built, handed over to the caller (null when none); the builder no longer owns it.
  KcDbHatch* takeHatch();

  KcArray<KcDbObjectId> m_ids;

 private:
  KcDbHatch* m_pHatch = nullptr;
};
