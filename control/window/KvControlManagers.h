// KvControlManagers: the managers of one control window that live as long as the control: the
// rulers, the scroll bars, the dock area, the property window, the toolbars, the menu bar and the
// context menus, and the property combos of its document. It makes them with the control, enters
// the panels into the control's layout slots and the bar managers as the control's command-id
// owners, and makes their windows when the control's window is made. Natively the managers exist
// but get no windows.
#pragma once

#include "control/api/COcxDlgPanel.h"
#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <memory>

class CKvDockbarManager;
class CKvMenuBarManager;
class COcxDlg;
class COcxDoc;
class CPropManager;
class CPropertyToolBarControl;
class CToolBarManager;
class CWnd;
class KvPopMenuBarManager;
class KvRulerManager;
class KvScrollManager;
struct KvBarsSite;

class TARVO52_API KvControlManagers {
 public:
  //! Makes the managers of `control` (not owned) and plugs them into its slots.
  explicit KvControlManagers(COcxDlg& control);
  ~KvControlManagers();
  KvControlManagers(const KvControlManagers&) = delete;
  KvControlManagers& operator=(const KvControlManagers&) = delete;

  //! The property combos of the control's document, a reactor of its drawing / dropped (and off
  //! the drawing) before the document goes.
  void CreateCombos(COcxDoc& doc);
  void DropCombos();
  //! The bar managers' part of the window's making: the host's menu file and toolbar list, the menu
  //! bar (shown per the control's menu-bar bit), the toolbars (per its toolbar bit) and the context
  //! menus. `site` gets the combos' functions and the other controls' popup closing here.
  void InitBars(KvBarsSite site, const CString& toolBarFiles, const CString& menuFile);
  //! The undo button is enabled only while the drawing records undo.
  void EnableUndoButton(bool recording);
  //! The panels' windows in `parent` (the control's window, client rectangle `client`): the
  //! property window host, the dock area, the rulers and the vertical scroll bar.
  void CreatePanels(CWnd* parent, const RECT& client);

  KvRulerManager* Rulers() const { return m_pRulers.get(); }
  KvScrollManager* Scroll() const { return m_pScroll.get(); }
  CKvDockbarManager* Dock() const { return m_pDock.get(); }
  CPropManager* Props() const { return m_pProps.get(); }
  CPropertyToolBarControl* Combos() const { return m_pCombos.get(); }
  CToolBarManager* ToolBars() const { return m_pToolBars.get(); }
  CKvMenuBarManager* MenuBar() const { return m_pMenuBar.get(); }
  KvPopMenuBarManager* PopMenus() const { return m_pPopMenus.get(); }

 private:
  struct Adapters;
  COcxDlg& m_control;
  //! The document whose drawing the combos follow (not owned).
  COcxDoc* m_pComboDoc = nullptr;
  std::unique_ptr<CPropertyToolBarControl> m_pCombos;
  std::unique_ptr<CToolBarManager> m_pToolBars;
  std::unique_ptr<CPropManager> m_pProps;
  std::unique_ptr<CKvDockbarManager> m_pDock;
  std::unique_ptr<KvRulerManager> m_pRulers;
  std::unique_ptr<KvScrollManager> m_pScroll;
  std::unique_ptr<CKvMenuBarManager> m_pMenuBar;
  std::unique_ptr<KvPopMenuBarManager> m_pPopMenus;
  std::unique_ptr<Adapters> m_pAdapters;
};
