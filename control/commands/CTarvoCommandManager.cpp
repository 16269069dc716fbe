// The registration of the group "SysCmd".
#include "control/commands/CTarvoCommandManager.h"

#include "control/commands/KvClipboard.h"
#include "control/commands/KvFileCommands.h"
#include "control/commands/TarvoDocumentHooks.h"
#include "control/commands/TarvoSysCommands.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include <array>

namespace {

// Fills the kernel's command stack with the table kCommands when the kernel reports the end of
// start-up. A namespace-scope object registers the singleton manager as a system event reactor
// while the library loads, and installs the document hooks with it. The kernel later calls
// SystemInited, which walks the table and hands each entry's name, flag word and handler to the
// stack. The handlers are plain functions without arguments, so the clipboard commands need small
// wrappers that build a KvClipboard for each call.
constexpr std::int32_t kNoUndoMarker = 0x01000000;
// Shares no bit with kNoUndoMarker, so a table entry can combine the two with OR; IntelliSel
// carries both as 0x05000000.
constexpr std::int32_t kNotRepeated = 0x04000000;

// The two arguments are withBasePoint and cut, in that order; the three copying wrappers differ in
// nothing else.
void CopyClip() { KvClipboard().CopyToClipboard(false, false); }
void CopyBaseClip() { KvClipboard().CopyToClipboard(true, false); }
void CutClip() { KvClipboard().CopyToClipboard(false, true); }
void PasteClip() { KvClipboard().Paste(); }
void PasteOriginal() { KvClipboard().PasteOriginal(); }

namespace sys = TarvoSysCommands;
namespace file = KvFileCommands;

// clang-format off
constexpr std::array<CTarvoCommandManager::Entry, 46> kCommands{{
    {u"P", 1, sys::RealTimePan},
    {u"ZoomR", 1, sys::RealTimeZoom},
    {u"Zoom", 0, sys::Zoom},
    {u"IntelliSel", kNoUndoMarker | kNotRepeated, sys::IntelliSel},
    {u"Kv_DeleteHotKey", kNotRepeated, sys::DeleteHotKey},
    {u"GridEdit", kNotRepeated, sys::GridEdit},
    {u"GridEditEx", kNotRepeated, sys::GridEditEx},
    {u"U", kNoUndoMarker, sys::Undo},
    {u"Redo", 1, sys::Redo},
    {u"OpenDwg", 1, file::OpenDwg},
    {u"Kv_OpenKvg", 1, file::OpenKvg},
    {u"FastOpenDwg", 1, file::FastOpenDwg},
    {u"Re", kNoUndoMarker, sys::Regenerate},
    {u"ZoomP", 1, sys::ZoomPrevious},
    {u"PLOT", 1, file::Plot},
    {u"WindowZoom", 1, sys::WindowZoom},
    {u"ZoomE", 1, sys::ZoomExtents},
    {u"SaveDwg", 1, file::SaveDwg},
    {u"SaveAsDwg", 1, file::SaveAsDwg},
    {u"Kv_SaveAsKvg", 1, file::SaveAsKvg},
    {u"ExportDwf", 1, file::ExportDwf},
    {u"ExportPdf", 1, file::ExportPdf},
    {u"ImportDwf", 1, file::ImportDwf},
    {u"KvLayerManager", 1, sys::LayerManager},
    {u"KvLayoutTablSelChange", 1, sys::LayoutTabSelChange},
    {u"MagnifyingGlass", 1, sys::MagnifyingGlass},
    {u"DsViewer", 1, sys::AerialView},
    {u"DViewTW45", 1, sys::TurnView45},
    {u"_SelOffLayer", 1, sys::SelOffLayer},
    {u"_OpenAllLayer", 1, sys::OpenAllLayer},
    {u"_OpenWebDwg", 1, file::OpenWebDwg},
    {u"_ViewColor", 1, sys::ViewColor},
    {u"_DrawModle", 1, sys::DrawMode},
    {u"_ExportJpg", 1, file::ExportJpg},
    {u"_ShowLineWeight", 1, sys::ShowLineWeight},
    {u"Kv_About", 1, sys::About},
    {u"Kv_CopyClip", kNotRepeated, CopyClip},
    {u"Kv_CopyBaseClip", kNotRepeated, CopyBaseClip},
    {u"Kv_PasteClip", kNotRepeated, PasteClip},
    {u"Pasteori", kNotRepeated, PasteOriginal},
    {u"Kv_CutClip", kNotRepeated, CutClip},
    {u"KvBug", 0, sys::CopyBugFiles},
    {u"KvLog", 0, sys::CopyLogFiles},
    {u"KvTestSHE", 0, sys::TestStructuredException},
    {u"KvFullScreen", 0, sys::FullScreen},
    {u"Kv_ToolbarOption", 0, sys::ToolbarOption},
}};
// clang-format on

// The manager listens from the library's load to its unload; the facade reads and writes drawings
// through the commands' document reader and writer from then on.
struct ManagerRegistration {
  ManagerRegistration() {
    // This call to Instance() constructs the manager before this constructor ends. Statics are
    // destroyed in reverse order, so the destructor below still hands a living object to
    // RemoveReactor.
    Kv::SystemEventManager()->RegisterReactor(&CTarvoCommandManager::Instance());
    TarvoDocumentHooks::Install();
  }
  ~ManagerRegistration() { Kv::SystemEventManager()->RemoveReactor(&CTarvoCommandManager::Instance()); }
  ManagerRegistration(const ManagerRegistration&) = delete;
  ManagerRegistration& operator=(const ManagerRegistration&) = delete;
};
const ManagerRegistration g_registration;

}  // namespace

CTarvoCommandManager::CTarvoCommandManager() = default;

CTarvoCommandManager::~CTarvoCommandManager() = default;

CTarvoCommandManager& CTarvoCommandManager::Instance() {
  static CTarvoCommandManager manager;
  return manager;
}

std::span<const CTarvoCommandManager::Entry> CTarvoCommandManager::Commands() { return kCommands; }

// Commands become available here and not at library load, because the command stack belongs to
// another library. Without a stack, nothing is registered and no retry follows.
void CTarvoCommandManager::SystemInited() {
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  if (stack == nullptr) {
    return;
  }
  for (const Entry& entry : kCommands) {
    // The same text serves as global and local name, so a command answers to one spelling in every
    // language. The entry's data is static and outlives the call.
    stack->addCommand(u"SysCmd", entry.name, entry.name, entry.flags, entry.handler, nullptr, nullptr);
  }
}
