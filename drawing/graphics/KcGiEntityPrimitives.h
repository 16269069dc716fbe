// The geometry sinks' primitives that draw a whole entity of a higher folder (a point in its display
// mode, a polyline with its widths). The library's start-up installs how those entities draw, so the
// sinks hand them on without reaching into the entities' code.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class GraphUnitOpt;
class KcDbPoint;
class KcDbPolyline;
class KcGeMatrix3d;
class KcGiGeometry;
class KcGiSubEntityTraits;

namespace KcGiEntityPrimitives {

//! Draws a point entity through `geometry` with its traits; false when nothing was drawn.
using PointDraw = bool (*)(const KcDbPoint& entity, KcGiGeometry& geometry, const KcGiSubEntityTraits& traits);
//! The wide-polyline drawing into a builder, through `transform` when it is not null.
using PlineDraw = void (*)(const KcDbPolyline& polyline, const KcGeMatrix3d* transform, GraphUnitOpt* builder,
                           bool continuous, bool similar, double widthScale);

struct Table {
  PointDraw point = nullptr;
  PlineDraw pline = nullptr;
};

//! Puts the drawing of each entity in place (slots left null draw nothing).
KVARX52_API void install(const Table& table);
KVARX52_API const Table& installed();

}  // namespace KcGiEntityPrimitives
