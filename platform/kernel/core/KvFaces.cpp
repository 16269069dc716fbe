// The command face, the status face and the dynamic input manager.
#include "kernel/core/KvFaces.h"

#include "afx/core/afxhost.h"

#include <algorithm>

CCmdObserver::~CCmdObserver() = default;
int CCmdObserver::PostCmdMessage(const MSG&) { return 0; }
bool CCmdObserver::IsCmdWindowVisible() { return false; }

CInformationObserver::~CInformationObserver() = default;

IKvDynamicInput::~IKvDynamicInput() = default;

// --- Dynamic input.

void KvDynamicInputManager::UnRegInput(IKvDynamicInput* input) {
  if (m_pInput == input) {
    m_pInput = nullptr;
  }
}

void KvDynamicInputManager::UpDynInputShow(bool show) {
  if (m_pInput != nullptr) {
    m_pInput->SetShow(show);
  }
}

bool KvDynamicInputManager::IsEnableEdit() { return m_pInput != nullptr && m_pInput->IsEnableEdit(); }

bool KvDynamicInputManager::SendKeyboardMsg(const MSG& msg) {
  return m_pInput != nullptr && m_pInput->SendKeyboardMsgToInputWindow(msg);
}

// --- Command face.

CCmdFace::CCmdFace() = default;
CCmdFace::~CCmdFace() = default;

void CCmdFace::AcutPrintf(PCXSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  AcutPrintfV(fmt, args, true);
  va_end(args);
}

void CCmdFace::AcutPrintf2(PCXSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  AcutPrintfV(fmt, args, false);
  va_end(args);
}

void CCmdFace::AcutPrintfV(PCXSTR fmt, va_list args, bool setsPrompt) {
  if (fmt == nullptr) {
    return;
  }
  CString text;
  text.FormatV(fmt, args);
  Append(text, setsPrompt);
}

void CCmdFace::AcutPrintfNoFormat(PCXSTR text, int flag) {
  if (text == nullptr) {
    return;
  }
  Append(CString(text), (flag & 1) == 0);
}

void CCmdFace::Append(const CString& text, bool setsPrompt) {
  if (text.IsEmpty()) {
    return;
  }
  // Nobody shows the command line (a host without one, a test): the text still reaches the
  // developer through the debug output.
  if (GetObserverCount() == 0) {
    AfxOutputDebugString(text);
  }
  m_history += text;
  if (m_history.GetLength() > kMaxHistory) {
    // Drop whole lines from the front; a single line longer than the cap is cut.
    const int excess = m_history.GetLength() - kMaxHistory;
    int cut = m_history.Find(u'\n', excess - 1);
    cut = cut < 0 ? excess : cut + 1;
    m_history = m_history.Mid(cut);
  }
  if (setsPrompt) {
    const int lastBreak = text.ReverseFind(u'\n');
    const CString tail = text.Mid(lastBreak + 1);
    if (!tail.IsEmpty()) {
      m_tip = tail;
    }
  }
}

bool CCmdFace::IsValidCmdWindow() {
  for (int i = 0; i < GetObserverCount(); ++i) {
    if (GetObserver(i)->IsCmdWindowVisible()) {
      return true;
    }
  }
  return false;
}

int CCmdFace::SendKeyboardMsgToCmdWindow(const MSG& msg) {
  for (int i = 0; i < GetObserverCount(); ++i) {
    CCmdObserver* observer = GetObserver(i);
    if (observer->IsCmdWindowVisible()) {
      return observer->PostCmdMessage(msg);
    }
  }
  return 0;
}

void CCmdFace::UpdateObserver(CCmdObserver* observer) { observer->Update(this); }

// --- Status face.

CInformationFace::CInformationFace() = default;
CInformationFace::~CInformationFace() = default;

void CInformationFace::SetProgressBarRange(int range) {
  m_nRange = std::max(range, 0);
  m_nPos = std::min(m_nPos, m_nRange);
}

void CInformationFace::SetProgressBarPos(int pos) { m_nPos = std::clamp(pos, 0, m_nRange); }

void CInformationFace::StepProgressBar() {
  if (m_nPos < m_nRange) {
    ++m_nPos;
  }
}

int CInformationFace::GetShowProgressBarRange() const { return std::min(m_nRange, static_cast<int>(kMaxShowRange)); }

int CInformationFace::GetShowProgressBarPos() const {
  if (m_nRange <= kMaxShowRange) {
    return m_nPos;
  }
  // 64-bit product: pos * 10000 overflows int for ranges above about 214 000.
  return static_cast<int>(static_cast<long long>(m_nPos) * kMaxShowRange / m_nRange);
}

void CInformationFace::SetCursorCoord(double x, double y, double z) {
  m_cursor[0] = x;
  m_cursor[1] = y;
  m_cursor[2] = z;
}

void CInformationFace::GetCursorCoord(double& x, double& y, double& z) const {
  x = m_cursor[0];
  y = m_cursor[1];
  z = m_cursor[2];
}

void CInformationFace::RetSet() {
  m_bShowProgress = false;
  m_nRange = 0;
  m_nPos = 0;
  m_tip.Empty();
}

void CInformationFace::UpdateObserver(CInformationObserver* observer) { observer->Update(this); }
