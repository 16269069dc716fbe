// KvTextEditorsWin: the definitions of what KvTextEditorsWin.h declares (described there).
#include "plugins/inspector/win/KvTextEditorsWin.h"

#include "plugins/common/win/CKcExtensionModule.h"
#include "plugins/inspector/win/CMTextEditDialog.h"
#include "plugins/inspector/win/CTextPropertyDilaog.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/runtime/KvArxServices.h"

namespace {

//! The plug-in's resources pushed for the time of a scope.
class PushedResources {
 public:
  // The manager found here is kept for the destructor, so push and pop go to the same one; with
  // none, neither is called.
  PushedResources() : m_documents(Kv::kcDocManager()) {
    if (m_documents != nullptr) {
      m_documents->pushResourceHandle(CKcExtensionModule::Instance().ModuleHandle());
    }
  }
  ~PushedResources() {
    if (m_documents != nullptr) {
      m_documents->popResourceHandle();
    }
  }
  // A copy would pop a second time for a single push.
  PushedResources(const PushedResources&) = delete;
  PushedResources& operator=(const PushedResources&) = delete;

 private:
  KcApDocManager* m_documents;
};

}  // namespace

bool KvTextEditorsWin::EditString(CString& text) {
  // Made before the dialog and so destroyed after it: the resources stay pushed while the dialog
  // is built, runs and closes.
  const PushedResources resources;
  CTextPropertyDilaog dialog(Tarvo::GetTarvoWnd(nullptr));
  dialog.m_text = text;
  // Any end but OK, including a dialog that could not be shown, leaves the caller's text as it
  // was.
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  text = dialog.m_text;
  return true;
}

bool KvTextEditorsWin::EditMText(KcDbDatabase& database, KcDbMText& mtext, const MTextOptions& options) {
  const PushedResources resources;
  CMTextEditDialog dialog(options.setWidth, &database, &mtext, Tarvo::GetTarvoWnd(nullptr), options.applyColor,
                          options.singleHeight);
  return dialog.DoModal() == IDOK;
}
