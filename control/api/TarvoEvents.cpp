// The host's callback interfaces and the facade functions that register and fire them.
#include "control/api/TarvoEvents.h"

#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"

CTarvoSystemEventReactor::CTarvoSystemEventReactor() = default;
CTarvoSystemEventReactor::CTarvoSystemEventReactor(const CTarvoSystemEventReactor& /*other*/) {}
CTarvoSystemEventReactor& CTarvoSystemEventReactor::operator=(const CTarvoSystemEventReactor& /*other*/) {
  return *this;
}
void CTarvoSystemEventReactor::OcxDlgCreateComplete(KcApDocument* /*doc*/) {}
void CTarvoSystemEventReactor::OpenFileComplete(KcApDocument* /*doc*/) {}
void CTarvoSystemEventReactor::SystemInited() {}
void CTarvoSystemEventReactor::SystemDestroyed() {}
void CTarvoSystemEventReactor::CopyClip(KcApDocument* /*doc*/, bool /*cut*/, KcArray<KcDbObjectId>& /*ids*/) {}
void CTarvoSystemEventReactor::PasteClip(KcApDocument* /*doc*/, const KcArray<KcDbObjectId>& /*ids*/) {}
void CTarvoSystemEventReactor::CopyCommand(KcApDocument* /*doc*/,
                                           const std::map<KcDbObjectId, KcDbObjectId>& /*copies*/) {}
bool CTarvoSystemEventReactor::askWhetherToConvertTz() { return true; }

ITarvoCustomEventBase::ITarvoCustomEventBase() = default;
ITarvoCustomEventBase::ITarvoCustomEventBase(const ITarvoCustomEventBase& /*other*/) {}
ITarvoCustomEventBase& ITarvoCustomEventBase::operator=(const ITarvoCustomEventBase& /*other*/) { return *this; }
void ITarvoCustomEventBase::InitCallCustomEvent(ITarvoCustomEventBase* sink) { Tarvo52::Data().m_customEvent = sink; }

ICallCommandId::ICallCommandId() = default;
ICallCommandId::ICallCommandId(const ICallCommandId& /*other*/) {}
ICallCommandId& ICallCommandId::operator=(const ICallCommandId& /*other*/) { return *this; }

KDrawCommandIdCallImp::KDrawCommandIdCallImp(IKDrawCommandIdCall* owner) : m_owner(owner) {}
int KDrawCommandIdCallImp::CallCommandId(int commandId, int value) { return m_owner->OnCommandId(commandId, value); }
KDrawCommandIdCallImp::~KDrawCommandIdCallImp() = default;

IKDrawCommandIdCall::IKDrawCommandIdCall() : m_imp(new KDrawCommandIdCallImp(this)) {}
// A copy gets a forwarding object of its own, pointing at the copy.
IKDrawCommandIdCall::IKDrawCommandIdCall(const IKDrawCommandIdCall& /*other*/)
    : m_imp(new KDrawCommandIdCallImp(this)) {}
IKDrawCommandIdCall& IKDrawCommandIdCall::operator=(const IKDrawCommandIdCall& /*other*/) { return *this; }
IKDrawCommandIdCall::~IKDrawCommandIdCall() {
  // The registered callback must not outlive the object it forwards to.
  TarvoData& data = Tarvo52::Data();
  if (data.m_commandIdCallback == m_imp) {
    data.m_commandIdCallback = nullptr;
  }
  delete m_imp;
}
void IKDrawCommandIdCall::Regist() { Tarvo52::Data().m_commandIdCallback = m_imp; }

IKvMap::IKvMap() = default;
IKvMap::IKvMap(const IKvMap& /*other*/) {}
IKvMap& IKvMap::operator=(const IKvMap& /*other*/) { return *this; }
void IKvMap::Init(IKvMap* map) { Tarvo52::Data().m_map = map; }
void IKvMap::Uinit() { Tarvo52::Data().m_map = nullptr; }

IKvObjectProperty::IKvObjectProperty() = default;
IKvObjectProperty::IKvObjectProperty(const IKvObjectProperty& /*other*/) {}
IKvObjectProperty& IKvObjectProperty::operator=(const IKvObjectProperty& /*other*/) { return *this; }
IKvObjectProperty::~IKvObjectProperty() = default;

bool TarvoCoreApi::FireCustomEventToTarvoX(COcxDlg* control, const wchar_t* eventName, KvResbuf* params,
                                           CString& result) {
  ITarvoCustomEventBase* sink = Tarvo52::Data().m_customEvent;
  return sink != nullptr && sink->CallCustomEvent(control, eventName, params, result);
}

void TarvoCoreApi::RegistSystemEventReactor(CTarvoSystemEventReactor* reactor) {
  CTarvoSystemEventManager::Instance().RegisterReactor(reactor);
}

void TarvoCoreApi::UnRegistSystemEventReactor(CTarvoSystemEventReactor* reactor) {
  CTarvoSystemEventManager::Instance().RemoveReactor(reactor);
}

void TarvoCoreApi::RegistPropertyEditReactor(IKvObjectProperty* reactor) {
  if (CPropManagerReactorControl* reactors = Tarvo52::Data().m_propertyReactors) {
    reactors->RegisterReactor(reactor);
  }
}

void TarvoCoreApi::UnRegistPropertyEditReactor(IKvObjectProperty* reactor) {
  if (CPropManagerReactorControl* reactors = Tarvo52::Data().m_propertyReactors) {
    reactors->RemoveReactor(reactor);
  }
}

bool CPropManagerReactorControl::FireCreateWindow(CWnd* parent, COcxDlg* control) {
  bool answered = false;
  ForEachReactor([&](IKvObjectProperty* reactor) { return answered = reactor->createWindow(parent, control) != 0; });
  return answered;
}

bool CPropManagerReactorControl::FireMoveWindow(RECT rect, COcxDlg* control) {
  bool answered = false;
  if (Tarvo52::Data().m_propertyEditWindow) {
    ForEachReactor([&](IKvObjectProperty* reactor) { return answered = reactor->moveWindow(rect, control) != 0; });
  }
  return answered;
}

bool CPropManagerReactorControl::FireUpdateWindow(COcxDlg* control) {
  bool answered = false;
  if (Tarvo52::Data().m_propertyEditWindow) {
    ForEachReactor([&](IKvObjectProperty* reactor) { return answered = reactor->updateWindow(control) != 0; });
  }
  return answered;
}
