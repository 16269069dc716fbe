// The object selection of the trim and extend commands: one at a time, by window, or along a fence
// the user draws (getFencePoints), each object with the point that stands for its pick.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

using KvFenceResult = std::map<KcDbObjectId, KcGePoint3d>;

//! Asks the fence points, drawing each segment as a highlighted line whose id goes onto `lines`
//! (taken back with "U"), then erases those lines and fills `result` with every curve the fence
//! crosses and its first crossing. False when the fence was cancelled (the lines still standing are
//! then left in `lines` for the caller).
KVEDIT52_API bool getFencePoints(std::deque<KcDbObjectId>& lines, KvFenceResult& result);

namespace KvFenceSelect {

struct Picked {
  KcDbObjectId id;
  KcGePoint3d point;
};

//! One round of the object prompt; `keyword` is the command's own string that its keyword
//! callback fills. False when the command is to end (nothing picked, a cancel, another keyword or
//! a failed fence).
bool PickObjects(const CString& prompt, const resbuf* filter, resbuf* (*callback)(const XCHAR*), const CString& keyword,
                 std::vector<Picked>& objects);

//! The keyword callback of the object prompt and what it was last given.
resbuf* KeywordTyped(const XCHAR* keyword);
const CString& TypedKeyword();

//! The cutting edges or boundaries of a command, shown highlighted while it works with them; the
//! ones still in the set go back to normal when the command ends, however it ends.
class LitCurves {
 public:
  LitCurves() = default;
  ~LitCurves();
  LitCurves(const LitCurves&) = delete;
  LitCurves& operator=(const LitCurves&) = delete;

  //! Highlights `id` and keeps it.
  void Add(const KcDbObjectId& id);
  std::set<KcDbObjectId>& Ids() { return m_ids; }

 private:
  std::set<KcDbObjectId> m_ids;
};

}  // namespace KvFenceSelect
