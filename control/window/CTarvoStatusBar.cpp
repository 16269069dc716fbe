// The status bar's portable part: the face's notification, the mode buttons over the drawing's
// system variables, the online loading text and the reactors that refresh the buttons.
#include "control/window/CTarvoStatusBar.h"

#include "control/window/COcxDoc.h"
#include "control/window/CStatusBarInformationManager.h"

#include "control/api/TarvoViewHooks.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/runtime/KvDraftingSettings.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include <map>

namespace {

// Maps a document to the bar shown for it, by plain pointers that own nothing. AttachFace adds or
// overwrites an entry and only Unregister removes it, so after DetachFace alone the reactors still
// find the bar.
std::map<const KvDocBase*, CTarvoStatusBar*>& Bars() {
  static std::map<const KvDocBase*, CTarvoStatusBar*> bars;
  return bars;
}

// Names whose change makes the database reactor refresh the buttons. A new mode button needs its
// variable here, or a change made outside the bar would leave its pressed state stale.
const XCHAR* const kModeVariables[] = {u"OSMODE",   u"ORTHOMODE", u"REDOSTATUS", u"DYNINPUT",
                                       u"DYNTRACE", u"LWDISPLAY", u"AUTOSNAP",   u"GRIDMODE"};

const unsigned kButtons[] = {CTarvoStatusBar::kGridButton,      CTarvoStatusBar::kOrthoButton,
                             CTarvoStatusBar::kPolarButton,     CTarvoStatusBar::kOsnapButton,
                             CTarvoStatusBar::kDynTraceButton,  CTarvoStatusBar::kDynInputButton,
                             CTarvoStatusBar::kLineweightButton};

// Gives null when the document, its database or the database's implementation is missing, so
// callers test one pointer instead of three.
KvDabebaseSystemVariable* VariablesOf(KvDocArx* doc) {
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  return db != nullptr && db->GetImp() != nullptr ? db->GetImp()->SysVar() : nullptr;
}

// The value starts at 0, so a document without a database reads as having the mode switched off.
std::int32_t VarOf(KvDocArx* doc, const XCHAR* name) {
  std::int32_t value = 0;
  if (KvDabebaseSystemVariable* vars = VariablesOf(doc)) {
    vars->GetSysVar(name, value);
  }
  return value;
}

// States 0 and 1 have no text here. ShowOnlineLoadState treats them as the start and the end of a
// load.
PCXSTR StateText(int state) {
  switch (state) {
    case 2:
      return u"计算Md5码.";
    case 3:
    case 5:
      return u"得到转换数据.";
    case 4:
      return u"转换数据";
    case 6:
      return u"处理天正对象.";
    case 7:
      return u"优化文件数据.";
    case 8:
      return u"创建转换数据.";
    case 9:
      return u"得到天正数据.";
    default:
      return nullptr;
  }
}

// The index is the error number. The null entries 0, 4 and 15 make OnlineLoadStateText fall back
// to the state's text, and the bound 19 below must move with the table's last index.
PCXSTR ErrorText(int error) {
  static const PCXSTR texts[] = {nullptr,
                                 u"计算Md5码出错",
                                 u"没有需要加载的对象",
                                 u"保存数据文件出错",
                                 nullptr,
                                 u"创建转换数据出错",
                                 u"创建json数据出错",
                                 u"json格式出错",
                                 u"路径json格式出错",
                                 u"加密参数出错",
                                 u"服务器出错",
                                 u"服务器返回错误1",
                                 u"服务器返回错误2",
                                 u"服务器返回错误3",
                                 u"服务器返回错误4",
                                 nullptr,
                                 u"得到服务器文件出错",
                                 u"服务器出错2",
                                 u"服务器返回错误5",
                                 u"服务器返回错误6"};
  return error >= 1 && error <= 19 ? texts[error] : nullptr;
}

// A null key means the caption is fixed and no language text is looked up for it.
struct ButtonCaption {
  unsigned id;
  const char* key;
  PCXSTR text;
};

const ButtonCaption kCaptions[] = {
    {CTarvoStatusBar::kGridButton, "ID_GRID_BUTTON", u"栅格"},
    {CTarvoStatusBar::kOrthoButton, "ID_ORTHOMODE_BUTTON", u"正交"},
    {CTarvoStatusBar::kPolarButton, "ID_POLOARTRACE_BUTTON", u"极轴"},
    {CTarvoStatusBar::kOsnapButton, "ID_OSMODE_BUTTON", u"对象捕捉"},
    {CTarvoStatusBar::kDynTraceButton, "ID_DYNTRACE_BUTTON", u"对象追踪"},
    {CTarvoStatusBar::kDynInputButton, nullptr, u"DYN"},
    {CTarvoStatusBar::kLineweightButton, "ID_LWDISPLAY_BUTTON", u"线宽"},
};

}  // namespace

