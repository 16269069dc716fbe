// The per-document set of interactive view tools, and what the drawing library asks of it.
#include "control/commands/IntelliCmdDocData.h"

#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoData.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocManagerReactor.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/IMessage.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvMessageManager.h"

#include <map>

namespace {

// Keeps one set of view tools per document in a process-wide map. Of makes a set on first use: the
// constructor reads the process-wide switches, lets the installed factory make the tools and
// registers them on the document's message manager. A document reactor, added on the first call of
// Of that finds a document manager, releases the set when the document is about to go. The
// destructor then takes the tools off the message manager before they are deleted.
IntelliCmdDocData::Factory g_factory = nullptr;

std::map<KvDocBase*, std::unique_ptr<IntelliCmdDocData>>& Sets() {
  static std::map<KvDocBase*, std::unique_ptr<IntelliCmdDocData>> sets;
  return sets;
}

//! Drops a document's set when the drawing library destroys the document.
class DocumentWatcher : public KcApDocManagerReactor {
 public:
  // The set has to go while the document still exists, because Unregister asks the document for
  // its message manager.
  void documentToBeDestroyed(KcApDocument* document) override {
    if (document != nullptr) {
      IntelliCmdDocData::Release(document->document());
    }
  }
};

void WatchDocuments() {
  static DocumentWatcher watcher;
  static bool watching = false;
  KcApDocManager* manager = Kv::kcDocManager();
  // The flag is set only once a manager was there to take the reactor, so a call that comes too
  // early is repeated by the next Of, and the reactor is never added twice.
  if (!watching && manager != nullptr) {
    manager->addReactor(&watcher);
    watching = true;
  }
}

}  // namespace

const std::array<IntelliCmdDocData::Registration, IntelliCmdDocData::kToolCount>&
IntelliCmdDocData::RegistrationOrder() {
  // Each tool must appear once. A missing row would be filled with zeros, which reads as
  // {kRealTimeZoom, false} and would register the zoom tool a second time, on the processor.
  static const std::array<Registration, kToolCount> order{{
      {kFilterWinMsg, true},
      {kMouseInputPointMonitor, true},
      {kExGrip, false},
      {kGridEdit, false},
      {kRealTimeZoom, true},
      {kPanTool, true},
      {kPanToolForLB, false},
      {kSelect, false},
      {kZoomWindow, false},
      {kHotKey, true},
  }};
  return order;
}

IntelliCmdDocData::IntelliCmdDocData(KvDocBase* doc) : m_pDoc(doc) {
  m_enabled.fill(true);
  const TarvoData& data = Tarvo52::Data();
  m_enabled[kRealTimeZoom] = data.m_mouseMoveView;
  m_enabled[kPanTool] = data.m_mouseMoveView;
  m_enabled[kSelect] = data.m_intelliSelect != 0;
  m_enabled[kPanToolForLB] = data.m_leftButtonMoveView != 0;
  // All tools are made before Register runs, since the registration order differs from the enum
  // order. Without a factory, or where it returns null, the slot stays empty and the loops below
  // skip it.
  for (int tool = 0; tool < kToolCount; ++tool) {
    if (g_factory != nullptr) {
      m_tools[tool].reset(g_factory(static_cast<Tool>(tool), doc));
    }
  }
  Register();
}

IntelliCmdDocData::~IntelliCmdDocData() { Unregister(); }

void IntelliCmdDocData::Register() {
  KvMessageManager* manager = m_pDoc ? m_pDoc->GetMessageManager() : nullptr;
  if (manager == nullptr) {
    return;
  }
  for (const Registration& entry : RegistrationOrder()) {
    IIntelliCmd* tool = m_tools[entry.tool].get();
    if (tool == nullptr) {
      continue;
    }
    if (entry.onManager) {
      manager->RegistIntelliCmd(tool);
    } else if (IMessagePorc* processor = manager->GetProcessor()) {
      // A tool meant for the processor is left unregistered when the manager has none at this
      // moment; the loop goes on with the others.
      processor->RegistIntelliCmd(tool);
    }
  }
}

void IntelliCmdDocData::Unregister() {
  KvMessageManager* manager = m_pDoc ? m_pDoc->GetMessageManager() : nullptr;
  if (manager == nullptr) {
    return;
  }
  for (const Registration& entry : RegistrationOrder()) {
    IIntelliCmd* tool = m_tools[entry.tool].get();
    if (tool == nullptr) {
      continue;
    }
    // Removal is tried on both the manager and its processor, whatever the onManager flag says. No
    // raw pointer may stay behind in either, because m_tools deletes the tools right after the
    // destructor's body.
    manager->RemoveIntelliCmd(tool);
    if (IMessagePorc* processor = manager->GetProcessor()) {
      processor->RemoveIntelliCmd(tool);
    }
  }
}

IntelliCmdDocData* IntelliCmdDocData::Of(KvDocBase* doc) {
  if (doc == nullptr) {
    return nullptr;
  }
  WatchDocuments();
  auto& slot = Sets()[doc];
  if (!slot) {
    // The slot is still empty while the constructor and the factory run, so Find returns null for
    // this document until the set is complete. References into a std::map stay valid if other
    // documents are added meanwhile.
    slot = std::make_unique<IntelliCmdDocData>(doc);
  }
  return slot.get();
}

IntelliCmdDocData* IntelliCmdDocData::Find(KvDocBase* doc) {
  const auto it = Sets().find(doc);
  return it == Sets().end() ? nullptr : it->second.get();
}

void IntelliCmdDocData::Release(KvDocBase* doc) { Sets().erase(doc); }

// Affects sets made from now on; an existing set keeps the tools it was built with, even if that
// is none.
void IntelliCmdDocData::SetFactory(Factory factory) { g_factory = factory; }

namespace TarvoCallbacks {

// Uses Find and not Of, so that asking about the cursor never creates a set; a document without
// one answers false.
bool JigHidesCursor(KvDocBase* doc) {
  const IntelliCmdDocData* tools = IntelliCmdDocData::Find(doc);
  return tools != nullptr && tools->GetFirstRunPan() != 0;
}

}  // namespace TarvoCallbacks
