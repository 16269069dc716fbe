// The process-wide switches: each setter stores into the library data, each getter reads it.
#include "drawing/runtime/KvArxSwitches.h"

#include "drawing/runtime/ArxData.h"

#include "base/KvError.h"

namespace {

ArxSwitches& switches() { return ArxData::current()->switches(); }

}  // namespace

namespace Kv {

void SetEnableOrderSelect(bool value) { switches().m_bEnableOrderSelect = value; }
bool IsEnableOrderSelect() { return switches().m_bEnableOrderSelect; }
void setRegenUseDatabaseBound(bool value) { switches().m_bRegenUseDatabaseBound = value; }
bool isRegenUseDatabaseBound() { return switches().m_bRegenUseDatabaseBound; }
void SetDisableAttribGrip(bool value) { switches().m_bDisableAttribGrip = value; }
void SetIsMoveAttribText(bool value) { switches().m_bMoveAttribText = value; }
bool IsMoveAttribText() { return switches().m_bMoveAttribText; }
void setCorrectReadProxyEntity(bool value) { switches().m_bCorrectReadProxyEntity = value; }
bool isCorrectReadProxyEntity() { return switches().m_bCorrectReadProxyEntity; }
void SetUsingPathDrawSolid(bool value) { switches().m_bUsingPathDrawSolid = value; }
void SetDisplayBlockOnClosedLayer(bool value) { switches().m_bDisplayBlockOnClosedLayer = value; }
void setShowBlockHiddenLayer(bool value) { switches().m_bShowBlockHiddenLayer = value; }
void setOpenNetworkFile(bool value) { switches().m_bOpenNetworkFile = value; }
bool isOpenNetworkFile() { return switches().m_bOpenNetworkFile; }
void setAlwaysTwinke(bool value) { switches().m_bAlwaysTwinke = value; }
bool isAlwaysTwinke() { return switches().m_bAlwaysTwinke; }
void setDefaultDwgVersion(KcDb::KcDbDwgVersion value) { switches().m_nDefaultDwgVersion = value; }
KcDb::KcDbDwgVersion defaultDwgVersion() { return switches().m_nDefaultDwgVersion; }
void setEnterRunPreCmd(bool value) { switches().m_bEnterRunPreCmd = value; }
void setLimitDisplayObjectNumber(std::int32_t value) { switches().m_nLimitDisplayObjectNumber = value; }
void setCallMtextOdaExplodeFragments(bool value) { switches().m_bCallMtextOdaExplodeFragments = value; }
bool isCallMtextOdaExplodeFragments() { return switches().m_bCallMtextOdaExplodeFragments; }
void setReadContent(std::int32_t value) { switches().m_nReadContent = value; }
void initDynamicHighlight(bool value) { switches().m_bDynamicHighlight = value; }
bool isDynamicHighlight() { return switches().m_bDynamicHighlight; }
void setAutoShowCommandWindows(bool value) { switches().m_bAutoShowCommandWindows = value; }
void SetDrawLayoutBackground(bool value) { switches().m_bDrawLayoutBackground = value; }
void SetUseMyDxfRead(bool value) { switches().m_bUseMyDxfRead = value; }
void SetLimitedUndo(bool value) { switches().m_bLimitedUndo = value; }
void SetKvStartCommandFunction(KvStartCommandFunction value) { switches().m_pfnStartCommand = value; }
void SetMaxBoundaryCurveNum(std::int32_t value) { switches().m_nMaxBoundaryCurveNum = value; }
void SetCorrectSamllHandle(bool value) { switches().m_bCorrectSamllHandle = value; }
void SetIsReadDwgExRecord(bool value) { switches().m_bReadDwgExRecord = value; }
bool IsReadDwgExRecord() { return switches().m_bReadDwgExRecord; }
void SetIsSupportEntHandle(bool value) { switches().m_bSupportEntHandle = value; }
bool IsSupportEntHandle() { return switches().m_bSupportEntHandle; }
void SetNewLayoutSaveStrategy(bool value) { switches().m_bNewLayoutSaveStrategy = value; }
bool IsNewLayoutSaveStrategy() { return switches().m_bNewLayoutSaveStrategy; }
void SetIsReadNamedObjectsDictionary(bool value) { switches().m_bReadNamedObjectsDictionary = value; }
bool IsReadNamedObjectsDictionary() { return switches().m_bReadNamedObjectsDictionary; }
void SetDynToolTip(bool value) { switches().m_bDynToolTip = value; }
void SetDynToolTipTime(std::int32_t value) { switches().m_nDynToolTipTime = value; }
void SetEnableCustomEntity(bool value) { switches().m_bEnableCustomEntity = value; }
bool IsEnableCustomEntity() { return switches().m_bEnableCustomEntity; }
void SetIsEnableUndo(bool value) { switches().m_bEnableUndo = value; }
bool IsEnableUndo() { return switches().m_bEnableUndo; }
void SetEnableOleShow(bool value) { switches().m_bEnableOleShow = value; }
bool IsEnableOleShow() { return switches().m_bEnableOleShow; }
void SetShowShortcutCommandString(bool value) { switches().m_bShowShortcutCommandString = value; }
void SetIsUnlimitScale(bool value) { switches().m_bUnlimitScale = value; }
bool IsUnlimitScale() { return switches().m_bUnlimitScale; }
void SetUseNewTeigha(bool value) { switches().m_bUseNewTeigha = value; }
bool IsUseNewTeigha() { return switches().m_bUseNewTeigha; }
void SetIsCorrectImageSize(bool value) { switches().m_bCorrectImageSize = value; }
bool IsCorrectImageSize() { return switches().m_bCorrectImageSize; }
void setDisableTarvoXCustomEntity(bool value) { switches().m_bDisableTarvoXCustomEntity = value; }
bool isDisableTarvoXCustomEntity() { return switches().m_bDisableTarvoXCustomEntity; }
void SetViewRecordCloseEvent(IKcDbAbstractViewTableRecordCloseEvent* value) {
  switches().m_pViewRecordCloseEvent = value;
}

void AddSelectCount() { ++switches().m_nSelectCount; }

void ClearError() { Kv::ErrObj().Clear(); }

HICON GetKvIcon() { return ArxData::current()->icon(); }

void EnableNodifyUndoObject(bool on) { switches().m_bNodifyUndoObject = on; }

}  // namespace Kv
