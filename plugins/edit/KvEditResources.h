// The resource switch around the plug-in's dialogs: the module's instance handle is pushed on the
// document manager before a dialog is made and popped after it is destroyed. The scope guard pops
// on every way out, an exception included, so the push and the pop always pair.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

class KVEDIT52_API KvEditResourceScope {
 public:
  //! Pushes the plug-in's instance handle (nothing without a document manager).
  KvEditResourceScope();
  ~KvEditResourceScope();
  KvEditResourceScope(const KvEditResourceScope&) = delete;
  KvEditResourceScope& operator=(const KvEditResourceScope&) = delete;

 private:
  bool m_bPushed = false;
};

namespace KvEditResources {

//! Runs `dialog` (which makes, runs and destroys one dialog) with the plug-in's resources pushed.
template <typename Dialog>
void RunWithResources(Dialog&& dialog) {
  KvEditResourceScope scope;
  dialog();
}

}  // namespace KvEditResources
