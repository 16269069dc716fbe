// Registered string tables and CString::LoadString. Tables live in one process-wide registry (KvAfx52 is
// shared), keyed by module handle; a mutex guards it because modules register during static
// initialisation and tests register from any thread.
#include "afx/core/afxstrtable.h"

#include "afx/core/afxstate.h"

#include <map>
#include <mutex>

#if defined(_WIN32)
namespace afx::detail {
// win/afxstrtable_win.cpp: the module's string resource `id` (LoadStringW), and the main executable.
bool LoadStringResource(HINSTANCE module, UINT id, CString& out);
}  // namespace afx::detail
#endif

namespace {

struct Registry {
  std::mutex mutex;
  std::map<HINSTANCE, std::map<UINT, CString>> tables;
};

Registry& registry() {
  static Registry* r = new Registry;  // never destroyed: LoadString may run during static destruction
  return *r;
}

bool FindRegistered(HINSTANCE module, UINT id, CString& out) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto table = r.tables.find(module);
  if (table == r.tables.end()) return false;
  const auto entry = table->second.find(id);
  if (entry == table->second.end()) return false;
  out = entry->second;
  return true;
}

}  // namespace

void AfxRegisterStringTable(HINSTANCE module, std::initializer_list<std::pair<UINT, PCXSTR>> entries) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto& table = r.tables[module];
  for (const auto& [id, text] : entries) table[id] = CString(text);
}

void AfxUnregisterStringTable(HINSTANCE module) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.tables.erase(module);
}

BOOL AfxLoadStringFrom(HINSTANCE module, UINT id, CString& out) {
  if (FindRegistered(module, id, out)) return TRUE;
#if defined(_WIN32)
  if (afx::detail::LoadStringResource(module, id, out)) return TRUE;
#endif
  out.Empty();
  return FALSE;
}

// The module-less form searches the resource chain of the current module state.
BOOL CString::LoadString(UINT id) { return AfxLoadStringFromChain(id, *this); }

BOOL CString::LoadString(HINSTANCE module, UINT id) { return AfxLoadStringFrom(module, id, *this); }
