// The scripted message source of the tests.
#include "kernel/testkit/KvScriptedInput.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvMessageManager.h"

#include <cstdint>
#include <utility>

namespace {

// Turns a written script into window-style messages and plays them into a document. The builder
// methods append steps through Add, GetMessage hands them out in order, and Dispatch passes each
// to DeliverTo, which picks the view route, the command-line route or a stored action. ToMessages
// exports the same steps without consuming them.
LPARAM PointParam(int x, int y) {
  // The WORD casts keep a negative x out of the y half: (-1, 2) gives 0x0002FFFF.
  return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(x)) |
                             (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}

}  // namespace

KvScriptedInput::KvScriptedInput(KvDocBase* doc) : m_pDoc(doc) {}

// Without this the manager would keep a pointer to a destroyed source.
KvScriptedInput::~KvScriptedInput() { Uninstall(); }

KvScriptedInput& KvScriptedInput::Add(bool commandLine, UINT message, WPARAM wParam, LPARAM lParam) {
  m_steps.push_back({commandLine, message, wParam, lParam});
  return *this;
}

KvScriptedInput& KvScriptedInput::Move(int x, int y) { return Add(false, WM_MOUSEMOVE, 0, PointParam(x, y)); }

KvScriptedInput& KvScriptedInput::Click(int x, int y) {
  Add(false, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(x, y));
  return Add(false, WM_LBUTTONUP, 0, PointParam(x, y));
}

KvScriptedInput& KvScriptedInput::RClick(int x, int y) {
  Add(false, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(x, y));
  return Add(false, WM_RBUTTONUP, 0, PointParam(x, y));
}

KvScriptedInput& KvScriptedInput::Wheel(short delta, int x, int y) {
  // The signed delta sits in the high word, so -120 becomes 0xFF880000. The zero low word means no
  // key or button is held.
  const WPARAM wParam = static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(delta)) << 16);
  return Add(false, WM_MOUSEWHEEL, wParam, PointParam(x, y));
}

CPoint KvScriptedInput::PixelOf(const KcGePoint2d& drawing) const {
  KvViewData* view = KvDocBase::IsLiveDoc(m_pDoc) ? KvDisplay::GetViewData(m_pDoc->DisplayHandle()) : nullptr;
  if (view == nullptr) {
    return CPoint(0, 0);
  }
  return CPoint(view->Display_DxToVVx(drawing.x, drawing.y), view->Display_DyToVVy(drawing.x, drawing.y));
}

KvScriptedInput& KvScriptedInput::MoveAt(const KcGePoint2d& drawing) {
  // The pixel is fixed now, while the script is written. A zoom played by an earlier step does not
  // shift it.
  const CPoint p = PixelOf(drawing);
  return Move(p.x, p.y);
}

KvScriptedInput& KvScriptedInput::ClickAt(const KcGePoint2d& drawing) {
  const CPoint p = PixelOf(drawing);
  return Click(p.x, p.y);
}

