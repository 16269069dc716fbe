// The Windows half of the control core's platform calls.
#include "control/api/TarvoPlatform_p.h"

#include "afx/core/afx.h"
#include "afx/core/afxdc.h"
#include "afx/core/afxstr.h"

#include <windows.h>

#include <vector>

HCURSOR TarvoArrowCursor() { return LoadCursorW(nullptr, IDC_ARROW); }

CString TarvoEnvironmentVariable(PCXSTR name, int maxChars) {
  std::vector<wchar_t> buffer(static_cast<std::size_t>(maxChars) + 1);
  const DWORD length = GetEnvironmentVariableW(afx::W(name), buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length > static_cast<DWORD>(maxChars)) {
    return CString();
  }
  return CString(reinterpret_cast<const XCHAR*>(buffer.data()), static_cast<int>(length));
}

void TarvoFindFiles(const CString& folder, PCXSTR prefix, PCXSTR extension, std::vector<CString>& paths) {
  CString pattern;
  pattern.Format(u"%s\\%s*.%s", folder.GetString(), prefix, extension);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(afx::W(pattern.GetString()), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      CString path;
      path.Format(u"%s\\%s", folder.GetString(), reinterpret_cast<const XCHAR*>(found.cFileName));
      paths.push_back(path);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

void TarvoLowerThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

TarvoDevicePage TarvoDevicePageOf(CDC* dc) {
  TarvoDevicePage page;
  HDC hdc = dc != nullptr ? dc->GetSafeHdc() : nullptr;
  if (hdc == nullptr) {
    return page;
  }
  page.widthPixels = ::GetDeviceCaps(hdc, HORZRES);
  page.widthMillimetres = ::GetDeviceCaps(hdc, HORZSIZE);
  page.heightPixels = ::GetDeviceCaps(hdc, VERTRES);
  BITMAP bitmap{};
  HGDIOBJ selected = ::GetObjectType(hdc) == OBJ_MEMDC ? ::GetCurrentObject(hdc, OBJ_BITMAP) : nullptr;
  if (selected != nullptr && ::GetObjectW(selected, sizeof(bitmap), &bitmap) != 0) {
    page.heightPixels = bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight;
  }
  return page;
}
