// Clipping the entities of a drawing to an axis-parallel window (x and y only): what lies strictly
// inside goes through, curves crossing the border are cut at it and only their inside pieces go
// through (curves always as new pieces, splines as polylines through their sample points), block
// references crossing the border are opened up one level and treated piece by piece, everything
// else not wholly inside is dropped. Annotative entities count as inside as soon as they touch the
// window.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include <vector>

class KcDbCurve;
class KcDbEntity;
class KcDbPolyline;
class KcGePoint3d;

namespace Showcase {

//! Whether the entity's extents lie strictly inside the window; an annotative entity's only need to
//! meet it.
bool IsEntityInWindow(const KcDbEntity& entity, const KcGePoint3d& lowerLeft, const KcGePoint3d& upperRight);
//! Appends the pieces of `curve` inside the window, new entities with the curve's layer, colour and
//! linetype. `border` is the window's closed rectangle.
void ClipCurveToWindow(const KcDbCurve& curve, const KcDbPolyline& border, const KcGePoint3d& lowerLeft,
                       const KcGePoint3d& upperRight, std::vector<KcDbEntity*>& output);
//! Fills `output` with what goes through of the candidates: entities of the drawing wholly inside
//! (left open for reading: the caller closes them) and new entities in no database (the caller adds
//! or deletes them). True when `output` is not empty. On an error it says "未知错误！", sets `failed`
//! and returns false; `output` keeps what was gathered before.
bool ClipEntitiesToWindow(std::vector<KcDbEntity*>& output, const std::vector<KcDbObjectId>& ids,
                          const KcGePoint3d& lowerLeft, const KcGePoint3d& upperRight, bool* failed = nullptr);

}  // namespace Showcase
