// Module states, the per-thread current state, extension libraries and the resource chain.
#include "afx/core/afxstate.h"

#include "afx/core/afxmodule_p.h"
#include "afx/core/afxstrtable.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Guards every module state's library list and the table of DLL states. Lists change only when
// modules load or unload, so one lock for all of them costs nothing.
std::mutex& stateMutex() {
  static std::mutex* m = new std::mutex;  // never destroyed, as the states themselves
  return *m;
}

// States of regular DLLs, by module. Owned here; AfxRegularDllDetach removes them.
std::map<HMODULE, AFX_MODULE_STATE*>& dllStates() {
  static auto* states = new std::map<HMODULE, AFX_MODULE_STATE*>;
  return *states;
}

// Null means "the process state": a new thread starts there without any set-up.
thread_local AFX_MODULE_STATE* t_currentState = nullptr;

const char s_anchor = 0;  // any address inside KvAfx52
// ModuleContaining maps an address to the module whose image holds it, so s_anchor has to be
// defined in this library; its value is not read.
HMODULE thisLibrary() { return afx::detail::ModuleContaining(&s_anchor); }

// Candidates of the resource search, in order, without duplicates.
std::vector<HINSTANCE> resourceSearchOrder(const AFX_MODULE_STATE& state) {
  std::vector<HINSTANCE> order;
  // Drops null handles and repeats, keeping the first position. A newly built state has the same
  // module as resource and instance handle, so that module is asked once, ahead of the libraries.
  auto add = [&order](HINSTANCE h) {
    if (h != nullptr && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
  };
  add(state.m_hCurrentResourceHandle);
  {
    // The lock covers only the copying of the handles; callers query the modules from this
    // snapshot after it is released.
    std::lock_guard<std::mutex> lock(stateMutex());
    for (const CDynLinkLibrary* library : state.m_libraryList) add(library->m_hResource);
  }
  add(state.m_hCurrentInstanceHandle);
  add(thisLibrary());
  return order;
}

}  // namespace

// --- AFX_MODULE_STATE

AFX_MODULE_STATE::AFX_MODULE_STATE(BOOL dll, HMODULE module)
    : m_hCurrentInstanceHandle(module), m_hCurrentResourceHandle(module), m_bDLL(dll), m_hModule(module) {}

// Must run without stateMutex held: ~CDynLinkLibrary locks it, and std::mutex is not recursive.
// The loop ends only because that destructor shortens the list.
AFX_MODULE_STATE::~AFX_MODULE_STATE() {
  // Each library's destructor takes itself out of the list.
  while (!m_libraryList.empty()) delete m_libraryList.front();
}

std::vector<CRuntimeClass*> AFX_MODULE_STATE::GetClassList() const { return afx::detail::ClassesOfModule(m_hModule); }

AFX_MODULE_STATE* AfxGetAppModuleState() {
  // Built on the first call and never deleted, so the pointer stays valid for code that still runs
  // during process shutdown.
  static AFX_MODULE_STATE* process = new AFX_MODULE_STATE(FALSE, afx::detail::MainProgramModule());
  return process;
}

AFX_MODULE_STATE* AfxGetModuleState() { return t_currentState ? t_currentState : AfxGetAppModuleState(); }

// Saves the raw thread value instead of AfxGetModuleState(), so a null is later restored as null.
// Nested objects must end in reverse order and on the thread that created them, because
// t_currentState is per thread.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* newState) : m_pPrevModuleState(t_currentState) {
  t_currentState = newState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { t_currentState = m_pPrevModuleState; }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE resource) { AfxGetModuleState()->m_hCurrentResourceHandle = resource; }

// A null `name` or `type` skips the search. The fallback handle looks like a hit, so a returned
// module does not prove that the resource exists.
HINSTANCE AfxFindResourceHandle(PCXSTR name, PCXSTR type) {
  const AFX_MODULE_STATE& state = *AfxGetModuleState();
  if (name != nullptr && type != nullptr) {
    for (HINSTANCE module : resourceSearchOrder(state)) {
      if (afx::detail::ModuleHasResource(module, name, type)) return module;
    }
  }
  return state.m_hCurrentResourceHandle;
}

BOOL AfxLoadStringFromChain(UINT id, CString& out) {
  for (HINSTANCE module : resourceSearchOrder(*AfxGetModuleState())) {
    if (AfxLoadStringFrom(module, id, out)) return TRUE;
  }
  // resourceSearchOrder drops null handles, so the process table is reached only here, after every
  // module of the chain has failed.
  return AfxLoadStringFrom(nullptr, id, out);
}

PCXSTR AfxGetAppName() {
  const PCXSTR name = AfxGetModuleState()->m_lpszCurrentAppName;
  return name ? name : u"";
}

