// Shortest routes through a network of curves joined end to end within 2 units, over the control
// core's curve graph.
//
// - Showcase_ShortestPath (custom function; ids of the first and the last curve): the ids of the
//   shortest route that begins with the first curve and ends with the last. The same id twice gives
//   that id. False for a missing or null id, a curve that does not open, or no such route; nothing is
//   changed.
// - Showcase_TestSearchPath (command): two points, each taken to the nearest line, arc or lightweight
//   polyline within 20 units on layer "中心线层"; the route between them is added as new red curves on
//   layer "0", cut at the two points (a point within 1.00001 of a curve end starts or ends there), and
//   "Ok" is shown. Nothing is added or shown when there is no route.
#pragma once

class KvResbuf;

namespace Showcase {

bool ShortestPath(KvResbuf* arguments, KvResbuf* result);
void TestSearchPathCommand();

}  // namespace Showcase
