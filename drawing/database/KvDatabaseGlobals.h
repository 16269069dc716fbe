// Plain functions over the working database (the one of the active document's services): opening
// an entity by id, finding an entity by its handle text, converting points between the world and
// the user coordinate system.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbEntity;
class CMDIFrameWnd;
class CWinApp;
class KcDbViewTableRecord;

namespace Kv {

//! Opens `id` as the id list does; 21 (the object closed again) when it is no entity.
KVARX52_API Kcad::ErrorStatus kcdbOpenAcDbEntity(KcDbEntity*& entity, const KcDbObjectId& id, KcDb::OpenMode mode,
                                                 bool openErased = false);
//! The entity name of the object whose handle `handleText` (hexadecimal) gives in the working
//! database: 5100; otherwise (0, 0) and 5000.
KVARX52_API int kcdbHandEnt(const XCHAR* handleText, std::int32_t (&name)[2]);
//! `destination` := `source` moved from world into user coordinates (from user into world); the
//! point unchanged without a working database. The flag is not used. True.
KVARX52_API bool kcdbWcs2Ucs(const double source[3], double destination[3], bool unused);
KVARX52_API bool kcdbUcs2Wcs(const double source[3], double destination[3], bool unused);
//! The application object of the current module state (null when there is none).
KVARX52_API CWinApp* kcedGetAcadWinApp();
//! The main window of that application object when it is a multiple-document frame; null otherwise
//! (always null natively, where there are no frame windows).
KVARX52_API CMDIFrameWnd* kcedGetAcadFrame();
//! The window handle of that frame; null when there is none.
KVARX52_API HWND vdsw_acadMainWnd();
//! Setting the current view from a view record is not offered: 3.
KVARX52_API Kcad::ErrorStatus kcedSetCurrentView(KcDbViewTableRecord* view, KcDbEntity* viewport);

}  // namespace Kv
