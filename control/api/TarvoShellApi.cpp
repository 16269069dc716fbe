// The facade's members for the windows around a control's view: the command line and the text
// window, status and layout bars, scroll bars and rulers, dock panels, the property window, tool
// tips, the multi-line text dialog and the UI switches.
#include "control/api/TarvoShellApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoShellApi_p.h"
#include "control/api/TarvoWindowApi.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CPropManager.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"
#include "control/window/KvShellPanels.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvArxSwitches.h"

#include <cstdint>

namespace TarvoShellSeams {

namespace {

// Turns each call into work on one control's panels, document or view, or into a stored process
// default. Bar, scroll and ruler calls with a null control write that default into the shared
// TarvoData record; with a control they act on it at once. Most dock, property and tool-tip
// members let a null control stand for the active one, then look up the manager or view they need
// and do nothing, or answer false or null, when there is none. The parent lookup goes through a
// replaceable function pointer.
COcxDlg* StoredParent(COcxDlg* control) {
  return control != nullptr ? TarvoWindowApi::getParentTarvo(control) : nullptr;
}

// Returned by reference so that SetParentOf can replace the pointer in place; the static inside is
// set up on first use, whatever the order in which other files initialise.
ParentOf& ParentFunction() {
  static ParentOf parentOf = &StoredParent;
  return parentOf;
}

}  // namespace

// Null puts StoredParent back, so the pointer is never null and SwitchDockbarDialog can call it
// untested. The returned function lets a caller restore what was installed before.
ParentOf SetParentOf(ParentOf parentOf) {
  const ParentOf previous = ParentFunction();
  ParentFunction() = parentOf != nullptr ? parentOf : &StoredParent;
  return previous;
}

}  // namespace TarvoShellSeams

namespace {

using TarvoApiDocs::ControlOrActive;

constexpr unsigned kLeastToolTipTime = 10;
constexpr unsigned kDefaultToolTipTime = 1000;
constexpr unsigned kDefaultToolTipPopTime = 5000;

std::uint8_t Byte(int show) { return show != 0 ? 1 : 0; }

KvViewArx* ViewOf(const COcxDlg* control) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  return doc != nullptr ? doc->ViewArx() : nullptr;
}

CKvDockbarManager* DockOf(const COcxDlg* control) { return KvShellPanels::Of(control).dock; }

//! The property window of the control while the property window is enabled.
CPropManager* EnabledPropertiesOf(COcxDlg* control) {
  return TarvoShellApi::IsEnablePropertyEditWindow() ? KvShellPanels::Of(ControlOrActive(control)).properties : nullptr;
}

//! Lays the control's children out again and redraws it.
void Relayout(COcxDlg& control) {
  // Layout comes first so that the redraw shows the children at their new places.
  control.RecalcLayout();
  control.RedrawFrame();
}

//! Docks the side panel on the right or left; true when that changed a panel whose window exists.
bool DockSidePanel(KvSidePanel* panel, bool right, bool hasWindow) {
  if (panel == nullptr || panel->IsDockedRight() == right) {
    return false;
  }
  // The side is stored even when no window exists yet; the false returned then only spares the
  // caller a layout with nothing to move.
  panel->SetDockedRight(right);
  return hasWindow;
}

}  // namespace

void TarvoShellApi::ShowCommandWindow(COcxDlg* control, int show) {
  if (control == nullptr) {
    Tarvo52::Data().m_showCommandWindow = Byte(show);
    return;
  }
  control->ShowCommandWindow(show != 0);
}

void TarvoShellApi::ShowStatusBar(COcxDlg* control, int show) {
  if (control == nullptr) {
    Tarvo52::Data().m_showStatusBar = Byte(show);
    return;
  }
  control->ShowStatusBar(show != 0);
}

void TarvoShellApi::ShowModelBar(COcxDlg* control, int show) {
  if (control == nullptr) {
    Tarvo52::Data().m_showModelBar = Byte(show);
    return;
  }
  control->ShowModelBar(show != 0);
}

