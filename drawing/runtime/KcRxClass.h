// KcRxClass: the run-time descriptor of one class of the drawing library or of a plug-in: its name,
// parent, creator, version numbers and flags, and the protocol extensions attached to it.
// Descriptors are made and owned by the class tree (ArxClassHierarchy).
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>

class KcRxObject;
class ArxClassHierarchy;

//! Makes a new default instance of a class.
typedef KcRxObject* (*KcRxCreateFunc)();

class KVARX52_API KcRxClass {
 public:
  KcRxClass(const KcRxClass& other);
  KcRxClass& operator=(const KcRxClass& other);
  //! Frees the strings and the extension map; neither the extension objects nor the tree links.
  virtual ~KcRxClass();

  //! A new object from the creator, or null when the class has none.
  virtual KcRxObject* create() const;
  virtual PCXSTR name() const;
  //! The DXF record name (empty for classes without one).
  virtual PCXSTR DXF0() const;
  //! The application name.
  virtual PCXSTR App() const;
  virtual std::int32_t ProxyFlags() const;
  virtual std::int32_t Var() const;
  //! Attaches `object` for `cls` unless an object is attached already; returns the one kept.
  virtual KcRxObject* addX(const KcRxClass* cls, KcRxObject* object);
  //! Detaches and returns the object attached for `cls` (not deleted), or null.
  virtual KcRxObject* delX(const KcRxClass* cls);
  //! The object attached for `cls` here or, failing that, on the nearest ancestor; null otherwise.
  virtual KcRxObject* queryX(const KcRxClass* cls) const;
  virtual KcRxClass* myParent() const;
  virtual std::int32_t FileVar() const;
  virtual bool IsSystemEntity() const;
  virtual bool IsSetModifyFlag() const;
  //! The class number of the system's own files (-2 when the class has none).
  virtual std::int16_t GetFileId() const;
  virtual bool isUpgrade() const;
  virtual KcRxClass* GetParent() const;
  virtual KcRxClass* GetChild() const;
  virtual KcRxClass* GetSibling() const;
  virtual bool isBackgroundEntity() const;

  //! The parent as `myParent` answers it, read without a virtual call: the class tests walk it for every
  //! object they are asked about.
  const KcRxClass* parentClass() const noexcept { return m_pParent; }

  void setAppName(PCXSTR appName);
  //! The class flags that the library start-up sets on a few of its classes.
  void setUpgrade(bool upgrade) { m_bUpgrade = upgrade; }
  void setBackgroundEntity(bool background) { m_bBackground = background; }
  void setSetModifyFlag(bool setModify) { m_bSetModifyFlag = setModify; }

 private:
  friend class ArxClassHierarchy;
  KcRxClass();

  KcRxClass* m_pParent = nullptr;
  KcRxClass* m_pFirstChild = nullptr;
  KcRxClass* m_pNextSibling = nullptr;
  CString m_name;
  CString m_dxfName;
  KcRxCreateFunc m_pfnCreate = nullptr;
  std::int32_t m_nFileVar = 500;
  std::int32_t m_nVar = 201;
  std::int32_t m_nProxyFlags = 0xBFF;
  CString m_appName;
  bool m_bSystemEntity = false;
  bool m_bSetModifyFlag = true;
  std::int16_t m_nFileId = -2;
  bool m_bUpgrade = false;
  bool m_bBackground = false;
  std::map<const KcRxClass*, KcRxObject*> m_extensions;  //!< ordered by descriptor address
};
