// The region query of the selection driver: the entities the display kernel reports in a box become
// members of the set being built (or leave it while Shift is held), topmost draw order first, with
// the filter, locked layers, highlighting, groups and the sub-entity collector applied.
#pragma once

#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvDisplay.h"

#include <cstdint>
#include <set>
#include <vector>

class CKvLogicTree;
class CKvSSGetSubEntity;
class KcDbDatabase;
struct SpaceDataForGet;

namespace KvSSGetImp {

inline constexpr int kCrossing = 1;
inline constexpr int kWindow = 2;
//! Group expansion stops for a query that meets more candidates than this.
inline constexpr std::size_t kGroupExpansionLimit = 10000;

struct RegionRequest {
  KcDbDatabase* db = nullptr;
  KvDisplay* display = nullptr;
  const CKvLogicTree* filter = nullptr;
  CKvSSGetSubEntity* subEntities = nullptr;
  int kind = kCrossing;
  //! min x, min y, max x, max y in world coordinates.
  double box[4] = {0, 0, 0, 0};
  bool highlight = false;
  bool removalAllowed = false;
  bool stopAfterFirst = false;
  bool skipLocked = false;
  bool messages = false;
  bool expandGroups = false;
  CString secondText;
  KvSSHighlightFun highlightFun = nullptr;
  void* highlightData = nullptr;
};

//! Runs the query on `set` (the ordered tree of the set being built); `changed` is set when a member
//! came or went. Whether the set is not empty afterwards.
bool RegionQuery(const RegionRequest& request, std::set<KcDbObjectId>& set, bool* changed);

//! The query of the box modes, which neither highlight, remove, stop at the first, print nor expand
//! groups: the members it gives by their file ids, in ascending order (the same as RegionQuery on an
//! empty set), into `ids` (emptied first).
void PlainRegionQuery(const RegionRequest& request, KvDisplay::EntityIds& ids);

//! The entities of a kernel answer in the order the kernel reported them, each once at the place of
//! its last report (the answer is taken over). Units of a block reference's contents count for the
//! reference.
std::vector<KcDbObjectId> ReportedEntities(SpaceDataForGet* answer);

//! The entities of a kernel window answer (taken over) that lie wholly inside the region whose
//! bounds are `bounds`: the kernel answers units wholly inside, so an entity drawn with several units
//! is kept only when none of its units met by the bounds is missing from the answer, and its extents
//! lie in the bounds. In the order of ReportedEntities.
std::vector<KcDbObjectId> WhollyInside(SpaceDataForGet* windowAnswer, const double bounds[4], KvDisplay* display);

//! The pick aperture around `point` (world): 0.6 × the pick box each way, turned with the view; the
//! box that bounds it goes to `box`.
void ApertureBox(KcDbDatabase* db, KvDisplay* display, const KcGePoint3d& point, double box[4]);

//! Whether the entity lies on a locked layer; an entity or layer that does not open counts as locked.
bool IsOnLockedLayer(const KcDbObjectId& id);

//! Highlights (`on`) or unhighlights the entity unless `fun` takes it over by answering true.
void SetHighlight(const KcDbObjectId& id, bool on, KvSSHighlightFun fun, void* data);

}  // namespace KvSSGetImp
