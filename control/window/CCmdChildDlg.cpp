// The command-line window's portable part: refreshing from the command face, pushing edits back,
// the routing of the input's keys and the geometry of its parts.
#include "control/window/CCmdChildDlg.h"

#include "control/api/TarvoDataFields.h"
#include "control/window/CStatusBarInformationManager.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"

#include <algorithm>

namespace {

constexpr unsigned kKeyBack = 0x08;
constexpr unsigned kKeyEnter = 0x0D;
constexpr unsigned kKeySpace = 0x20;
constexpr unsigned kKeyF2 = 0x71;
constexpr int kMargin = 2;

//! Set by a Backspace key-down in the input (window-procedure route), cleared by every key-up.
bool g_backDown = false;

bool IsKeyMessage(unsigned message) { return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR; }

//! Enter, or a Space (which prompts take as Enter), going down.
bool IsEnterKey(const MSG& msg) {
  return msg.message == WM_KEYDOWN && (msg.wParam == kKeyEnter || msg.wParam == kKeySpace);
}

bool CanTakeInput() {
  const KvMessageCycleManager* cycles = Kv::MessageCycleManager();
  return cycles == nullptr || cycles->IsCanInput() != 0;
}

}  // namespace

void CCmdChildDlg::AttachFace() {
  if (m_pFace == nullptr && m_pDoc != nullptr) {
    m_pFace = m_pDoc->GetCmdFace();
    m_pFace->Attach(this);
  }
}

void CCmdChildDlg::DetachFace() {
  if (m_pFace != nullptr) {
    m_pFace->Detach(this);
    m_pFace = nullptr;
  }
}

bool CCmdChildDlg::IsSystemQuiet() const { return IsStatusQuiet(m_pDoc); }

void CCmdChildDlg::Update(CCmdFace* face) {
  if (IsSystemQuiet() || !HasWindow() || face == nullptr) {
    return;
  }
  const CString command = face->GetCmdText();
  ShowTexts(face->GetCmdDisplay(), command, command.GetLength());
  SetCmdTip(face->GetCmdTip());
}

void CCmdChildDlg::OnInputChanged(const CString& text) {
  if (m_pFace == nullptr) {
    return;
  }
  m_pFace->SetCmdText(text);
  m_pFace->Notify(this);
}

bool CCmdChildDlg::IsWindowProcRoute() { return TarvoDataFields::Get().m_commandMessageModify == 1; }

bool CCmdChildDlg::RouteInputKey(const MSG& msg, bool windowProc) {
  if (m_bFocusViewOnEnter && IsEnterKey(msg)) {
    FocusView();
  }
  if (KvDocBase* doc = m_pDoc; doc != nullptr && KvDocBase::IsLiveDoc(doc)) {
    CCmdFace* face = doc->GetCmdFace();
    const CString handed = face->GetCmdText();
    MSG copy = msg;
    if (doc->GetMessageManager()->CmdEditMsg(&copy) != 0) {
      // The command may have closed the control (and this window with it): only locals from here.
      if (IsEnterKey(msg) && KvDocBase::IsLiveDoc(doc)) {
        // The editor read the text on Enter (a prompt's answer, a command name): the line is empty
        // again, unless the editor put a text of its own there meanwhile. What it printed shows.
        if (face->GetCmdText() == handed) {
          face->SetCmdText(CString());
        }
        face->Notify();
      }
      return true;
    }
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == kKeyF2 && m_deskToggle && m_deskToggle()) {
    return true;
  }
  if (!windowProc && msg.message == WM_KEYUP && msg.wParam == kKeyF2) {
    return true;
  }
  if (IsKeyMessage(msg.message) && !CanTakeInput()) {
    return true;
  }
  if (windowProc && msg.wParam == kKeyBack) {
    if (msg.message == WM_KEYDOWN) {
      g_backDown = true;
    } else if (msg.message == WM_KEYUP) {
      const bool resend = Kv::GetRunStatus() == 2 && !g_backDown;
      g_backDown = false;
      if (resend) {
        ResendKeyDown(msg);
        return true;
      }
    }
  }
  return false;
}

bool CCmdChildDlg::RouteDisplayKey(const MSG& msg, bool ctrlDown) {
  if (!IsKeyMessage(msg.message) || ctrlDown || m_pFace == nullptr || !m_pFace->IsValidCmdWindow()) {
    return false;
  }
  if (msg.message == WM_KEYDOWN) {
    m_pFace->SendKeyboardMsgToCmdWindow(msg);
  }
  return true;
}

double CCmdChildDlg::DpiScale(int logPixelsX) { return std::clamp(logPixelsX / 96.0, 1.0, 4.0); }

int CCmdChildDlg::CaretHeight(int charHeightTwips, double scale) {
  return static_cast<int>((charHeightTwips / 15 + 2) * scale);
}

CCmdChildDlg::Layout CCmdChildDlg::LayoutFor(int w, int h, int promptWidth, int rowHeight, int scrollWidth,
                                             int vScroll) {
  Layout out{};
  const int top = h - kMargin - rowHeight;
  const int bottom = h - kMargin;
  out.prompt = RECT{kMargin, top, kMargin + promptWidth, bottom};
  const int scrollRight = w - kMargin - vScroll;
  out.scroll = RECT{scrollRight - scrollWidth, top, scrollRight, bottom};
  out.input = RECT{out.prompt.right, top, out.scroll.left, bottom};
  out.history = RECT{kMargin, kMargin, w - kMargin, top - 2};
  return out;
}
