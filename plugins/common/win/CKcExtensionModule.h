// CKcExtensionModule: a plug-in module's record of its attach as an extension library of the class layer:
// the attached flag, the resource handle current at attach time, the plug-in's own module handle and
// the extension-module record. A second attach is refused.
#pragma once

#include "afx/core/afxstate.h"

class CKcExtensionModule {
 public:
  CKcExtensionModule() = default;
  CKcExtensionModule(const CKcExtensionModule&) = delete;
  CKcExtensionModule& operator=(const CKcExtensionModule&) = delete;

  static CKcExtensionModule& Instance();

  //! Process attach: false for a second attach or when the extension module does not initialise.
  BOOL Attach(HINSTANCE module);
  //! Process detach: ends the extension module when attached.
  void Detach();

  BOOL IsAttached() const { return m_bAttached; }
  HINSTANCE DefaultResourceHandle() const { return m_hDefaultResource; }
  HINSTANCE ModuleHandle() const { return m_hModuleResource; }

 private:
  BOOL m_bAttached = FALSE;
  HINSTANCE m_hDefaultResource = nullptr;
  HINSTANCE m_hModuleResource = nullptr;
  AFX_EXTENSION_MODULE m_module{};
};
