// Global class-tree and registry functions, all forwarding to the library data.
#include "drawing/runtime/KvRxClassApi.h"

#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"

namespace {

// Passes class registration, removal and lookup to the class hierarchy of the current ArxData,
// which also supplies the system registry. The registering functions all end in registerClass and
// differ only in which of its arguments they fix. The data object is asked for anew on each call,
// so no pointer to it is kept here.
ArxClassHierarchy* tree() { return ArxData::current()->classHierarchy(); }

}  // namespace

namespace Kv {

KcRxClass* newKcRxClass(const CString& name, const CString& parentName, KcRxCreateFunc creator, PCXSTR dxfName,
                        PCXSTR appName) {
  // 0xBFF is the 3071 of the declaration, and -2 stands for no file id, which keeps plug-in
  // classes out of lookups by id.
  return tree()->registerClass(name, parentName, creator, dxfName, 500, 201, 0xBFF, appName, false, true, -2);
}

KcRxClass* newKcRxClass(const CString& name, const CString& parentName, std::int32_t fileVar, std::int32_t var,
                        std::int32_t proxyFlags, KcRxCreateFunc creator, PCXSTR dxfName, PCXSTR appName) {
  return tree()->registerClass(name, parentName, creator, dxfName, fileVar, var, proxyFlags, appName, false, true, -2);
}

KcRxClass* innerNewKcRxClass(const CString& name, const CString& parentName, KcRxCreateFunc creator, PCXSTR dxfName,
                             bool setModifyFlag, std::int16_t fileId, PCXSTR appName) {
  return tree()->registerClass(name, parentName, creator, dxfName, 500, 201, 0xBFF, appName, true, setModifyFlag,
                               fileId);
}

void deleteKcRxClass(const KcRxClass*& cls) {
  // Only the caller's own pointer is cleared; other pointers to the class or its removed
  // subclasses are left as they were.
  if (tree()->removeClass(cls)) {
    cls = nullptr;
  }
}

KcRxClass* ClassDictionaryAt(const CString& name) { return tree()->findByName(name); }

KcRxClass* ClassDictionaryAt(std::int16_t fileId) { return tree()->findByFileId(fileId); }

KcRxDictionary* kcrxSysRegistry() { return ArxData::current()->sysRegistry(); }

}  // namespace Kv
