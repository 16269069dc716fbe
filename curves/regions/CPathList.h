// An owning list of region-engine paths.
#pragma once

#include <cstdint>

#include "curves/CGeoObjectArray.h"

class CBooleanPath;

class CPathList : public CGeoObjectArray {
 public:
  CPathList();
  ~CPathList() override;

  // Appends and takes ownership; the list grows in proportion to its size.
  int32_t add(CGeoObject* path) override;
  CBooleanPath* pathAt(int32_t index) const;
  // Removes the path from the list without deleting it; 0 when it is not listed.
  int32_t detach(const CBooleanPath* path);

  // The two arguments of the last intersect call.
  int32_t wordA = 0;
  int32_t wordB = 0;
};
