// Run-time classes: CObject, CRuntimeClass records, the DECLARE_/IMPLEMENT_ macros and the process-wide
// class registry that finds a record by name (newest loaded module first).
#pragma once

#include "afx/core/afx.h"

#include <type_traits>

class CObject;
struct AFX_CLASSINIT;

//! Diagnostics sink of Dump; nothing is written anywhere.
class AFX_EXT_CLASS CDumpContext {};

//! Record of one class: name, size, how to create it and where its base record is. A plain aggregate,
//! one static per class, defined by the IMPLEMENT_ macros.
struct AFX_EXT_CLASS CRuntimeClass {
  const char* m_lpszClassName;  //!< 8-bit, as written in the IMPLEMENT_ macro
  int m_nObjectSize;
  UINT m_wSchema;                         //!< 0xFFFF: no serialisation schema
  CObject* (*m_pfnCreateObject)();        //!< null when the class is not dynamically creatable
  CRuntimeClass* (*m_pfnGetBaseClass)();  //!< null for CObject
  const AFX_CLASSINIT* m_pClassInit;      //!< the registration of this record; null for templates

  //! A new object of this class, or null when it is not creatable (or its constructor threw).
  CObject* CreateObject() const;
  //! Whether this class is `base` or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;

  //! The registered record named exactly `name` (case-sensitive), searching the newest loaded module
  //! first; null when no loaded module registered it.
  static CRuntimeClass* FromName(const char* name);
  static CRuntimeClass* FromName(PCXSTR name);
  //! FromName, then CreateObject; null when unknown or not creatable.
  static CObject* CreateObject(const char* name);
  static CObject* CreateObject(PCXSTR name);
};

//! Registers a record under the module that contains it while this object lives: one static instance
//! per IMPLEMENT_ macro, so unloading the module removes its classes.
struct AFX_EXT_CLASS AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* record);
  ~AFX_CLASSINIT();
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

  CRuntimeClass* m_pClass;
};

//! Root of the run-time class tree. Copying is left to derived classes that want it (exceptions do).
class AFX_EXT_CLASS CObject {
 public:
  virtual ~CObject();

  virtual CRuntimeClass* GetRuntimeClass() const;
  //! Whether this object's class is `c` or derives from it.
  BOOL IsKindOf(const CRuntimeClass* c) const;

  //! Diagnostics hooks; no-ops here, kept so that overrides compile.
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();
  static CRuntimeClass* _GetBaseClass();

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

//! The record of class `class_name` (through a function, so records of other DLLs work too).
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)       \
 protected:                               \
  static CRuntimeClass* _GetBaseClass();  \
                                          \
 public:                                  \
  static CRuntimeClass class##class_name; \
  static CRuntimeClass* GetThisClass();   \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// Shared body of the IMPLEMENT_ macros. The registration keeps only the record's address (which also
// tells it the module), so it does not matter which of the two statics is initialised first.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)                                    \
  CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); }                            \
  static AFX_CLASSINIT _afxInit_##class_name(&class_name::class##class_name);                                      \
  CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),   schema,                  \
                                                 pfnNew,      &class_name::_GetBaseClass, &_afxInit_##class_name}; \
  CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }                             \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

// Class templates with one parameter: `template <class T> class CKitList : public CObject {
// DECLARE_DYNAMIC(CKitList) ... };` and, in the header, `IMPLEMENT_DYNAMIC_T(CKitList, T, CObject)`.
// Every instantiation has its own record, all with the template's name; template records are not
// registered (FromName does not find them), since each module would instantiate its own copy.
#define AFX_IMPLEMENT_RUNTIMECLASS_T(class_name, T1, base_class_name, schema, pfnNew)                       \
  template <class T1>                                                                                       \
  CRuntimeClass* class_name<T1>::_GetBaseClass() {                                                          \
    return RUNTIME_CLASS(base_class_name);                                                                  \
  }                                                                                                         \
  template <class T1>                                                                                       \
  CRuntimeClass class_name<T1>::class##class_name = {#class_name, sizeof(class_name<T1>),         schema,   \
                                                     pfnNew,      &class_name<T1>::_GetBaseClass, nullptr}; \
  template <class T1>                                                                                       \
  CRuntimeClass* class_name<T1>::GetThisClass() {                                                           \
    return &class_name<T1>::class##class_name;                                                              \
  }                                                                                                         \
  template <class T1>                                                                                       \
  CRuntimeClass* class_name<T1>::GetRuntimeClass() const {                                                  \
    return &class_name<T1>::class##class_name;                                                              \
  }

#define IMPLEMENT_DYNAMIC_T(class_name, T1, base_class_name) \
  AFX_IMPLEMENT_RUNTIMECLASS_T(class_name, T1, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE_T(class_name, T1, base_class_name) \
  template <class T1>                                          \
  CObject* class_name<T1>::CreateObject() {                    \
    return new class_name<T1>;                                 \
  }                                                            \
  AFX_IMPLEMENT_RUNTIMECLASS_T(class_name, T1, base_class_name, 0xFFFF, &class_name<T1>::CreateObject)

namespace afx {

//! `p` as a T* when it is a T (or null); null otherwise. Keeps the constness of `p`.
template <class T, class P>
auto DynamicDownCast(P* p) -> std::conditional_t<std::is_const_v<P>, const T*, T*> {
  if (p == nullptr || !p->IsKindOf(RUNTIME_CLASS(T))) return nullptr;
  return static_cast<std::conditional_t<std::is_const_v<P>, const T*, T*>>(p);
}

//! Reports a STATIC_DOWNCAST of an object of another class: a bug in the caller.
[[noreturn]] AFX_EXT_API void StaticDownCastFailed(const CRuntimeClass* wanted, const CRuntimeClass* actual);

//! `p` as a T*; `p` must be null or a T. A wrong class is a bug: it stops the program in every build,
//! since continuing would use the object as the wrong type.
template <class T, class P>
auto StaticDownCast(P* p) -> std::conditional_t<std::is_const_v<P>, const T*, T*> {
  if (p != nullptr && !p->IsKindOf(RUNTIME_CLASS(T))) StaticDownCastFailed(RUNTIME_CLASS(T), p->GetRuntimeClass());
  return static_cast<std::conditional_t<std::is_const_v<P>, const T*, T*>>(p);
}

}  // namespace afx

#define DYNAMIC_DOWNCAST(class_name, object) (::afx::DynamicDownCast<class_name>(object))
#define STATIC_DOWNCAST(class_name, object) (::afx::StaticDownCast<class_name>(object))
