// What the selection tool's files share: the document's selection switches, its database, the
// selection event and the redraw.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

class KcDbDatabase;
class KcGePoint3d;
class KvDocBase;

namespace IntelliSelectKit {

//! The switches of a control's document (the process defaults for other documents).
struct Switches {
  bool alternate = false;
  bool single = false;
  bool grips = true;
  bool exGrips = false;
  int maxGrips = 200;
  int creation = 0;
  //! The document belongs to a control that has a window object.
  bool hasControl = false;
};
Switches Of(KvDocBase* doc);

KcDbDatabase* Database(KvDocBase* doc);
//! The database's whole current selection, in its order.
KcArray<KcDbObjectId> CurrentSelection(KcDbDatabase* database);
//! The editor's selection-modified event.
void FireSelectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first, const KcArray<KcDbObjectId>& second,
                        bool added, const KcGePoint3d* p1, const KcGePoint3d* p2);
//! Highlights or unhighlights the entity (object-modified notifications off); false when it does
//! not open.
bool SetHighlight(const KcDbObjectId& id, bool on);
//! Repaints the document's view.
void Redraw(KvDocBase* doc);

}  // namespace IntelliSelectKit
