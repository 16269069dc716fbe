// A meeting point of region-engine paths: it owns the paths that begin there.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoObject.h"
#include "curves/regions/CPathList.h"

class CBooleanPath;

class CJunction : public CGeoObject {
 public:
  explicit CJunction(const C3Point& point);
  ~CJunction() override;

  // Lists the path here (taking ownership) and makes this its start junction; on failure (kGeoOutOfMemory) the
  // caller keeps the path.
  int32_t attach(CBooleanPath* path);

  CPathList paths;
  C3Point point;
};
