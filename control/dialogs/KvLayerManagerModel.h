// The layer manager's rules, apart from its window: the rows read from a drawing's layer table, the
// name a new layer gets, what keeps a layer from being deleted, the deletion itself, and the writing
// of the pending rows when the user presses OK. The dialog keeps one row per list row beside the list,
// so object ids never pass through the list's 32-bit cell data.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <vector>

class KcDbDatabase;

//! One layer as the list shows it: the record (null for a layer added in the dialog) and its
//! pending state.
struct KvLayerRow {
  KcDbObjectId id;
  CString name;
  bool off = false;
  bool locked = false;
  bool frozen = false;
  bool plotted = true;
  KcCmColor colour;
  //! The colour was picked in the colour dialog during this run.
  bool colourChosen = false;
  KcDbObjectId linetypeId;
  //! The linetype's name, or "name,description" when the record has a description.
  CString linetypeText;
};

//! What keeps a layer from being deleted.
enum class KvLayerDeleteRefusal { kNone, kLayerZero, kCurrent, kInUse, kNoRecord };

//! What OK wrote.
struct KvLayerApplyResult {
  //! False when two rows share a name (ignoring case): then nothing was written.
  bool written = false;
  //! The first repeated name, upper-cased.
  CString duplicate;
  //! The records made (or brought back) for rows added in the dialog, in row order.
  std::vector<KcDbObjectId> created;
  //! A freeze, plot or linetype change that asks for a regeneration.
  bool regenerate = false;
};

namespace KvLayerManager {

//! "name" or "name,description".
TARVO52_API CString LinetypeText(const CString& name, const CString& description);
//! The linetype cell of `linetype` (an id of any database): its text; empty for a null or unknown id.
TARVO52_API CString LinetypeTextOf(const KcDbObjectId& linetype);
//! The rows of every layer of `database` that is not erased, in table order.
TARVO52_API std::vector<KvLayerRow> ReadRows(KcDbDatabase* database);
//! The name of the next added layer: "新建图层1" (language key "ID_KV_NEWLAYER") unless a row has it,
//! else "新建图层%d" ("ID_KV_NEWLAYER2_") with 2, 3, ... (rows compared upper-cased).
TARVO52_API CString NewLayerName(const std::vector<CString>& rowNames);
//! A row for an added layer named `name`: visible, unlocked, thawed, plotted, colour 7, and the
//! linetype "Continuous" of `linetypes` (the working database) when it has one.
TARVO52_API KvLayerRow NewRow(const CString& name, KcDbDatabase* linetypes);

//! Why the layer `name` of `database` may not be deleted: layer "0", the current layer, or a layer
//! that any entity of any block record (model space, every layout, every block definition) lies on.
TARVO52_API KvLayerDeleteRefusal CheckDelete(KcDbDatabase* database, const CString& name);
//! The message of a refusal (empty for kNone and kNoRecord), and the question before a deletion.
TARVO52_API CString RefusalText(KvLayerDeleteRefusal refusal, const CString& name);
TARVO52_API CString ConfirmText(const CString& name);
//! Erases the layer `name`; `ownUndoStep` puts an undo command marker first, so that the erasure is a
//! step apart from what the same command changed before it. False when the layer does not open for
//! write.
TARVO52_API bool EraseLayer(KcDbDatabase* database, const CString& name, bool ownUndoStep);

//! The duplicate-name message for the upper-cased `name`.
TARVO52_API CString DuplicateText(const CString& name);
//! Writes the rows to `database` (see KvLayerApplyResult); `ownUndoStep` puts an undo command marker
//! first, so the writing is a step apart from deletions made before it in the same run. A row with an
//! empty name or whose record does not open is skipped. A change of letter case alone is not
//! written; a colour of pure black becomes colour 7 only when it was chosen in the dialog.
TARVO52_API KvLayerApplyResult Apply(KcDbDatabase* database, const std::vector<KvLayerRow>& rows, bool ownUndoStep);

}  // namespace KvLayerManager
