// The managers of a control window: made with the control, plugged into its layout slots and
// command-id owners, their windows made with the control's window.
#include "control/window/KvControlManagers.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/TarvoData.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CKvMenuBarManager.h"
#include "control/window/COcxDoc.h"
#include "control/window/CPropManager.h"
#include "control/window/CPropertyToolBarControl.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvBarsSite.h"
#include "control/window/KvPopMenuBarManager.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"
#include "control/window/KvShellPanels.h"

#include "drawing/database/KcDbDatabase.h"

namespace {

//! The property window host and the dock area: a strip at their own side.
class SidePanelSlot : public COcxDlgPanel {
 public:
  explicit SidePanelSlot(KvSidePanel& panel) : m_panel(panel) {}
  bool IsPanelShown() const override { return m_panel.IsShown(); }
  bool HasPanelWindow() const override { return m_panel.HasPanelWindow(); }
  void ShowPanel(bool show) override { m_panel.ShowSidePanel(show); }
  // An empty rectangle stands for "no position of its own to report"; the ruler and scroll bar
  // slots answer the same way.
  RECT GetPanelWindowRect() const override { return RECT{0, 0, 0, 0}; }
  // The extent of a side strip is its width. It is read from and written to the panel itself, so
  // the slot has no copy that could drift.
  int GetPanelExtent() const override { return m_panel.GetWidth(); }
  void SetPanelExtent(int extent) override { m_panel.SetWidth(extent); }
  void PlacePanel(const RECT& rect) override { m_panel.PlaceInStrip(rect); }
  // The slot's default side is ignored: the panel knows which side it is docked at, and its answer
  // wins.
  bool IsPanelDockedRight(bool /*slotDefault*/) const override { return m_panel.IsDockedRight(); }

 private:
  KvSidePanel& m_panel;
};

//! The rulers and the scroll bar take their own strips of what the view has left.
class RulerSlot : public COcxDlgPanel {
 public:
  explicit RulerSlot(KvRulerManager& rulers) : m_rulers(rulers) {}
  bool IsPanelShown() const override { return m_rulers.IsShown(); }
  // The horizontal scale stands for all the rulers here: while it is null, the slot reports no
  // window.
  bool HasPanelWindow() const override { return m_rulers.GetHorizontalScale() != nullptr; }
  void ShowPanel(bool show) override { m_rulers.ShowRulers(show); }
  RECT GetPanelWindowRect() const override { return RECT{0, 0, 0, 0}; }
  int GetPanelExtent() const override { return KvRulerManager::kRulerSize; }
  void SetPanelExtent(int /*extent*/) override {}
  void PlacePanel(const RECT& /*rect*/) override {}
  // The rulers place themselves through this call, which is why PlacePanel is empty and the extent
  // can't be set. `rest` is passed on by reference, so LayoutRulers works on the caller's own
  // rectangle.
  void TakeStrips(RECT& rest) override { m_rulers.LayoutRulers(rest); }

 private:
  KvRulerManager& m_rulers;
};

// Built like RulerSlot: a fixed extent, an empty PlacePanel and the real placing in TakeStrips.
class ScrollSlot : public COcxDlgPanel {
 public:
  explicit ScrollSlot(KvScrollManager& scroll) : m_scroll(scroll) {}
  bool IsPanelShown() const override { return m_scroll.IsShown(); }
  bool HasPanelWindow() const override { return m_scroll.GetDialog() != nullptr; }
  void ShowPanel(bool show) override { m_scroll.ShowScrollBars(show); }
  RECT GetPanelWindowRect() const override { return RECT{0, 0, 0, 0}; }
  int GetPanelExtent() const override { return KvScrollManager::kWidth; }
  void SetPanelExtent(int /*extent*/) override {}
  void PlacePanel(const RECT& /*rect*/) override {}
  void TakeStrips(RECT& rest) override { m_scroll.LayoutScrollBars(rest); }

 private:
  KvScrollManager& m_scroll;
};

//! A bar manager as an owner of the control's command ids.
template <class Manager>
class CommandIds : public ICOcxDlgCommandIds {
 public:
  explicit CommandIds(Manager& manager) : m_manager(manager) {}
  int ExecuteCommandId(unsigned id) override { return m_manager.ExecuteCommandId(static_cast<int>(id)); }
  int UpdateCommandUI(CCmdUI* ui) override {
#if defined(_WIN32)
    return m_manager.UpdateCommandUI(ui);
#else
    static_cast<void>(ui);
    return 0;
#endif
  }