void TarvoShellApi::ShowScrollWindow(COcxDlg* control, int show) {
  if (control == nullptr) {
    Tarvo52::Data().m_showScroll = show != 0;
    return;
  }
  KvScrollManager* scroll = KvShellPanels::Of(control).scroll;
  // Returns early when the bars are already in the wanted state or have no dialog, which avoids a
  // needless layout.
  if (scroll == nullptr || scroll->IsShown() == (show != 0) || scroll->GetDialog() == nullptr) {
    return;
  }
  scroll->ShowScrollBars(show != 0);
  control->RecalcLayout();
}

void TarvoShellApi::ShowRulerWindow(COcxDlg* control, bool show, int which) {
  if (control == nullptr) {
    TarvoData& data = Tarvo52::Data();
    data.m_showRuler = show;
    // A mode outside 0 to 2 falls back to 0: 2 is kept, 3 and -1 become 0. The mode is stored with
    // the default only; with a control, `which` is not used.
    data.m_rulerMode = which >= 0 && which <= 2 ? which : 0;
    return;
  }
  KvRulerManager* rulers = KvShellPanels::Of(control).rulers;
  // The layout is redone only when the state really changes and ShowRulers answers non-zero.
  if (rulers != nullptr && rulers->IsShown() != show && rulers->ShowRulers(show) != 0) {
    control->RecalcLayout();
  }
}

void TarvoShellApi::ShowDeskCommandWindow(COcxDlg* control, int show) {
  if (control != nullptr) {
    control->ShowDeskCommandWindow(show != 0);
  }
}

void TarvoShellApi::CalcChildWindowPos(COcxDlg* control) {
  if (control != nullptr) {
    control->RecalcLayout();
  }
}

void TarvoShellApi::EnableDeskCommandWindow(bool on) { Tarvo52::Data().m_deskCommandWindow = on; }

void TarvoShellApi::EnableCustomDeskCommandWindow(bool on) { Tarvo52::Data().m_customDeskCommandWindow = on; }

void TarvoShellApi::EnableCustomEditControl(bool on) { Tarvo52::Data().m_customEditControl = on; }

void TarvoShellApi::SetShowStatusBarButton(bool on) { Tarvo52::Data().m_statusBarButton = on; }

// The control is ignored: the switch is one kernel setting shared by all controls.
void TarvoShellApi::SetShowShortcutCommandString(COcxDlg* /*control*/, bool on) {
  Kv::SetShowShortcutCommandString(on);
}

KvDockbarBaseDialog* TarvoShellApi::GetDockbarDialog(CRuntimeClass* cls, COcxDlg* control) {
  const CKvDockbarManager* dock = DockOf(ControlOrActive(control));
  if (dock == nullptr) {
    return nullptr;
  }
  // A null class asks for the current panel, whatever its class.
  return cls == nullptr ? dock->GetCurrentPanel() : dock->FindPanel(cls);
}

bool TarvoShellApi::IsShowDockbarDialog(CRuntimeClass* cls, COcxDlg* control) {
  const CKvDockbarManager* dock = DockOf(ControlOrActive(control));
  if (dock == nullptr || !dock->IsShown()) {
    return false;
  }
  // Each class has one panel: the current one is of that class exactly when it is that panel.
  const KvDockbarBaseDialog* panel = cls != nullptr ? dock->FindPanel(cls) : nullptr;
  return cls == nullptr || (panel != nullptr && panel == dock->GetCurrentPanel());
}

void TarvoShellApi::HideDockbarDialog(COcxDlg* control) {
  // Resolved once and kept, so the frame redrawn below belongs to the same control whose panel was
  // hidden.
  control = ControlOrActive(control);
  CKvDockbarManager* dock = DockOf(control);
  if (dock != nullptr && dock->IsShown()) {
    dock->HideActiveDockbar();
    control->RedrawFrame();
  }
}

void TarvoShellApi::DisableDockbarDialog(COcxDlg* control, bool disable) {
  // A null control is not replaced by the active one here, unlike in the neighbouring dock
  // members.
  if (CKvDockbarManager* dock = DockOf(control)) {
    dock->SetEnabled(!disable);
  }
}

