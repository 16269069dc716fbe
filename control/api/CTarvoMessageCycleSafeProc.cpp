// The nested-message-cycle guard.
#include "control/api/CTarvoMessageCycleSafeProc.h"

#include "control/api/TarvoData.h"

namespace {

// Window messages the guard looks at (the values of the window system).
enum : UINT {
  kClose = 0x0010,
  kKeyDown = 0x0100,
  kKeyUp = 0x0101,
  kCommand = 0x0111,
  kSysCommand = 0x0112,
  kLButtonDown = 0x0201,
  kLButtonUp = 0x0202,
  kRButtonDown = 0x0204,
  kRButtonUp = 0x0205,
  kNcLButtonDown = 0x00A1,
  kNcLButtonUp = 0x00A2,
  kNcRButtonDown = 0x00A4,
  kNcRButtonUp = 0x00A5,
  kScClose = 61536,
};
constexpr WPARAM kKeyF4 = 0x73;

bool IsMouseButton(UINT message) {
  switch (message) {
    case kLButtonDown:
    case kLButtonUp:
    case kRButtonDown:
    case kRButtonUp:
    case kNcLButtonDown:
    case kNcLButtonUp:
    case kNcRButtonDown:
    case kNcRButtonUp:
      return true;
    default:
      return false;
  }
}

}  // namespace

CTarvoMessageCycleSafeProc::CTarvoMessageCycleSafeProc() : m_windows(TarvoCorePlatform::GuardWindows()) {}

CTarvoMessageCycleSafeProc::~CTarvoMessageCycleSafeProc() = default;

CTarvoMessageCycleSafeProc& CTarvoMessageCycleSafeProc::Instance() {
  static CTarvoMessageCycleSafeProc guard;
  return guard;
}

CTarvoMessageCycleSafeProc::Windows CTarvoMessageCycleSafeProc::SetWindows(Windows windows) {
  Windows previous = std::move(m_windows);
  m_windows = std::move(windows);
  return previous;
}

void CTarvoMessageCycleSafeProc::InMessageCycle(KvMessageCycle* /*cycle*/) { m_hasHeldMessage = false; }

void CTarvoMessageCycleSafeProc::OutMessageCycle(KvMessageCycle* /*cycle*/) {
  if (!m_commandRunning) {
    PostHeld();
  }
}

void CTarvoMessageCycleSafeProc::StartRunCommand(KvDocBase* /*doc*/, PCXSTR /*name*/, void* /*command*/) {
  m_commandRunning = true;
}

void CTarvoMessageCycleSafeProc::EndRunCommand(KvDocBase* /*doc*/, PCXSTR /*name*/, void* /*command*/) {
  PostHeld();
  m_commandRunning = false;
}

void CTarvoMessageCycleSafeProc::PostHeld() {
  if (!m_hasHeldMessage) {
    return;
  }
  m_hasHeldMessage = false;
  if (m_windows.post) {
    m_windows.post(m_heldMessage);
  }
}

int CTarvoMessageCycleSafeProc::Hold(MSG& msg, bool& dispatch, bool& handled) {
  dispatch = false;
  handled = true;
  m_heldMessage = msg;
  m_hasHeldMessage = true;
  return 1;
}

bool CTarvoMessageCycleSafeProc::MouseMayPass(HWND control, const MSG& msg) const {
  if (m_windows.isInside && m_windows.isInside(control, msg.hwnd)) {
    return true;
  }
  if (!m_windows.send) {
    return false;
  }
  if (m_windows.send(msg.hwnd, kAskLetThrough) != 0) {
    return true;
  }
  const HWND parent = m_windows.parent ? m_windows.parent(msg.hwnd) : nullptr;
  return parent != nullptr && m_windows.send(parent, kAskLetThrough) != 0;
}

int CTarvoMessageCycleSafeProc::KeyMessage(KvDocBase* doc, HWND control, MSG& msg, bool& dispatch, bool& handled) {
  if (m_windows.isInside && m_windows.isInside(control, msg.hwnd)) {
    return 0;
  }
  if (msg.wParam == kKeyF4 && m_windows.isAltDown && m_windows.isAltDown()) {
    return Hold(msg, dispatch, handled);
  }
  if (m_windows.isDynamicInputEditing && m_windows.isDynamicInputEditing(doc)) {
    return 0;
  }
  // Typing elsewhere while a prompt waits goes to the command line.
  if (const HWND commandLine = m_windows.commandLineWindow ? m_windows.commandLineWindow(doc) : nullptr) {
    msg.hwnd = commandLine;
  }
  return 0;
}

int CTarvoMessageCycleSafeProc::MessageCycleGetGetMessage(KvDocBase* doc, MSG& msg, bool& dispatch, bool& handled) {
  // Without a window system (the native build) there is nothing to guard.
  if (!m_windows.controlWindow || Tarvo52::Data().m_disableExitProcess || msg.hwnd == nullptr) {
    return 0;
  }
  const HWND control = m_windows.controlWindow(doc);
  if (control == nullptr) {
    return Hold(msg, dispatch, handled);
  }
  switch (msg.message) {
    case kClose:
    case kCommand:
    case kSysCommand:
    case kScClose:
      return Hold(msg, dispatch, handled);
    case kKeyDown:
    case kKeyUp:
      return KeyMessage(doc, control, msg, dispatch, handled);
    default:
      if (IsMouseButton(msg.message) && !MouseMayPass(control, msg)) {
        return Hold(msg, dispatch, handled);
      }
      return 0;
  }
}
