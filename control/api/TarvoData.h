// TarvoData: the one process-wide record of the control core's settings and shared objects, built
// when the library loads and destroyed when it unloads. New controls read their defaults from it; the
// settings file and the facade's switches write into it (the fields they use are its TarvoDataFields
// part, and TarvoDataFields::Get answers this record); it holds the list of every control instance.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/api/TarvoDataFields.h"

#include "kernel/core/KvReactorControl.h"

#include "afx/core/afx.h"
#include "afx/core/afxwintypes.h"

#include <cstdint>
#include <map>
#include <set>

class COcxDlg;
class COcxDlgObjectAlloc;
class ICallCommandId;
class IKvMap;
class InitGDIPlus;
class IKvObjectProperty;
class ITarvoCustomEventBase;
class KvResourcesManager;
class KvScaleBarData;
class KvTileDisplay;

class CWnd;

//! The reactors of the property pane, in registration order (not owned). Each notification goes to
//! them in order until one answers true (which is returned).
class TARVO52_API CPropManagerReactorControl : public CReactorControl<IKvObjectProperty> {
 public:
  bool FireCreateWindow(CWnd* parent, COcxDlg* control);
  //! Only while the property pane is enabled (m_propertyEditWindow); false otherwise.
  bool FireMoveWindow(RECT rect, COcxDlg* control);
  bool FireUpdateWindow(COcxDlg* control);
};

class TARVO52_API TarvoData : public TarvoDataFields {
 public:
  TarvoData();
  virtual ~TarvoData();
  TarvoData(const TarvoData&) = delete;
  TarvoData& operator=(const TarvoData&) = delete;

  //! Start-up: the instance list (made once), the command-id callback, the host's event sink cleared.
  void InitResources(ICallCommandId* commandIdCallback);
  //! The cursor of a cursor file, loaded once per path; null when no file is there.
  HCURSOR LoadCursorFile(const CString& path);
  //! Replaces the set of layers excluded from selection by the ";"-separated names (upper-cased).
  void SetDisableSelectLayer(const CString& names);
  bool IsDisableSelectLayer(CString name) const;
  //! The map-tile display with its worker pool, made on first use (and again after a shut-down
  //! stopped it, once the system is started again).
  KvTileDisplay* GetTileDisplay();

  std::uint32_t m_gdiplusToken = 0;
  bool m_gdiplusStarted = false;
  KvResourcesManager* m_resources = nullptr;
  COcxDlgObjectAlloc* m_instances = nullptr;
  bool m_isInitOcx = false;
  bool m_mouseMoveView = true;
  std::int32_t m_twinkleTime = 500;
  ICallCommandId* m_commandIdCallback = nullptr;
  //! The shared GDI+ starter (the utility part's InitGDIPlus::Get(); not owned here).
  InitGDIPlus* m_gdiplus = nullptr;
  std::int32_t m_userCount = 0;
  bool m_gripPoint = true;
  bool m_exGripPoint = false;
  bool m_singleSelection = false;
  bool m_panRunning = false;
  bool m_panExitNotify = false;
  ITarvoCustomEventBase* m_customEvent = nullptr;
  std::int32_t m_maxGridNum = 200;
  std::map<CString, HCURSOR> m_cursorFiles;
  bool m_autoBakFile = false;
  bool m_deskCommandWindow = false;
  IKvMap* m_map = nullptr;
  //! The map point where the drawing reference point lies, and the map's drawing units per view pixel.
  double m_mapOriginX = 11591028.865881287;
  double m_mapOriginY = 3592594.7654435136;
  double m_mapResolution = 152.87405657035217;
  double m_mapDrawingX = 0.0;
  double m_mapDrawingY = 0.0;
  bool m_propertyEditWindow = false;
  CPropManagerReactorControl* m_propertyReactors;
  bool m_autoClearSelect = true;
  bool m_winsockStarted = false;
  bool m_winsockFlag2 = false;
  bool m_clipboard = false;
  bool m_showRuler = false;
  bool m_showScroll = false;
  CString m_ftpHost;
  CString m_ftpUser;
  CString m_ftpPassword;
  std::int32_t m_ftpPort = 21;
  bool m_deleteKey = true;
  bool m_corelDrawMode = false;
  bool m_drawExGripFrame = true;
  std::uint32_t m_gripColor = 0xFF3F00;
  std::uint32_t m_exGripColor = 0x0060BF;
  bool m_statusTextEvent = false;
  //! A copy of the default directory; empty until Kv::SetDefaultDirectory sets it.
  CString GetDefaultDirectory() const { return m_defaultDirectory; }
  CString m_defaultDirectory;
  bool m_toolBarContextMenu = false;
  bool m_selectLockLayer = true;
  double m_mouseWheelScale = 1.0;
  bool m_partialLoad = false;
  CString m_uiProfileName;
  bool m_correctPrintMargin = false;
  double m_correctPrintValue = 2.0;
  std::set<CString> m_disableSelectLayers;
  KvTileDisplay* m_tileDisplay = nullptr;
  //! The SHA-1 thumbprints of the publishers whose signed web modules load (";"-separated).
  CString m_trustedModulePublishers;
  std::set<std::int32_t> m_exGripSet;
  bool m_drawGridLine = false;
  bool m_statusBarButton = true;
  std::int32_t m_rulerMode = 0;
  KvScaleBarData* m_scaleBar = nullptr;
  bool m_customEditControl = false;
  bool m_customDeskCommandWindow = false;
  bool m_useCurl = true;
  bool m_disableUndoHotKey = false;
  bool m_largeIcons = false;
  //! The map library, when one is loaded (its "Uninit" runs at shut-down), its file name in the
  //! control core's folder, and whether the image library it needs is loaded before it.
  HMODULE m_mapLibrary = nullptr;
  CString m_mapLibraryName = u"KvMapBase52.dll";
  std::int32_t m_loadImageLibraryFirst = 1;
};

namespace Tarvo52 {
//! The global control data (built at library load).
TARVO52_API TarvoData& Data();
}  // namespace Tarvo52
