// The selection tool's answers to command starts and ends and to re-initialised drawings.
#include "control/view/IntelliSelectSysSystemEvent.h"

#include "control/api/TarvoData.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/IntelliSelect.h"
#include "control/view/IntelliSelect_p.h"
#include "control/view/KvViewPlatform_p.h"

#include "drawing/editor/KcEdCommand.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

namespace {

namespace kit = IntelliSelectKit;

constexpr std::int32_t kKeepsSelection = 0x08000000;

//! The document's selection tool when its view tools were made.
IntelliSelect* ToolOf(KvDocBase* doc) {
  IntelliCmdDocData* tools = IntelliCmdDocData::Find(doc);
  return tools != nullptr ? dynamic_cast<IntelliSelect*>(tools->Get(IntelliCmdDocData::kSelect)) : nullptr;
}

}  // namespace

// The command, when given, must point to a KcEdCommand, as the cast is unchecked. Its flag is
// tested first, so a flagged command is exempt even without a name. Names compare without regard
// to case, and a null name matches none of the four.
bool IntelliSelectSysSystemEvent::IsExempt(PCXSTR name, void* command) {
  const auto* entry = static_cast<const KcEdCommand*>(command);
  if (entry != nullptr && (entry->commandFlags() & kKeepsSelection) != 0) {
    return true;
  }
  const CString text(name != nullptr ? name : u"");
  for (PCXSTR exempt : {u"IntelliSel", u"GridEdit", u"Kv_Properties", u"GridEditEx"}) {
    if (text.CompareNoCase(exempt) == 0) {
      return true;
    }
  }
  return false;
}

void IntelliSelectSysSystemEvent::StartRunCommand(KvDocBase* doc, PCXSTR name, void* command) {
  IntelliSelect* tool = IsExempt(name, command) ? nullptr : ToolOf(doc);
  if (tool == nullptr) {
    return;
  }
  KcDbDatabase* database = kit::Database(doc);
  // Fired whether or not automatic clearing is on, and before the highlight goes.
  kit::FireSelectModified(database, KcArray<KcDbObjectId>(), kit::CurrentSelection(database), false, nullptr, nullptr);
  if (Tarvo52::Data().m_autoClearSelect) {
    // Only the display changes; the selected ids stay for the command to use.
    tool->ClearHighlight(false);
    kit::Redraw(doc);
  }
}

void IntelliSelectSysSystemEvent::EndRunCommand(KvDocBase* doc, PCXSTR name, void* command) {
  if (doc == nullptr) {
    return;
  }
  const HWND control = doc->GetControlWnd();
  // In the browser plug-in host the control's window may already be gone, and then nothing below
  // is done.
  if (Kv::IsChromePPAPI() && !KvViewPlatform::IsWindowHandle(control)) {
    return;
  }
  // Toolbar buttons follow the state the command left.
  KvViewPlatform::UpdateDescendantsUi(control);
  // Tested only after the toolbar update, so exempt commands refresh the buttons too.
  IntelliSelect* tool = IsExempt(name, command) ? nullptr : ToolOf(doc);
  if (tool == nullptr) {
    return;
  }
  // With automatic clearing the highlight already went at the start. Otherwise it must go before
  // the set is emptied, because ClearHighlight works from that set.
  if (!Tarvo52::Data().m_autoClearSelect) {
    tool->ClearHighlight(false);
  }
  // No selection event is fired for these removals.
  tool->ClearSelectionSet(false, true);
}

void IntelliSelectSysSystemEvent::DatabaseReInit(KvDocBase* doc) {
  if (IntelliSelect* tool = ToolOf(doc)) {
    // Only the ids are dropped, without unhighlighting, since they belong to the content from
    // before the re-initialisation.
    tool->Selected().clear();
  }
}
