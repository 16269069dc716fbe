// Putting a saved file in its place: MoveFileEx replaces the target in one step.
#include "kvfile/KvgFiles.h"

#include <windows.h>

bool KvgFiles::replace(const CString& from, const CString& to) {
  return MoveFileExW(reinterpret_cast<LPCWSTR>(from.GetString()), reinterpret_cast<LPCWSTR>(to.GetString()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
