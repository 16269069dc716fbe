// Property sheets: pages attach to their objects in their first WM_INITDIALOG (the control creates them
// lazily), the sheet window through the creation hook; the sheet's template is restyled before creation
// for child and modal use.
#include "afx/win/afxsheet.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxstate.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// --- CPropertyPage.

namespace {

INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // lParam is the control's copy of the page's PROPSHEETPAGEW, whose lParam is the page object.
  auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
  auto* page = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
  if (page == nullptr) return TRUE;
  if (page->m_hWnd == nullptr && !page->SubclassWindow(hWnd)) return TRUE;
  return page->OnInitDialog();
}

}  // namespace

CPropertyPage::CPropertyPage(UINT idTemplate, UINT idCaption) : CDialog(idTemplate, nullptr) {
  m_psp.dwSize = sizeof(m_psp);
  if (idCaption != 0) m_strCaption.LoadString(idCaption);
}

CPropertyPage::~CPropertyPage() = default;

BOOL CPropertyPage::PreparePage() {
  HINSTANCE inst = nullptr;
  LPCDLGTEMPLATEW t = FindTemplate(&inst);
  if (t == nullptr) return FALSE;
  m_psp.dwSize = sizeof(m_psp);
  m_psp.dwFlags = PSP_DLGINDIRECT;
  m_psp.hInstance = inst;
  m_psp.pResource = t;
  m_psp.pfnDlgProc = &AfxPropPageDlgProc;
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
  if (!m_strCaption.IsEmpty()) {
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = afx::W(m_strCaption.GetString());
  }
  return TRUE;
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
  HWND sheet = ::GetParent(m_hWnd);
  if (sheet) ::SendMessageW(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  LRESULT r = 0;
  switch (nm->code) {
    case PSN_SETACTIVE:
      r = OnSetActive() ? 0 : -1;
      break;
    case PSN_KILLACTIVE:
      r = OnKillActive() ? FALSE : TRUE;
      break;
    case PSN_APPLY:
      r = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
      break;
    case PSN_RESET:
      OnReset();
      break;
    default:
      return CDialog::OnNotify(wParam, lParam, result);
  }
  // The sheet reads the answer from the message result; a dialog procedure's answer would be read from here.
  ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, r);
  if (result) *result = r;
  return TRUE;
}

// --- CPropertySheet.

namespace {

thread_local CPropertySheet* t_creatingSheet = nullptr;

// The style words of a DLGTEMPLATE or DLGTEMPLATEEX (2-byte aligned: copied, not dereferenced).
struct TemplateStyles {
  BYTE* style;
  BYTE* exStyle;
};

TemplateStyles StylesOf(void* dialogTemplate) {
  auto* words = static_cast<WORD*>(dialogTemplate);
  auto* bytes = static_cast<BYTE*>(dialogTemplate);
  if (words[0] == 1 && words[1] == 0xFFFF) return {bytes + 12, bytes + 8};  // after version, signature, help id
  return {bytes, bytes + 4};
}

}  // namespace