KvScriptedInput& KvScriptedInput::Key(unsigned vk) {
  Add(true, WM_KEYDOWN, vk, 1);
  // Bits 31 and 30 mark a release of a key that was down, and the low 1 is the repeat count.
  return Add(true, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

KvScriptedInput& KvScriptedInput::Type(const CString& text) {
  // Clearing first keeps leftover text from becoming a prefix. Typing "L" queues four steps:
  // clear, the character, Enter down and Enter up.
  Add(true, kClearTextMessage, 0, 0);
  for (int i = 0; i < text.GetLength(); ++i) {
    Add(true, WM_CHAR, static_cast<WPARAM>(text[i]), 1);
  }
  return Enter();
}

KvScriptedInput& KvScriptedInput::Call(std::function<void()> action) {
  m_actions.push_back(std::move(action));
  // A message can't carry a function, so it carries the index of the one just stored: 0 for the
  // first action, 1 for the second.
  return Add(false, kActionMessage, m_actions.size() - 1, 0);
}

void KvScriptedInput::Install() {
  // A second Install would otherwise record this object as its own predecessor, and Uninstall
  // could not bring the earlier source back.
  if (!m_bInstalled) {
    m_pPrevious = Kv::MessageCycleManager()->SetMessageSource(this);
    m_bInstalled = true;
  }
}

void KvScriptedInput::Uninstall() {
  if (m_bInstalled) {
    KvMessageCycleManager* manager = Kv::MessageCycleManager();
    // If another source has been installed since, it is left in place.
    if (manager->GetMessageSource() == this) {
      manager->SetMessageSource(m_pPrevious);
    }
    m_bInstalled = false;
  }
}

std::vector<MSG> KvScriptedInput::ToMessages(HWND view, HWND cmdLine) const {
  std::vector<MSG> out;
  out.reserve(m_steps.size());
  for (const Step& step : m_steps) {
    MSG msg{};
    msg.hwnd = step.commandLine ? cmdLine : view;
    msg.message = step.message;
    msg.wParam = step.wParam;
    msg.lParam = step.lParam;
    out.push_back(msg);
  }
  return out;
}

void KvScriptedInput::DeliverTo(KvDocBase* doc, const MSG& msg, bool commandLine) {
  // Actions come before the document check, so they still run after the document has been closed.
  if (msg.message == kActionMessage) {
    if (msg.wParam < m_actions.size()) {
      m_actions[msg.wParam]();
    }
    return;
  }
  if (!KvDocBase::IsLiveDoc(doc)) {
    return;
  }
  // The message manager takes a non-const pointer, so it gets a copy and the caller's message
  // stays as it was.
  MSG copy = msg;
  if (!commandLine) {
    doc->GetMessageManager()->ViewMsg(&copy);
    return;
  }
  CCmdFace* face = doc->GetCmdFace();
  if (msg.message == kClearTextMessage) {
    face->SetCmdText(CString());
  } else if (msg.message == WM_CHAR) {
    // A headless edit box: printable characters append, Backspace removes the last one.
    CString text = face->GetCmdText();
    if (msg.wParam == VK_BACK) {
      if (!text.IsEmpty()) {
        text.Delete(text.GetLength() - 1, 1);
      }
    } else if (msg.wParam >= 0x20) {
      // Control characters below 0x20 are dropped. Enter acts through its key message, in the
      // branch below.
      text += static_cast<char16_t>(msg.wParam);
    }
    face->SetCmdText(text);
  } else {
    doc->GetMessageManager()->CmdEditMsg(&copy);
  }
}

bool KvScriptedInput::GetMessage(MSG& msg) {
  if (m_next >= m_steps.size()) {
    msg = MSG{};
    msg.message = WM_NULL;
    return false;
  }
  // The position moves on before the step is delivered, so an action that starts a nested cycle
  // continues with the next step instead of repeating itself.
  const Step& step = m_steps[m_next++];
  msg = MSG{};
  msg.hwnd = step.commandLine ? NativeCmdWnd() : NativeViewWnd();
  msg.message = step.message;
  msg.wParam = step.wParam;
  msg.lParam = step.lParam;
  return true;
}

// Type already queues its own WM_CHAR steps, so key presses need no translation into characters.
bool KvScriptedInput::Translate(MSG&) { return false; }

void KvScriptedInput::Dispatch(MSG& msg) {
  ++m_dispatched;
  // The window handle is the only mark of the route left in the message, so the two native handles
  // must differ.
  DeliverTo(m_pDoc, msg, msg.hwnd == NativeCmdWnd());
}

bool KvScriptedInput::HasPendingInput() { return m_next < m_steps.size(); }

// The value is just a tag for comparison, with no window behind it.
HWND KvScriptedInput::NativeViewWnd() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7E01)); }

HWND KvScriptedInput::NativeCmdWnd() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7E02)); }