CString CTarvoStatusBar::ButtonText(unsigned id) {
  for (const ButtonCaption& caption : kCaptions) {
    if (caption.id != id) {
      continue;
    }
    // The lookup passes an empty default, so a key without a translation comes back empty and the
    // built-in caption is used. An id outside the table gives an empty string.
    const CString text = caption.key != nullptr ? Kv::GetLanguageString(caption.key, u"") : CString();
    return text.IsEmpty() ? CString(caption.text) : text;
  }
  return CString();
}

void CTarvoStatusBar::SetPaneTexts() {
  for (const ButtonCaption& caption : kCaptions) {
    if (HasPane(caption.id)) {
      SetPaneTextOf(caption.id, ButtonText(caption.id), true);
    }
  }
}

// The entry is erased only while it still points to this bar. If a second bar was attached to the
// same document, it has overwritten the entry, and the older bar must not remove it when it
// leaves.
void CTarvoStatusBar::Unregister() {
  DetachFace();
  const auto it = Bars().find(m_pDoc);
  if (it != Bars().end() && it->second == this) {
    Bars().erase(it);
  }
}

// Repeated calls are stopped by m_bAttached, so the face never lists this bar twice through here.
// Registering the system reactor at this point means it exists as soon as there is a bar to
// refresh.
void CTarvoStatusBar::AttachFace() {
  if (!m_bAttached && m_pDoc != nullptr) {
    m_pDoc->GetInformationFace()->Attach(this);
    m_bAttached = true;
    Bars()[m_pDoc] = this;
    CTarvoStatusBarSysSystemEvent::Register();
  }
}

// The flag is set only with a non-null document, so m_pDoc needs no test here, but the document
// must still be alive when the bar detaches.
void CTarvoStatusBar::DetachFace() {
  if (m_bAttached) {
    m_pDoc->GetInformationFace()->Detach(this);
    m_bAttached = false;
  }
}

// m_bBusy blocks nested calls: ShowProgress and ShowText may notify the document's own face, and a
// notification that came back here would start the same work again. Nothing returns between
// setting and clearing the flag; an early return added there would silence the bar for good.
void CTarvoStatusBar::Update(CInformationFace* face) {
  if (IsStatusQuiet(m_pDoc) || !HasWindow() || m_bBusy || face == nullptr) {
    return;
  }
  m_bBusy = true;
  if (face->IsShowProgressBar()) {
    ShowProgress(face);
  } else {
    ShowText(face);
  }
  m_bBusy = false;
}

void CTarvoStatusBar::ShowProgress(CInformationFace* face) {
  CInformationFace* own = m_pDoc->GetInformationFace();
  if (face != own) {
    // Progress reported on another face is mirrored into the document's, for its other observers.
    own->ShowProgressBar(true);
    own->SetProgressBarRange(face->GetProgressBarRange());
    own->SetProgressBarPos(face->GetProgressBarPos());
    own->Notify(this);
  }
  SetProgressVisible(true);
  // The control takes the reporting face's GetShow values, while the mirrored face above receives
  // the plain range and position.
  SetProgressRangePos(face->GetShowProgressBarRange(), face->GetShowProgressBarPos());
}

// As with progress, a report from another face is passed on: the document's own face leaves
// progress mode and its observers are told before this bar changes its text.
void CTarvoStatusBar::ShowText(CInformationFace* face) {
  CInformationFace* own = m_pDoc->GetInformationFace();
  if (face != own) {
    own->ShowProgressBar(false);
    own->Notify(this);
  }
  SetProgressVisible(false);
  // Being static, this object is shared by the bars of all documents and keeps its state from one
  // notification to the next.
  static KvStatusTipOnce tips;
  SetText(tips.Next(face, CStatusBarInformationManager::Of(m_pDoc)));
}

// The error's text wins over the state's. State 4 with error 10 gives "在线加载天正:服务器出错", state 4 with
// error 0 gives "在线加载天正:转换数据", and state 0 with error 0 gives an empty string.
CString CTarvoStatusBar::OnlineLoadStateText(int state, int error) {
  PCXSTR text = ErrorText(error);
  if (text == nullptr) {
    text = StateText(state);
  }
  CString full;
  if (text != nullptr) {
    full.Format(u"在线加载天正:%s", text);
  }
  return full;
}

