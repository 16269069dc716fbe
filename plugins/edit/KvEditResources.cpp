// The resource scope guard over the document manager's resource stack.
#include "plugins/edit/KvEditResources.h"

#include "plugins/edit/KvEditModule.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/runtime/KvArxServices.h"

// Pushes the plug-in's instance handle for the guard's lifetime and remembers whether it did, so
// that the destructor does not pop a handle that another piece of code pushed.
KvEditResourceScope::KvEditResourceScope() {
  if (KcApDocManager* manager = Kv::kcDocManager()) {
    manager->pushResourceHandle(KvEditModule::InstanceHandle());
    m_bPushed = true;
  }
}

KvEditResourceScope::~KvEditResourceScope() {
  if (!m_bPushed) {
    return;
  }
  if (KcApDocManager* manager = Kv::kcDocManager()) {
    manager->popResourceHandle();
  }
}