int CALLBACK AfxPropSheetCallback(HWND, UINT message, LPARAM lParam) {
  CPropertySheet* sheet = t_creatingSheet;
  if (message != PSCB_PRECREATE || sheet == nullptr || lParam == 0) return 0;
  TemplateStyles at = StylesOf(reinterpret_cast<void*>(lParam));
  DWORD style = 0, exStyle = 0;
  std::memcpy(&style, at.style, sizeof(style));
  std::memcpy(&exStyle, at.exStyle, sizeof(exStyle));
  style = (style & (DS_SETFONT | DS_3DLOOK | DS_FIXEDSYS)) | sheet->m_dwStyle;
  if (style & WS_CHILD) style = (style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | DS_CONTROL;
  exStyle |= sheet->m_dwExStyle;
  std::memcpy(at.style, &style, sizeof(style));
  std::memcpy(at.exStyle, &exStyle, sizeof(exStyle));
  return 0;
}

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(UINT idCaption, CWnd* parent, UINT selectPage) {
  m_strCaption.LoadString(idCaption);
  CommonConstruct(parent, selectPage);
}

CPropertySheet::CPropertySheet(PCXSTR caption, CWnd* parent, UINT selectPage) : m_strCaption(caption) {
  CommonConstruct(parent, selectPage);
}

void CPropertySheet::CommonConstruct(CWnd* parent, UINT selectPage) {
  m_pParentWnd = parent;
  m_psh.dwSize = sizeof(m_psh);
  m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  m_tab.Detach();
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page == nullptr) return;
  m_pages.push_back(page);
  if (m_hWnd == nullptr) return;
  if (!page->PreparePage()) return;
  HPROPSHEETPAGE h = ::CreatePropertySheetPageW(&page->m_psp);
  if (h && !SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(h))) ::DestroyPropertySheetPage(h);
}

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  if (m_hWnd != nullptr) SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index), 0);
  m_pages.erase(m_pages.begin() + index);
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const {
  if (m_hWnd == nullptr) return static_cast<int>(m_psh.nStartPage);
  HWND active = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (active != nullptr && m_pages[i]->m_hWnd == active) return static_cast<int>(i);
  }
  HWND tab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
  return tab ? static_cast<int>(::SendMessageW(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (m_hWnd == nullptr) {
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

CTabCtrl* CPropertySheet::GetTabControl() {
  if (m_hWnd == nullptr) return nullptr;
  HWND tab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
  if (tab == nullptr) return nullptr;
  if (m_tab.m_hWnd != tab) {
    m_tab.Detach();
    // Attached, not subclassed: the control keeps its own procedure; the object only wraps the handle.
    if (!m_tab.Attach(tab)) return nullptr;
  }
  return &m_tab;
}

void CPropertySheet::SetTitle(PCXSTR title, UINT style) {
  m_strCaption = title;
  m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (style & PSH_PROPTITLE);
  if (m_hWnd != nullptr) SendMessage(PSM_SETTITLEW, style, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

BOOL CPropertySheet::PressButton(int button) {
  if (m_hWnd == nullptr) return FALSE;
  SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button));
  return TRUE;
}

BOOL CPropertySheet::CreateSheet(HWND parent, DWORD style, DWORD exStyle) {
  if (m_hWnd != nullptr || m_pages.empty()) return FALSE;
  m_pageHeaders.clear();
  for (CPropertyPage* page : m_pages) {
    if (!page->PreparePage()) return FALSE;
    m_pageHeaders.push_back(page->m_psp);
  }
  m_dwStyle = style;
  m_dwExStyle = exStyle;
  m_psh.dwSize = sizeof(m_psh);
  m_psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK | PSH_PROPSHEETPAGE;
  m_psh.hwndParent = parent;
  m_psh.hInstance = AfxGetResourceHandle();
  m_psh.pszCaption = afx::W(m_strCaption.GetString());
  m_psh.nPages = static_cast<UINT>(m_pageHeaders.size());
  m_psh.ppsp = m_pageHeaders.data();
  m_psh.pfnCallback = &AfxPropSheetCallback;
  if (m_psh.nStartPage >= m_psh.nPages) m_psh.nStartPage = 0;
  AfxInitCommonControls();
  CPropertySheet* outer = t_creatingSheet;
  t_creatingSheet = this;
  AfxHookWindowCreate(this);
  HWND hWnd = reinterpret_cast<HWND>(::PropertySheetW(&m_psh));
  AfxUnhookWindowCreate();
  t_creatingSheet = outer;
  if (hWnd == nullptr || hWnd == reinterpret_cast<HWND>(-1)) {
    if (m_hWnd != nullptr) Detach();
    return FALSE;
  }
  return m_hWnd == hWnd;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  if (style == static_cast<DWORD>(-1)) style = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
  if (parent != nullptr) m_pParentWnd = parent;
  if (!CreateSheet(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, style, exStyle)) return FALSE;
  if (style & WS_CHILD) {
    // Inside another window the host's own buttons act: the sheet's are hidden.
    for (int id : {IDOK, IDCANCEL, IDHELP, 0x3021 /* Apply */}) {
      if (HWND button = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(button, SW_HIDE);
    }
  }
  return TRUE;
}

INT_PTR CPropertySheet::DoModal() {
  HWND top = nullptr;
  HWND owner = GetSafeOwner_(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &top);
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  bool ownerDisabled = false;
  if (owner != nullptr && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
  }
  m_nModalResult = IDCANCEL;
  if (CreateSheet(owner, WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0)) {
    m_nFlags |= WF_CONTINUEMODAL;
    RunModalLoop(MLF_SHOWONIDLE);
    if (m_hWnd != nullptr) {
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  } else {
    m_nModalResult = -1;
  }
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  if (top != nullptr && ::IsWindow(top)) ::EnableWindow(top, TRUE);
  if (owner != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  if (m_hWnd != nullptr) DestroyWindow();
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
  return m_nModalResult;
}

BOOL CPropertySheet::ContinueModal() {
  // OK and Cancel of a modeless sheet leave it without a current page.
  if (m_hWnd != nullptr && SendMessage(PSM_GETCURRENTPAGEHWND) == 0) {
    // What a modal run of the control would have answered: positive after OK (PressButton included).
    if (m_nFlags & WF_CONTINUEMODAL) m_nModalResult = SendMessage(PSM_GETRESULT) > 0 ? IDOK : IDCANCEL;
    return FALSE;
  }
  return CWnd::ContinueModal();
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((id == IDOK || id == IDCANCEL) && (m_nFlags & WF_CONTINUEMODAL)) m_nModalResult = static_cast<int>(id);
  return CWnd::OnCommand(wParam, lParam);
}

void CPropertySheet::OnDestroy() {
  m_tab.Detach();
  Default();
}
