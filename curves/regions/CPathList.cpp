// Owning lists of region-engine paths.
#include "curves/regions/CPathList.h"

#include "curves/regions/CBooleanPath.h"

// Extends the object array with a growth step that follows the list's size and with removal by
// address.
CPathList::CPathList() = default;

CPathList::~CPathList() = default;

int32_t CPathList::add(CGeoObject* path) {
  // A full list of 100 raises a smaller step to 50, so long lists grow less often.
  if (count() == capacity() && count() / 2 > growStep()) setGrowStep(count() / 2);
  return CGeoObjectArray::add(path);
}

CBooleanPath* CPathList::pathAt(int32_t index) const { return static_cast<CBooleanPath*>(getAt(index)); }

int32_t CPathList::detach(const CBooleanPath* path) {
  for (int32_t i = count() - 1; i >= 0; --i) {
    if (getAt(i) == path) {
      removeAt(i);
      return 1;
    }
  }
  return 0;
}
