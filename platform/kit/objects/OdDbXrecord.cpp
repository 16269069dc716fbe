// Xrecords: a copied chain of group codes; references given as handle text become ids once resident.
#include "kit/OdDbXrecord.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"

// Holds one chain of group-code nodes. setFromRbChain and rbChain copy it on the way in and out,
// while adoptRbChain keeps the very nodes it is given and resolves their handles in place.
KIT_DB_DEFINE_CREATE(OdDbXrecord, OdDbObject, u"XRECORD")

OdDbXrecord::OdDbXrecord() = default;
OdDbXrecord::~OdDbXrecord() = default;

namespace {

bool isReferenceCode(int code) noexcept {
  return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}

}  // namespace

OdResBufPtr OdDbXrecord::rbChain(OdDbDatabase*) const {
  KIT_FAULT_POINT("OdDbXrecord::rbChain");
  return m_chain.isNull() ? OdResBufPtr() : m_chain->copyChain();
}

OdResult OdDbXrecord::setFromRbChain(const OdResBuf* chain, OdDbDatabase* db) {
  return adoptRbChain(chain ? chain->copyChain() : OdResBufPtr(), db);
}

OdResult OdDbXrecord::adoptRbChain(const OdResBufPtr& chain, OdDbDatabase* db) {
  for (const OdResBuf* node = chain.get(); node; node = node->next().get()) {
    if (node->restype() == 5 || node->restype() == 105) {
      // In DXF, codes 5 and 105 carry an object's own handle, which is not record data. This pass
      // runs first, so a refused chain is left unchanged.
      return eInvalidInput;
    }
  }
  // Without a given or own database the handles stay unresolved, and the chain is still accepted.
  OdDbDatabase* target = db ? db : database();
  if (target) {
    for (OdResBuf* node = chain.get(); node; node = node->next().get()) {
      if (isReferenceCode(node->restype()) && !node->hasObjectId()) {
        const OdDbHandle handle = node->getHandle();
        if (!handle.isNull()) {
          node->setObjectId(target->getOdDbObjectId(handle));
        }
      }
    }
  }
  // A null chain passes both loops and empties the record.
  m_chain = chain;
  return eOk;
}

void OdDbXrecord::setMergeStyle(OdDb::DuplicateRecordCloning style) {
  if (style < OdDb::kDrcNotApplicable || style > OdDb::kDrcUnmangleName) {
    throw OdError(eOutOfRange, OdString().format(u"Invalid merge style %d", int(style)));
  }
  m_mergeStyle = style;
}
