// CDialog: templates from the resource chain, creation through the creation hook, the modal run built
// from PreModal / CreateDlgIndirect / RunModalLoop / PostModal, and the standard handlers.
#include "afx/win/afxdlg.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxstate.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT idTemplate, CWnd* parent)
    : m_pParentWnd(parent),
      m_nIDHelp(idTemplate),
      m_lpszTemplateName(reinterpret_cast<PCXSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(idTemplate)))) {}

CDialog::CDialog(PCXSTR nameTemplate, CWnd* parent) : m_pParentWnd(parent) {
  if (IS_INTRESOURCE(nameTemplate)) {
    m_lpszTemplateName = nameTemplate;
  } else if (nameTemplate != nullptr) {
    m_strTemplateName = nameTemplate;
    m_lpszTemplateName = m_strTemplateName.GetString();
  }
}

CDialog::~CDialog() {
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

UINT CDialog::GetTemplateId() const {
  return m_lpszTemplateName && IS_INTRESOURCE(m_lpszTemplateName)
             ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName))
             : 0;
}

LPCDLGTEMPLATEW CDialog::FindTemplate(HINSTANCE* instance) const {
  if (m_lpszTemplateName != nullptr) {
    HINSTANCE inst = AfxFindResourceHandle(m_lpszTemplateName, afx::U(RT_DIALOG));
    HRSRC res = ::FindResourceW(inst, afx::W(m_lpszTemplateName), RT_DIALOG);
    if (res == nullptr) return nullptr;
    HGLOBAL loaded = ::LoadResource(inst, res);
    if (loaded == nullptr) return nullptr;
    if (instance) *instance = inst;
    return static_cast<LPCDLGTEMPLATEW>(::LockResource(loaded));
  }
  if (instance) *instance = AfxGetResourceHandle();
  return m_lpDialogTemplate;
}

HWND CDialog::PreModal() {
  HWND owner = GetSafeOwner_(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &m_hWndTop);
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  AfxHookWindowCreate(this);
  return owner;
}

void CDialog::PostModal() {
  AfxUnhookWindowCreate();
  if (m_hWndTop != nullptr && ::IsWindow(m_hWndTop)) ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  CDialog* dlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
  return dlg ? dlg->OnInitDialog() : TRUE;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent, HINSTANCE instance) {
  if (dialogTemplate == nullptr || m_hWnd != nullptr) return FALSE;
  if (instance == nullptr) instance = AfxGetResourceHandle();
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParamW(instance, dialogTemplate, parent ? parent->m_hWnd : nullptr, &AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  if (hWnd == nullptr) {
    if (m_hWnd != nullptr) Detach();
    return FALSE;
  }
  return TRUE;
}

BOOL CDialog::Create(PCXSTR nameTemplate, CWnd* parent) {
  if (IS_INTRESOURCE(nameTemplate)) {
    m_lpszTemplateName = nameTemplate;
  } else {
    m_strTemplateName = nameTemplate;
    m_lpszTemplateName = m_strTemplateName.GetString();
  }
  m_pParentWnd = parent;
  HINSTANCE inst = nullptr;
  LPCDLGTEMPLATEW t = FindTemplate(&inst);
  if (t == nullptr) return FALSE;
  return CreateDlgIndirect(t, parent, inst);
}

BOOL CDialog::Create(UINT idTemplate, CWnd* parent) {
  return Create(reinterpret_cast<PCXSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(idTemplate))), parent);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent, void*) {
  m_pParentWnd = parent;
  return CreateDlgIndirect(dialogTemplate, parent, nullptr);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent) {
  m_lpDialogTemplate = dialogTemplate;
  m_lpszTemplateName = nullptr;
  m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
  HINSTANCE inst = nullptr;
  LPCDLGTEMPLATEW t = FindTemplate(&inst);
  if (t == nullptr) return -1;
  HWND owner = PreModal();
  AfxUnhookWindowCreate();
  bool ownerDisabled = false;
  if (owner != nullptr && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
  }
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  try {
    if (CreateDlgIndirect(t, FromHandle(owner), inst) && (m_nFlags & WF_CONTINUEMODAL)) {
      // DS_NOIDLEMSG: style bit of the template (the first DWORD of a DLGTEMPLATE, or of a DLGTEMPLATEEX
      // after its signature and help id).
      const auto* words = reinterpret_cast<const WORD*>(t);
      const DWORD style = (words[0] == 1 && words[1] == 0xFFFF) ? *reinterpret_cast<const DWORD*>(words + 6) : t->style;
      DWORD flags = MLF_SHOWONIDLE;
      if (style & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
      RunModalLoop(flags);
    }
    if (m_hWnd != nullptr) {
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  } catch (...) {
    m_nModalResult = -1;
  }
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  if (owner != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  DestroyWindow();
  PostModal();
  return m_nModalResult;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  // The dialog manager calls AfxDlgProc, which runs OnInitDialog; its answer decides the focus.
  return Default();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
    // Modal: only the loop ends. The dialog manager's EndDialog would also enable the owner at once,
    // before the modal run re-enables its windows in its own order.
    EndModalLoop(result);
    return;
  }
  ::EndDialog(m_hWnd, result);
}

void CDialog::GotoDlgCtrl(CWnd* ctl) {
  if (ctl != nullptr) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ctl->m_hWnd), TRUE);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (CWnd::PreTranslateMessage(msg)) return TRUE;
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  // Only messages for this dialog or its children: a nested modeless window handles its own keys.
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return ::IsDialogMessageW(m_hWnd, msg);
}
