// The dimension-style manager's work on the working database that needs no window: the style names
// it lists (all of them, or those in use: the current style and every style some object references),
// the name it proposes for a new style, why a style may not be deleted, and the snapshot through a
// record filer that lets Cancel after Modify put a style back as it was.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <set>
#include <vector>

class KcDbDatabase;
class KvKcDbObjectIdStatistic;

namespace KvDimStyleNames {

//! The styles in use: the current one and those the statistic reports as hard-referenced.
struct InUse {
  KcDbObjectId current;
  const KvKcDbObjectIdStatistic* statistic = nullptr;
};

enum class DeleteCheck { kAllowed, kInUse, kStandard, kNotOpen };

//! Appends the names of the non-anonymous styles of the working database in table order (only those
//! in use unless `all`); whether any was found. False with nothing when the table does not open.
KVEDIT52_API bool collectDimStyleNames(std::vector<CString>& names, bool all, const InUse& inUse);
//! The names of all non-anonymous styles, lower-cased when asked.
KVEDIT52_API void collectDimStyleNameSet(std::set<CString>& names, bool lowerCase);
//! The text of "样式 %d" with the first number from 0 up that no style is named exactly.
KVEDIT52_API CString nextFreeDimStyleName();
//! Whether a typed name is taken, without regard to letter case.
KVEDIT52_API bool isDimStyleNameTaken(const CString& name);
//! Why `style` may not be deleted: in use first, then "standard" in any case.
KVEDIT52_API DeleteCheck checkDimStyleDelete(const KcDbObjectId& style, const InUse& inUse);

}  // namespace KvDimStyleNames

//! A style's fields filed into memory (filer kind 0, version 11), to be read back into it.
class KVEDIT52_API KvDimStyleSnapshot {
 public:
  KvDimStyleSnapshot();
  //! Files the record out; false when it does not open for read.
  bool Take(const KcDbObjectId& style);
  //! Files the snapshot back into `target`; false when nothing was taken or it does not open for write.
  bool Restore(const KcDbObjectId& target);

 private:
  KcDbDwgFiler m_filer;
  bool m_taken = false;
};
