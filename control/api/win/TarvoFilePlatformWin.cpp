// The Windows half of the drawing-file members' file-system calls and the password dialog.
#include "control/api/TarvoFilePlatform_p.h"

#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/win/CGetPasswordDialog.h"

#include "afx/core/afx.h"

#include <windows.h>

namespace TarvoFilePlatform {

bool ReplaceFile(const CString& from, const CString& to) {
  return MoveFileExW(afx::W(from.GetString()), afx::W(to.GetString()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void SetHidden(const CString& path) {
  const LPCWSTR name = afx::W(path.GetString());
  const DWORD attributes = GetFileAttributesW(name);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_HIDDEN);
  }
}

bool AskPassword(CString& password) {
  const TarvoCorePlatform::ResourceScope resources;
  CGetPasswordDialog dialog;
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  password = dialog.m_password;
  return true;
}

}  // namespace TarvoFilePlatform
