// Firing of the system events. Every event walks the reactors in registration order over a copy of
// the list, so a reactor may unregister itself (or another) from its handler.
#include "kernel/core/KvSystemEventManager.h"

KvSystemEventManager::KvSystemEventManager() = default;
KvSystemEventManager::~KvSystemEventManager() = default;

void KvSystemEventManager::FireSystemInitStartedEvent() {
  m_destroying = false;
  m_suddenExit = false;
  ForEachReactor([](KvSystemEventReactor* r) { r->SystemInitStarted(); });
}

void KvSystemEventManager::FireSystemInitedEvent() {
  ForEachReactor([](KvSystemEventReactor* r) { r->SystemInited(); });
}

void KvSystemEventManager::FireSystemDestroyStarted() {
  m_destroying = true;
  ForEachReactor([](KvSystemEventReactor* r) { r->SystemDestroyStarted(); });
}

void KvSystemEventManager::FireSystemDestroyed() {
  ForEachReactor([](KvSystemEventReactor* r) { r->SystemDestroyed(); });
}

void KvSystemEventManager::FireSystemSuddenExitInMessageCycle() {
  m_suddenExit = true;
  ForEachReactor([](KvSystemEventReactor* r) { r->SystemSuddenExitInMessageCycle(); });
}

void KvSystemEventManager::FireStartRunCommand(KvDocBase* doc, PCXSTR name, void* command) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->StartRunCommand(doc, name, command); });
}

void KvSystemEventManager::FireEndRunCommand(KvDocBase* doc, PCXSTR name, void* command) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->EndRunCommand(doc, name, command); });
}

void KvSystemEventManager::FireDatabaseReInit(KvDocBase* doc) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->DatabaseReInit(doc); });
}

void KvSystemEventManager::FireEndDatabaseReInit(KvDocBase* doc) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->EndDatabaseReInit(doc); });
}

void KvSystemEventManager::FireInMessageCycle(KvMessageCycle* cycle) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->InMessageCycle(cycle); });
}

void KvSystemEventManager::FireOutMessageCycle(KvMessageCycle* cycle) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->OutMessageCycle(cycle); });
}

void KvSystemEventManager::FireBeginDestoryDispalyHandle(KvDisplay* display) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->BeginDestoryDispalyHandle(display); });
}

void KvSystemEventManager::FireOcxDlgCreateComplete(KvDocBase* doc) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->OcxDlgCreateComplete(doc); });
}

void KvSystemEventManager::FireOcxOpenDwgFile(KvDocBase* doc) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->OcxOpenDwgFile(doc); });
}

void KvSystemEventManager::FireKvViewOnSize(KvDocBase* doc, unsigned type, int cx, int cy) {
  ForEachReactor([&](KvSystemEventReactor* r) { r->KvViewOnSize(doc, type, cx, cy); });
}

int KvSystemEventManager::FireMessageCycleGetGetMessage(KvDocBase* doc, MSG& msg, bool& dispatch, bool& handled) {
  dispatch = true;
  handled = false;
  int answer = 0;
  ForEachReactor([&](KvSystemEventReactor* r) {
    answer = r->MessageCycleGetGetMessage(doc, msg, dispatch, handled);
    return answer != 0;
  });
  return answer;
}

bool KvSystemEventManager::IsSystemDestroying() const { return m_destroying; }

bool KvSystemEventManager::IsSuddenExitApping() const { return m_suddenExit; }

void KvSystemEventManager::ResetStates() {
  m_destroying = false;
  m_suddenExit = false;
}
