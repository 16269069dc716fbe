// Text helpers of the global API: measuring and making texts, the progress meter in the active
// document's status bar, the class display names from the language texts, and the Chinese code-page
// conversions of the base library under the Kv names.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <string>

class KcDbBlockTableRecord;
class KcDbMText;

namespace Kv {

//! The box of a text measured with the working database's current text style. `arguments` holds the
//! text, the height and the width factor (a string and two reals); `first` receives the origin and
//! `second` the box's width and height. 5100; -5003 for malformed arguments; -5001 when there is no
//! working database or nothing can be measured.
KVARX52_API int kcedTextBox(const resbuf* arguments, double first[3], double second[3]);
//! The four corners of a single-line or multi-line text (x and y; each z is left as it was). False
//! for other entities or when the text cannot be measured.
KVARX52_API bool GetTextBox(KcDbEntity* entity, KcGePoint3d& corner1, KcGePoint3d& corner2, KcGePoint3d& corner3,
                            KcGePoint3d& corner4);
//! A new multi-line text with the given properties, appended to `owner` when it is given. The text
//! is returned open: the caller closes it (or deletes it when there is no owner).
KVARX52_API KcDbMText* AddMText(KcDbBlockTableRecord* owner, const XCHAR* contents, const KcGePoint3d& location,
                                double width, double textHeight, double rotation, const KcGeVector3d& direction,
                                int attachment, int flowDirection, double lineSpacingFactor,
                                KcDb::LineSpacingStyle lineSpacingStyle);

//! The progress meter of the active document's status bar: 0, or 1 when there is no active
//! document or its status bar is suppressed. Showing it again with the same maximum keeps the
//! position.
KVARX52_API int kcedSetStatusBarProgressMeter(const XCHAR* label, int maximum);
KVARX52_API int kcedSetStatusBarProgressMeterPos(int position);
KVARX52_API int kcedSetStatusBarProgressStep();
KVARX52_API void kcedRestoreStatusBar();

//! Replaces the display names of the built-in classes by the language texts that exist.
KVARX52_API void upArxLanguage();

// The conversions of KvChineseCode (base/KvChineseCode.h), with the same contracts.
KVARX52_API void Gb2312ToUnicode(char16_t* out, const char* text);
KVARX52_API void GB2312ToUTF_8(char*& out, const char* text, int length, int* outLength);
KVARX52_API void UnicodeToGB2312(char* out, char16_t ch);
KVARX52_API void UTF_8ToGB2312(std::string& out, const char* text, int length);

}  // namespace Kv
