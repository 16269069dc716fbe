// Editor-side functions of the global API: alerts, selection sets and their transformation, the
// interpretation of a drag's status, mouse input and the running command, and the custom summary
// properties of drawing files. Those that need selection sets go through IKvEditorServices; the
// custom functions are the command stack's (KvCommandContext.h).
#pragma once

#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/IKvEditorServices.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"

class CKvKcedInitGet;

namespace Kv {

//! Shows `text` in a message box with an OK button, unless the process runs in server mode. 1.
KVARX52_API int kcedAlert(const XCHAR* text);
//! The editor's transformation of the selection set `name` by `matrix`; -5001 without an editor.
KVARX52_API int kcedXformSS(const std::int32_t name[2], const double matrix[4][4]);
//! Drags the members of selection set `name` through the control core (IKvArx::DragGen),
//! whose result code it returns; -5002 when no control core has started the library.
KVARX52_API int kcedDragGen(const std::int32_t name[2], const XCHAR* prompt, int cursor, KvDragTransformFunc callback,
                            double point[3]);

//! The custom summary properties of the drawing file at `path`, through the DWG bridge: each pair's
//! value is replaced by the file's. False without a bridge or when the bridge fails.
KVARX52_API bool oddbGetCustomSummaryInfo(const XCHAR* path, KvSummaryPairs& pairs);
KVARX52_API bool oddbPutCustomSummaryInfo(const XCHAR* path, const KvSummaryPairs& pairs);

//! Appends the ids of a selection set acquired with `mode`, the points and `filter` to `ids`: 1
//! when `ids` then holds anything, 0 when the acquisition fails (ids untouched).
KVARX52_API int SSGet(const XCHAR* mode, const KcGePoint3d* point1, const KcGePoint3d* point2, const resbuf* filter,
                      KcArray<KcDbObjectId>& ids);

//! The result code of a drag status: 0 → 5100; a keyword number 1 to 20 → -5005 with the jig's
//! keyword as the input string (-5001 when it is empty); -4 (cancel) → -5002; -1 (null input) →
//! 5000; anything else → -5001.
KVARX52_API int ProceKcEdJigResult(int dragStatus, CKvKcedInitGet* input, const IKvJigKeywords* jig);

//! Whether a mouse message (0x200 to 0x20D) waits in the calling thread's queue (never natively).
KVARX52_API bool IsMouseMessage();

//! The running-command flag of the document whose command runner the command-run manager is
//! working off; 0 without one.
KVARX52_API int IsRuningCommand();

}  // namespace Kv
