// KcEdCommandStack: its record and the status record of the running command.
#include "drawing/editor/KcEdCommandStack.h"

#include "drawing/editor/KcEdCommand.h"

KcEdCommandStausData::~KcEdCommandStausData() { delete m_pCapture; }

void KcEdCommandStausData::setExtendedCapture(const stuExtendedCapture* capture) {
  if (!capture) {
    m_bPresent = false;
    return;
  }
  if (!m_pCapture) {
    m_pCapture = new stuExtendedCapture();
  }
  *m_pCapture = *capture;
  m_bPresent = true;
}

stuExtendedCapture* KcEdCommandStausData::getExtendedCaptuer() const { return m_bPresent ? m_pCapture : nullptr; }

KcEdCommandStackImp::KcEdCommandStackImp() : m_pStatus(new KcEdCommandStausData()) {}

KcEdCommandStackImp::~KcEdCommandStackImp() {
  for (auto& entry : m_commands) {
    delete entry.second;
  }
  delete m_pStatus;
}

void KcEdCommandStackImp::renewStatus() {
  KcEdCommandStausData* fresh = new KcEdCommandStausData();
  delete m_pStatus;
  m_pStatus = fresh;
}

KCRX_DEFINE_MEMBERS(KcEdCommandStack, KcRxObject, nullptr)

KcEdCommandStack::KcEdCommandStack() : m_pImp(new KcEdCommandStackImp()) {}

KcEdCommandStack::~KcEdCommandStack() { delete m_pImp; }