 private:
  Manager& m_manager;
};

// These values must stay equal to the combo kinds of ToolBarButtonInfo::kind, because a toolbar
// row's kind arrives unchanged in KvBarsSite::createCombo.
constexpr int kLayerCombo = -2;
constexpr int kColorCombo = -3;
constexpr int kLinetypeCombo = -4;

}  // namespace

// The control's slots point straight at these members, and the members hold references to the
// managers. So the struct is made after all seven managers and must stay in place until the slots
// are cleared.
struct KvControlManagers::Adapters {
  Adapters(KvControlManagers& m)
      : props(*m.m_pProps),
        dock(*m.m_pDock),
        rulers(*m.m_pRulers),
        scroll(*m.m_pScroll),
        toolBarIds(*m.m_pToolBars),
        menuBarIds(*m.m_pMenuBar),
        popupIds(*m.m_pPopMenus) {}
  SidePanelSlot props;
  SidePanelSlot dock;
  RulerSlot rulers;
  ScrollSlot scroll;
  CommandIds<CToolBarManager> toolBarIds;
  CommandIds<CKvMenuBarManager> menuBarIds;
  CommandIds<KvPopMenuBarManager> popupIds;
};

// The combos are not made here because they need a document; CreateCombos adds them later, and
// until then Combos() returns null.
KvControlManagers::KvControlManagers(COcxDlg& control)
    : m_control(control),
      m_pToolBars(std::make_unique<CToolBarManager>()),
      m_pProps(std::make_unique<CPropManager>(&control)),
      m_pDock(std::make_unique<CKvDockbarManager>(&control)),
      m_pRulers(std::make_unique<KvRulerManager>(&control)),
      m_pScroll(std::make_unique<KvScrollManager>(&control)),
      m_pMenuBar(std::make_unique<CKvMenuBarManager>()),
      m_pPopMenus(std::make_unique<KvPopMenuBarManager>()) {
  // Made in the body, not in the initializer list: Adapters dereferences every manager pointer, so
  // all of them must be set by now.
  m_pAdapters = std::make_unique<Adapters>(*this);
  control.SetPanel(kPropertyHostPanel, &m_pAdapters->props);
  control.SetPanel(kDockBarPanel, &m_pAdapters->dock);
  control.SetPanel(kRulerPanel, &m_pAdapters->rulers);
  control.SetPanel(kScrollBarPanel, &m_pAdapters->scroll);
  control.SetCommandIdOwner(COcxDlg::kToolBarIds, &m_pAdapters->toolBarIds);
  control.SetCommandIdOwner(COcxDlg::kMenuBarIds, &m_pAdapters->menuBarIds);
  control.SetCommandIdOwner(COcxDlg::kPopupMenuIds, &m_pAdapters->popupIds);
  // The bar managers do not know their control: the facade finds them through these entries (each
  // leaves them when it goes).
  KvShellPanels::Enter(&control, m_pToolBars.get());
  KvShellPanels::Enter(&control, m_pMenuBar.get());
  KvShellPanels::Enter(&control, m_pPopMenus.get());
}

KvControlManagers::~KvControlManagers() {
  // A panel slot is emptied only if it still holds one of our adapters, so a panel that someone
  // else has put there stays. Each slot is compared with all four adapters, which also catches one
  // that was entered in another slot.
  const COcxDlgPanel* ours[] = {&m_pAdapters->props, &m_pAdapters->dock, &m_pAdapters->rulers, &m_pAdapters->scroll};
  for (const COcxDlgPanelSlot slot : {kPropertyHostPanel, kDockBarPanel, kRulerPanel, kScrollBarPanel}) {
    for (const COcxDlgPanel* panel : ours) {
      if (m_control.GetPanel(slot) == panel) {
        m_control.SetPanel(slot, nullptr);
      }
    }
  }
  // Unlike the panels, the three command-id owners are cleared without asking who holds them. It
  // has to happen before the managers go, since the adapters would otherwise pass ids on to
  // deleted objects.
  for (const COcxDlg::CommandIdOwnerSlot slot : {COcxDlg::kToolBarIds, COcxDlg::kMenuBarIds, COcxDlg::kPopupMenuIds}) {
    m_control.SetCommandIdOwner(slot, nullptr);
  }
  // In the order the control window lets its parts go.
  DropCombos();
  m_pToolBars.reset();
  m_pProps.reset();
  m_pDock.reset();
  m_pRulers.reset();
  m_pScroll.reset();
  m_pMenuBar.reset();
  m_pPopMenus.reset();
}