void CTarvoStatusBar::ShowOnlineLoadState(int state, int error) {
  if (!HasPane(kOnlinePane)) {
    return;
  }
  const CString text = OnlineLoadStateText(state, error);
  // In this method only states 0 and 1 change the pane's visibility; the other states just replace
  // its text.
  if (state == 0) {
    ShowPane(kOnlinePane, true);
  } else if (state == 1) {
    SetPaneTextOf(kOnlinePane, CString(), false);
    ShowPane(kOnlinePane, false);
    // State 1 has no text of its own, so a non-empty text here comes from an error. It goes to the
    // command line because the pane has just been hidden.
    if (!text.IsEmpty() && m_pDoc != nullptr) {
      m_pDoc->GetCmdFace()->AcutPrintf(u"\n%s\n", text.GetString());
    }
  } else {
    SetPaneTextOf(kOnlinePane, text, false);
  }
}

// --- System variables.

bool CTarvoStatusBar::GetVar(const XCHAR* name, std::int32_t& value) const {
  // False without a database, which makes the toggles below leave before they write anything or
  // touch the document.
  KvDabebaseSystemVariable* vars = VariablesOf(m_pDoc);
  return vars != nullptr && vars->GetSysVar(name, value);
}

// The toggles write through here and do not repaint the buttons themselves. The pressed state
// follows when CTarvoStatusBarDatabaseReactor hears of the changed variable.
void CTarvoStatusBar::SetVar(const XCHAR* name, std::int32_t value) {
  if (KvDabebaseSystemVariable* vars = VariablesOf(m_pDoc)) {
    vars->SetSysVar(name, value, true);
  }
}

std::int32_t CTarvoStatusBar::Osmode() const {
  KvDabebaseSystemVariable* vars = VariablesOf(m_pDoc);
  return vars != nullptr ? vars->GetOSmode() : 0;
}

void CTarvoStatusBar::SetOsmode(std::int32_t mode) {
  if (KvDabebaseSystemVariable* vars = VariablesOf(m_pDoc)) {
    vars->SetOSmode(mode);
  }
}

void CTarvoStatusBar::OpenSettings(int page) {
  if (m_openSettings) {
    m_openSettings(page);
  }
}

