// The installed drawing of the entities the geometry sinks hand on.
#include "drawing/graphics/KcGiEntityPrimitives.h"

namespace KcGiEntityPrimitives {

namespace {
Table& table() {
  static Table installedTable;
  return installedTable;
}
}  // namespace

void install(const Table& entries) { table() = entries; }

const Table& installed() { return table(); }

}  // namespace KcGiEntityPrimitives
