// The edit helpers of in-place text editing and of "Kv_EditText": each takes an entity its caller
// opened for write, opens the matching editor (KvTextEditors) and changes the entity only at OK. None
// closes the entity: the caller's open pointer closes it once, whatever the helper answered. The
// double-click's own steps (which entity at the point, which helper, handled or not) are here too.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

class COcxDlg;
class KcDbComment;
class KcDbMText;
class KcDbText;

//! 0 for an empty string (no dialog), else 1 (OK or Cancel). An empty new string is refused with a
//! message and the text keeps its old one.
int EditSingleLineText(KcDbText* text);
//! 1 at OK; 0 at Cancel or for a text that belongs to no drawing.
int EditMultiLineText(KcDbMText* text);
//! The comment's label edited as a temporary multi-line text (a colour chosen applies to it at once)
//! and copied back at OK: 1; 0 at Cancel, without a drawing or without a label.
int EditComment(KcDbComment* comment);

namespace TextEditing {

//! The entity type filter of the double-click's point selection.
inline constexpr char16_t kTypes[] = u"TEXT,MTEXT,KvComment";

//! The first of `ids` whose layer opens and is neither locked, frozen nor off; null when none is.
KcDbObjectId FirstOnUsableLayer(const KcArray<KcDbObjectId>& ids);
//! The entity `id` edited by its class, then `control` redrawn when the helper answered non-zero:
//! whether the double-click counts as handled (a multi-line text or a comment, edited or not).
long EditByClass(const KcDbObjectId& id, COcxDlg* control);

}  // namespace TextEditing
