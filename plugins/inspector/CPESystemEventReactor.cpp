// CPESystemEventReactor: the definitions of what CPESystemEventReactor.h declares (described there).
#include "plugins/inspector/CPESystemEventReactor.h"

#include "plugins/inspector/InspectorContainers.h"

#include "control/api/Tarvo.h"

CPESystemEventReactor::CPESystemEventReactor(CWinMsgContainer& filters) : m_filters(filters) { Register(); }

// The control core lists a reactor once however often it is registered.
void CPESystemEventReactor::Register() {
  Tarvo::RegistSystemEventReactor(this);
  m_registered = true;
}

CPESystemEventReactor::~CPESystemEventReactor() { Withdraw(); }

void CPESystemEventReactor::OcxDlgCreateComplete(KcApDocument* doc) {
  if (CWinMsg* filter = doc != nullptr ? m_filters.docData(doc) : nullptr) {
    filter->Install();
  }
}

void CPESystemEventReactor::Withdraw() {
  if (m_registered) {
    Tarvo::UnRegistSystemEventReactor(this);
    m_registered = false;
  }
}
