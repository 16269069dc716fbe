// CPESystemEventReactor: the definitions of what CPESystemEventReactor.h declares (described there).
#include "plugins/inspector/CPESystemEventReactor.h"

#include "plugins/inspector/InspectorContainers.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KcApDocument.h"

CPESystemEventReactor::CPESystemEventReactor(CWinMsgContainer& filters) : m_filters(filters) { Register(); }

// The control core lists a reactor once however often it is registered.
void CPESystemEventReactor::Register() {
  Tarvo::RegistSystemEventReactor(this);
  m_registered = true;
}

CPESystemEventReactor::~CPESystemEventReactor() { Withdraw(); }

void CPESystemEventReactor::OcxDlgCreateComplete(KcApDocument* doc) {
  CWinMsg* filter = doc != nullptr ? m_filters.docData(doc) : nullptr;
  KcDbDatabase* database = doc != nullptr ? doc->database() : nullptr;
  if (filter != nullptr) {
    filter->Install(database != nullptr ? Tarvo::GetOcxHandleFormDatabase(database) : nullptr);
  }
}

void CPESystemEventReactor::Withdraw() {
  if (m_registered) {
    Tarvo::UnRegistSystemEventReactor(this);
    m_registered = false;
  }
}
