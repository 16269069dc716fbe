// Common dialogs: the explorer-style file dialog whose child dialog is the CFileDialog object (attached
// in the hook's WM_INITDIALOG, so the CDN_* notifications reach its virtuals), colour, print and page
// setup dialogs, and the process-wide hook that answers them without showing them.
#include "afx/win/afxdlgs.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxstate.h"

#include <algorithm>
#include <mutex>
#include <utility>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace {

std::mutex g_hookMutex;
AfxCommonDialogHook g_hook;

// Disables the owner chain as a modal dialog does and restores it (PreModal / PostModal without the
// creation hook: the system creates these windows).
class ModalScope {
 public:
  ModalScope(CWnd* parent) {
    m_owner = CWnd::GetSafeOwner_(parent ? parent->m_hWnd : nullptr, &m_top);
    if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  }
  ~ModalScope() {
    if (m_top != nullptr && ::IsWindow(m_top)) ::EnableWindow(m_top, TRUE);
    if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
    if (m_owner != nullptr && ::IsWindow(m_owner)) ::SetActiveWindow(m_owner);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  HWND owner() const { return m_owner; }

 private:
  HWND m_owner = nullptr;
  HWND m_top = nullptr;
};

}  // namespace

AfxCommonDialogHook AfxSetCommonDialogHook(AfxCommonDialogHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  return std::exchange(g_hook, std::move(hook));
}

CCommonDialog::CCommonDialog(CWnd* parent) : CDialog(static_cast<UINT>(0), parent) { m_lpszTemplateName = nullptr; }
CCommonDialog::~CCommonDialog() = default;

std::optional<INT_PTR> CCommonDialog::AskHook() {
  AfxCommonDialogHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_hook;
  }
  if (!hook) return std::nullopt;
  return hook(*this);
}

// --- CFileDialog.

UINT_PTR CALLBACK AfxFileDlgHookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
  auto* dlg = ofn ? reinterpret_cast<CFileDialog*>(ofn->lCustData) : nullptr;
  if (dlg == nullptr) return TRUE;
  if (dlg->m_hWnd == nullptr && !dlg->SubclassWindow(hWnd)) return TRUE;
  return static_cast<UINT_PTR>(dlg->OnInitDialog());
}

CFileDialog::CFileDialog(BOOL openFileDialog, PCXSTR defExt, PCXSTR fileName, DWORD flags, PCXSTR filter, CWnd* parent,
                         DWORD, BOOL)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog), m_strDefExt(defExt) {
  m_file.assign((flags & OFN_ALLOWMULTISELECT) ? 65536 : 4096, L'\0');
  m_title.assign(MAX_PATH, L'\0');
  if (fileName != nullptr) {
    const CString name(fileName);
    std::copy_n(afx::W(name.GetString()), std::min<size_t>(static_cast<size_t>(name.GetLength()), m_file.size() - 1),
                m_file.begin());
  }
  if (filter != nullptr) {
    // "A|*.a|B|*.b||" becomes "A\0*.a\0B\0*.b\0\0".
    for (const char16_t* p = filter; *p; ++p) m_filter.push_back(*p == u'|' ? L'\0' : static_cast<wchar_t>(*p));
    m_filter.push_back(L'\0');
    m_filter.push_back(L'\0');
  }
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFile = m_file.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
  m_ofn.lpstrFileTitle = m_title.data();
  m_ofn.nMaxFileTitle = static_cast<DWORD>(m_title.size());
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
  m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : afx::W(m_strDefExt.GetString());
  m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  if (std::optional<INT_PTR> answer = AskHook()) return *answer;
  ModalScope modal(m_pParentWnd);
  m_ofn.hwndOwner = modal.owner();
  m_ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
  m_ofn.lpfnHook = &AfxFileDlgHookProc;
  m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
  if ((m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.hInstance == nullptr && m_ofn.lpTemplateName != nullptr) {
    m_ofn.hInstance = AfxFindResourceHandle(afx::U(m_ofn.lpTemplateName), afx::U(RT_DIALOG));
  }
  const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
  if (m_hWnd != nullptr) Detach();
  return ok ? IDOK : IDCANCEL;
}

void CFileDialog::SetResultPath(PCXSTR path) {
  const CString p(path);
  std::fill(m_file.begin(), m_file.end(), L'\0');
  std::copy_n(afx::W(p.GetString()), std::min<size_t>(static_cast<size_t>(p.GetLength()), m_file.size() - 1),
              m_file.begin());
  const int slash = p.ReverseFind(u'\\');
  const int name = slash + 1;
  m_ofn.nFileOffset = static_cast<WORD>(name);
  const int dot = p.ReverseFind(u'.');
  m_ofn.nFileExtension = static_cast<WORD>(dot > slash ? dot + 1 : 0);
  const CString title = p.Mid(name);
  std::fill(m_title.begin(), m_title.end(), L'\0');
  std::copy_n(afx::W(title.GetString()), std::min<size_t>(static_cast<size_t>(title.GetLength()), m_title.size() - 1),
              m_title.begin());
}

CString CFileDialog::QueryParent(UINT message) const {
  HWND dialog = ::GetParent(m_hWnd);
  const int n = static_cast<int>(::SendMessageW(dialog, message, 0, 0));
  if (n <= 0) return CString();
  CString text;
  PXSTR buf = text.GetBufferSetLength(n);
  ::SendMessageW(dialog, message, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(buf));
  text.ReleaseBuffer();
  return text;
}

CString CFileDialog::GetPathName() const {
  if (m_hWnd != nullptr) return QueryParent(CDM_GETFILEPATH);
  return CString(afx::U(m_file.data()));
}

CString CFileDialog::GetFileName() const {
  const CString path = GetPathName();
  return path.Mid(path.ReverseFind(u'\\') + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(u'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(u'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  if (m_hWnd != nullptr) return QueryParent(CDM_GETFOLDERPATH);
  const CString path = GetPathName();
  const int slash = path.ReverseFind(u'\\');
  return slash < 0 ? CString() : path.Left(slash);
}

void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}
BOOL CFileDialog::OnFileNameOK() { return FALSE; }

BOOL CFileDialog::OnInitDialog() { return CCommonDialog::OnInitDialog(); }

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  LRESULT r = 0;
  switch (nm->code) {
    case CDN_INITDONE:
      OnInitDone();
      break;
    case CDN_SELCHANGE:
      OnFileNameChange();
      break;
    case CDN_FOLDERCHANGE:
      OnFolderChange();
      break;
    case CDN_TYPECHANGE:
      OnTypeChange();
      break;
    case CDN_FILEOK:
      r = OnFileNameOK();
      break;
    default:
      return CCommonDialog::OnNotify(wParam, lParam, result);
  }
  // The explorer dialog reads a hook's answer from the message result slot of the child dialog.
  ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, r);
  if (result) *result = r;
  return TRUE;
}

