// Command ids and item runs shared by the toolbar, menu-bar and popup-menu managers.
#include "control/window/KvBarCommands.h"

#include "control/api/TarvoData.h"
#include "control/api/TarvoEvents.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDocBase.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvBaseDll.h"
#include "base/KvDebug.h"

namespace KvBarCommands {

void IdCounter::Advance() {
  ++m_next;
  if (m_next <= m_last) {
    return;
  }
  KvDebug& debug = Kv::BugObj();
  debug.OutInfoBegin(u"File:%s,Line:%d", m_source, m_line);
  debug.OutInfoEndNoFormat(m_message);
  m_next = m_wrapTo;
}

IdCounter& ToolBarIds() {
  static IdCounter counter(3024, 6023, 4024, u"ToolBarManager", 549, u"命令的id一直在增加，已经达到最大值 kEndCmdId");
  return counter;
}

IdCounter& MenuBarIds() {
  static IdCounter counter(7024, 11023, 9024, u"KvMenuBarManager", 422,
                           u"Memu Bar 命令的id一直在增加，已经达到最大值 kEndCmdId");
  return counter;
}

IdCounter& PopupIds() {
  static IdCounter counter(12024, 17023, 12024, u"KvPopMenuBarManager", 385,
                           u"Memu Bar 命令的id一直在增加，已经达到最大值 kEndCmdId");
  return counter;
}

int Run(KvDocArx* document, const CString& command, int commandId, int second, bool direct) {
  ICallCommandId* callback = Tarvo52::Data().m_commandIdCallback;
  if (commandId != -1 && callback != nullptr) {
    Kv::SetActiveDoc(document);
    return callback->CallCommandId(commandId, second);
  }
  KcApDocManager* manager = Kv::kcDocManager();
  if (manager == nullptr) {
    return kNotMine;
  }
  KcApDocument* target = document ? document->KcApDoc() : nullptr;
  return static_cast<int>(
      manager->sendStringToExecute(target, command.GetString(), true, false, true, nullptr, direct, false));
}

bool IsEnabled(KvDocArx* document, int id, int enabled) {
  if (id != kRedoId && id != kUndoId) {
    return enabled != 0;
  }
  KcDbDatabase* database = document ? document->DataBase() : nullptr;
  KvUndo* undo = database ? database->undoController() : nullptr;
  if (undo == nullptr) {
    return false;
  }
  return id == kRedoId ? !undo->RedoDataIsEmpty() : !undo->UndoDataIsEmpty();
}

std::vector<CString> SplitList(const CString& text) {
  std::vector<CString> parts;
  int position = 0;
  for (CString part = text.Tokenize(u",", position); position >= 0; part = text.Tokenize(u",", position)) {
    parts.push_back(part);
  }
  return parts;
}

std::set<CString> CaptionSet(const CString& captions) {
  const std::vector<CString> parts = SplitList(captions);
  return std::set<CString>(parts.begin(), parts.end());
}

CString WebFolderOf(const CString& path) {
  CString lower = path;
  lower.MakeLower();
  if (lower.Find(u"http://") < 0 && lower.Find(u"ftp://") < 0 && lower.Find(u"https://") < 0) {
    return CString();
  }
  const int slash = path.ReverseFind(u'/');
  return slash < 0 ? CString() : path.Left(slash);
}

CString ResourceFolder() {
  const CString& sub = TarvoDataFields::Get().m_resPath;
  return sub.IsEmpty() ? Kv::GetSearchPath() : Kv::GetSearchPath() + u"\\" + sub;
}

}  // namespace KvBarCommands
