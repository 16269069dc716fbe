// One region found by the fragmenter, as a hatch boundary candidate: its loops (outer loop first, then
// the holes), its box, its place in the nesting of candidates and the marks of a pick.
#pragma once

#include <cstdint>

#include "curves/CExtents.h"
#include "curves/CGeoObject.h"
#include "curves/CGeoObjectArray.h"
#include "curves/regions/CRegion.h"

class XXXCandidate : public CGeoObject {
 public:
  XXXCandidate();
  XXXCandidate(const XXXCandidate&) = delete;
  XXXCandidate& operator=(const XXXCandidate&) = delete;
  // Clears the parent link of every child, leaves the parent's children, and deletes the loops (never
  // the children: the candidate list owns every candidate).
  ~XXXCandidate() override;

  XXXCandidate* childAt(int32_t index) const { return static_cast<XXXCandidate*>(children.getAt(index)); }
  // Appends the child (not owned) and makes this its parent; the append status.
  int32_t adopt(XXXCandidate* child);

  CRegion loops;
  uint8_t hatchMark = 0;
  uint8_t secondMark = 0;
  uint8_t pickedMark = 0;
  CGeoObjectArray children;  // not owned
  CExtents extents;
  XXXCandidate* parent = nullptr;
};
