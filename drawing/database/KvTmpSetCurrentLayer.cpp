// KvTmpSetCurrentLayer: switch CLAYER for a scope.
#include "drawing/database/KvTmpSetCurrentLayer.h"

#include "drawing/database/KcDbDatabase.h"

KvTmpSetCurrentLayer::KvTmpSetCurrentLayer(const KcDbObjectId& layerId, KcDbDatabase* database)
    : m_pDatabase(database) {
  // The working database of the active document takes a null database's place once documents
  // exist.
  if (!m_pDatabase) {
    return;
  }
  m_savedLayer = m_pDatabase->clayer();
  m_pDatabase->setClayer(layerId);
}

KvTmpSetCurrentLayer::~KvTmpSetCurrentLayer() {
  if (m_pDatabase) {
    m_pDatabase->setClayer(m_savedLayer);
  }
}