// --- CColorDialog.

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_cc.lStructSize = sizeof(m_cc);
  m_cc.rgbResult = initial;
  m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
  m_cc.lpCustColors = GetSavedCustomColors();
}

CColorDialog::~CColorDialog() = default;

COLORREF* CColorDialog::GetSavedCustomColors() {
  static COLORREF colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
  return colors;
}

INT_PTR CColorDialog::DoModal() {
  if (std::optional<INT_PTR> answer = AskHook()) return *answer;
  ModalScope modal(m_pParentWnd);
  m_cc.hwndOwner = modal.owner();
  return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

// --- CPrintDialog.

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_pd.lStructSize = sizeof(m_pd);
  m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
  m_pd.nCopies = 1;
  m_pd.nFromPage = m_pd.nToPage = 1;
  m_pd.nMinPage = m_pd.nMaxPage = 1;
}

CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal() {
  if (std::optional<INT_PTR> answer = AskHook()) return *answer;
  ModalScope modal(m_pParentWnd);
  m_pd.hwndOwner = modal.owner();
  return ::PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  const DWORD flags = m_pd.Flags;
  m_pd.Flags = (flags | PD_RETURNDEFAULT) & ~PD_RETURNDC;
  m_pd.hwndOwner = nullptr;
  // PD_RETURNDEFAULT requires both blocks to be empty.
  if (m_pd.hDevMode != nullptr || m_pd.hDevNames != nullptr) {
    m_pd.Flags = flags;
    return FALSE;
  }
  const BOOL ok = ::PrintDlgW(&m_pd);
  m_pd.Flags = flags;
  return ok;
}

CString CPrintDialog::DevNamesField(int which) const {
  if (m_pd.hDevNames == nullptr) return CString();
  const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
  if (names == nullptr) return CString();
  const WORD offsets[] = {names->wDriverOffset, names->wDeviceOffset, names->wOutputOffset};
  CString field(afx::U(reinterpret_cast<const wchar_t*>(names) + offsets[which]));
  ::GlobalUnlock(m_pd.hDevNames);
  return field;
}

CString CPrintDialog::GetDriverName() const { return DevNamesField(0); }
CString CPrintDialog::GetDeviceName() const { return DevNamesField(1); }
CString CPrintDialog::GetPortName() const { return DevNamesField(2); }

LPDEVMODEW CPrintDialog::GetDevMode() const {
  if (m_pd.hDevMode == nullptr) return nullptr;
  auto* mode = static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode));
  ::GlobalUnlock(m_pd.hDevMode);
  return mode;
}

HDC CPrintDialog::CreatePrinterDC() {
  if (m_pd.hDC != nullptr) return m_pd.hDC;
  const CString driver = GetDriverName(), device = GetDeviceName(), port = GetPortName();
  if (device.IsEmpty()) return nullptr;
  m_pd.hDC =
      ::CreateDCW(afx::W(driver.GetString()), afx::W(device.GetString()), afx::W(port.GetString()), GetDevMode());
  return m_pd.hDC;
}

// --- CPageSetupDialog.

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_psd.lStructSize = sizeof(m_psd);
  m_psd.Flags = flags;
}

CPageSetupDialog::~CPageSetupDialog() = default;

INT_PTR CPageSetupDialog::DoModal() {
  if (std::optional<INT_PTR> answer = AskHook()) return *answer;
  ModalScope modal(m_pParentWnd);
  m_psd.hwndOwner = modal.owner();
  return ::PageSetupDlgW(&m_psd) ? IDOK : IDCANCEL;
}
