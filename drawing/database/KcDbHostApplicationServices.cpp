// The per-document services object.
#include "drawing/database/KcDbHostApplicationServices.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayoutManager.h"

#include "kernel/core/KvDocBase.h"

#include <map>

namespace {

//! Never destroyed: a document kept in a static of its own is destroyed at exit after this map would be.
std::map<const KvDocBase*, KcDbHostApplicationServices*>& servicesByDocument() {
  static auto* map = new std::map<const KvDocBase*, KcDbHostApplicationServices*>();
  return *map;
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbHostApplicationServices, KcRxObject, nullptr)

KcDbHostApplicationServices::KcDbHostApplicationServices() {
  m_pLayoutManager = new KcDbLayoutManager();
  m_pWorkingDatabase = new KcDbDatabase(true, false);
  m_pLayoutManager->setDatabase(m_pWorkingDatabase);
}

KcDbHostApplicationServices::~KcDbHostApplicationServices() {
  for (auto it = servicesByDocument().begin(); it != servicesByDocument().end();) {
    it = it->second == this ? servicesByDocument().erase(it) : std::next(it);
  }
  delete m_pLayoutManager;
  delete m_pWorkingDatabase;
}

KcDbHostApplicationServices* Kv::kcdbHostApplicationServices() {
  const KvDocBase* active = Kv::ActiveDoc();
  if (!active) {
    return nullptr;
  }
  const auto found = servicesByDocument().find(active);
  return found == servicesByDocument().end() ? nullptr : found->second;
}

void Kv::SetDocumentHostApplicationServices(const KvDocBase* document, KcDbHostApplicationServices* services) {
  if (!document) {
    return;
  }
  if (services) {
    servicesByDocument()[document] = services;
  } else {
    servicesByDocument().erase(document);
  }
}

void Kv::RegisterHostApplicationServicesClasses() { KcDbHostApplicationServices::rxInit(u"", 68, nullptr); }
