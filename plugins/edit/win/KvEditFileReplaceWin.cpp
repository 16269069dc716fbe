// The one-step replace on Windows: MoveFileEx replacing the target.
#include "plugins/edit/KvEditFileReplace.h"

#include "afx/core/afx.h"

#include <windows.h>

namespace KvEditFileReplace {

bool Replace(const CString& from, const CString& to) {
  return MoveFileExW(afx::W(from.GetString()), afx::W(to.GetString()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace KvEditFileReplace
