// The line-text functions (group "SampleShowcase"). Entity ids come as integer items; "all line texts"
// are the entities of the current space that open as line texts (others are skipped). No function
// here prints anything or redraws the view; each change is written when its entity is closed.
//
// - Showcase_DrawLineText (reals: start x, y, end x, y, line spacing, length scale, text height, line
//   width, first middle point x, y, second middle point x, y): a new line text in the text style
//   "MyTextSTyle"; its length and id. Items 0 to 4 are required; missing or tiny (below 1e-6) scale,
//   height and width become 1, 500 and 10; a middle point needs both of its items.
// - Showcase_GetLineTextLen (id): the length.
// - Showcase_ModifyLineTextColor (colour index from 1, id or all), Showcase_ModifyLineWidth2 (width,
//   id or all), Showcase_ModifyLineTextHeight (height from 1; all), Showcase_SetLineTextSuffix (id,
//   suffix), Showcase_SetAllLineTextScale (scale from 0.001; all).
// - Showcase_ExtendLineToBlock (id of a curve or a line text, tolerance: 10 when missing): the block
//   reference nearest to each end within its grown box, each as id and insertion x, y (the null id and
//   0, 0 when there is none).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

class KvResbuf;

namespace Showcase {

inline constexpr XCHAR kLineTextStyleName[] = u"MyTextSTyle";

bool DrawLineText(KvResbuf* arguments, KvResbuf* result);
bool GetLineTextLen(KvResbuf* arguments, KvResbuf* result);
bool ModifyLineTextColor(KvResbuf* arguments, KvResbuf* result);
bool ModifyLineWidth2(KvResbuf* arguments, KvResbuf* result);
bool ModifyLineTextHeight(KvResbuf* arguments, KvResbuf* result);
bool SetLineTextSuffix(KvResbuf* arguments, KvResbuf* result);
bool SetAllLineTextScale(KvResbuf* arguments, KvResbuf* result);
bool ExtendLineToBlock(KvResbuf* arguments, KvResbuf* result);

//! The block reference whose box, grown by `tolerance` along its half diagonal, holds `point`
//! strictly inside and whose centre is nearest to it; null when none.
KcDbObjectId findNearestBlockReference(const KcGePoint3d& point, double tolerance);

}  // namespace Showcase
