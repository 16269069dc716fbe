// ArxData: the drawing library's one process-wide data object: the class tree, the system registry,
// the document manager, the colour lookups, the command-run manager, the control core's callback
// object and the process-wide switches. It is made on first use and lives until the library unloads.
// Kv::InitArx runs its initialisation step once (initialise) before anything else it does.
#pragma once

#include "drawing/runtime/ArxSwitches.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <map>
#include <set>

class ArxClassHierarchy;
class CCmdRunManager;
class IKvArx;
class IKvShapeFiles;
class KcApDocManagerImp;
class KcRxDictionary;

class KVARX52_API ArxData {
 public:
  //! The current data object (created with the class tree and its root on the first call).
  static ArxData* current();

  ArxData();
  //! Deletes the system registry with every service still in it, the command-run manager (taken off
  //! the kernel's system events), the document manager, then the class tree. The control core's
  //! object is not deleted: the control core owns it.
  virtual ~ArxData();
  ArxData(const ArxData&) = delete;
  ArxData& operator=(const ArxData&) = delete;

  ArxClassHierarchy* classHierarchy() const { return m_pClassHierarchy; }
  //! Null until createSysRegistry.
  KcRxDictionary* sysRegistry() const { return m_pSysRegistry; }
  //! The library initialisation's step that makes the (empty) system registry; later calls keep it.
  KcRxDictionary* createSysRegistry();

  ArxSwitches& switches() { return m_switches; }

  //! The initialisation step of the library start-up: the library icon, the command-run manager
  //! (registered with the kernel's system events), the system registry, the colour lookups, the
  //! default object-snap mode from the profile, the command aliases (none in server mode) and the
  //! anonymous record name of the shape linetypes. Repeated calls keep what the first one made.
  void initialise();
  //! True once initialise ran.
  bool isInitialised() const { return m_bInitialised; }

  //! The documents of the process; made with the data.
  KcApDocManagerImp* docManager() const { return m_pDocManager; }
  //! Null until initialise.
  CCmdRunManager* cmdRunManager() const { return m_pCmdRunManager; }

  //! The control core's callback object (not owned); null until Kv::InitArx stores it.
  IKvArx* controlInterface() const { return m_pControl; }
  void setControlInterface(IKvArx* control) { m_pControl = control; }
  //! Set at the end of every Kv::InitArx.
  bool isStarted() const { return m_bStarted; }
  void setStarted(bool started) { m_bStarted = started; }

  //! The colour index of a 24-bit palette value (red in the low byte); -1 when no index has it. A
  //! value that several indexes share answers the smallest. Empty until initialise.
  std::int32_t indexOfPaletteValue(std::uint32_t rgb) const;
  //! The display name of colour index 0 (by block), 256 (by layer) or 1 to 7; empty for the others.
  CString colorName(std::int32_t index) const;
  //! Replaces the colour names by the language texts of the display kernel, the built-in names where
  //! the language file has none.
  void refreshLanguage();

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
  KcApDocManagerImp* m_pDocManager = nullptr;
  CCmdRunManager* m_pCmdRunManager = nullptr;
  IKvArx* m_pControl = nullptr;
  std::map<std::uint32_t, std::int32_t> m_rgbToIndex;
  std::map<std::int32_t, CString> m_colorNames;
  bool m_bInitialised = false;
  bool m_bStarted = false;
};
