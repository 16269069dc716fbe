// "Kv_Break": cuts one picked curve at the pick point, between two points (dropping the part
// between), at a length from the nearer end, at its midpoint or where other curves cross it. A red
// cross marks the first break point while the second one is asked for.
#pragma once

namespace KvBreakCommand {

void Run();

}  // namespace KvBreakCommand
