// A host's filter of a control's view: the handlers that let everything pass, and its current control.
#include "control/api/CTarvoFilterWinMsgObject.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoWindowApi.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

CTarvoFilterWinMsgObject::~CTarvoFilterWinMsgObject() = default;

long CTarvoFilterWinMsgObject::OnViewMsg(MSG* /*message*/) { return 0; }
long CTarvoFilterWinMsgObject::OnCmdEditMsg(MSG* /*message*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewLButtonUp(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewMButtonDown(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewMButtonUp(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewMouseWheel(unsigned /*flags*/, short /*delta*/, CPoint /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewMButtonDblClk(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewLButtonDblClk(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewRButtonDown(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
long CTarvoFilterWinMsgObject::OnViewRButtonUp(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }
void CTarvoFilterWinMsgObject::OnUpdateDisplay(bool /*update*/, bool /*second*/) {}
void CTarvoFilterWinMsgObject::OnViewModify(KcGePoint2d /*centre*/, double /*width*/, double /*height*/) {}

COcxDlg* CTarvoFilterWinMsgObject::GetCurOcx() const {
  return m_pOcx != nullptr ? m_pOcx : TarvoWindowApi::GetCurOcxHandle();
}

CSetCTarvoFilterWinMsgObjectOcxVar::CSetCTarvoFilterWinMsgObjectOcxVar(CTarvoFilterWinMsgObject* filter,
                                                                       COcxDlg* control)
    : m_pFilter(filter), m_pPrevious(filter != nullptr ? filter->m_pOcx : nullptr) {
  if (m_pFilter != nullptr) {
    m_pFilter->m_pOcx = control;
  }
}

CSetCTarvoFilterWinMsgObjectOcxVar::~CSetCTarvoFilterWinMsgObjectOcxVar() {
  if (m_pFilter != nullptr) {
    m_pFilter->m_pOcx = m_pPrevious;
  }
}

bool CSetCTarvoFilterWinMsgObjectOcxVar::IsLeaving(const CTarvoFilterWinMsgObject& filter) {
  if (filter.m_pOcx == nullptr) {
    const KvSystemEventManager* events = Kv::SystemEventManager();
    return events != nullptr && (events->IsSuddenExitApping() || events->IsSystemDestroying());
  }
  const KvDocBase* doc = filter.m_pOcx->GetDocument();
  return doc != nullptr && doc->IsFastExit();
}
