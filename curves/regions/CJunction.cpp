// Junctions of the region engine's path graph.
#include "curves/regions/CJunction.h"

#include "curves/CGeoStatus.h"
#include "curves/regions/CBooleanPath.h"

// Ties a path to the junction it begins at, setting the back pointer only once the list has
// accepted the path.
CJunction::CJunction(const C3Point& at) : point(at) {}

CJunction::~CJunction() = default;

int32_t CJunction::attach(CBooleanPath* path) {
  const int32_t status = paths.add(path);
  if (status == kGeoOk) path->startJunction = this;
  return status;
}
