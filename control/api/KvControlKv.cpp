// The control core's members of namespace Kv.
#include "control/api/KvControlKv.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

#include "base/KvBaseDll.h"

#include "afx/core/afxhost.h"

namespace Kv {

bool IsShowToolBar() { return Tarvo52::Data().m_showToolBars; }
bool IsShowCommandWindow() { return Tarvo52::Data().m_showCommandWindow; }
bool IsShowMenuBar() { return Tarvo52::Data().m_showMenuBar; }
bool IsShowStatusBar() { return Tarvo52::Data().m_showStatusBar; }
bool IsShowModleBar() { return Tarvo52::Data().m_showModelBar; }
bool IsShowRulerWindow() { return Tarvo52::Data().m_showRuler; }
bool IsShowScrollWindow() { return Tarvo52::Data().m_showScroll; }
bool IsEnableExGripPoint() { return Tarvo52::Data().m_exGripPoint; }
bool IsDrawExGripFrame() { return Tarvo52::Data().m_drawExGripFrame; }
bool IsCorelDRAWMode() { return Tarvo52::Data().m_corelDrawMode; }

void AddUserParam(COcxDlg* control, const CString& name, const CString& value) {
  if (COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr) {
    doc->AddUserParam(name, value);
  }
}

void SetIsHideTarvo(COcxDlg* control, bool hide) {
  if (COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr) {
    doc->SetHidden(hide);
  }
}
void SetIsCreateStatustTextEvent(bool on) { Tarvo52::Data().m_statusTextEvent = on; }

CString DefaultDirectory() { return Tarvo52::Data().GetDefaultDirectory(); }
void SetDefaultDirectory(CString folder) { Tarvo52::Data().m_defaultDirectory = folder; }

void InitFtp(CString host, CString user, CString password, int port) {
  TarvoData& data = Tarvo52::Data();
  data.m_ftpHost = host;
  data.m_ftpUser = user;
  data.m_ftpPassword = password;
  data.m_ftpPort = port;
}

void GetFtp(CString& host, CString& user, CString& password, int& port) {
  const TarvoData& data = Tarvo52::Data();
  host = data.m_ftpHost;
  user = data.m_ftpUser;
  password = data.m_ftpPassword;
  port = data.m_ftpPort;
}

int KvMessageBox(CString text, unsigned type, CWnd* parent) {
  HWND owner = nullptr;
  if (parent == nullptr) {
    const TarvoData& data = Tarvo52::Data();
    if (COcxDlg* control = data.m_instances ? data.m_instances->FindByDocument(Kv::ActiveDoc()) : nullptr) {
      owner = control->GetSafeHwnd();
    }
  } else {
    owner = TarvoCorePlatform::WindowOf(parent);
  }
  if (Kv::isServerMode()) {
    return 2;
  }
  if (owner == nullptr) {
    return AfxMessageBox(text.GetString(), type);
  }
  return TarvoCorePlatform::WindowMessageBox(owner, text, Kv::GetBulidName(), type);
}

void StartUserTimer(COcxDlg* control, unsigned elapse) {
  if (control) {
    control->StartWindowTimer(COcxDlg::kUserTimerId, elapse);
  }
}

void StopUserTimer(COcxDlg* control) {
  if (control) {
    control->StopWindowTimer(COcxDlg::kUserTimerId);
  }
}

bool StartUserTimerEx(COcxDlg* control, unsigned elapse, unsigned id) {
  if (control == nullptr || id >= COcxDlg::kUserTimerExLimit) {
    return false;
  }
  const unsigned timer = COcxDlg::kUserTimerExBase + id;
  control->StartWindowTimer(timer, elapse);
  control->UserTimers().insert(timer);
  return true;
}

bool StopUserTimerEx(COcxDlg* control, unsigned id) {
  if (control == nullptr || id >= COcxDlg::kUserTimerExLimit) {
    return false;
  }
  const unsigned timer = COcxDlg::kUserTimerExBase + id;
  control->StopWindowTimer(timer);
  control->UserTimers().erase(timer);
  return true;
}

}  // namespace Kv

void TarvoCoreApi::InitFtp(CString host, CString user, CString password, int port) {
  Kv::InitFtp(host, user, password, port);
}
