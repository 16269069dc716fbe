// "Kv_Trim": picked curves lose the part between the two cutting points nearest to the pick. The
// cutting edges are chosen first (all visible curves on Enter) and stay highlighted; construction
// lines take part through long temporary lines that stand in for them while the command runs.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

#include <map>

class KcDbPolyline;

namespace KvTrimCommand {

void Run();

//! Construction lines hidden behind finite replacement lines; the destructor erases the
//! replacement lines still standing and shows their construction lines again.
class KVEDIT52_API CKvTrimTempReplace {
 public:
  CKvTrimTempReplace() = default;
  virtual ~CKvTrimTempReplace();
  CKvTrimTempReplace(const CKvTrimTempReplace&) = delete;
  CKvTrimTempReplace& operator=(const CKvTrimTempReplace&) = delete;

  //! The id to work on: a construction line's replacement line (made on first use), else `id`.
  KcDbObjectId replaceId(const KcDbObjectId& id);
  //! Erases the entity, and for a replacement line its construction line as well.
  void eraseObject(const KcDbObjectId& id);

 private:
  std::map<KcDbObjectId, KcDbObjectId> m_lineToXline;
  std::map<KcDbObjectId, KcDbObjectId> m_xlineToLine;
};

//! The two kept pieces of a closed arc or polyline joined at the point they share (within 1e-4);
//! other sets of pieces stay as they are.
KVEDIT52_API void joinClosedCurvePieces(KcArray<void*>& pieces);
//! The source's vertices after the target's last one, in reverse order when asked.
KVEDIT52_API void appendPolylineVertices(const KcDbPolyline& source, KcDbPolyline& target, bool reverse);

}  // namespace KvTrimCommand
