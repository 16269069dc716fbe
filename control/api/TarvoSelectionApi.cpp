// The selection facade's switches, colours, excluded layers and blink settings.
#include "control/api/TarvoSelectionApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"

#include "kernel/core/KvKernelKv.h"

namespace {

// Keeps settings in three places: the document of a given control, the process-wide TarvoData
// record, and the kernel behind the Kv functions. The on/off members that take a control share one
// template, which picks document or process default by whether the control is null. The other
// setters have no control and act for the whole process.
constexpr long kShortestBlink = 10;

COcxDoc* DocOf(COcxDlg* control) {
  // The cast also yields null for a document that is not a COcxDoc, so callers test one pointer
  // for both cases.
  return control != nullptr ? dynamic_cast<COcxDoc*>(control->GetDocument()) : nullptr;
}

//! Sets a switch of the control's document (getter and setter of COcxDoc) or, without a control,
//! the process default; the previous value as 0 or 1.
template <class Get, class Set>
int Switch(COcxDlg* control, int on, bool& processDefault, Get get, Set set) {
  // Only the default changes here; no document is visited.
  if (control == nullptr) {
    const int previous = processDefault ? 1 : 0;
    processDefault = on != 0;
    return previous;
  }
  COcxDoc* doc = DocOf(control);
  // Nothing is stored in this case, and the 0 returned reads the same as "was off".
  if (doc == nullptr) {
    return 0;
  }
  // Read before the setter runs, or the caller would get the new value and could not restore the
  // old one.
  const int previous = (doc->*get)() ? 1 : 0;
  (doc->*set)(on != 0);
  return previous;
}

}  // namespace

int TarvoSelectionApi::EnableGripPoint(COcxDlg* control, int on) {
  return Switch(control, on, Tarvo52::Data().m_gripPoint, &COcxDoc::IsGripPointEnabled, &COcxDoc::SetGripPointEnabled);
}

int TarvoSelectionApi::EnableExGripPoint(COcxDlg* control, int on) {
  return Switch(control, on, Tarvo52::Data().m_exGripPoint, &COcxDoc::IsExGripPointEnabled,
                &COcxDoc::SetExGripPointEnabled);
}

int TarvoSelectionApi::EnableSingleSelection(COcxDlg* control, int on) {
  return Switch(control, on, Tarvo52::Data().m_singleSelection, &COcxDoc::IsSingleSelection,
                &COcxDoc::SetSingleSelection);
}

int TarvoSelectionApi::EnableDeleteKey(COcxDlg* control, int on) {
  return Switch(control, on, Tarvo52::Data().m_deleteKey, &COcxDoc::IsDeleteKeyEnabled, &COcxDoc::SetDeleteKeyEnabled);
}

int TarvoSelectionApi::SetDrawExGripFrame(COcxDlg* control, int on) {
  return Switch(control, on, Tarvo52::Data().m_drawExGripFrame, &COcxDoc::IsDrawExGripFrame,
                &COcxDoc::SetDrawExGripFrame);
}

// The first kind named ends the "everything enabled" state: after EnableExGrip(3) alone, kind 3 is
// enabled and kind 4 is not. Naming a kind twice changes nothing, as the kinds form a set.
void TarvoSelectionApi::EnableExGrip(int kind) { Tarvo52::Data().m_exGripSet.insert(kind); }

bool TarvoSelectionApi::IsExGripEnabled(int kind) {
  const std::set<std::int32_t>& kinds = Tarvo52::Data().m_exGripSet;
  return kinds.empty() || kinds.contains(kind);
}

bool TarvoSelectionApi::AutoClearSelectStatus(bool on) {
  const bool previous = Tarvo52::Data().m_autoClearSelect;
  Tarvo52::Data().m_autoClearSelect = on;
  return previous;
}

void TarvoSelectionApi::SetGripColor(COLORREF color) { Tarvo52::Data().m_gripColor = color; }

void TarvoSelectionApi::SetExGripColor(COLORREF color) { Tarvo52::Data().m_exGripColor = color; }

// Goes to the kernel, unlike the two grip colours above, which stay in TarvoData.
void TarvoSelectionApi::SetSelectColor(COLORREF color) { Kv::SetSelectColor(color); }

void TarvoSelectionApi::setGripWidth(int pixels) { Kv::setGripWidth(pixels); }

void TarvoSelectionApi::SetSelectLockLayer(bool on) { Tarvo52::Data().m_selectLockLayer = on; }

void TarvoSelectionApi::SetDisableSelectLayer(CString names) { Tarvo52::Data().SetDisableSelectLayer(names); }

void TarvoSelectionApi::SetTwinkeColor(std::vector<unsigned long> colors) { Kv::SetTwinkeColor(std::move(colors)); }

void TarvoSelectionApi::SetTwinkeTime(long ms) {
  if (ms >= kShortestBlink) {
    Tarvo52::Data().m_twinkleTime = static_cast<std::int32_t>(ms);
  }
}
