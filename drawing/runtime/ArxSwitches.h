// ArxSwitches: the process-wide switches of the drawing library with their values at load. The
// Kv setters and getters and the scoped guards read and write these fields; code of the library
// that consults a switch without a getter reads the field directly.
#pragma once

#include "drawing/runtime/KcDbOpenMode.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <memory>

class IKcDbAbstractViewTableRecordCloseEvent;
class KvDimBlockBuilder;
class KvOutTimeControl;

//! The callback run before every command with its name and a second text of the command object;
//! false cancels the command.
typedef bool (*KvStartCommandFunction)(const CString& commandName, const CString& commandText);

//! Makes the dimension block builder of one build (see KvDimBlockBuilder).
typedef std::unique_ptr<KvDimBlockBuilder> (*KvDimBlockBuilderFactory)(int mode);

struct ArxSwitches {
  // Global API switches (Kv::Set.../Kv::Is...).
  bool m_bEnableOrderSelect = false;
  bool m_bRegenUseDatabaseBound = true;
  bool m_bDisableAttribGrip = false;
  bool m_bMoveAttribText = true;
  bool m_bCorrectReadProxyEntity = false;
  bool m_bUsingPathDrawSolid = false;
  bool m_bDisplayBlockOnClosedLayer = false;
  bool m_bShowBlockHiddenLayer = false;
  bool m_bOpenNetworkFile = false;
  bool m_bAlwaysTwinke = false;
  KcDb::KcDbDwgVersion m_nDefaultDwgVersion = 33;  // AC1032, the newest version written
  bool m_bEnterRunPreCmd = true;
  std::int32_t m_nLimitDisplayObjectNumber = 0;
  bool m_bCallMtextOdaExplodeFragments = true;
  std::int32_t m_nReadContent = 0x11FFFF;
  bool m_bDynamicHighlight = false;
  bool m_bAutoShowCommandWindows = false;
  bool m_bDrawLayoutBackground = true;
  bool m_bUseMyDxfRead = false;
  bool m_bLimitedUndo = false;
  KvStartCommandFunction m_pfnStartCommand = nullptr;
  std::int32_t m_nMaxBoundaryCurveNum = 8000;
  //! Off at load: a drawing read keeps its entities' handles (a write gives the file's default records
  //! handles past the drawing's own, so small entity handles collide with nothing).
  bool m_bCorrectSamllHandle = false;
  bool m_bReadDwgExRecord = true;
  bool m_bSupportEntHandle = true;
  bool m_bReadNamedObjectsDictionary = true;
  bool m_bDynToolTip = true;
  std::int32_t m_nDynToolTipTime = 1000;  //!< ms
  bool m_bEnableCustomEntity = true;
  bool m_bEnableUndo = false;
  bool m_bEnableOleShow = false;
  bool m_bShowShortcutCommandString = true;
  bool m_bUnlimitScale = false;
  bool m_bUseNewTeigha = false;
  bool m_bCorrectImageSize = true;
  bool m_bDisableTarvoXCustomEntity = false;
  IKcDbAbstractViewTableRecordCloseEvent* m_pViewRecordCloseEvent = nullptr;  //!< not owned
  std::int32_t m_nSelectCount = 0;

  // Switches of the scoped guards.
  std::uint8_t m_nFastReading = 0;
  std::uint8_t m_nCallReadOpt = 0;
  std::uint8_t m_nDraging = 0;
  std::uint8_t m_nFastIntersectWith = 0;
  std::uint8_t m_nDimensionTransformBy = 0;
  bool m_bWorddrawBlockAttrib = false;
  bool m_bCommandStackAddNewObject = true;
  std::int32_t m_nDimDragStatus1 = 0;
  std::int32_t m_nDimDragStatus2 = 1;
  bool m_bBlockintersectBlock = false;
  bool m_bBlockIntersectSnap = false;           //!< block references intersect in the fast-intersection mode
  bool m_bUseOCSWorldDraw = false;              //!< texts draw through their object coordinate system
  KvOutTimeControl* m_pRegenTimeOut = nullptr;  //!< not owned; set while a CSetRegenTimeOut lives
  KvDimBlockBuilderFactory m_pfnDimBlockBuilder = nullptr;  //!< installed by the block builder's module

  // Switches of the object layer and the database (each changed by a scoped guard).
  bool m_bAssertWrite = true;                //!< setters check write mode (CDisableAssertWrite)
  bool m_bAssertRead = true;                 //!< getters check read mode (CDisableAssertRead)
  bool m_bCloseOption = true;                //!< close refreshes display and marks modified (CDisableCloseOption)
  bool m_bOpenNotify = true;                 //!< a write open notifies openedForModify (CDisablOpenNotify)
  bool m_bOpenProtectOff = false;            //!< erased / open-for-write objects may be opened (CDisableOpenProtect)
  bool m_bSetDefValForAddObject = true;      //!< added entities take the current defaults
  bool m_bKeepColorOnAdd = false;            //!< added entities keep their colour
  bool m_bNoHandleAlloc = false;             //!< the handle table hands out the null handle (CDisableHandleAlloc)
  bool m_bRecordUndoInNewDatabases = false;  //!< copied by every new database (CSetEnableRecordUndo)
  bool m_bNodifyObjectModifyOff = false;     //!< objectModified reaches no database reactor
  bool m_bInvisibleToSpace = true;   //!< invisible entities kept out of the spatial index (CDesablenvisibleToSpace)
  bool m_bServerMode = false;        //!< the drawing library's server mode (CEnableServeMode)
  bool m_bNodifyUndoObject = false;  //!< undoObject reaches the database reactors

  // Switches of the layer record's filing (Kv::SetDisableLayerUndo, Kv::SetSupportLayerxData).
  bool m_bDisableLayerUndo = false;   //!< undo images of layers keep only the name
  bool m_bLayerUndoFiled = false;     //!< a layer went through an undo filer; the switch above is frozen
  bool m_bSupportLayerxData = false;  //!< layers file their own extended data in non-file filers

  // Switches of the view data's filing (Kv::SetDisableViewUndo).
  bool m_bDisableViewUndo = false;  //!< the undo filer carries no view data of view records
  bool m_bViewUndoFiled = false;    //!< a view record went through an undo filer; the switch above is frozen
};
