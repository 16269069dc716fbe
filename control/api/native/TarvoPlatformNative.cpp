// The native half of the control core's platform calls: no windows, so no cursors; files are listed
// through the standard library with Windows' case-blind matching of names.
#include "control/api/TarvoPlatform_p.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxcrt.h"
#include "afx/core/afxdc.h"
#include "afx/core/afxpath.h"
#include "afx/core/afxstr.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

HCURSOR TarvoArrowCursor() { return nullptr; }

CString TarvoEnvironmentVariable(PCXSTR name, int maxChars) {
  const CStringA narrowName = afx::ToMulti(CString(name), CP_UTF8);
  const char* value = std::getenv(narrowName.GetString());
  if (!value) {
    return CString();
  }
  const CString text = afx::ToWide(value, static_cast<int>(std::strlen(value)), CP_UTF8);
  return text.GetLength() > maxChars ? CString() : text;
}

namespace {

bool nameMatches(const CString& name, PCXSTR prefix, PCXSTR extension) {
  const CString head(prefix);
  const CString tail = CString(u".") + extension;
  return name.GetLength() >= head.GetLength() + tail.GetLength() &&
         afx::wcsnicmp(name.GetString(), head.GetString(), static_cast<std::size_t>(head.GetLength())) == 0 &&
         name.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

}  // namespace

void TarvoFindFiles(const CString& folder, PCXSTR prefix, PCXSTR extension, std::vector<CString>& paths) {
  const CStringA nativeFolder = afx::ToMulti(afx::ToNativePath(folder), CP_UTF8);
  std::error_code error;
  for (std::filesystem::directory_iterator it(nativeFolder.GetString(), error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error)) {
      continue;
    }
    const std::string fileName = it->path().filename().string();
    const CString name = afx::ToWide(fileName.c_str(), static_cast<int>(fileName.size()), CP_UTF8);
    if (nameMatches(name, prefix, extension)) {
      paths.push_back(folder + u"\\" + name);
    }
  }
}

void TarvoLowerThreadPriority() {}

TarvoDevicePage TarvoDevicePageOf(CDC* dc) {
  constexpr double kMillimetresPerPixel = 25.4 / 96;
  TarvoDevicePage page;
  const KvCanvas* canvas = dc != nullptr ? dc->GetCanvas() : nullptr;
  if (canvas != nullptr) {
    page.widthPixels = canvas->Width();
    page.heightPixels = canvas->Height();
    page.widthMillimetres = static_cast<int>(std::lround(page.widthPixels * kMillimetresPerPixel));
  }
  return page;
}
