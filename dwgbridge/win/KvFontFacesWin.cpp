// Installed font families on Windows.
#include "dwgbridge/KvFontFaces_p.h"

#include <windows.h>

#include <cwchar>

namespace KvFontFaces {

namespace {

int CALLBACK foundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

bool IsFaceInstalled(const CString& face) {
  if (face.IsEmpty()) {
    return false;
  }
  LOGFONTW font = {};
  font.lfCharSet = GB2312_CHARSET;
  const CString tail = face.GetLength() > LF_FACESIZE - 1 ? face.Right(LF_FACESIZE - 1) : face;
  std::wmemcpy(font.lfFaceName, reinterpret_cast<const wchar_t*>(tail.GetString()), tail.GetLength());
  HDC screen = ::GetDC(nullptr);
  bool found = false;
  ::EnumFontFamiliesExW(screen, &font, &foundFamily, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace KvFontFaces
