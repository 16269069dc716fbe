// The process-wide slots of the host services; the system defaults live in win/ and native/.
#include "afx/core/afxhost.h"

#include "afx/core/afxhost_p.h"
#include "afx/core/afxstate.h"
#include "afx/core/afxstr.h"

#include <memory>
#include <mutex>
#include <utility>

namespace {

// Handlers are held through shared_ptr so a call copies a pointer under the lock and runs the
// handler outside it: a handler may itself write debug output or replace a slot.
struct HostSlots {
  std::mutex mutex;
  std::shared_ptr<const AfxMessageBoxHandler> messageBox;
  std::shared_ptr<const AfxDebugOutputSink> debugSink;
  int waitCount = 0;
  afx::WaitCursorStats waitStats;
};

// Never destroyed: debug output may still be written by destructors of other static objects.
HostSlots& Slots() {
  static HostSlots* slots = new HostSlots;
  return *slots;
}

template <class F>
std::shared_ptr<const F> Exchange(std::shared_ptr<const F>& slot, F value, F* previous) {
  auto next = value ? std::make_shared<const F>(std::move(value)) : nullptr;
  std::lock_guard<std::mutex> lock(Slots().mutex);
  if (slot) *previous = *slot;
  return std::exchange(slot, std::move(next));
}

template <class F>
std::shared_ptr<const F> Current(const std::shared_ptr<const F>& slot) {
  std::lock_guard<std::mutex> lock(Slots().mutex);
  return slot;
}

}  // namespace

int AfxMessageBox(PCXSTR text, UINT type, UINT /*helpId*/) {
  HostSlots& slots = Slots();
  const CString message(text);
  const HWND owner = afx::hostimpl::DefaultOwner();
  if (const auto handler = Current(slots.messageBox)) return (*handler)(message, type, owner);
  const CString caption(AfxGetAppName());
  return afx::hostimpl::SystemMessageBox(message, caption, type, owner);
}

int AfxMessageBoxOwned(HWND owner, PCXSTR text, PCXSTR caption, UINT type) {
  const CString message(text);
  if (const auto handler = Current(Slots().messageBox)) return (*handler)(message, type, owner);
  return afx::hostimpl::SystemMessageBox(message, CString(caption), type, owner);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId) {
  CString text;
  text.LoadString(idPrompt);
  return AfxMessageBox(text.GetString(), type, helpId);
}

AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler) {
  AfxMessageBoxHandler previous;
  Exchange(Slots().messageBox, std::move(handler), &previous);
  return previous;
}

void AfxOutputDebugString(PCXSTR text) {
  if (!text) return;
  afx::hostimpl::SystemDebugOutput(text);
  if (const auto sink = Current(Slots().debugSink)) (*sink)(CString(text));
}

AfxDebugOutputSink AfxSetDebugOutputSink(AfxDebugOutputSink sink) {
  AfxDebugOutputSink previous;
  Exchange(Slots().debugSink, std::move(sink), &previous);
  return previous;
}

void AfxBeginWaitCursor() {
  HostSlots& slots = Slots();
  std::lock_guard<std::mutex> lock(slots.mutex);
  ++slots.waitStats.begins;
  afx::hostimpl::ShowWaitCursor(++slots.waitCount == 1);
}

void AfxEndWaitCursor() {
  HostSlots& slots = Slots();
  bool unmatched = false;
  {
    std::lock_guard<std::mutex> lock(slots.mutex);
    ++slots.waitStats.ends;
    if (slots.waitCount == 0) {
      unmatched = true;
    } else if (--slots.waitCount == 0) {
      afx::hostimpl::RestorePreviousCursor();
    }
  }
  if (unmatched) AfxOutputDebugString(u"AfxEndWaitCursor without AfxBeginWaitCursor\n");
}

void AfxRestoreWaitCursor() {
  HostSlots& slots = Slots();
  std::lock_guard<std::mutex> lock(slots.mutex);
  if (slots.waitCount > 0) afx::hostimpl::ShowWaitCursor(false);
}

int AfxGetWaitCursorCount() {
  HostSlots& slots = Slots();
  std::lock_guard<std::mutex> lock(slots.mutex);
  return slots.waitCount;
}

CWaitCursor::CWaitCursor() { AfxBeginWaitCursor(); }

CWaitCursor::~CWaitCursor() { AfxEndWaitCursor(); }

void CWaitCursor::Restore() { AfxRestoreWaitCursor(); }

namespace afx {

int HeadlessMessageBoxAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK:
      return IDOK;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDNO;
    default:
      return IDCANCEL;  // MB_OKCANCEL, MB_RETRYCANCEL, MB_CANCELTRYCONTINUE
  }
}

WaitCursorStats GetWaitCursorStats() {
  HostSlots& slots = Slots();
  std::lock_guard<std::mutex> lock(slots.mutex);
  return slots.waitStats;
}

}  // namespace afx
