// The text-style manager's names in the working database: the styles it lists (all, or those in
// use: the current one and every style some object references), the name it proposes for a new
// style, whether a typed name is taken, and why a style may not be deleted.
#pragma once

#include "plugins/edit/KvDimStyleNames.h"
#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <vector>

namespace KvTextStyleNames {

using InUse = KvDimStyleNames::InUse;
using DeleteCheck = KvDimStyleNames::DeleteCheck;

//! The names of the non-anonymous styles in table order (only those in use unless `all`).
KVEDIT52_API std::vector<CString> collectTextStyleNames(bool all, const InUse& inUse);
//! "样式 %d" with the first number from 0 up whose text no style has, letter case ignored.
KVEDIT52_API CString nextFreeTextStyleName();
//! Whether a typed name is taken, letter case ignored.
KVEDIT52_API bool isTextStyleNameTaken(const CString& name);
//! Why `style` may not be deleted: in use first, then "standard" in any case.
KVEDIT52_API DeleteCheck checkTextStyleDelete(const KcDbObjectId& style, const InUse& inUse);

}  // namespace KvTextStyleNames
