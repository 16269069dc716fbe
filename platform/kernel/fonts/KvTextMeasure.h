// Text measurement (KvT::CalcTextWidth) and the strokes of the builder's shape-font text units.
#pragma once

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvExtents.h"
#include "kernel/core/KvKernelExport.h"
#include "kernel/core/SpaceData.h"

#include "afx/core/afx.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <vector>

namespace KvT {

//! The box of a text placed at refPt: x from 0 to the advance width, y from minus the big font's
//! descent (when a character comes from it) to the height; fit (modes 1, 5) and aligned (3) stretch
//! it to fitLength when that is positive; the modes align it (centre and middle on the box centre,
//! right and top on the far edge, baseline y = 0); then oblique, backward (mirror x), upside down
//! (mirror y), rotation about refPt and the matrix. ext gets the box of the four corners; c1 lower
//! left, c2 upper left, c3 lower right, c4 upper right (each may be null). A typeface measures with
//! TrueType widths. False for an empty or all-blank text, height <= 1e-10 or no usable font.
KVKERNEL52_API bool CalcTextWidth(KvExtents& ext, const KcGePoint3d& refPt, const KcGeVector3d& normal, double rotation,
                                  double height, double widthFactor, double oblique, PCXSTR text, bool backward,
                                  bool upsideDown, bool vertical, GraphUnitOpt::TextHorzMode h,
                                  GraphUnitOpt::TextVertMode v, long shxId, long bigShxId, const KcGeMatrix2d* matrix,
                                  PCXSTR typeface, bool bold, bool italic, int charset, int pitchFamily,
                                  KcGePoint2d* c1, KcGePoint2d* c2, KcGePoint2d* c3, KcGePoint2d* c4, bool reserved,
                                  double fitLength);

}  // namespace KvT

//! The strokes of a shape-font text unit in drawing units: point runs (`runs` holds each run's point
//! count), made on first use and kept with the unit. False when its font cannot be had.
KVKERNEL52_API bool KvGetShapeTextStrokes(const SpaceData::stuShapeTextUnit& unit, const std::vector<KcGePoint2d>*& pts,
                                          const std::vector<int32_t>*& runs);
