// The picture file written whole or not at all, through a temporary file beside it (see the header).
#include "tools/host/HostPictureFile.h"

#include "tools/host/HostPaths.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxpath.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Names tried beside the picture before giving up: leftovers of killed renders are stepped over.
constexpr int kMaxTemporaryNames = 1000;

CString FromFsPath(const fs::path& path) {
  const std::u16string text = path.u16string();
  return afx::FromNativePath(CString(text.c_str(), static_cast<int>(text.size())));
}

//! The file the picture's path leads to: the end of its chain of links (the path itself otherwise,
//! a dangling link included).
fs::path FinalTarget(const fs::path& path) {
  std::error_code failed;
  if (!fs::is_symlink(path, failed)) {
    return path;
  }
  const fs::path resolved = fs::canonical(path, failed);
  return failed ? path : resolved;
}

bool IsReadOnly(const fs::path& path) {
  std::error_code failed;
  const fs::file_status status = fs::status(path, failed);
  if (failed || !fs::is_regular_file(status)) {
    return false;
  }
  constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & anyWrite) == fs::perms::none;
}

}  // namespace

namespace HostPictureFile {

bool WriteWhole(const CString& path, const std::function<bool(const CString& temporary)>& write, CString& error) {
  const fs::path target = FinalTarget(HostPaths::FsPath(path));
  if (IsReadOnly(target)) {
    error.Format(u"%s is read-only", path.GetString());
    return false;
  }
  const CString targetName = FromFsPath(target);
  CString temporary;
  for (int n = 1; n <= kMaxTemporaryNames && temporary.IsEmpty(); ++n) {
    CString candidate;
    candidate.Format(u"%s%d.tmp", targetName.GetString(), n);
    if (afx::wcreatenew(candidate.GetString())) {
      temporary = candidate;
    }
  }
  error.Format(u"%s cannot be written", path.GetString());
  if (temporary.IsEmpty()) {
    return false;
  }
  std::error_code failed;
  if (!write(temporary)) {
    fs::remove(HostPaths::FsPath(temporary), failed);
    return false;
  }
  fs::rename(HostPaths::FsPath(temporary), target, failed);
  if (failed) {
    fs::remove(HostPaths::FsPath(temporary), failed);
    return false;
  }
  error.Empty();
  return true;
}

}  // namespace HostPictureFile
