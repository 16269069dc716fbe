// ExpressToolsResources: the definitions of what ExpressToolsResources.h declares (described there).
#include "plugins/expresstools/ExpressToolsResources.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/runtime/KvArxServices.h"

namespace ExpressTools {

// Pushes the module's instance handle for the life of the scope and notes in m_pushed whether it
// did, so that the destructor pops just what was pushed here.
ResourceScope::ResourceScope() {
  if (KcApDocManager* manager = Kv::kcDocManager()) {
    manager->pushResourceHandle(ModuleInstance());
    m_pushed = true;
  }
}

ResourceScope::~ResourceScope() {
  if (!m_pushed) {
    return;
  }
  if (KcApDocManager* manager = Kv::kcDocManager()) {
    manager->popResourceHandle();
  }
}

}  // namespace ExpressTools
