// ArxClassHierarchy: the process-wide class tree. It owns every run-time class descriptor, finds them
// by exact class name and by file id (ids above 0 only), and links each to its parent.
#pragma once

#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>

class KVARX52_API ArxClassHierarchy {
 public:
  //! A tree holding only the root class "KcRxObject".
  ArxClassHierarchy();
  //! Deletes every descriptor still in the tree.
  virtual ~ArxClassHierarchy();
  ArxClassHierarchy(const ArxClassHierarchy&) = delete;
  ArxClassHierarchy& operator=(const ArxClassHierarchy&) = delete;

  //! Enters a class under `parentName` and returns its descriptor; null when the parent is not
  //! registered. A name already registered returns its descriptor unchanged, except while the
  //! control runs inside a web browser, when the descriptor is refreshed in place.
  KcRxClass* registerClass(const CString& name, const CString& parentName, KcRxCreateFunc creator, PCXSTR dxfName,
                           std::int32_t fileVar, std::int32_t var, std::int32_t proxyFlags, PCXSTR appName,
                           bool systemEntity, bool setModifyFlag, std::int16_t fileId);

  //! Removes the class and its whole subtree and deletes their descriptors. False (and nothing
  //! changed) for the root, an unregistered name, or a class its parent does not list by name.
  bool removeClass(const KcRxClass* cls);

  //! Exact, case-sensitive lookup; null when absent.
  KcRxClass* findByName(const CString& name) const;
  //! Null for ids of 0 and below and for ids never entered.
  KcRxClass* findByFileId(std::int16_t fileId) const;
  KcRxClass* root() const { return m_pRoot; }
  //! Number of registered classes, the root included.
  std::size_t count() const { return m_byName.size(); }

 private:
  void destroySubtree(KcRxClass* top);

  std::map<CString, KcRxClass*> m_byName;
  std::map<std::int16_t, KcRxClass*> m_byFileId;
  KcRxClass* m_pRoot = nullptr;
};
