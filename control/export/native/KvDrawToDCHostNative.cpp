// Natively there are no windows: the host is a windowless control instance with a document of its
// own, read as on Windows.
#include "control/export/KvDrawToDCHost.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"

#include "kernel/core/KvDocBase.h"

#include <string>

class CDrawToDCDialog {
 public:
  CDrawToDCDialog() : m_doc(&m_control) { m_control.SetDocument(&m_doc); }
  ~CDrawToDCDialog() { m_control.SetDocument(nullptr); }
  CDrawToDCDialog(const CDrawToDCDialog&) = delete;
  CDrawToDCDialog& operator=(const CDrawToDCDialog&) = delete;

  bool Read(const CString& path, CStatusBarInformationReactor* reactor, int readMode, int showModel) {
    KvDocBase* active = Kv::ActiveDoc();
    m_doc.SetDefaultShowModel(showModel != 0);
    if (reactor != nullptr) {
      Tarvo::RegisterStatusBarInformationReactor(&m_control, reactor);
    }
    const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
    m_opened = Tarvo::OpenWebDwg(&m_control, wide.c_str(), readMode, nullptr, false) != 0;
    if (reactor != nullptr) {
      Tarvo::RemoveStatusBarInformationReactor(&m_control, reactor);
    }
    Kv::SetActiveDoc(active);
    return m_opened;
  }
  bool m_opened = false;
  COcxDlg m_control;
  COcxDoc m_doc;
};

namespace KvDrawToDCHost {

CDrawToDCDialog* Open(const CString& path, CStatusBarInformationReactor* reactor, int readMode, int showModel) {
  auto* host = new CDrawToDCDialog();
  host->Read(path, reactor, readMode, showModel);
  return host;
}

void Delete(CDrawToDCDialog* host) { delete host; }

bool Opened(const CDrawToDCDialog* host) { return host != nullptr && host->m_opened; }

COcxDlg* ControlOf(CDrawToDCDialog* host) { return host != nullptr ? &host->m_control : nullptr; }

KvDocArx* DocumentOf(CDrawToDCDialog* host) { return host != nullptr ? &host->m_doc : nullptr; }

}  // namespace KvDrawToDCHost
