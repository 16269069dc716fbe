// The property window of a control window: a side panel whose content a property provider supplies
// (a plug-in registers it with Tarvo::RegistPropertyEditReactor). The manager only hosts it: it makes
// the host dialog, asks the providers to create, size and refill their pane, and shows, hides and
// sizes the panel. Natively there are no windows.
#pragma once

#include "control/window/KvSidePanel.h"

class COcxDlg;
class CWnd;

class TARVO52_API CPropManager : public KvSidePanel {
 public:
  enum : int { kDefaultWidth = 160, kLeastWidth = 160, kFirstMinWidth = 100, kSecondMinWidth = 50, kMaxWidth = 2400 };
  enum : unsigned { kHostTemplate = 4120 };

  //! The width is the profile's "PORPWIDTH" in section "Tarvo" (default 160, at least 160).
  explicit CPropManager(COcxDlg* control);
  ~CPropManager() override;

  //! Control window initialisation: creates the host dialog (hidden) and the splitter in `parent`,
  //! then lets the providers create their pane in the host.
  bool CreatePropWindow(CWnd* parent);
  //! When the state changes: the providers refill their pane, then the panel is shown or hidden.
  void ShowPropWindow(bool show);
  HWND GetHostDialog() const;

 protected:
  HWND PanelWindow() const override { return GetHostDialog(); }

 private:
  struct Host;
  static int ProfileWidth();
  std::unique_ptr<Host> m_pHost;
};
