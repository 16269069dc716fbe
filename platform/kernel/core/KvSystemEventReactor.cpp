// Empty defaults of the event listeners; the destructors give the vtables one home module.
#include "kernel/core/KvSystemEventReactor.h"

#include "kernel/core/KvDocInteriorEvent.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"
#include "kernel/core/TarvoBackGroundBase.h"

void KvSystemEventReactor::SystemInitStarted() {}
void KvSystemEventReactor::SystemInited() {}
void KvSystemEventReactor::SystemDestroyStarted() {}
void KvSystemEventReactor::SystemDestroyed() {}
void KvSystemEventReactor::SystemSuddenExitInMessageCycle() {}
void KvSystemEventReactor::StartRunCommand(KvDocBase*, PCXSTR, void*) {}
void KvSystemEventReactor::EndRunCommand(KvDocBase*, PCXSTR, void*) {}
void KvSystemEventReactor::DatabaseReInit(KvDocBase*) {}
void KvSystemEventReactor::EndDatabaseReInit(KvDocBase*) {}
void KvSystemEventReactor::InMessageCycle(KvMessageCycle*) {}
void KvSystemEventReactor::OutMessageCycle(KvMessageCycle*) {}
void KvSystemEventReactor::BeginDestoryDispalyHandle(KvDisplay*) {}
void KvSystemEventReactor::OcxDlgCreateComplete(KvDocBase*) {}
void KvSystemEventReactor::OcxOpenDwgFile(KvDocBase*) {}
int KvSystemEventReactor::MessageCycleGetGetMessage(KvDocBase*, MSG&, bool&, bool&) { return 0; }
void KvSystemEventReactor::KvViewOnSize(KvDocBase*, unsigned, int, int) {}
KvSystemEventReactor::~KvSystemEventReactor() = default;

void KvSystemEventCallUpDisplayReactor::update(KvDisplay*, bool, bool) {}
KvSystemEventCallUpDisplayReactor::~KvSystemEventCallUpDisplayReactor() = default;

TarvoBackGroundBase::~TarvoBackGroundBase() = default;

KvDocInteriorEvent::~KvDocInteriorEvent() = default;
void KvDocInteriorEvent::IntelliRealZoomedEvent() {}
