// KcDbIdMapping: the pairs of a copy, and the translation of the clones' references at its end.
#include "drawing/database/KcDbIdMapping.h"

#include "drawing/database/KvMappedReferences.h"

KcDbIdPair::~KcDbIdPair() = default;

KCRX_DEFINE_MEMBERS(KcDbIdMapping, KcRxObject, KcRxFamily::create<KcDbIdMapping>)
KCRX_DEFINE_MEMBERS(KcDbIdMappingIter, KcRxObject, nullptr)

KcDbImpIdMapping::~KcDbImpIdMapping() = default;

KcDbIdMapping::KcDbIdMapping() : m_pImp(new KcDbImpIdMapping) {}

KcDbIdMapping::~KcDbIdMapping() {
  Kv::translateMappedReferences(this);
  delete m_pImp;
}

Kcad::ErrorStatus KcDbIdMapping::assign(const KcDbIdPair& pair) {
  return m_pImp->m_pairs.emplace(pair.key(), pair).second ? Kcad::eOk : Kcad::eInvalidInput;
}

bool KcDbIdMapping::compute(KcDbIdPair& pair) const {
  const auto found = m_pImp->m_pairs.find(pair.key());
  if (found == m_pImp->m_pairs.end()) {
    return false;
  }
  pair = found->second;
  return true;
}

bool KcDbIdMapping::change(const KcDbIdPair& pair) {
  const auto found = m_pImp->m_pairs.find(pair.key());
  if (found == m_pImp->m_pairs.end()) {
    return false;
  }
  found->second = pair;
  return true;
}

bool KcDbIdMapping::del(const KcDbObjectId& key) { return m_pImp->m_pairs.erase(key) != 0; }

KcDbObjectId KcDbIdMapping::getValue(const KcDbObjectId& key) const {
  const auto found = m_pImp->m_pairs.find(key);
  return found == m_pImp->m_pairs.end() ? KcDbObjectId::kNull : found->second.value();
}

Kcad::ErrorStatus KcDbIdMapping::copyFrom(const KcRxObject*) { return Kcad::eNothingDone; }

Kcad::ErrorStatus KcDbIdMapping::destDb(KcDbDatabase*& database) const {
  database = m_pImp->m_pDestDb;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbIdMapping::setDestDb(KcDbDatabase* database) {
  m_pImp->m_pDestDb = database;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbIdMapping::origDb(KcDbDatabase*& database) const {
  database = m_pImp->m_pOrigDb;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbIdMapping::setOrigDb(KcDbDatabase* database) {
  m_pImp->m_pOrigDb = database;
  return Kcad::eOk;
}

bool KcDbIdMapping::isSameDatabse() const { return m_pImp->m_pDestDb == m_pImp->m_pOrigDb; }

KcDb::DeepCloneType KcDbIdMapping::deepCloneContext() const { return m_pImp->m_context; }

KcDb::DuplicateRecordCloning KcDbIdMapping::duplicateRecordCloning() const { return m_pImp->m_drc; }

void KcDbIdMapping::addNeedLastReplaceId(const KcDbObjectId& id) { m_pImp->m_lastReplaceIds.insert(id); }

const std::set<KcDbObjectId>& KcDbIdMapping::getNeedLastReplaceId() const { return m_pImp->m_lastReplaceIds; }

KcDbImpIdMappingIter::~KcDbImpIdMappingIter() = default;

KcDbIdMappingIter::KcDbIdMappingIter(const KcDbIdMapping& mapping)
    : m_pImp(new KcDbImpIdMappingIter(&mapping.GetImp()->m_pairs)) {}

KcDbIdMappingIter::~KcDbIdMappingIter() { delete m_pImp; }

Kcad::ErrorStatus KcDbIdMappingIter::iterateOn(const KcDbIdMapping&) { return Kcad::eNothingDone; }

void KcDbIdMappingIter::start() { m_pImp->m_current = m_pImp->m_pPairs->begin(); }

bool KcDbIdMappingIter::getMap(KcDbIdPair& pair) {
  if (done()) {
    return false;
  }
  pair = m_pImp->m_current->second;
  return true;
}

bool KcDbIdMappingIter::next() {
  if (!done()) {
    ++m_pImp->m_current;
  }
  return true;
}

bool KcDbIdMappingIter::done() { return m_pImp->m_current == m_pImp->m_pPairs->end(); }
