// Hatch boundary candidates.
#include "curves/regions/XXXCandidate.h"

#include "curves/CGeoStatus.h"

// Links candidates as parent and child, and undoes the links from both ends on destruction.
XXXCandidate::XXXCandidate() = default;

XXXCandidate::~XXXCandidate() {
  for (int32_t i = 0; i < children.count(); ++i) {
    XXXCandidate* child = childAt(i);
    if (child != nullptr && child->parent == this) child->parent = nullptr;
  }
  if (parent != nullptr) {
    // Backwards, so a removal does not shift entries still to be visited.
    for (int32_t i = parent->children.count() - 1; i >= 0; --i) {
      if (parent->children.getAt(i) == this) parent->children.removeAt(i);
    }
  }
  children.removeAll();
}

int32_t XXXCandidate::adopt(XXXCandidate* child) {
  const int32_t status = children.add(child);
  // Set after the append, so a failed one leaves the child unlinked.
  if (status == kGeoOk) child->parent = this;
  return status;
}
