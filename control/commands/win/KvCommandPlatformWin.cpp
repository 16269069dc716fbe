// The control's commands on Windows: the standard dialogs, file copies and the fault exercise.
#include "control/commands/KvCommandPlatform_p.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoFileApi.h"

#include "kernel/core/KvException.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/cmdbars/KvCommandBars.h"
#include "afx/win/afxdlgs.h"
#include "afx/win/afxwin.h"

#include <shlobj.h>

namespace KvCommandPlatform {

namespace {

CWnd* ParentOf(COcxDlg* control) {
  HWND window = control ? control->GetSafeHwnd() : nullptr;
  return window ? CWnd::FromHandle(window) : nullptr;
}

}  // namespace

bool RunFileDialog(COcxDlg* control, bool open, const CString& filter, const CString& extension, const CString& folder,
                   CString& path) {
  // Drawings are opened through the dialog with the thumbnail.
  if (open && filter.Find(u"*.dwg") >= 0) {
    path = Tarvo::DoPreviewFileDialog(TRUE, extension.GetString(), nullptr,
                                      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, filter.GetString(),
                                      ParentOf(control), folder.GetString(), TRUE);
    return !path.IsEmpty();
  }
  // The current folder stays the host's: a chosen folder would otherwise become where names are looked for.
  CFileDialog dialog(open ? TRUE : FALSE, extension.GetString(), nullptr,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, filter.GetString(), ParentOf(control));
  const std::wstring initial(reinterpret_cast<const wchar_t*>(folder.GetString()),
                             static_cast<std::size_t>(folder.GetLength()));
  dialog.m_ofn.lpstrInitialDir = initial.c_str();
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  path = dialog.GetPathName();
  return true;
}

bool RunColorDialog(COcxDlg* control, std::uint32_t& colour) {
  CColorDialog dialog(0, 0, ParentOf(control));
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  colour = dialog.GetColor();
  return true;
}

bool BrowseForFolder(COcxDlg* control, const CString& title, CString& folder) {
  BROWSEINFOW info{};
  info.hwndOwner = control ? control->GetSafeHwnd() : nullptr;
  info.lpszTitle = reinterpret_cast<const wchar_t*>(title.GetString());
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE list = ::SHBrowseForFolderW(&info);
  if (list == nullptr) {
    return false;
  }
  wchar_t chosen[MAX_PATH] = {};
  const bool found = ::SHGetPathFromIDListW(list, chosen) != FALSE;
  ::CoTaskMemFree(list);
  if (found) {
    folder = CString(reinterpret_cast<const char16_t*>(chosen));
  }
  return found;
}

bool CopyFileOver(const CString& from, const CString& to) {
  return ::CopyFileW(reinterpret_cast<const wchar_t*>(from.GetString()),
                     reinterpret_cast<const wchar_t*>(to.GetString()), FALSE) != FALSE;
}

void SetHidden(const CString& path) {
  const auto* name = reinterpret_cast<const wchar_t*>(path.GetString());
  const DWORD attributes = ::GetFileAttributesW(name);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    ::SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_HIDDEN);
  }
}

void ExerciseStructuredException() {
  // The guard recovers only while permanent guarding is on: it is for the exercise.
  const bool guarding = Kv::IsEnablePermanentTrySeh();
  Kv::SetEnablePermanentTrySeh(true);
  KvSehGuard::Run([] { ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr); }, u"KvTestSHE");
  Kv::SetEnablePermanentTrySeh(guarding);
}

void RaiseAccessViolation() { ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr); }

void SetCaption(COcxDlg* control, const CString& caption) {
  if (HWND window = control ? control->GetSafeHwnd() : nullptr) {
    ::SetWindowTextW(window, reinterpret_cast<const wchar_t*>(caption.GetString()));
  }
}

bool AskPassword(COcxDlg* /*control*/, CString& password) { return TarvoFileApi::ShowPasswordDialog(password); }

bool RunToolbarCustomise(COcxDlg* control) {
  KvCommandBars* bars = control != nullptr ? control->GetCommandBars() : nullptr;
  if (bars == nullptr) {
    return false;
  }
  // The sheet's templates are the control core's resources. The command asks for the sheet itself: it
  // runs whether or not the bars offer it on their menu.
  const TarvoCorePlatform::ResourceScope resources;
  const BOOL offered = bars->IsCustomizationEnabled();
  bars->EnableCustomization(TRUE);
  const INT_PTR result = bars->ShowCustomizeSheet(nullptr);
  bars->EnableCustomization(offered);
  return result != IDCANCEL;
}

}  // namespace KvCommandPlatform
