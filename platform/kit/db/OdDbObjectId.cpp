// Object ids: stubs of the database, opened to their resident objects.
#include "kit/OdDbObjectId.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdError.h"
#include "kit/db/OdDbDatabaseImpl_p.h"

// Resolves ids through a stub that holds the handle, the flags and the resident object. A null id
// answers queries with null or false. The two ways of opening differ in failure: safeOpenObject
// throws a separate error for each cause, while openObject returns a null pointer for all of them.
const OdDbObjectId OdDbObjectId::kNull;

// An erased object still counts as valid, since only its presence is tested.
bool OdDbObjectId::isValid() const noexcept { return m_stub && m_stub->object; }

bool OdDbObjectId::isErased() const noexcept { return m_stub && (m_stub->flags & OdDbStub::kErased); }

OdDbHandle OdDbObjectId::getHandle() const noexcept { return m_stub ? OdDbHandle(m_stub->handle) : OdDbHandle(); }

OdDbDatabase* OdDbObjectId::database() const noexcept { return m_stub ? m_stub->database : nullptr; }

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
  KIT_FAULT_POINT("OdDbObjectId::safeOpenObject");
  if (!m_stub) {
    throw OdError(eNullObjectId);
  }
  if (!m_stub->object) {
    throw OdError(eNullObjectPointer,
                  OdString().format(u"No object with handle %ls", OdDbHandle(m_stub->handle).ascii().c_str()));
  }
  if ((m_stub->flags & OdDbStub::kErased) && !openErased) {
    throw OdError(eWasErased);
  }
  // The mode is set on the shared object itself, so a later open replaces it for every holder.
  m_stub->object->setOpenMode(mode);
  return OdDbObjectPtr(m_stub->object);
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
  if (!m_stub || !m_stub->object || ((m_stub->flags & OdDbStub::kErased) && !openErased)) {
    return OdDbObjectPtr();
  }
  m_stub->object->setOpenMode(mode);
  return OdDbObjectPtr(m_stub->object);
}
