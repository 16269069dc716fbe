// The drawing library's process-wide switches as global functions: the control core, the DWG bridge
// and plug-ins set them; code all over the library reads them. Plain values, no notification.
#pragma once

#include "drawing/runtime/ArxSwitches.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbDatabase;

namespace Kv {

KVARX52_API void SetEnableOrderSelect(bool on);
KVARX52_API bool IsEnableOrderSelect();
KVARX52_API void setRegenUseDatabaseBound(bool on);
KVARX52_API bool isRegenUseDatabaseBound();
KVARX52_API void SetDisableAttribGrip(bool on);
KVARX52_API void SetIsMoveAttribText(bool on);
KVARX52_API bool IsMoveAttribText();
KVARX52_API void setCorrectReadProxyEntity(bool on);
KVARX52_API bool isCorrectReadProxyEntity();
KVARX52_API void SetUsingPathDrawSolid(bool on);
KVARX52_API void SetDisplayBlockOnClosedLayer(bool on);
KVARX52_API void setShowBlockHiddenLayer(bool on);
KVARX52_API void setOpenNetworkFile(bool on);
KVARX52_API bool isOpenNetworkFile();
KVARX52_API void setAlwaysTwinke(bool on);
KVARX52_API bool isAlwaysTwinke();
KVARX52_API void setDefaultDwgVersion(KcDb::KcDbDwgVersion version);
KVARX52_API KcDb::KcDbDwgVersion defaultDwgVersion();
KVARX52_API void setEnterRunPreCmd(bool on);
KVARX52_API void setLimitDisplayObjectNumber(std::int32_t limit);
KVARX52_API void setCallMtextOdaExplodeFragments(bool on);
KVARX52_API bool isCallMtextOdaExplodeFragments();
//! The read-content mask of file reading (0x11FFFF reads everything).
KVARX52_API void setReadContent(std::int32_t mask);
KVARX52_API void initDynamicHighlight(bool on);
KVARX52_API bool isDynamicHighlight();
KVARX52_API void setAutoShowCommandWindows(bool on);
KVARX52_API void SetDrawLayoutBackground(bool on);
KVARX52_API void SetUseMyDxfRead(bool on);
KVARX52_API void SetLimitedUndo(bool on);
KVARX52_API void SetKvStartCommandFunction(KvStartCommandFunction function);
KVARX52_API void SetMaxBoundaryCurveNum(std::int32_t count);
KVARX52_API void SetCorrectSamllHandle(bool on);
KVARX52_API void SetIsReadDwgExRecord(bool on);
KVARX52_API bool IsReadDwgExRecord();
KVARX52_API void SetIsSupportEntHandle(bool on);
KVARX52_API bool IsSupportEntHandle();
//! Whether the DWG bridge writes layouts with the named-objects dictionary before the block table.
KVARX52_API void SetNewLayoutSaveStrategy(bool on);
KVARX52_API bool IsNewLayoutSaveStrategy();
KVARX52_API void SetIsReadNamedObjectsDictionary(bool on);
KVARX52_API bool IsReadNamedObjectsDictionary();
KVARX52_API void SetDynToolTip(bool on);
//! Delay of the dynamic tool tip, ms.
KVARX52_API void SetDynToolTipTime(std::int32_t ms);
KVARX52_API void SetEnableCustomEntity(bool on);
KVARX52_API bool IsEnableCustomEntity();
KVARX52_API void SetIsEnableUndo(bool on);
KVARX52_API bool IsEnableUndo();
KVARX52_API void SetEnableOleShow(bool on);
KVARX52_API bool IsEnableOleShow();
KVARX52_API void SetShowShortcutCommandString(bool on);
KVARX52_API void SetIsUnlimitScale(bool on);
KVARX52_API bool IsUnlimitScale();
KVARX52_API void SetUseNewTeigha(bool on);
KVARX52_API bool IsUseNewTeigha();
KVARX52_API void SetIsCorrectImageSize(bool on);
KVARX52_API bool IsCorrectImageSize();
KVARX52_API void setDisableTarvoXCustomEntity(bool on);
KVARX52_API bool isDisableTarvoXCustomEntity();
//! The one view-record close event (not owned); null removes it.
KVARX52_API void SetViewRecordCloseEvent(IKcDbAbstractViewTableRecordCloseEvent* event);
//! Counts one more selection (the order of selection of the current-selection lists).
KVARX52_API void AddSelectCount();
//! Clears the process-wide error object of the base library.
KVARX52_API void ClearError();
//! The library icon; null until the start-up loads it.
KVARX52_API HICON GetKvIcon();

//! True when the last command changed `database` (false for a null database).
KVARX52_API bool IsCommandModifyed(KcDbDatabase* database);
//! Whether database reactors hear of objects restored by undo (off at load).
KVARX52_API void EnableNodifyUndoObject(bool on);

}  // namespace Kv
