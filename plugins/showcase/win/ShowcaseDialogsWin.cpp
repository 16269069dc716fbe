// The plug-in's dialogs on Windows: each runs modally over the control window with the module's
// resources pushed.
#include "plugins/common/win/CKcExtensionModule.h"
#include "plugins/showcase/ShowcaseDialogs.h"
#include "plugins/showcase/win/CInBhDialog.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/runtime/KvArxServices.h"

namespace Showcase {
namespace {

//! The module's resources for the dialog's time.
class ResourceScope {
 public:
  ResourceScope() : m_manager(Kv::kcDocManager()) {
    if (m_manager != nullptr) {
      m_manager->pushResourceHandle(CKcExtensionModule::Instance().ModuleHandle());
    }
  }
  ~ResourceScope() {
    if (m_manager != nullptr) {
      m_manager->popResourceHandle();
    }
  }
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  KcApDocManager* m_manager;
};

}  // namespace

bool AskRegionNumber(const std::set<std::int32_t>& used, std::int32_t& number) {
  const ResourceScope resources;
  CInBhDialog dialog(used, Tarvo::GetTarvoWnd(nullptr));
  CString proposal;
  proposal.Format(u"%d", used.empty() ? 1 : *used.rbegin() + 1);
  dialog.numberText = proposal;
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  number = dialog.Number();
  return true;
}

}  // namespace Showcase
