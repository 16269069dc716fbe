// OdSmartPtr<T>: holds one reference to a kit object. Built from an object of another class it is the
// type-testing cast: an object that is not kind-of T throws OdError_NotThatKindOfClass (null stays null).
// `->` on a null pointer throws OdError(eNullObjectPointer): a missing object never crashes.
#pragma once

#include "kit/OdArray.h"
#include "kit/OdRxObject.h"

#include <cstddef>
#include <type_traits>

[[noreturn]] KVKITCORE_API void odThrowNotThatKindOfClass(const OdRxObject* object, const OdRxClass* toClass);

template <class T>
class OdSmartPtr {
 public:
  OdSmartPtr() noexcept = default;
  OdSmartPtr(std::nullptr_t) noexcept {}
  //! Adds a reference; no test (the static type says it all).
  OdSmartPtr(T* object) : m_p(object) {
    if (m_p) {
      m_p->addRef();
    }
  }
  //! The type-testing cast (a plain reference for OdSmartPtr<OdRxObject>).
  OdSmartPtr(const OdRxObject* object) : m_p(testedCast(object)) {}
  OdSmartPtr(const OdSmartPtr& other) : OdSmartPtr(other.m_p) {}
  OdSmartPtr(OdSmartPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  //! From a pointer of another class: an up-cast adds a reference, anything else is type-tested.
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) {
    if constexpr (std::is_convertible_v<U*, T*>) {
      m_p = other.get();
      if (m_p) {
        m_p->addRef();
      }
    } else {
      m_p = testedCast(other.get());
    }
  }
  ~OdSmartPtr() {
    if (m_p) {
      m_p->release();
    }
  }

  OdSmartPtr& operator=(const OdSmartPtr& other) {
    OdSmartPtr(other).swap(*this);
    return *this;
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept {
    OdSmartPtr(std::move(other)).swap(*this);
    return *this;
  }
  OdSmartPtr& operator=(T* object) {
    OdSmartPtr(object).swap(*this);
    return *this;
  }
  OdSmartPtr& operator=(const OdRxObject* object) {
    OdSmartPtr(object).swap(*this);
    return *this;
  }
  OdSmartPtr& operator=(std::nullptr_t) {
    release();
    return *this;
  }
  template <class U>
  OdSmartPtr& operator=(const OdSmartPtr<U>& other) {
    OdSmartPtr(other).swap(*this);
    return *this;
  }

  bool isNull() const noexcept { return m_p == nullptr; }
  T* get() const noexcept { return m_p; }
  operator T*() const noexcept { return m_p; }
  T* operator->() const {
    if (!m_p) {
      odThrowError(eNullObjectPointer);
    }
    return m_p;
  }
  T& operator*() const { return *operator->(); }

  //! Hands the reference over to the caller: the pointer becomes null, the count is unchanged.
  T* detach() noexcept {
    T* object = m_p;
    m_p = nullptr;
    return object;
  }
  //! Takes over a reference the caller already owns (from detach() or queryX()), dropping the current one.
  void attach(T* object) {
    release();
    m_p = object;
  }
  //! Drops the reference; the pointer becomes null.
  void release() {
    T* object = detach();
    if (object) {
      object->release();
    }
  }
  void swap(OdSmartPtr& other) noexcept {
    T* object = m_p;
    m_p = other.m_p;
    other.m_p = object;
  }

 private:
  static T* testedCast(const OdRxObject* object) {
    if (!object) {
      return nullptr;
    }
    if constexpr (std::is_same_v<T, OdRxObject>) {
      OdRxObject* same = const_cast<OdRxObject*>(object);
      same->addRef();
      return same;
    } else {
      // queryX answers with the object itself or with a protocol extension of class T, one reference added.
      OdRxObject* found = object->queryX(T::desc());
      if (!found) {
        odThrowNotThatKindOfClass(object, T::desc());
      }
      return static_cast<T*>(found);
    }
  }

  T* m_p = nullptr;
};

using OdRxObjectPtr = OdSmartPtr<OdRxObject>;
using OdRxObjectPtrArray = OdArray<OdRxObjectPtr>;

//! The non-throwing cast behind T::cast(): null when `object` is null or not kind-of T.
template <class T>
OdSmartPtr<T> odrxQueryCast(const OdRxObject* object) {
  OdSmartPtr<T> result;
  if (object) {
    result.attach(static_cast<T*>(object->queryX(T::desc())));
  }
  return result;
}
