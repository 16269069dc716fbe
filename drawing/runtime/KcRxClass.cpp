// KcRxClass: field access and protocol extensions of a run-time class descriptor.
#include "drawing/runtime/KcRxClass.h"

#include "drawing/runtime/KcRxObject.h"

KcRxClass::KcRxClass() = default;
KcRxClass::KcRxClass(const KcRxClass& other) = default;
KcRxClass& KcRxClass::operator=(const KcRxClass& other) = default;
KcRxClass::~KcRxClass() = default;

KcRxObject* KcRxClass::create() const { return m_pfnCreate ? m_pfnCreate() : nullptr; }
PCXSTR KcRxClass::name() const { return m_name.GetString(); }
PCXSTR KcRxClass::DXF0() const { return m_dxfName.GetString(); }
PCXSTR KcRxClass::App() const { return m_appName.GetString(); }
std::int32_t KcRxClass::ProxyFlags() const { return m_nProxyFlags; }
std::int32_t KcRxClass::Var() const { return m_nVar; }

KcRxObject* KcRxClass::addX(const KcRxClass* cls, KcRxObject* object) {
  auto [it, inserted] = m_extensions.emplace(cls, object);
  return inserted ? object : it->second;
}

KcRxObject* KcRxClass::delX(const KcRxClass* cls) {
  auto it = m_extensions.find(cls);
  if (it == m_extensions.end()) {
    return nullptr;
  }
  KcRxObject* object = it->second;
  m_extensions.erase(it);
  return object;
}

KcRxObject* KcRxClass::queryX(const KcRxClass* cls) const {
  for (const KcRxClass* c = this; c; c = c->m_pParent) {
    auto it = c->m_extensions.find(cls);
    if (it != c->m_extensions.end()) {
      return it->second;
    }
  }
  return nullptr;
}

KcRxClass* KcRxClass::myParent() const { return m_pParent; }
std::int32_t KcRxClass::FileVar() const { return m_nFileVar; }
bool KcRxClass::IsSystemEntity() const { return m_bSystemEntity; }
bool KcRxClass::IsSetModifyFlag() const { return m_bSetModifyFlag; }
std::int16_t KcRxClass::GetFileId() const { return m_nFileId; }
bool KcRxClass::isUpgrade() const { return m_bUpgrade; }
KcRxClass* KcRxClass::GetParent() const { return m_pParent; }
KcRxClass* KcRxClass::GetChild() const { return m_pFirstChild; }
KcRxClass* KcRxClass::GetSibling() const { return m_pNextSibling; }
bool KcRxClass::isBackgroundEntity() const { return m_bBackground; }

void KcRxClass::setAppName(PCXSTR appName) { m_appName = appName ? appName : u""; }
