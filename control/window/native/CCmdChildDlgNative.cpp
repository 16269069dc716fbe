// The command-line window natively: a headless record of what the window would show (the history,
// the input, the prompt and whether it is shown), so the portable part runs as on Windows.
#include "control/window/CCmdChildDlg.h"

#include "kernel/core/KvKernelKv.h"

struct CCmdChildDlg::Window {
  bool created = false;
  bool visible = false;
  CString history;
  CString input;
  CString prompt;
};

CCmdChildDlg::CCmdChildDlg(KvDocBase* doc, CWnd* parent)
    : m_pDoc(doc), m_pWindow(std::make_unique<Window>()), m_bSplitter(parent != nullptr) {}

CCmdChildDlg::~CCmdChildDlg() {
  DetachFace();
  DestroyWindow();
}

bool CCmdChildDlg::Create(CWnd* /*parent*/) {
  if (m_pWindow->created) {
    return false;
  }
  m_pWindow->created = true;
  if (m_pFace != nullptr) {
    m_pFace->AcutPrintf(u"\n%s:", Kv::GetLanguageString("ID_COMLINE_COMTIP", u"\n命令").GetString());
    m_pFace->Notify();
  }
  return true;
}

void CCmdChildDlg::DestroyWindow() { *m_pWindow = Window(); }

bool CCmdChildDlg::HasWindow() const { return m_pWindow->created; }

HWND CCmdChildDlg::GetSafeHwnd() const { return nullptr; }

HWND CCmdChildDlg::GetInputHwnd() const { return nullptr; }

void CCmdChildDlg::Show(bool show) { m_pWindow->visible = m_pWindow->created && show; }

void CCmdChildDlg::MoveWithSplitter(int, int, int, int) {}

int CCmdChildDlg::PostCmdMessage(const MSG&) { return IsCmdWindowVisible() ? 1 : 0; }

bool CCmdChildDlg::IsCmdWindowVisible() { return m_pWindow->created && m_pWindow->visible; }

void CCmdChildDlg::ShowTexts(const CString& history, const CString& command, int /*caret*/) {
  m_pWindow->history = history;
  m_pWindow->input = command;
}

void CCmdChildDlg::SetCmdTip(const CString& tip) { m_pWindow->prompt = tip; }

void CCmdChildDlg::FocusView() {}

void CCmdChildDlg::ResendKeyDown(const MSG&) {}

CString CCmdChildDlg::GetHistoryText() const { return m_pWindow->history; }
CString CCmdChildDlg::GetInputText() const { return m_pWindow->input; }
CString CCmdChildDlg::GetPromptText() const { return m_pWindow->prompt; }
