// What fillet and chamfer share: the nearest of a set of points, the curves they make or replace
// while working on pieces that are not in the drawing, and the rebuild of a polyline from its
// segments around the new corner.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <functional>
#include <set>

class KcDbCurve;
class KcDbDatabase;
class KcDbEntity;
class KvxDbgRbList;
class KvxDbgUiPrEntity;

namespace KvCornerCommon {

//! The working database of the active document, or null.
KVEDIT52_API KcDbDatabase* WorkingDatabase();

//! The point of `points` nearest to `p` (the first of equal distances); `p` itself for none.
KVEDIT52_API KcGePoint3d NearestPoint(const KcGePoint3d& p, const KcArray<KcGePoint3d>& points);

//! The curves a corner operation made and those it replaces. Immediate: made curves go to the
//! current space and replaced ones are erased at once; else both are only collected.
struct CornerWork {
  bool immediate = true;
  std::set<KcDbEntity*> added;
  std::set<KcDbEntity*> removed;

  void Reset(bool now);
  //! Adds the new entity; its id when it went to the drawing.
  KcDbObjectId Add(KcDbEntity* entity);
  //! `fresh` takes the place of `old`.
  void Replace(KcDbEntity& old, KcDbEntity* fresh);
};

//! The polyline form: the polyline `id` picked twice is exploded, `corner` runs on the segments
//! nearest the two picks (non-immediate, on `work`), and the segments and new curves are joined
//! again into one polyline that replaces the source.
KVEDIT52_API void CornerOfPolyline(const KcDbObjectId& id, const KcGePoint3d& a1, const KcGePoint3d& a2,
                                   CornerWork& work, const std::function<void(KcDbCurve&, KcDbCurve&)>& corner);

//! The two objects of a corner as the user picked them (points in the UCS).
struct CornerPicks {
  KcDbObjectId first;
  KcDbObjectId second;
  KcGePoint3d firstPick;
  KcGePoint3d secondPick;
};

//! Asks for the first object (`firstText` with `keywords`; `settings` answers any other status of
//! that prompt and false from it ends the command) and, with the first one highlighted, for the
//! second (`secondText`); both prompts take what `filter` lets through, never on locked layers.
//! False when the user ended either prompt.
KVEDIT52_API bool PickCornerObjects(const KvxDbgRbList& filter, PCXSTR firstText, PCXSTR keywords, PCXSTR secondText,
                                    const std::function<bool(int, const KvxDbgUiPrEntity&)>& settings,
                                    CornerPicks& picks);

}  // namespace KvCornerCommon
