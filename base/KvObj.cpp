// The root class of the light run-time type system and its record's registration at start-up.
#include "base/KvObj.h"

#include "base/KV_CLASSINIT.h"

KvDynCreate KvObj::classKvObj = {
    "KvObj", static_cast<std::uint32_t>(sizeof(KvObj)), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

namespace {
// The root record is in the process-wide list from the library's static initialisation on.
KV_CLASSINIT gInitKvObj(&KvObj::classKvObj);

CString Widen(const char* text) {
  if (text == nullptr) return CString();
  return CString::FromAnsi(text);
}
}  // namespace

KvObj::~KvObj() = default;

KvDynCreate* KvObj::GetRuntimeClass() const { return &classKvObj; }

int KvObj::IsKindOf(const KvDynCreate* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CString KvObj::GetClassNameW() const { return Widen(GetRuntimeClass()->m_lpszClassName); }

CString KvObj::GetExClassName() const { return Widen(GetRuntimeClass()->m_lpszExClassName); }
