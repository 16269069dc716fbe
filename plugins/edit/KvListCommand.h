// "Kv_List": a description of each selected entity on the command line: the common block (type,
// layer, colour, linetype, draw order, handle), the geometry of the kinds it knows, the extended data
// and the extended records under the entity's extension dictionary.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

class KcDbEntity;

namespace LIST {

class KVEDIT52_API CKvList {
 public:
  CKvList() = default;
  virtual ~CKvList();
  //! Asks for the entities and fills `ids` on status 0; the selection status.
  virtual int select(KcArray<KcDbObjectId>& ids);
  //! The whole command: the selection, then between two separators the count and every listing.
  void run();
  //! The listing of one entity (nothing for an id that does not open).
  void list(const KcDbObjectId& id) const;
};

}  // namespace LIST

namespace KvListCommand {

void Run();

//! The label of a runtime class name ("未知" for one outside the table).
KVEDIT52_API CString TypeLabel(const CString& className);
//! The value text of one item of an extended record's chain (the part after the code).
KVEDIT52_API CString ItemValueText(const resbuf& item);
//! The line's angle in degrees as the listing computes it.
KVEDIT52_API double LineAngleDegrees(const KcGePoint3d& start, const KcGePoint3d& end);

}  // namespace KvListCommand