void AfxSetAppName(PCXSTR name) {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  // The text is stored first because the current name then points into m_strAppName's buffer. A
  // pointer obtained earlier from AfxGetAppName may no longer be valid after this.
  state->m_strAppName = name;
  state->m_lpszCurrentAppName = name ? state->m_strAppName.GetString() : nullptr;
}

// --- Extension libraries

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (state.bInitialized || module == nullptr) return FALSE;
  // CDynLinkLibrary copies these fields when it is constructed, so this function has to run before
  // a library object is made from `state`.
  state.hModule = module;
  state.hResource = module;
  state.classList = afx::detail::ClassesOfModule(module);
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all) {
  // Works in two phases: the libraries are collected under the lock and deleted after its release,
  // since their destructor takes the same lock. The separate vector also keeps the iteration
  // intact while the lists shrink.
  std::vector<CDynLinkLibrary*> doomed;
  {
    std::lock_guard<std::mutex> lock(stateMutex());
    if (all) {
      doomed = AfxGetModuleState()->m_libraryList;
    } else {
      // The process state is not in dllStates(), so it is added by hand. All states are searched
      // because a module may have a library object in more than one of them.
      std::vector<AFX_MODULE_STATE*> states{AfxGetAppModuleState()};
      for (const auto& entry : dllStates()) states.push_back(entry.second);
      for (AFX_MODULE_STATE* s : states) {
        for (CDynLinkLibrary* library : s->m_libraryList) {
          if (library->m_hModule == state.hModule) doomed.push_back(library);
        }
      }
    }
  }
  for (CDynLinkLibrary* library : doomed) {
    afx::detail::RemoveClassesOfModule(library->m_hModule);
    delete library;
  }
  // Also covers a module for which no CDynLinkLibrary was found above.
  if (state.hModule != nullptr) afx::detail::RemoveClassesOfModule(state.hModule);
  state.classList.clear();
  state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_hModule(state.hModule),
      m_hResource(state.hResource),
      m_bSystem(system),
      m_classList(state.classList),
      m_pModuleState(AfxGetModuleState()) {
  std::lock_guard<std::mutex> lock(stateMutex());
  // Inserting at the front gives the newest-first order that resourceSearchOrder relies on.
  m_pModuleState->m_libraryList.insert(m_pModuleState->m_libraryList.begin(), this);
}

// Uses the state remembered at construction, so the object may be deleted while another state is
// current.
CDynLinkLibrary::~CDynLinkLibrary() {
  std::lock_guard<std::mutex> lock(stateMutex());
  std::erase(m_pModuleState->m_libraryList, this);
}

// --- States of regular DLLs (used by AfxRegularDllAttach / Detach in afxapp.cpp)

AFX_MODULE_STATE* AfxGetModuleStateOf(const void* address) {
  const HMODULE module = afx::detail::ModuleContaining(address);
  std::lock_guard<std::mutex> lock(stateMutex());
  const auto it = dllStates().find(module);
  // A module without an entry in the table works with the process state.
  return it != dllStates().end() ? it->second : AfxGetAppModuleState();
}

namespace afx::detail {

AFX_MODULE_STATE* CreateDllState(HMODULE module) {
  std::lock_guard<std::mutex> lock(stateMutex());
  // operator[] adds a null slot for an unknown module. A filled slot means the module already has
  // a state, which the caller learns from the null result.
  AFX_MODULE_STATE*& slot = dllStates()[module];
  if (slot != nullptr) return nullptr;
  slot = new AFX_MODULE_STATE(TRUE, module);
  return slot;
}

// The entry leaves the table before the state dies, so AfxGetModuleStateOf cannot find a state
// under destruction. The delete stays outside the lock because it may destroy libraries, which
// lock again.
void DestroyDllState(AFX_MODULE_STATE* state) {
  {
    std::lock_guard<std::mutex> lock(stateMutex());
    std::erase_if(dllStates(), [state](const auto& entry) { return entry.second == state; });
  }
  delete state;
}

}  // namespace afx::detail

namespace afx {

HMODULE ModuleFromAddress(const void* address) { return detail::ModuleContaining(address); }

// For example, "C:\bin\KvDwg52.dll" becomes "KvDwg52.dll" and then "KvDwg52". Only the last
// extension goes: "a.b.dll" gives "a.b". A dot at position 0 does not start an extension, so
// ".dll" stays whole.
CString ModuleTitle(HMODULE module) {
  CString path = detail::ModuleFilePath(module);
  const int slash = path.ReverseFind(u'\\');
  if (slash >= 0) path = path.Mid(slash + 1);
  const int dot = path.ReverseFind(u'.');
  if (dot > 0) path = path.Left(dot);
  return path;
}

}  // namespace afx
