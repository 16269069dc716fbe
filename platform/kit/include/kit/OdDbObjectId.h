// OdDbObjectId: the stable name of a resident object. It points at the object's stub in its database,
// which lives as long as the database; ids order by that address, so ordered maps of ids are stable.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdDb.h"
#include "kit/OdDbHandle.h"
#include "kit/OdSmartPtr.h"

#include <cstddef>
#include <functional>

class OdDbDatabase;
class OdDbObject;
struct OdDbStub;
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

class KVKITDB_API OdDbObjectId {
 public:
  constexpr OdDbObjectId() noexcept = default;
  //! For the database and its readers.
  constexpr explicit OdDbObjectId(OdDbStub* stub) noexcept : m_stub(stub) {}

  static const OdDbObjectId kNull;

  constexpr bool isNull() const noexcept { return m_stub == nullptr; }
  //! Non-null and the object exists (erased or not); an id reserved for a handle not read yet is not valid.
  bool isValid() const noexcept;
  bool isErased() const noexcept;
  //! The null handle for the null id.
  OdDbHandle getHandle() const noexcept;
  //! Null for the null id.
  OdDbDatabase* database() const noexcept;

  //! The object; a null id throws OdError(eNullObjectId), an erased object without `openErased`
  //! OdError(eWasErased), an id without an object OdError(eNullObjectPointer).
  OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  //! As safeOpenObject, but null instead of throwing.
  OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

  constexpr OdDbStub* stub() const noexcept { return m_stub; }
  constexpr bool operator==(const OdDbObjectId& other) const noexcept { return m_stub == other.m_stub; }
  constexpr bool operator!=(const OdDbObjectId& other) const noexcept { return m_stub != other.m_stub; }
  bool operator<(const OdDbObjectId& other) const noexcept {
    return std::less<const OdDbStub*>()(m_stub, other.m_stub);
  }
  bool operator>(const OdDbObjectId& other) const noexcept { return other < *this; }
  bool operator<=(const OdDbObjectId& other) const noexcept { return !(other < *this); }
  bool operator>=(const OdDbObjectId& other) const noexcept { return !(*this < other); }

 private:
  OdDbStub* m_stub = nullptr;
};

using OdDbObjectIdArray = OdArray<OdDbObjectId>;

template <>
struct std::hash<OdDbObjectId> {
  std::size_t operator()(const OdDbObjectId& id) const noexcept { return std::hash<const OdDbStub*>()(id.stub()); }
};
