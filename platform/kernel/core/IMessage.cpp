// Default answers of the message interfaces and the decoding of view messages.
#include "kernel/core/IMessage.h"

#include <algorithm>

namespace {

// Client coordinates packed in lParam: signed 16-bit x and y (negative beyond the left or top edge).
KcGePoint2d PointOf(LPARAM lParam) {
  return KcGePoint2d(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

}  // namespace

IMessage::~IMessage() = default;

long IMessage::ViewMsg(MSG* msg) {
  if (msg == nullptr) {
    return 0;
  }
  if (const long handled = OnViewMsg(msg)) {
    return handled;
  }
  const unsigned flags = static_cast<unsigned>(LOWORD(msg->wParam));
  switch (msg->message) {
    case WM_LBUTTONDOWN:
      return OnViewLButtonDown(flags, PointOf(msg->lParam));
    case WM_LBUTTONUP:
      return OnViewLButtonUp(flags, PointOf(msg->lParam));
    case WM_MOUSEMOVE:
      return OnViewMouseMove(flags, PointOf(msg->lParam));
    case WM_MBUTTONDOWN:
      return OnViewMButtonDown(flags, PointOf(msg->lParam));
    case WM_MBUTTONUP:
      return OnViewMButtonUp(flags, PointOf(msg->lParam));
    case WM_MOUSEWHEEL:
      return OnViewMouseWheel(flags, static_cast<short>(HIWORD(msg->wParam)), PointOf(msg->lParam));
    case WM_MBUTTONDBLCLK:
      return OnViewMButtonDblClk(flags, PointOf(msg->lParam));
    case WM_LBUTTONDBLCLK:
      return OnViewLButtonDblClk(flags, PointOf(msg->lParam));
    case WM_RBUTTONDOWN:
      return OnViewRButtonDown(flags, PointOf(msg->lParam));
    case WM_RBUTTONUP:
      return OnViewRButtonUp(flags, PointOf(msg->lParam));
    case WM_SETCURSOR:
      return OnSetCursor(reinterpret_cast<HWND>(msg->wParam), LOWORD(msg->lParam), HIWORD(msg->lParam));
    default:
      return 0;
  }
}

long IMessage::CmdEditMsg(MSG* msg) { return msg == nullptr ? 0 : OnCmdEditMsg(msg); }
long IMessage::OnViewMsg(MSG*) { return 0; }
long IMessage::OnCmdEditMsg(MSG*) { return 0; }
long IMessage::OnViewLButtonDown(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewLButtonUp(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewMouseMove(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewMButtonDown(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewMButtonUp(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewMouseWheel(unsigned, short, KcGePoint2d) { return 0; }
long IMessage::OnViewMButtonDblClk(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewLButtonDblClk(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewRButtonDown(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnViewRButtonUp(unsigned, KcGePoint2d) { return 0; }
long IMessage::OnSetCursor(HWND, unsigned, unsigned) { return 0; }

std::uint64_t IMessagePorc::NextRegistStamp() {
  static std::uint64_t clock = 0;
  return ++clock;
}

void IMessagePorc::RegistIntelliCmd(IIntelliCmd* cmd) {
  if (cmd != nullptr && std::find(m_cmds.begin(), m_cmds.end(), cmd) == m_cmds.end()) {
    m_cmds.push_back(cmd);
    m_stamps.push_back(NextRegistStamp());
  }
}

void IMessagePorc::RemoveIntelliCmd(IIntelliCmd* cmd) {
  const auto it = std::find(m_cmds.begin(), m_cmds.end(), cmd);
  if (it != m_cmds.end()) {
    m_stamps.erase(m_stamps.begin() + (it - m_cmds.begin()));
    m_cmds.erase(it);
  }
}
