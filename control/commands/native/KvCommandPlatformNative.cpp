// The control's commands natively: no dialogs (each answers as cancelled), files through the
// standard library.
#include "control/commands/KvCommandPlatform_p.h"

#include "kernel/core/KvException.h"

#include "afx/core/afxpath.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace KvCommandPlatform {

namespace {

std::filesystem::path FsPath(const CString& path) {
  const CString native = afx::ToNativePath(path);
  return std::filesystem::path(std::u16string(native.GetString(), static_cast<std::size_t>(native.GetLength())));
}

}  // namespace

bool RunFileDialog(COcxDlg* /*control*/, bool /*open*/, const CString& /*filter*/, const CString& /*extension*/,
                   const CString& /*folder*/, CString& /*path*/) {
  return false;
}

bool RunColorDialog(COcxDlg* /*control*/, std::uint32_t& /*colour*/) { return false; }

bool BrowseForFolder(COcxDlg* /*control*/, const CString& /*title*/, CString& /*folder*/) { return false; }

bool CopyFileOver(const CString& from, const CString& to) {
  std::error_code failed;
  return std::filesystem::copy_file(FsPath(from), FsPath(to), std::filesystem::copy_options::overwrite_existing,
                                    failed) &&
         !failed;
}

// Files natively have no hidden attribute.
void SetHidden(const CString& /*path*/) {}

void ExerciseStructuredException() {
  // Natively the guard recovers from exceptions, not from faults: one is thrown in place of the fault.
  KvSehGuard::Run([] { throw std::runtime_error("KvTestSHE"); }, u"KvTestSHE");
}

void RaiseAccessViolation() { throw std::runtime_error("access violation"); }

void SetCaption(COcxDlg* /*control*/, const CString& /*caption*/) {}

bool AskPassword(COcxDlg* /*control*/, CString& /*password*/) { return false; }

bool RunToolbarCustomise(COcxDlg* /*control*/) { return false; }

}  // namespace KvCommandPlatform
