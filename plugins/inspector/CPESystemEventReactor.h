// CPESystemEventReactor: the plug-in's listener of the control core's system events: when a control
// window has been made, the document's double-click filter is registered with it (once). It registers itself
// with the control core when it is made and leaves when it goes (or at Withdraw); Register joins again
// after a Withdraw (a module kept loaded over a shut-down is started again).
#pragma once

#include "control/api/TarvoEvents.h"

class CWinMsgContainer;

class CPESystemEventReactor : public CTarvoSystemEventReactor {
 public:
  explicit CPESystemEventReactor(CWinMsgContainer& filters);
  CPESystemEventReactor(const CPESystemEventReactor&) = delete;
  CPESystemEventReactor& operator=(const CPESystemEventReactor&) = delete;

  //! A null document is ignored.
  void OcxDlgCreateComplete(KcApDocument* doc) override;
  void Register();
  void Withdraw();
  virtual ~CPESystemEventReactor();

 private:
  CWinMsgContainer& m_filters;
  bool m_registered = false;
};
