// The dock area at the side of a control window's view, into which plug-ins and hosts put their own
// panels (classes derived from KvDockbarBaseDialog, named by their run-time class). The manager owns
// a host dialog with a close button, the splitter bar on its inner edge and the panels: each panel
// class is created once, on first use, and one panel is shown at a time. Natively there are no
// windows: the area is never created and no panel is made.
#pragma once

#include "control/window/KvSidePanel.h"

class COcxDlg;
class CRuntimeClass;
class CWnd;
class KvDockbarBaseDialog;

class TARVO52_API CKvDockbarManager : public KvSidePanel {
 public:
  enum : int { kDefaultWidth = 300, kLeastWidth = 150, kMaxWidth = 5000 };
  enum : unsigned { kHostTemplate = 4151, kCloseButtonId = 2004, kLineId = 2016 };

  //! The width is the profile's "DOCKBARMANAGER" in section "Tarvo" (default 300, at least 150).
  explicit CKvDockbarManager(COcxDlg* control);
  ~CKvDockbarManager() override;

  //! Control window initialisation: creates the host dialog (hidden) and the splitter in `parent`.
  bool CreateDockbar(CWnd* parent);
  void ShowDockbar(bool show) { ShowSidePanel(show); }
  //! Hides the dock area (the close button does the same).
  void HideActiveDockbar();
  //! Shows the panel of `cls`, creating it on first use; null shows the current panel again. A class
  //! that does not make a KvDockbarBaseDialog is refused (the object is deleted).
  void SwitchDockbarDialog(CRuntimeClass* cls);
  //! As the control API switches: the class already current and shown hides the area instead; does
  //! nothing while the dock area is disabled.
  void ToggleDockbarDialog(CRuntimeClass* cls);
  //! Tells every panel that the control's drawing was re-initialised.
  void DatabaseReInit();

  void SetEnabled(bool enabled) { m_bEnabled = enabled; }
  bool IsEnabled() const { return m_bEnabled; }
  KvDockbarBaseDialog* GetCurrentPanel() const;
  //! The panel of exactly `cls` made before; null when none was.
  KvDockbarBaseDialog* FindPanel(CRuntimeClass* cls) const;
  //! How many panel classes were created.
  int GetPanelCount() const;
  HWND GetHostDialog() const;

 protected:
  HWND PanelWindow() const override { return GetHostDialog(); }
  //! 150, or the current panel's own minimum width.
  void PaneMinWidths(int& first, int& second) const override;

 private:
  struct Host;
  //! The profile's width, at least kLeastWidth.
  static int ProfileWidth();
  std::unique_ptr<Host> m_pHost;
  bool m_bEnabled = true;
};
