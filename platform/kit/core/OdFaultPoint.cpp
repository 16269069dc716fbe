// The fault-point registry: one hook for the process, read on every point of a test build.
#include "kit/OdFaultPoint.h"

#include "kit/OdError.h"

#include <atomic>

namespace {

struct HookSlot {
  OdFaultHook hook;
  void* context;
};

std::atomic<const HookSlot*> g_slot{nullptr};
HookSlot g_slots[2];
int g_next = 0;

}  // namespace

void odSetFaultHook(OdFaultHook hook, void* context) {
  if (!hook) {
    g_slot.store(nullptr);
    return;
  }
  // Two slots alternate so a point running on another thread never reads a half-written one.
  HookSlot& slot = g_slots[g_next];
  g_next = 1 - g_next;
  slot.hook = hook;
  slot.context = context;
  g_slot.store(&slot);
}

void odFaultPoint(const char* tag, const OdFaultValue& value) {
  const HookSlot* slot = g_slot.load();
  if (!slot) {
    return;
  }
  const OdResult code = slot->hook(tag, value, slot->context);
  if (code != eOk) {
    throw OdError(code);
  }
}
