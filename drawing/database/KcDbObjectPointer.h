// Scoped open pointers: each opens one database object (by id, a symbol table of a database, or a
// table record by name or id) for the life of a scope, keeps the status of the open, and releases
// the object when the scope ends. kcdbOpenObject is the typed open they rest on.
//
// The pointers reach the database through KcDbOpenTraits<T>: the object base class, the id list
// whose static openObject opens an id, and the database class whose getSymbolTable opens a table.
// A record class names its table class as `TableType`.
#pragma once

#include "drawing/database/KvIdList.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"

#include "afx/core/afx.h"

class KcDbObject;
class KcDbDatabase;

template <class T, class Enable = void>
struct KcDbOpenTraits {
  using Object = KcDbObject;
  using IdList = KvIdList;
  using Database = KcDbDatabase;
};

//! Opens `id` through the id list and hands it out as a T. A failed open passes its status on; an
//! object of another class is closed again and gives 46. `object` is null unless the result is 0.
template <class T>
Kcad::ErrorStatus kcdbOpenObject(T*& object, const KcDbObjectId& id, KcDb::OpenMode mode, bool openErased = false) {
  using Traits = KcDbOpenTraits<T>;
  object = nullptr;
  typename Traits::Object* opened = nullptr;
  const auto status = static_cast<Kcad::ErrorStatus>(Traits::IdList::openObject(id, opened, mode, openErased));
  if (status != Kcad::eOk) {
    return status;
  }
  if (!opened) {
    return Kcad::eNullObjectId;
  }
  if (T* typed = T::cast(opened)) {
    object = typed;
    return Kcad::eOk;
  }
  opened->close();
  return Kcad::eWrongObjectType;
}

template <class T>
class KcDbObjectPointerBase {
 public:
  //! Closes the object held, or deletes it when it never reached a database (it has no id).
  virtual ~KcDbObjectPointerBase() { release(); }
  KcDbObjectPointerBase(const KcDbObjectPointerBase&) = delete;
  KcDbObjectPointerBase& operator=(const KcDbObjectPointerBase&) = delete;

  //! 0 when an object is held; 15 until something was opened.
  Kcad::ErrorStatus openStatus() const { return m_status; }
  //! The object held, or null.
  T* object() const { return m_ptr; }
  T* operator->() const { return m_ptr; }

  //! Takes over `object` (a new object, or one the caller opened) in place of the one held, which
  //! is released; `object` becomes null.
  void acquire(T*& object) {
    release();
    m_ptr = object;
    m_status = object ? Kcad::eOk : Kcad::eNotOpenedYet;
    object = nullptr;
  }

 protected:
  KcDbObjectPointerBase() = default;

  void release() {
    if (!m_ptr) {
      return;
    }
    T* object = m_ptr;
    m_ptr = nullptr;
    if (object->objectId().isNull()) {
      delete object;
    } else {
      object->close();
    }
  }

  T* m_ptr = nullptr;
  Kcad::ErrorStatus m_status = Kcad::eNotOpenedYet;
};

template <class T>
class KcDbObjectPointer : public KcDbObjectPointerBase<T> {
 public:
  KcDbObjectPointer() = default;
  KcDbObjectPointer(const KcDbObjectId& id, KcDb::OpenMode mode, bool openErased = false) {
    this->m_status = kcdbOpenObject(this->m_ptr, id, mode, openErased);
  }
};

template <class T>
class KcDbSymbolTablePointer : public KcDbObjectPointerBase<T> {
 public:
  using Database = typename KcDbOpenTraits<T>::Database;

  KcDbSymbolTablePointer() = default;
  //! Opens the database's table of type T; 15 for a null database.
  KcDbSymbolTablePointer(Database* database, KcDb::OpenMode mode) {
    if (database) {
      this->m_status = static_cast<Kcad::ErrorStatus>(database->getSymbolTable(this->m_ptr, mode));
    }
  }
};

template <class T>
class KcDbSymbolTableRecordPointer : public KcDbObjectPointerBase<T> {
 public:
  using Database = typename KcDbOpenTraits<T>::Database;
  using Table = typename T::TableType;

  KcDbSymbolTableRecordPointer() = default;
  //! Opens the record named `name` through its table, which is opened for read and closed again at
  //! once. A null name gives 3; a null database 15; a table that does not open, its status.
  KcDbSymbolTableRecordPointer(PCXSTR name, Database* database, KcDb::OpenMode mode, bool openErased = false) {
    if (!name) {
      this->m_status = Kcad::eInvalidInput;
      return;
    }
    if (!database) {
      return;
    }
    Table* table = nullptr;
    const auto tableStatus = static_cast<Kcad::ErrorStatus>(database->getSymbolTable(table, KcDb::kForRead));
    if (tableStatus != Kcad::eOk) {
      this->m_status = tableStatus;
      return;
    }
    if (!table) {
      return;
    }
    this->m_status = static_cast<Kcad::ErrorStatus>(table->getAt(name, this->m_ptr, mode, openErased));
    if (this->m_status != Kcad::eOk) {
      this->m_ptr = nullptr;
    }
    table->close();
  }
  KcDbSymbolTableRecordPointer(const KcDbObjectId& id, KcDb::OpenMode mode, bool openErased = false) {
    this->m_status = kcdbOpenObject(this->m_ptr, id, mode, openErased);
  }
};
