// Kv::InitArx and the service accessors.
#include "drawing/startup/KvInitArx.h"

#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvThreadTaskTable.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KcRxDynamicLinkerImp.h"
#include "drawing/runtime/KvRxClassApi.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <memory>

namespace {

//! Puts `object` into the registry under `key`; an object it replaces is deleted.
void enter(KcRxDictionary* registry, const char16_t* key, std::unique_ptr<KcRxObject> object) {
  delete registry->atPut(key, object.release());
}

//! The registry entry under `key`, or null.
KcRxObject* entry(const char16_t* key) {
  const KcRxDictionary* registry = Kv::kcrxSysRegistry();
  return registry ? registry->at(key) : nullptr;
}

}  // namespace

namespace Kv {

void InitArx(IKvArx* arx) {
  ArxData* data = ArxData::current();
  if (!data->isStarted()) {
    data->initialise();
    data->setControlInterface(arx);
    ArxBuiltInClasses::registerAll();
    // All three are made before any enters the registry, so a failed allocation leaves none behind.
    auto commands = std::make_unique<KcEdCommandStack>();
    auto linker = std::make_unique<KcRxDynamicLinkerImp>();
    auto editor = std::make_unique<KcEditorImp>();
    KcRxDictionary* registry = data->sysRegistry();
    KvThreadTaskTable::RegisterCommand(commands.get());
    enter(registry, kKcEdCommandStackKey, std::move(commands));
    enter(registry, kKcRxDynamicLinkerKey, std::move(linker));
    enter(registry, kKcEditorKey, std::move(editor));
    Kv::InstallCommandStackRecorder();
    Kv::RegisterSelectionServices();
  }
  data->setStarted(true);
}

IKvArx* GetIKvArx() { return ArxData::current()->controlInterface(); }

KcEdCommandStack* kcedRegCmds() { return KcEdCommandStack::cast(entry(kKcEdCommandStackKey)); }

KcRxDynamicLinker* kcedDynamicLinker() { return KcRxDynamicLinker::cast(entry(kKcRxDynamicLinkerKey)); }

KcEditor* kcedEditor() { return KcEditor::cast(entry(kKcEditorKey)); }

KvDocArx* ActiveArxDoc() { return ArxData::current()->docManager()->curArxDocument(); }

KcApDocManagerImp* kcDocManagerImp() { return ArxData::current()->docManager(); }

KcApDocManager* kcDocManager() { return ArxData::current()->docManager(); }

int getKcEdJigExitStatus() {
  const KvDocArx* doc = ActiveArxDoc();
  return doc ? doc->getKcEdJigExitStatus() : 0;
}

}  // namespace Kv
