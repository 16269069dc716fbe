// The view tools' platform calls natively: no keyboard, no windows; waiting input is the scripted
// source's.
#include "control/view/KvViewPlatform_p.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvMessageCycle.h"

namespace KvViewPlatform {

bool IsShiftDown() { return false; }

bool IsCtrlDown() { return false; }

void RemovePendingMouseMoves() {}

// Without a message source there is no pending input, so the answer is false.
bool IsMouseMovePending() {
  IKvMessageSource* source = Kv::MessageCycleManager()->GetMessageSource();
  return source != nullptr && source->HasPendingInput();
}

void UpdateDescendantsUi(HWND) {}

bool IsWindowHandle(HWND window) { return window != nullptr; }

// Null even for a document with a view, so IsWindowHandle on this result is false while
// HasViewWindow can be true; ask the latter whether a view exists.
HWND ViewWindow(KvDocBase*) { return nullptr; }

bool IsViewVisible(KvDocBase* doc) { return doc != nullptr && doc->GetView() != nullptr; }

bool HasViewWindow(KvDocBase* doc) { return IsViewVisible(doc); }

// True tells only that a view exists. No timer is started, so no tick follows, and KillViewTimer
// has nothing to stop.
bool SetViewTimer(KvDocBase* doc, unsigned, unsigned) { return IsViewVisible(doc); }

void KillViewTimer(KvDocBase*, unsigned) {}

void FillTranslucentRect(HDC, const RECT&, std::uint32_t) {}

ViewClientDc::ViewClientDc(KvDocBase*) {}

ViewClientDc::~ViewClientDc() = default;

}  // namespace KvViewPlatform
