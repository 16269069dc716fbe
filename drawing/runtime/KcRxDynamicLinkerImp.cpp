// KcRxDynamicLinkerImp: finding, loading, messaging and unloading plug-in modules.
#include "drawing/runtime/KcRxDynamicLinkerImp.h"

#include "drawing/runtime/KvModuleLibrary_p.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "base/KvProcessFiles.h"

#include "afx/core/afxhost.h"

#include <new>
#include <vector>

KCRX_DEFINE_MEMBERS(KcRxDynamicLinkerImp, KcRxDynamicLinker, KcRxFamily::create<KcRxDynamicLinkerImp>)

namespace {

const char kEntryPointName[] = "kcrxEntryPoint";

// Length of `text` when it ends within `limit` characters, else limit + 1; a caller's name is
// never read further than that.
int BoundedLength(PCXSTR text, int limit) {
  int n = 0;
  while (n <= limit && text[n] != 0) {
    ++n;
  }
  return n;
}

// The loader's diagnostics go to the debugger output only.
void DebugText(PCXSTR format, const CString& subject) {
  CString text;
  text.Format(format, subject.GetString());
  AfxOutputDebugString(text);
}

}  // namespace

KcRxDynamicLinkerImp::KcRxDynamicLinkerImp() = default;

KcRxDynamicLinkerImp::~KcRxDynamicLinkerImp() = default;

bool KcRxDynamicLinkerImp::completeModuleName(PCXSTR moduleName, CString& completed) {
  completed.Empty();
  if (!moduleName) {
    return false;
  }
  const int length = BoundedLength(moduleName, kMaxModuleNameLength);
  if (length == 0 || length > kMaxModuleNameLength) {
    return false;
  }
  const CString name(moduleName);
  CString result;
  if (name.Find(u'.') < 0) {
    result.Format(u"%s%s%s%s.kvx", name.GetString(), u"52", u"", u"");
  } else {
    result = name;
  }
  if (result.GetLength() > kMaxModuleNameLength) {
    return false;
  }
  result.MakeUpper();
  completed = result;
  return true;
}

KcRxAppPacket* KcRxDynamicLinkerImp::findPacket(PCXSTR moduleName) const {
  CString key;
  if (!completeModuleName(moduleName, key)) {
    return nullptr;
  }
  const auto it = m_modules.find(key);
  return it == m_modules.end() ? nullptr : it->second;
}

bool KcRxDynamicLinkerImp::loadModule(PCXSTR moduleName, bool, bool) {
  CString completed;
  if (!completeModuleName(moduleName, completed)) {
    return false;
  }
  // Only the backslash separates the folder from the file name.
  const int slash = completed.ReverseFind(u'\\');
  const CString key = slash < 0 ? completed : completed.Mid(slash + 1);
  if (key.IsEmpty()) {
    return false;
  }
  if (m_modules.count(key) != 0) {
    return true;
  }

  std::vector<CString> folders;
  if (slash >= 0) {
    folders.push_back(completed.Left(slash));
  } else {
    folders.push_back(Kv::GetSearchPath());
    folders.push_back(Kv::GetDllPath());
  }
  const CString path = KvT::GetSearchFilePath(folders, key);
  if (path.IsEmpty()) {
    DebugText(u"\n GetSearchFilePath 加载失败:%s", key);
    return false;
  }

  HMODULE module = KvModuleLibrary::Load(path);
  if (!module) {
    DebugText(u"\n LoadLibrary 加载失败:%s", path);
    return false;
  }
  auto entry = reinterpret_cast<KcRxEntryPointFunc>(KvModuleLibrary::FindExport(module, kEntryPointName));
  if (!entry) {
    DebugText(u"\n acrxEntryPoint 加载失败:%s", path);
    KvModuleLibrary::Free(module);
    return false;
  }

  auto* packet = new (std::nothrow) KcRxAppPacket{module, entry, 1};
  if (!packet) {
    KvModuleLibrary::Free(module);
    return false;
  }
  if (entry(kLoadModule, packet) != 0) {
    DebugText(u"pEntryFun 加载失败:%s", path);
    KvModuleLibrary::Free(module);
    delete packet;
    return false;
  }
  if (!m_modules.emplace(key, packet).second) {
    // The entry loaded its own module again meanwhile; that load holds the table entry, so this
    // one releases its share.
    KvModuleLibrary::Free(module);
    delete packet;
  }
  return true;
}

bool KcRxDynamicLinkerImp::unloadModule(PCXSTR moduleName, bool) {
  CString key;
  if (!completeModuleName(moduleName, key)) {
    return false;
  }
  // The whole completed name is the key: a name given with a folder finds nothing.
  const auto it = m_modules.find(key);
  if (it == m_modules.end()) {
    return true;
  }
  KcRxAppPacket* packet = it->second;
  if (packet->pEntryPoint(kUnloadModule, packet) != 0) {
    return false;
  }
  // The entry may have changed the table; look the key up again before erasing.
  const auto again = m_modules.find(key);
  if (again != m_modules.end() && again->second == packet) {
    m_modules.erase(again);
  }
  KvModuleLibrary::Free(packet->hModule);
  delete packet;
  return true;
}

bool KcRxDynamicLinkerImp::isModuleLoaded(PCXSTR moduleName) { return findPacket(moduleName) != nullptr; }

bool KcRxDynamicLinkerImp::isModuleLocked(PCXSTR moduleName) {
  const KcRxAppPacket* packet = findPacket(moduleName);
  return packet && packet->bLocked != 0;
}

bool KcRxDynamicLinkerImp::lockModule(void* appPacket) {
  if (!appPacket) {
    return false;
  }
  static_cast<KcRxAppPacket*>(appPacket)->bLocked = 1;
  return true;
}

bool KcRxDynamicLinkerImp::unlockModule(void* appPacket) {
  if (!appPacket) {
    return false;
  }
  static_cast<KcRxAppPacket*>(appPacket)->bLocked = 0;
  return true;
}

void KcRxDynamicLinkerImp::notifyUnloadAll() {
  // A module may load or unload others while it handles the message: walk the keys as they were
  // and skip the ones that have gone meanwhile.
  std::vector<CString> keys;
  keys.reserve(m_modules.size());
  for (const auto& module : m_modules) {
    keys.push_back(module.first);
  }
  for (const CString& key : keys) {
    const auto it = m_modules.find(key);
    if (it != m_modules.end()) {
      it->second->pEntryPoint(kUnloadModule, it->second);
    }
  }
}

void KcRxDynamicLinkerImp::freeAll() {
  std::map<CString, KcRxAppPacket*> modules;
  modules.swap(m_modules);
  for (auto& module : modules) {
    KvModuleLibrary::Free(module.second->hModule);
    delete module.second;
  }
}
