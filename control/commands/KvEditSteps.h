// KvEditSteps: what the built-in edit commands share: taking a selection, keeping the entities on
// unlocked layers, transforming or copying an entity (a multi-line text through its own inner
// transformation), the drag clones that the jigs draw, and the working database.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

class EntityWorldDrawOption;
class KcDbBlockTableRecord;
class KcDbDatabase;
class KcDbEntity;
class KcRxObject;
class KcDbIdMapping;
struct resbuf;

namespace KvEditSteps {

using IdList = KcArray<KcDbObjectId>;

//! The text of a language key with its Chinese default.
TARVO52_API CString Text(const char* key, PCXSTR chinese);
//! The working database of the active document; null without one.
TARVO52_API KcDbDatabase* WorkingDatabase();

//! Prints `prompt` (key "ID_ARX_selobj") and appends a selection made with the mode "_" and `filter`
//! to `ids`; false when the selection gave nothing (the command then ends silently).
TARVO52_API bool Select(PCXSTR prompt, IdList& ids, const resbuf* filter = nullptr);
//! The ids, in order, of the entities that open and lie on a layer that opens and is not locked.
TARVO52_API IdList UnlockedOnly(const IdList& ids);
//! Prints the command's text for an empty working list (key "ID_ARRAY_TIP").
TARVO52_API void SayNothingLeft(PCXSTR text);

//! Transforms an entity open for write: a multi-line text through its inner transformation (and its
//! layout again with `recompute`), any other entity through transformBy.
TARVO52_API void Transform(KcDbEntity* entity, const KcGeMatrix3d& matrix, bool recompute = false);
//! Whether `entity` is exactly a multi-line text (not a class derived from it).
TARVO52_API bool IsMText(const KcDbEntity* entity);
//! A block reference that owns attributes is closed and opened for write again, so that its
//! attributes follow the transformation; true when `entity` may be transformed (it may have been
//! replaced by the re-opened object).
TARVO52_API bool ReopenBlockWithAttributes(KcDbEntity*& entity);

//! The copy step: a deep clone of `source` into `owner` through `mapping`, transformed by `matrix`
//! when it is an entity (multi-line text rule, its layout again with `recompute`), and closed. The
//! clone's id, or null without one.
TARVO52_API KcDbObjectId CopyInto(const KcDbEntity* source, KcDbBlockTableRecord* owner, KcDbIdMapping& mapping,
                                  const KcGeMatrix3d& matrix, bool recompute = false);

//! A drag clone: a new object of the entity's class filled through a record filer of the control's
//! clone kind; null when the class makes none or the result is no entity. Never in a database.
TARVO52_API KcDbEntity* DragClone(const KcDbEntity* entity);
//! The drag clones of the entities of `ids` that open for read (objects that are no entities are
//! left out). With `hide` each selected entity is made invisible for the drag.
TARVO52_API void CloneForDrag(const IdList& ids, bool hide, KcArray<KcDbEntity*>& clones);
//! Draws a temporary entity into `option` (a block reference from its cached block display).
TARVO52_API void DrawTemporary(KcDbEntity* entity, EntityWorldDrawOption* option);

//! A point from user to world coordinates.
TARVO52_API KcGePoint3d ToWorld(const double point[3]);

}  // namespace KvEditSteps

namespace Kv {
//! A copy of `object` through a record filer of the control's clone kind: a new object of its class
//! (`KcRxClass::create`) that, when it is a database object, reads what the source wrote. Null when
//! the class makes none. The copy belongs to no database; the caller owns it.
TARVO52_API KcRxObject* CloneObjectByDwgFiler(const KcRxObject* object);
}  // namespace Kv
