// Whether an entity's text matches the find-text panel's search string: the host may decide
// through the custom event "Kv_IsFindText", else the panel's own rule; and the panel's search.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <vector>

//! When the host asked for find-text events and answers anything, a match exactly when the answer
//! is "Y"; otherwise, with `wholeText`, the text equal to the search string, without it the text
//! holding it. Letter case counts.
KVEDIT52_API bool isTextMatch(const CString& search, const CString& text, bool wholeText);

//! What one search found: the ids and, in the same order, their texts.
struct KvFoundTexts {
  KcArray<KcDbObjectId> ids{0, 8};
  std::vector<CString> texts;
};

//! The single-line texts (their strings) and multi-line texts (their raw contents) of the whole
//! drawing, or with `inRange` of those crossing the range between the corners, that match. False,
//! with "请选择范围" shown and `found` left as it was, when the corners share an x or a y; "没有查找到
//! 文字！" is shown when nothing matched.
KVEDIT52_API bool searchTexts(const CString& search, bool wholeText, bool inRange, const KcGePoint3d& corner1,
                              const KcGePoint3d& corner2, KvFoundTexts& found);