void CTarvoStatusBar::UpdateDisplay() {
  if (m_pDoc != nullptr && m_pDoc->DisplayHandle() != nullptr) {
    KvDisplay::UpdateDisplay(m_pDoc, m_pDoc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
}

void CTarvoStatusBar::RegenerateGrid() {
  // Only a COcxDoc has the owner that the hook needs. For another kind of document, or with no
  // hook installed, the grid is not regenerated.
  auto* doc = dynamic_cast<COcxDoc*>(m_pDoc);
  if (auto regenerate = TarvoViewHooks::Installed().regenerateGrid; doc != nullptr && regenerate != nullptr) {
    regenerate(doc->GetOwner());
  }
}

// --- Toggles.

void CTarvoStatusBar::ToggleOsnap() {
  if (!HasWindow()) {
    return;
  }
  // Mode 0 counts as off, like a set off bit. 0x4021 becomes 0x21 and 0x21 becomes 0x4021, so the
  // chosen modes survive both ways; 0 and 0x4000 both become 0 and open the settings.
  const std::int32_t mode = Osmode();
  if (mode == 0 || (mode & kOsnapOffBit) != 0) {
    SetOsmode(mode & ~kOsnapOffBit);
    if (mode == 0 || mode == kOsnapOffBit) {
      // Snap switched on with no mode chosen: the user chooses the modes.
      OpenSettings(0);
    }
  } else {
    SetOsmode(mode | kOsnapOffBit);
  }
}

void CTarvoStatusBar::ToggleOrtho() {
  std::int32_t on = 0;
  if (HasWindow() && GetVar(u"ORTHOMODE", on)) {
    SetVar(u"ORTHOMODE", on == 0 ? 1 : 0);
  }
}

void CTarvoStatusBar::ToggleDynInput() {
  std::int32_t on = 0;
  if (!HasWindow() || !GetVar(u"DYNINPUT", on)) {
    return;
  }
  // The new state goes to three places: the drawing's variable, the process-wide setting and the
  // document's dynamic input display. Leaving one out would let the button and the actual input
  // disagree.
  const std::int32_t now = on == 0 ? 1 : 0;
  SetVar(u"DYNINPUT", now);
  Kv::SetDynInput(now == 1);
  m_pDoc->GetCmdFace()->GetDynamicInput()->UpDynInputShow(now == 1);
}

void CTarvoStatusBar::ToggleDynTrace() {
  std::int32_t on = 0;
  if (!HasWindow() || !GetVar(u"DYNTRACE", on)) {
    return;
  }
  // A non-zero value counts as on, so it is written back as 0, and the process-wide setting gets
  // the same new state.
  const std::int32_t now = on == 0 ? 1 : 0;
  SetVar(u"DYNTRACE", now);
  Kv::SetDynTrace(now == 1);
}

void CTarvoStatusBar::ToggleLineweight() {
  std::int32_t on = 0;
  if (!HasWindow() || !GetVar(u"LWDISPLAY", on)) {
    return;
  }
  const std::int32_t now = on == 0 ? 1 : 0;
  SetVar(u"LWDISPLAY", now);
  // The document's current display draws the widths; the process default of new displays is left
  // alone, since it is every control's.
  if (KvDisplay* display = m_pDoc->DisplayHandle()) {
    KvDisplay::SetIsShowWidth(display, now == 1);
    UpdateDisplay();
  }
}

void CTarvoStatusBar::TogglePolar() {
  std::int32_t mode = 0;
  if (!HasWindow() || !GetVar(u"AUTOSNAP", mode)) {
    return;
  }
  // Flips only the polar bit: 63 becomes 55 and then 63 again. The other bits stay, and the kernel
  // gets the whole value, not just the bit.
  mode ^= kPolarBit;
  SetVar(u"AUTOSNAP", mode);
  Kv::SetAutoOsnap(mode);
}

void CTarvoStatusBar::ToggleGrid() {
  std::int32_t on = 0;
  if (!HasWindow() || !GetVar(u"GRIDMODE", on)) {
    return;
  }
  // The variable and the kernel's grid mode are set before the view is regenerated, so that the
  // regeneration meets the new state. UpdateDisplay comes last to show its result.
  const std::int32_t now = on == 0 ? 1 : 0;
  SetVar(u"GRIDMODE", now);
  Kv::SetGridMode(now == 1);
  RegenerateGrid();
  UpdateDisplay();
}

// True means the id belongs to a mode button, not that anything changed: a toggle that returns
// early still counts as handled.
bool CTarvoStatusBar::RunButton(unsigned id) {
  switch (id) {
    case kOsnapButton:
      ToggleOsnap();
      return true;
    case kOrthoButton:
      ToggleOrtho();
      return true;
    case kDynInputButton:
      ToggleDynInput();
      return true;
    case kDynTraceButton:
      ToggleDynTrace();
      return true;
    case kLineweightButton:
      ToggleLineweight();
      return true;
    case kPolarButton:
      TogglePolar();
      return true;
    case kGridButton:
      ToggleGrid();
      return true;
    default:
      return false;
  }
}

bool CTarvoStatusBar::RunMenuCommand(unsigned id) {
  std::int32_t value = 0;
  switch (id) {
    case kOsnapSettings:
    case kPolarSettings:
    case kGridSettings:
      // The page numbers are those of the settings opener: 0 for object snap, 1 for polar and 2
      // for the grid.
      OpenSettings(id == kOsnapSettings ? 0 : id == kPolarSettings ? 1 : 2);
      return true;
    case kOsnapOn:
      SetOsmode(Osmode() & ~kOsnapOffBit);
      // The mode is read back after the off bit is cleared. Zero means that no snap mode is
      // chosen, so the settings open, as in ToggleOsnap.
      if (Osmode() == 0) {
        OpenSettings(0);
      }
      return true;
    case kOsnapOff:
      SetOsmode(Osmode() | kOsnapOffBit);
      return true;
    case kPolarOn:
    case kPolarOff:
      GetVar(u"AUTOSNAP", value);
      // Unlike TogglePolar this sets or clears the bit outright, so choosing the same menu item
      // twice changes nothing more.
      value = id == kPolarOn ? (value | kPolarBit) : (value & ~kPolarBit);
      SetVar(u"AUTOSNAP", value);
      Kv::SetAutoOsnap(value);
      return true;
    case kGridOn:
    case kGridOff:
      SetVar(u"GRIDMODE", id == kGridOn ? 1 : 0);
      Kv::SetGridMode(id == kGridOn);
      RegenerateGrid();
      UpdateDisplay();
      return true;
    default:
      return false;
  }
}

bool CTarvoStatusBar::IsMenuCommandEnabled(unsigned id) const {
  const std::int32_t mode = Osmode();
  // Uses the same test as ToggleOsnap, so exactly one of the two snap items is enabled at a time.
  // With mode 0 that is the "on" item.
  const bool snapOff = mode == 0 || (mode & kOsnapOffBit) != 0;
  if (id == kOsnapOn) {
    return snapOff;
  }
  if (id == kOsnapOff) {
    return !snapOff;
  }
  return true;
}

bool CTarvoStatusBar::IsButtonChecked(KvDocArx* doc, unsigned id) {
  switch (id) {
    case kOsnapButton: {
      KvDabebaseSystemVariable* vars = VariablesOf(doc);
      const std::int32_t mode = vars != nullptr ? vars->GetOSmode() : 0;
      // Pressed needs at least one chosen mode and a clear off bit: 0x21 shows pressed, 0 and
      // 0x4021 do not.
      return mode != 0 && (mode & kOsnapOffBit) == 0;
    }
    case kOrthoButton:
      return VarOf(doc, u"ORTHOMODE") != 0;
    case kDynInputButton:
      return VarOf(doc, u"DYNINPUT") != 0;
    case kDynTraceButton:
      return VarOf(doc, u"DYNTRACE") != 0;
    case kLineweightButton:
      return VarOf(doc, u"LWDISPLAY") != 0;
    case kPolarButton:
      return (VarOf(doc, u"AUTOSNAP") & kPolarBit) != 0;
    case kGridButton:
      return VarOf(doc, u"GRIDMODE") != 0;
    default:
      return false;
  }
}

// Panes the bar was built without are skipped, as when it has only the lineweight button.
void CTarvoStatusBar::RefreshButtons() {
  if (!HasWindow() || IsStatusQuiet(m_pDoc)) {
    return;
  }
  for (const unsigned id : kButtons) {
    if (HasPane(id)) {
      SetPaneCheckOf(id, IsButtonChecked(m_pDoc, id));
    }
  }
}

// --- Reactors.

CTarvoStatusBarDatabaseReactor::~CTarvoStatusBarDatabaseReactor() = default;

bool CTarvoStatusBarDatabaseReactor::IsModeVariable(const XCHAR* name) {
  if (name == nullptr) {
    return false;
  }
  const CString changed(name);
  for (const XCHAR* mode : kModeVariables) {
    // The comparison ignores case, so "osmode" matches "OSMODE".
    if (changed.CompareNoCase(mode) == 0) {
      return true;
    }
  }
  return false;
}

void CTarvoStatusBarDatabaseReactor::headerSysVarChanged(const KcDbDatabase*, const XCHAR* name, bool) {
  // The bar is looked up at each change instead of being stored, so the reactor may exist before
  // the bar and outlive its registration. Without a bar the change is ignored.
  CTarvoStatusBar* bar = CTarvoStatusBarSysSystemEvent::BarOf(m_pDoc);
  if (bar != nullptr && IsModeVariable(name)) {
    bar->RefreshButtons();
  }
}

CTarvoStatusBar* CTarvoStatusBarSysSystemEvent::BarOf(const KvDocBase* doc) {
  const auto it = Bars().find(doc);
  return it == Bars().end() ? nullptr : it->second;
}

void CTarvoStatusBarSysSystemEvent::EndDatabaseReInit(KvDocBase* doc) {
  if (CTarvoStatusBar* bar = BarOf(doc)) {
    bar->RefreshButtons();
  }
}

void CTarvoStatusBarSysSystemEvent::OcxOpenDwgFile(KvDocBase* doc) {
  CTarvoStatusBar* bar = BarOf(doc);
  if (bar == nullptr) {
    return;
  }
  // The command runner is reached through the bar's own document pointer, because the event passes
  // only the base type.
  if (KvDocArx* arx = bar->GetDocument(); arx != nullptr && arx->CmdRun() != nullptr) {
    arx->CmdRun()->ClearPrvCmd();
  }
  bar->RefreshButtons();
}

void CTarvoStatusBarSysSystemEvent::Register() {
  // The static object lives until the process ends, so the pointer given to the event manager does
  // not dangle when a bar is destroyed. Without a manager nothing is registered, and the next
  // AttachFace tries again.
  static CTarvoStatusBarSysSystemEvent reactor;
  if (KvSystemEventManager* events = Kv::SystemEventManager()) {
    events->RegisterReactor(&reactor);  // once: a listed reactor is not added again
  }
}
