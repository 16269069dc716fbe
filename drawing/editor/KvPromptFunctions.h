// The prompt functions of the global API: preparing the next prompt (keywords, input controls and
// the selection callbacks), the prompts for a point, distance, real, angle, corner, integer, text or
// keyword and the entity pick, and running another command with a list of answers. Every prompt runs
// a drag of the jig layer on the active document (KvPromptJigs.h) and answers a result code:
// 5100 a value, 5101 (entity pick) nothing hit, 5000 an empty answer, -5001 failure, -5002
// cancelled, -5005 a keyword (read it with kcedGetInput), 5014 (kcedCommand) no usable command.
//
// The text buffers these functions fill have no size argument: each must hold 512 characters;
// longer texts are cut to 511 characters and the terminator.
#pragma once

#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KcDbDatabase;
class KcEdGetPointWorldDraw;
struct resbuf;

namespace Kv {

//! The pending state of the active document's next prompt: input controls `flags` (1 no empty
//! answer, 2 no zero, 4 no negative, 0x20 dashed rubber band, 0x200 clear: XOR drag, 0x400/0x800/
//! 0x1000 the dynamic input), the keywords, the touch mode and the temporary object-snap mode.
//! 5100; -5001 without an active document.
KVARX52_API int kcedInitGet(int flags, const XCHAR* keywords, int touchMode = 0, int osmode = 0);
//! The keyword or text the last prompt ended with (-5005) into `buffer`: 5100; -5001 without an
//! active document.
KVARX52_API int kcedGetInput(XCHAR* buffer);
KVARX52_API int kcedSSSetKwordCallbackPtr(KvSSKwordCallback callback);
KVARX52_API int kcedSSGetHighlightFunPtr(KvSSHighlightFun function, void* data);

//! A point; with `base` (user coordinates) a rubber line from it. The point is in user coordinates,
//! or world ones with `inWorld`; its z is 0.
KVARX52_API int kcedGetPoint(const double* base, const XCHAR* prompt, double result[3],
                             KcEdGetPointWorldDraw* callback = nullptr, bool inWorld = false);
//! A distance, typed or between two points (the first is `base` when given); `typed` tells which.
KVARX52_API int kcedGetDist(const double* base, const XCHAR* prompt, double* result,
                            KcEdGetPointWorldDraw* callback = nullptr, bool* typed = nullptr, bool drawLine = true);
KVARX52_API int kcedGetReal(const XCHAR* prompt, double* result);
//! An angle in radians, typed in degrees or counter-clockwise from `reference` (the X axis).
KVARX52_API int kcedGetAngle(const double* base, const XCHAR* prompt, double* result,
                             KcEdGetPointWorldDraw* callback = nullptr, const KcGeVector3d* reference = nullptr);
//! The second corner of a rectangle from `base`; a non-zero `ratio` (width over height) shapes it.
//! ORTHOMODE is 0 during the prompt and restored afterwards.
KVARX52_API int kcedGetCorner(const double base[3], const XCHAR* prompt, double result[3], double ratio = 0.0);
KVARX52_API int kcedGetInt(const XCHAR* prompt, std::int32_t* result);
//! A text; `spaces` 1 lets spaces belong to it.
KVARX52_API int kcedGetString(int spaces, const XCHAR* prompt, XCHAR* buffer);
//! A keyword of the list given to kcedInitGet: 5100 with it in `buffer`.
KVARX52_API int kcedGetKword(const XCHAR* prompt, XCHAR* buffer);
//! Picks an entity: 5100 with its name and the point (user coordinates); 5101 with the point alone
//! when nothing lies there (the name stays as it was).
KVARX52_API int kcedEntSel(const XCHAR* prompt, std::int32_t name[2], double point[3]);

//! Runs the command named by the list's first item (a non-empty text) at once in the active
//! document; its prompts take the following items, one each, before asking the user (an item 5019
//! stops that). The list is taken over (`list` becomes null). 5100; 5014 without a usable first
//! item; -5001 when the document manager refused the command.
KVARX52_API int kcedCommand(resbuf*& list);
//! The same with the list built from (type, value) pairs ended by 5000 or 0.
KVARX52_API int kcedCommand(int type, ...);

//! CKvSysVar::kcedSetVar.
KVARX52_API int kcedSetVar(const XCHAR* name, const resbuf* value, KcDbDatabase* database = nullptr);
//! Nothing is written: 5000.
KVARX52_API int kcedSSGetFirst(resbuf** first, resbuf** second);

}  // namespace Kv
