// Module states and the resource chain: which application object, instance, resource module and
// extension libraries the calling thread currently works with, and how a regular DLL gets a state of
// its own. Extension libraries share their caller's state; a regular DLL (AfxRegularDllAttach) owns one.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxobject.h"

#include <vector>

class CWinApp;
class CDynLinkLibrary;

//! What one module (the process, or a regular DLL) sees as "its" application and resources.
struct AFX_EXT_CLASS AFX_MODULE_STATE {
  AFX_MODULE_STATE(BOOL dll, HMODULE module);
  ~AFX_MODULE_STATE();  //!< deletes the extension libraries still in the list
  AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
  AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

  CWinApp* m_pCurrentWinApp = nullptr;
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  PCXSTR m_lpszCurrentAppName = nullptr;  //!< null until an application object or AfxSetAppName names it
  BOOL m_bDLL;
  BOOL m_bSystem = FALSE;

  HMODULE m_hModule;  //!< the module owning this state: the main program for the process state
  //! Extension libraries whose resources and classes this state sees, newest first. Changed only by
  //! CDynLinkLibrary and AfxTermExtensionModule.
  std::vector<CDynLinkLibrary*> m_libraryList;
  CString m_strAppName;  //!< storage behind m_lpszCurrentAppName when set by AfxSetAppName

  //! The class records registered by m_hModule's code.
  std::vector<CRuntimeClass*> GetClassList() const;
};

//! The calling thread's current module state; the process module state until something switches it.
AFX_EXT_API AFX_MODULE_STATE* AfxGetModuleState();
//! The process module state (the host program's).
AFX_EXT_API AFX_MODULE_STATE* AfxGetAppModuleState();

//! Makes a module state current for the calling thread for the life of this object, then restores
//! the previous one. Null stands for the process module state.
struct AFX_EXT_CLASS AFX_MAINTAIN_STATE2 {
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* newState);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

  AFX_MODULE_STATE* m_pPrevModuleState;  //!< the thread's state before; null meant "process state"
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _afxManageState_(p)

//! Fields of the current module state.
AFX_EXT_API HINSTANCE AfxGetInstanceHandle();
AFX_EXT_API HINSTANCE AfxGetResourceHandle();
AFX_EXT_API void AfxSetResourceHandle(HINSTANCE resource);

//! The module that holds resource `name` of `type` (integer ids through MAKEINTRESOURCE), searching:
//! the current resource handle; the state's extension libraries, newest first; the application's
//! instance; KvAfx52 itself. Not found (and always natively, where modules have no resources): the
//! current resource handle.
AFX_EXT_API HINSTANCE AfxFindResourceHandle(PCXSTR name, PCXSTR type);

//! String `id` from the first module of the resource chain (the order of AfxFindResourceHandle) that
//! has it; then the process table (null module) of AfxRegisterStringTable. FALSE and `out` emptied
//! when none has it. The lookup behind CString::LoadString(UINT).
AFX_EXT_API BOOL AfxLoadStringFromChain(UINT id, CString& out);

//! The current module state's application name (the caption of message boxes); an empty text
//! (never null) when it has none.
AFX_EXT_API PCXSTR AfxGetAppName();
//! Names the current module state's application (null clears it). An application object created
//! later names it again.
AFX_EXT_API void AfxSetAppName(PCXSTR name);

//! Bookkeeping record of an extension library, kept in a static of that library.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
  std::vector<CRuntimeClass*> classList;  //!< classes the module registered during static initialisation
};

//! Records `module` in `state` and collects the classes the module registered. FALSE when `state` is
//! already initialised or `module` is null.
AFX_EXT_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
//! Deletes the module's CDynLinkLibrary objects (with `all`: every extension library of the current
//! module state) and unregisters their classes; `state` may then be initialised again.
AFX_EXT_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

//! An extension library made visible to the current module state: its resources join the search of
//! AfxFindResourceHandle at the head of the list. Created with `new`; AfxTermExtensionModule or the
//! module state deletes it.
class AFX_EXT_CLASS CDynLinkLibrary : public CObject {
  DECLARE_DYNAMIC(CDynLinkLibrary)

 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
  std::vector<CRuntimeClass*> m_classList;
  AFX_MODULE_STATE* m_pModuleState;  //!< the state whose list holds this library
};

//! The module state owned by the module containing `address` (a regular DLL attached with
//! AfxRegularDllAttach), else the process module state.
AFX_EXT_API AFX_MODULE_STATE* AfxGetModuleStateOf(const void* address);

//! The module state of the module that contains the call. Internal linkage on purpose: every module
//! gets its own copy, so the address it passes lies in the caller's module.
static inline AFX_MODULE_STATE* AfxGetStaticModuleState() {
  static const char here = 0;
  return AfxGetModuleStateOf(&here);
}

namespace afx {

//! The loaded module whose image contains `address` (on Windows its HMODULE; natively its load base,
//! the same notion); null when no module does.
AFX_EXT_API HMODULE ModuleFromAddress(const void* address);

//! The module that contains the call (see AfxGetStaticModuleState).
static inline HMODULE ThisModule() {
  static const char here = 0;
  return ModuleFromAddress(&here);
}

//! File name of a loaded module without folder and extension ("KvDwg52"); empty when unknown.
AFX_EXT_API CString ModuleTitle(HMODULE module);

}  // namespace afx
