// ArxData: the drawing library's one process-wide data object: the class tree, the system registry
// and the process-wide switches. It is made on first use and lives until the library unloads.
#pragma once

#include "drawing/runtime/ArxSwitches.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <set>

class ArxClassHierarchy;
class IKvShapeFiles;
class KcRxDictionary;

class KVARX52_API ArxData {
 public:
  //! The current data object (created with the class tree and its root on the first call).
  static ArxData* current();

  ArxData();
  //! Deletes the system registry with every service still in it, then the class tree.
  virtual ~ArxData();
  ArxData(const ArxData&) = delete;
  ArxData& operator=(const ArxData&) = delete;

  ArxClassHierarchy* classHierarchy() const { return m_pClassHierarchy; }
  //! Null until createSysRegistry.
  KcRxDictionary* sysRegistry() const { return m_pSysRegistry; }
  //! The library initialisation's step that makes the (empty) system registry; later calls keep it.
  KcRxDictionary* createSysRegistry();

  ArxSwitches& switches() { return m_switches; }

  //! The default OSMODE that new drawings take (Kv::SetDefOsmode).
  std::int32_t defOsmode() const { return m_nDefOsmode; }
  void setDefOsmode(std::int32_t mode) { m_nDefOsmode = mode; }
  //! The library icon; null until the start-up loads it.
  HICON icon() const { return m_hIcon; }
  void setIcon(HICON icon) { m_hIcon = icon; }
  //! Record names treated as anonymous besides those beginning with "*" (filled by the library's
  //! initialisation).
  std::set<CString>& anonymousNames() { return m_anonymousNames; }
  //! The shape-file source the linetype readers ask (not owned; null until one is set).
  IKvShapeFiles* shapeFiles() const { return m_pShapeFiles; }
  void setShapeFiles(IKvShapeFiles* files) { m_pShapeFiles = files; }

 private:
  ArxClassHierarchy* m_pClassHierarchy = nullptr;
  KcRxDictionary* m_pSysRegistry = nullptr;
  ArxSwitches m_switches;
  std::int32_t m_nDefOsmode = 0;
  HICON m_hIcon = nullptr;
  std::set<CString> m_anonymousNames;
  IKvShapeFiles* m_pShapeFiles = nullptr;
};
