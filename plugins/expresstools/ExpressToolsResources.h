// The resource switch around the plug-in's dialogs and jigs: the module's instance handle is pushed
// on the document manager at the start of a command and popped on every way out of it.
#pragma once

#include "afx/core/afxtypes.h"

namespace ExpressTools {

//! The module's instance handle (null natively, where the product has no plug-in modules).
HINSTANCE ModuleInstance();

class ResourceScope {
 public:
  //! Pushes the module's instance handle (nothing without a document manager).
  ResourceScope();
  ~ResourceScope();
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  bool m_pushed = false;
};

}  // namespace ExpressTools
