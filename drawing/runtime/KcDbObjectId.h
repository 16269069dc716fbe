// KcDbObjectId: the run-time id through which a database object is opened: a 64-bit value that
// names the object's record in its database (0 is the null id). Only the value members live here;
// the members that reach the object belong to the database.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbDatabase;
class KcDbHandle;

class KVARX52_API KcDbObjectId {
 public:
  KcDbObjectId() = default;
  KcDbObjectId(const KcDbObjectId& other) = default;
  KcDbObjectId& operator=(const KcDbObjectId& other) = default;
  //! Virtual for the derived id kinds; defined here, so that arrays of ids destroy theirs for nothing.
  virtual ~KcDbObjectId() = default;

  static const KcDbObjectId kNull;

  bool isNull() const { return m_oldId == 0; }
  void setNull() { m_oldId = 0; }
  //! Not null and the stub is still linked into an id list (its object was not destroyed).
  bool isValid() const;
  std::int64_t asOldId() const { return m_oldId; }
  //! Stores the value unchanged and returns the id.
  KcDbObjectId& setFromOldId(std::int64_t oldId) {
    m_oldId = oldId;
    return *this;
  }

  bool operator==(const KcDbObjectId& other) const { return m_oldId == other.m_oldId; }
  bool operator!=(const KcDbObjectId& other) const { return m_oldId != other.m_oldId; }
  //! Signed 64-bit order of the values.
  bool operator<(const KcDbObjectId& other) const { return m_oldId < other.m_oldId; }
  bool operator>(const KcDbObjectId& other) const { return m_oldId > other.m_oldId; }
  bool operator<=(const KcDbObjectId& other) const { return m_oldId <= other.m_oldId; }
  bool operator>=(const KcDbObjectId& other) const { return m_oldId >= other.m_oldId; }

  // What an entity says of itself, asked through a read open (defined with the database): the null
  // handle, null and true for anything that does not open for read as an entity (a null or dead id,
  // an object open for write, a table, record or other non-entity).
  KcDbHandle handle() const;
  KcDbDatabase* database() const;
  KcDbDatabase* originalDatabase() const;
  bool isErased() const;

 private:
  std::int64_t m_oldId = 0;
};

//! The four reference kinds through which filers write and read references; each is an id value
//! and converts to and from KcDbObjectId by copying it.
class KVARX52_API KcDbHardPointerId : public KcDbObjectId {
 public:
  KcDbHardPointerId() = default;
  KcDbHardPointerId(const KcDbObjectId& id) : KcDbObjectId(id) {}
  KcDbHardPointerId& operator=(const KcDbObjectId& id) {
    KcDbObjectId::operator=(id);
    return *this;
  }
};

class KVARX52_API KcDbSoftPointerId : public KcDbObjectId {
 public:
  KcDbSoftPointerId() = default;
  KcDbSoftPointerId(const KcDbObjectId& id) : KcDbObjectId(id) {}
  KcDbSoftPointerId& operator=(const KcDbObjectId& id) {
    KcDbObjectId::operator=(id);
    return *this;
  }
};

class KVARX52_API KcDbHardOwnershipId : public KcDbObjectId {
 public:
  KcDbHardOwnershipId() = default;
  KcDbHardOwnershipId(const KcDbObjectId& id) : KcDbObjectId(id) {}
  KcDbHardOwnershipId& operator=(const KcDbObjectId& id) {
    KcDbObjectId::operator=(id);
    return *this;
  }
};

class KVARX52_API KcDbSoftOwnershipId : public KcDbObjectId {
 public:
  KcDbSoftOwnershipId() = default;
  KcDbSoftOwnershipId(const KcDbObjectId& id) : KcDbObjectId(id) {}
  KcDbSoftOwnershipId& operator=(const KcDbObjectId& id) {
    KcDbObjectId::operator=(id);
    return *this;
  }
};
