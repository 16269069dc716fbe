// The grip tools' installation and their answer to the selection's grip seam.
#include "control/view/KvGripTools.h"

#include "control/api/TarvoViewHooks.h"
#include "control/view/IntelliGridEdit.h"
#include "control/view/IntelliKvExGrip.h"
#include "control/view/KvExGripOpt.h"
#include "control/view/KvGripOpt.h"
#include "control/view/KvViewGrips.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

// Connects the grip editor and the extended-grip tool to the rest of the control. The class keeps
// no state: each override builds a KvGripOpt or KvExGripOpt for the given document, forwards one
// call and drops it again. Install hands the shared instance to KvViewGrips and places the two
// global reactors in the view hooks, and Uninstall undoes both. MakeTool creates a document's
// tools, and StartTool later finds them through that document and runs them.
class GripSeam : public KvViewGrips {
 public:
  void CollectGripEntities(KvDocBase* doc, std::set<KcDbObjectId>& owners) override {
    KvGripOpt(doc).CollectGripEntities(owners);
  }
  void AddEntityGrips(KvDocBase* doc, const KcDbObjectId& entity, const std::set<KcDbObjectId>& skip) override {
    KvGripOpt(doc).AddEntityGrips(&skip, entity);
  }
  void RemoveEntityGrips(KvDocBase* doc, const KcDbObjectId& entity) override {
    KvGripOpt(doc).RemoveEntityGrips(entity);
  }
  void ClearGrips(KvDocBase* doc) override { KvGripOpt(doc).ClearGrips(); }
  bool HasNoGrips(KvDocBase* doc) override { return KvGripOpt(doc).HasNoGrips(); }
  int GripCount(KvDocBase* doc) override { return KvGripOpt(doc).GripCount(); }
  void AddExEntity(KvDocBase* doc, const KcDbObjectId& entity) override { KvExGripOpt(doc).AddEntity(entity, false); }
  void RemoveExEntity(KvDocBase* doc, const KcDbObjectId& entity) override { KvExGripOpt(doc).RemoveEntity(entity); }
  bool HasNoExEntities(KvDocBase* doc) override { return KvExGripOpt(doc).HasNoEntities(); }
  void RecomputeExFrame(KvDocBase* doc) override { KvExGripOpt(doc).RecomputeFrame(); }
  void ClearEx(KvDocBase* doc) override { KvExGripOpt(doc).Clear(); }
};

// Built on first use and kept until the process ends its statics, so the pointer given to
// KvViewGrips stays valid until Uninstall replaces it with null.
GripSeam& Seam() {
  static GripSeam seam;
  return seam;
}

}  // namespace

namespace KvGripTools {

void Install() {
  KvViewGrips::Install(&Seam());
  TarvoViewHooks& hooks = TarvoViewHooks::Installed();
  hooks.gripReactor = &KvGripOpt::Global();
  hooks.exGripReactor = &KvExGripOpt::Global();
}

void Uninstall() {
  KvViewGrips::Install(nullptr);
  TarvoViewHooks& hooks = TarvoViewHooks::Installed();
  hooks.gripReactor = nullptr;
  hooks.exGripReactor = nullptr;
  // Clearing the hooks does not unregister a reactor, and Install never registers one itself, so
  // both are taken from the event manager here.
  Kv::SystemEventManager()->RemoveReactor(&KvGripOpt::Global());
  Kv::SystemEventManager()->RemoveReactor(&KvExGripOpt::Global());
}

IIntelliCmd* MakeTool(IntelliCmdDocData::Tool tool, KvDocBase* doc) {
  switch (tool) {
    case IntelliCmdDocData::kGridEdit:
      // Nothing here keeps the new tool, so the caller takes it over.
      return new IntelliGridEdit(doc);
    case IntelliCmdDocData::kExGrip:
      return new IntelliKvExGrip(doc);
    default:
      return nullptr;
  }
}

bool StartTool(TarvoSysCommands::ViewTool tool, KvDocArx* document) {
  if (tool == TarvoSysCommands::ViewTool::kGridEdit) {
    // Of may answer null for this document; control then falls through to the final false.
    if (IntelliGridEdit* grips = IntelliGridEdit::Of(document)) {
      grips->Stretch();
      return true;
    }
  }
  if (tool == TarvoSysCommands::ViewTool::kGridEditEx) {
    if (IntelliKvExGrip* exGrips = IntelliKvExGrip::Of(document)) {
      exGrips->DragHandle();
      return true;
    }
  }
  return false;
}

}  // namespace KvGripTools
