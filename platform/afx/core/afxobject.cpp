// CObject, CRuntimeClass and the class registry. The registry is process-wide (KvAfx52 is shared) and
// keyed by the module that holds each record, so that a module's classes disappear with it and a
// newer module can shadow an older one's class name.
#include "afx/core/afxobject.h"

#include "afx/core/afxhost.h"
#include "afx/core/afxmodule_p.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct ModuleClasses {
  HMODULE module;
  std::vector<CRuntimeClass*> classes;  // registration order
};

struct ClassRegistry {
  std::mutex mutex;
  std::vector<ModuleClasses> modules;  // order of each module's first registration: oldest first
};

ClassRegistry& registry() {
  // Never destroyed: records of other modules unregister during process exit, after our statics
  // might be gone.
  static ClassRegistry* r = new ClassRegistry;
  return *r;
}

void registerClass(CRuntimeClass* record) {
  const HMODULE module = afx::detail::ModuleContaining(record);
  ClassRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it =
      std::find_if(r.modules.begin(), r.modules.end(), [module](const ModuleClasses& m) { return m.module == module; });
  if (it == r.modules.end()) {
    r.modules.push_back(ModuleClasses{module, {}});
    it = r.modules.end() - 1;
  }
  it->classes.push_back(record);
}

void unregisterClass(CRuntimeClass* record) {
  ClassRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto it = r.modules.begin(); it != r.modules.end(); ++it) {
    if (std::erase(it->classes, record) == 0) continue;
    // A module that registers again later (reloaded) counts as the newest.
    if (it->classes.empty()) r.modules.erase(it);
    return;
  }
}

// Class names are ASCII identifiers; UTF-16 text with anything else cannot name a class.
bool narrowClassName(PCXSTR name, std::string& out) {
  out.clear();
  for (PCXSTR p = name; *p; ++p) {
    if (*p > 0x7F) return false;
    out.push_back(static_cast<char>(*p));
  }
  return true;
}

}  // namespace

namespace afx::detail {

std::vector<CRuntimeClass*> ClassesOfModule(HMODULE module) {
  ClassRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const ModuleClasses& m : r.modules) {
    if (m.module == module) return m.classes;
  }
  return {};
}

void RemoveClassesOfModule(HMODULE module) {
  ClassRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::erase_if(r.modules, [module](const ModuleClasses& m) { return m.module == module; });
}

}  // namespace afx::detail

// --- CRuntimeClass

CObject* CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  // The constructor is the class author's code; a failure there means "not created", as for a class
  // that cannot be created at all.
  try {
    return m_pfnCreateObject();
  } catch (...) {
    AfxOutputDebugString(u"CRuntimeClass::CreateObject: the constructor threw; no object created.");
    return nullptr;
  }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  if (base == nullptr) return FALSE;
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr) {
    if (c == base) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* name) {
  if (name == nullptr || *name == 0) return nullptr;
  ClassRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto m = r.modules.rbegin(); m != r.modules.rend(); ++m) {
    for (auto c = m->classes.rbegin(); c != m->classes.rend(); ++c) {
      if (std::strcmp((*c)->m_lpszClassName, name) == 0) return *c;
    }
  }
  return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(PCXSTR name) {
  std::string narrow;
  if (name == nullptr || !narrowClassName(name, narrow)) return nullptr;
  return FromName(narrow.c_str());
}

CObject* CRuntimeClass::CreateObject(const char* name) {
  const CRuntimeClass* c = FromName(name);
  return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(PCXSTR name) {
  const CRuntimeClass* c = FromName(name);
  return c ? c->CreateObject() : nullptr;
}

// --- Registration

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* record) : m_pClass(record) { registerClass(record); }

AFX_CLASSINIT::~AFX_CLASSINIT() { unregisterClass(m_pClass); }

// --- CObject

static AFX_CLASSINIT _afxInit_CObject(&CObject::classCObject);
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, &_afxInit_CObject};

CObject::~CObject() = default;

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

CRuntimeClass* CObject::GetThisClass() { return &CObject::classCObject; }

CRuntimeClass* CObject::_GetBaseClass() { return nullptr; }

BOOL CObject::IsKindOf(const CRuntimeClass* c) const { return GetRuntimeClass()->IsDerivedFrom(c); }

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext&) const {}

namespace afx {

void StaticDownCastFailed(const CRuntimeClass* wanted, const CRuntimeClass* actual) {
  CString text(u"STATIC_DOWNCAST: object is not a ");
  text += CString::FromUtf8(wanted->m_lpszClassName);
  text += u" but a ";
  text += CString::FromUtf8(actual ? actual->m_lpszClassName : "(no class)");
  AfxOutputDebugString(text);
  // The debug output may reach no one (no debugger attached, Wine's silenced channels): stderr says it too,
  // so that the abort is never silent.
  std::fprintf(stderr, "%s\n", text.ToUtf8().GetString());
  std::fflush(stderr);
  std::abort();
}

}  // namespace afx