void TarvoShellApi::SwitchDockbarDialog(CRuntimeClass* cls, COcxDlg* control) {
  control = ControlOrActive(control);
  if (control == nullptr) {
    return;
  }
  // A control with a parent toggles the panel in the parent's dock; its own dock is used only when
  // it has no parent.
  COcxDlg* parent = TarvoShellSeams::ParentFunction()(control);
  if (CKvDockbarManager* dock = DockOf(parent != nullptr ? parent : control)) {
    dock->ToggleDockbarDialog(cls);
  }
}

void TarvoShellApi::EnablePropertyEditWindow(bool on) { Tarvo52::Data().m_propertyEditWindow = on; }

bool TarvoShellApi::IsEnablePropertyEditWindow() {
  const TarvoData& data = Tarvo52::Data();
  // The switch alone is not enough: at least one property reactor must also be registered, else
  // the property members act as if the window were disabled.
  return data.m_propertyEditWindow && data.m_propertyReactors != nullptr && data.m_propertyReactors->GetCount() > 0;
}

void TarvoShellApi::ShowPropertyEditWindow(COcxDlg* control, int show) {
  if (CPropManager* properties = EnabledPropertiesOf(control)) {
    properties->ShowPropWindow(show != 0);
  }
}

bool TarvoShellApi::IsShowPropertyEditWindow(COcxDlg* control) {
  const CPropManager* properties = EnabledPropertiesOf(control);
  return properties != nullptr && properties->IsShown();
}

void TarvoShellApi::SetPropertyWindowsPos(COcxDlg* control, int right) {
  if (control == nullptr) {
    return;
  }
  const KvShellPanels::Panels panels = KvShellPanels::Of(control);
  // The two panels take opposite sides: with `right` 1 the properties go right and the dock left,
  // with 0 the reverse. Both results are stored before the test below, because calling
  // DockSidePanel inside the || would skip the dock whenever the properties had moved.
  const bool propertiesMoved = DockSidePanel(
      panels.properties, right != 0, panels.properties != nullptr && panels.properties->GetHostDialog() != nullptr);
  const bool dockMoved =
      DockSidePanel(panels.dock, right == 0, panels.dock != nullptr && panels.dock->GetHostDialog() != nullptr);
  if (propertiesMoved || dockMoved) {
    Relayout(*control);
  }
}

void TarvoShellApi::SetDynToolTipInitialTime(COcxDlg* control, unsigned ms) {
  if (KvViewArx* view = ViewOf(ControlOrActive(control))) {
    // Values under 10 select the default instead of being raised to 10: 9 gives 1000 ms, 10 stays
    // 10.
    view->SetToolTipTime(ms < kLeastToolTipTime ? kDefaultToolTipTime : ms);
  }
}

void TarvoShellApi::SetDynToolTipPopTime(COcxDlg* control, unsigned ms) {
  if (KvViewArx* view = ViewOf(ControlOrActive(control))) {
    // Same rule with a longer default: 0 gives 5000 ms.
    view->SetToolTipDelayTime(ms < kLeastToolTipTime ? kDefaultToolTipPopTime : ms);
  }
}

void TarvoShellApi::CallShowTip(COcxDlg* control, CString text, CPoint* point) {
  if (KvViewArx* view = ViewOf(ControlOrActive(control))) {
    view->CallShowTip(text, point);
  }
}

bool TarvoShellApi::showMTextDialog(KcDbMText* mtext) {
  // The entity goes by its object id, which the plug-in opens (and checks) itself.
  const KcDbObjectId id = mtext != nullptr ? mtext->objectId() : KcDbObjectId();
  // Covers both a null pointer and an entity that has no object id yet, since neither can be
  // passed on by id.
  if (id.isNull()) {
    return false;
  }
  KvResbuf arguments;
  arguments.AddObjectId(id.asOldId());
  KvResbuf result;
  // The answer is whether the call succeeded; the contents of `result` are not read.
  return Kv::CallCustomFunction(u"Kv_ShowMTextDialog", &arguments, &result);
}

void TarvoShellApi::SetUiProfileName(CString name) { Tarvo52::Data().m_uiProfileName = name; }
