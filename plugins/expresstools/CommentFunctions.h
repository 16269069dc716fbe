// The comment helpers and custom functions of the plug-in. The functions work on the working drawing
// of the active document and read their values from one string item at index 0 that packs them,
// comma-separated (a missing or non-numeric number reads as -999999999); the boolean result is their
// only error channel.
//
// - KvET_DrawComment (x, y, text, height, layer, colour): a comment whose two points are (x, y).
// - KvET_DrawComment2 (text, height, layer, colour, frame kind, height scale, frame radius): a comment
//   the user places with two picks (the comment jig); false when the user cancels.
// - KvET_GetAllComment: per comment x and y of its elbow, text, handle and height.
// - KvET_DeleteAllComment (mode, layer): erases every comment (of the layer, when named), or clears
//   them when the mode is exactly "clear".
// - KvET_DeleteComment: reads nothing, changes nothing, answers false.
// - KvET_SetCommentText (comment as handle text or integer id; new text as item 1).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

class KcDbDatabase;
class KvResbuf;

namespace ExpressTools {

//! The value standing for a packed number that was not given.
inline constexpr int kNotGiven = -999999999;
inline constexpr XCHAR kCommentTextStyleName[] = u"CommentTextStyle";
inline constexpr XCHAR kCommentTypeface[] = u"黑体";

//! The text style "CommentTextStyle" of `database` (made when missing, with the typeface 黑体 and the X
//! scale, 1.0 below 0.1); the null id when it cannot be made.
KcDbObjectId GetCommentTextStyle(KcDbDatabase* database, double xScale);
//! The mean height of the working drawing's texts and multi-line texts, the lowest and highest 16 % left
//! out; -1.0 when it has none.
double GetDefaultCommentHeight();

bool DrawComment(KvResbuf* arguments, KvResbuf* result);
bool DrawComment2(KvResbuf* arguments, KvResbuf* result);
bool GetAllComment(KvResbuf* arguments, KvResbuf* result);
bool DeleteAllComment(KvResbuf* arguments, KvResbuf* result);
bool DeleteComment(KvResbuf* arguments, KvResbuf* result);
bool SetCommentText(KvResbuf* arguments, KvResbuf* result);

}  // namespace ExpressTools
