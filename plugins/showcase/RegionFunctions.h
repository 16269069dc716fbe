// Closed regions around a point (custom functions of group "SampleShowcase"), through the control
// core's boundary builder. Both need a current control (false without one).
//
// - Showcase_SearchRegion (reach r as a real, below 0 or no real: 50 pixels; then the ids of curves that
//   roughly enclose an area): dangling ends get extension lines of length r along their curves,
//   polylines take part as their pieces, curves are split where they cross, and the loop of the tightest
//   turns through the curve graph becomes a new hatch; its id. Everything added on the way is erased
//   again and the input curves stay as they were. False when no loop is found.
// - Showcase_FindRegion (point; optional search size, default half the view's width in drawing
//   units): the vertices of the boundary around the point, as points. Proxy entities of the square
//   of that size about the point are not changed: the builder sees their pieces as temporary entities,
//   erased again before it returns. False when no boundary is found.
// - Showcase_FillFromPoint (reals x, y): a translucent solid fill (alpha 100, drawn behind at draw
//   order -100) of the region around the point; its id. False when no region is found.
#pragma once

class KvResbuf;

namespace Showcase {

bool SearchRegion(KvResbuf* arguments, KvResbuf* result);
bool FindRegion(KvResbuf* arguments, KvResbuf* result);
bool FillFromPoint(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