// Dropping first makes a second call harmless: the old combos leave their drawing before the new
// ones are made. Without a database the combos still exist, but no reactor is added.
void KvControlManagers::CreateCombos(COcxDoc& doc) {
  DropCombos();
  m_pCombos = std::make_unique<CPropertyToolBarControl>(&doc);
  m_pComboDoc = &doc;
  if (KcDbDatabase* database = doc.DataBase()) {
    database->addReactor(m_pCombos.get());
  }
  KvShellPanels::Enter(&m_control, m_pCombos.get());
}

// The database is asked from the document again, so the document must still be alive here if
// combos were made. With no combos the call changes nothing, so it may be repeated.
void KvControlManagers::DropCombos() {
  KcDbDatabase* database = m_pComboDoc != nullptr ? m_pComboDoc->DataBase() : nullptr;
  // The combos leave the reactor list before they are deleted; otherwise the database would keep a
  // pointer to a dead object.
  if (m_pCombos && database != nullptr) {
    database->removeReactor(m_pCombos.get());
  }
  m_pCombos.reset();
  m_pComboDoc = nullptr;
}

// `site` is a copy, completed here and then given to all three bar managers. CreateCombos must
// have run before, or the three combo functions stay as the caller set them.
void KvControlManagers::InitBars(KvBarsSite site, const CString& toolBarFiles, const CString& menuFile) {
  CPropertyToolBarControl* combos = m_pCombos.get();
  if (combos != nullptr) {
    // The functions hold the bare combos pointer, so they are valid only until the next DropCombos
    // or CreateCombos. A kind that is no combo, such as -5 (redo), gives null.
    site.createCombo = [combos](int kind, CWnd* parent) -> CWnd* {
      switch (kind) {
        case kLayerCombo:
          return combos->CreateLayerCombo(nullptr, parent);
        case kColorCombo:
          return combos->CreateColorCombo(nullptr, parent);
        case kLinetypeCombo:
          return combos->CreateLinetypeCombo(nullptr, parent);
        default:
          return nullptr;
      }
    };
    site.destroyCombos = [combos] { combos->DestroyCombos(); };
    site.refreshCombos = [combos] { combos->RefreshCombos(); };
  }
  // Captures nothing and looks the instance list up at each call, so it does not depend on this
  // object; with no list it does nothing.
  site.closeOtherPopups = [] {
    if (COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances) {
      instances->ClosePopupsLater();
    }
  };
  // Each bit is turned into 1 or 0 for Init. File names are set before Init because Init itself is
  // not given them.
  const unsigned long flags = m_control.GetUiFlags();
  m_pMenuBar->SetMenuFile(menuFile.GetString());
  m_pMenuBar->Init(site, (flags & COcxDlg::kShowMenuBar) != 0 ? 1 : 0);
  // An empty list is passed as null, not as an empty string; the menu file just above is passed as
  // it is, even when empty.
  m_pToolBars->SetToolBarFiles(toolBarFiles.IsEmpty() ? nullptr : toolBarFiles.GetString());
  m_pToolBars->Init(site, (flags & COcxDlg::kShowToolBars) != 0 ? 1 : 0);
  m_pPopMenus->Attach(site);
}

void KvControlManagers::EnableUndoButton(bool recording) {
  m_pToolBars->EnableToolBarControl(u"操作回退", recording ? 1 : 0);
}

void KvControlManagers::CreatePanels(CWnd* parent, const RECT& client) {
  m_pProps->CreatePropWindow(parent);
  m_pDock->CreateDockbar(parent);
  // CreateRulers works on a copy, so the caller's client rectangle stays as it was.
  RECT rest = client;
  m_pRulers->CreateRulers(parent, rest, Tarvo52::Data().m_showRuler);
  m_pScroll->CreateScrollBars(parent);
}
