// ShowcaseClasses: the definitions of what ShowcaseClasses.h declares (described there).
#include "plugins/showcase/ShowcaseClasses.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KvRxClassApi.h"

namespace Showcase {
namespace {
constexpr const XCHAR* kParentName = u"KcDbEntity";
constexpr std::int32_t kFileVersion = 500;
constexpr std::int32_t kVersion = 201;
constexpr std::int32_t kProxyFlags = 3071;
}  // namespace

KcRxClass* RegisterEntityClass(const ClassNames& names, KcRxObject* (*create)(), KcRxClass*& pointer) {
  if (KcRxClass* known = Kv::ClassDictionaryAt(CString(names.className))) {
    return pointer = known;
  }
  KcRxClass* cls = Kv::newKcRxClass(CString(names.className), CString(kParentName), kFileVersion, kVersion, kProxyFlags,
                                    create, names.dxfName, names.appName);
  if (cls != nullptr) {
    pointer = cls;
  }
  return cls;
}

bool CarriesCommonData(const KcDbDwgFiler* filer) { return filer->filerType() != KcDb::kCustomEntityFiler; }

}  // namespace Showcase
