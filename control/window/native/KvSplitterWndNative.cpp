// Natively there are no bar windows: a splitter is never created, placed or dragged.
#include "control/window/KvSplitterWnd.h"

struct KvSplitterWnd::Window {};

KvSplitterWnd::KvSplitterWnd(IKvSplitterOwner& owner, bool horizontal, bool commandLineCursor)
    : m_bHorizontal(horizontal),
      m_bCommandLineCursor(commandLineCursor),
      m_owner(owner),
      m_pWindow(std::make_unique<Window>()) {}

KvSplitterWnd::~KvSplitterWnd() = default;

bool KvSplitterWnd::CreateSplitter(CWnd* /*parent*/) { return false; }

void KvSplitterWnd::MoveAround(int /*length*/, int /*cx*/, int /*cy*/) {}

void KvSplitterWnd::Show(bool /*show*/) {}

HWND KvSplitterWnd::GetSafeHwnd() const { return nullptr; }
