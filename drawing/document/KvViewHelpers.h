// Regeneration, zoom and view helpers of the global API: rebuilding the display data of a layout,
// zooming and panning the current view record, and queries of what is on screen. A null document
// means the active library document; without one every function does nothing and answers false.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/SpaceData.h"

#include <cstdint>
#include <utility>
#include <vector>

class CDC;
class KcApDocument;
class KcDbDatabase;
class KcDbEntity;
class KvDisplay;

namespace Kv {

//! Recalculates the view data of the layout `layoutId` (null: the current one), with the drawing's
//! bound when Kv::isRegenUseDatabaseBound, and rebuilds its display data.
KVARX52_API void Regen(KcApDocument* document = nullptr, KcDbObjectId layoutId = KcDbObjectId(),
                       bool updateAfter = true);
//! Rebuilds the display data of the layout `layoutId` (null: the current one); `viewportLinetypeScale`
//! is -1 in model space. The layout background and custom background are drawn beneath.
KVARX52_API void BulidSpaceData(KcApDocument* document, KcDbObjectId layoutId, double viewportLinetypeScale,
                                bool updateAfter);

//! Zooms the current view record to the drawing's extents (with a fit margin); false without one.
KVARX52_API bool ZoomE(KcApDocument* document = nullptr);
KVARX52_API bool ZoomE(KcApDocument* document, bool& needsRegen);
//! Sets the current view record's window to (x1, y1)-(x2, y2).
KVARX52_API bool ZoomW(double x1, double y1, double x2, double y2, KcApDocument* document = nullptr);
KVARX52_API bool ZoomW(double x1, double y1, double x2, double y2, KcApDocument* document, bool& needsRegen);
//! The window zoom: `needsRegen` receives the kernel's zoom test; with `fit` the limiting side grows
//! by up to 10 % (at most two pixels' worth of drawing units).
KVARX52_API bool ZoomWImp(double x1, double y1, double x2, double y2, KcApDocument* document, bool& needsRegen,
                          bool fit);
KVARX52_API bool ZoomPan(double dx, double dy, KcApDocument* document = nullptr);
//! Width and height times `factor`; false for a factor below 0.00001.
KVARX52_API bool ZoomScale(double factor, KcApDocument* document = nullptr);
//! The record's absolute zoom about `base` (x and y); false for a factor below 0.00001.
KVARX52_API bool ZoomScale2(double factor, const KcGePoint3d& base, KcApDocument* document = nullptr);
KVARX52_API bool ZoomCenter(double x, double y, KcApDocument* document = nullptr);
//! Widens the view record `viewRecordId` so that it also shows `points` unless the kernel's document
//! bound holds them already.
KVARX52_API bool ZoomPointToSearchSpace(const std::vector<std::pair<double, double>>& points,
                                        KcDbObjectId viewRecordId);
//! Whether (x, y) lies strictly inside the document bound of `display`.
KVARX52_API bool PointIsInSearchSpace(double x, double y, KvDisplay* display);
//! The ids of the units of `display` in the rectangle; true when there are any.
KVARX52_API bool SelectEnt(double x1, double y1, double x2, double y2, KcArray<KcDbObjectId>& ids, int flag,
                           KvDisplay* display);
//! Redraws the active document's display.
KVARX52_API void kcedUpdateDisplay();
//! The drawing point under the pixel `pixel` of the active document's view (z 0); zeros without one.
KVARX52_API void kcedCoordFromPixelToWorld(const CPoint& pixel, double world[3]);
//! Draws `entity` (which must be in a database) or the entities `ids` into `dc`: a temporary display
//! of width x height pixels showing the window (x1, y1)-(x2, y2); `background` (null: keep) fills it.
KVARX52_API bool DrawEntityToDc(KcDbEntity* entity, int width, int height, double x1, double y1, double x2,
                                double y2, CDC* dc, KcDbDatabase* database = nullptr,
                                const std::uint32_t* background = nullptr);
KVARX52_API bool DrawEnitysToDc(const KcArray<KcDbObjectId>& ids, int width, int height, double x1, double y1,
                                double x2, double y2, CDC* dc, KcDbDatabase* database = nullptr,
                                const std::uint32_t* background = nullptr);
//! 1 when `entity` holds a display-data chain.
KVARX52_API int IsHaveDisplayData(const KcDbEntity* entity);
KVARX52_API SpaceData::stuGraphUnit* GetEntityDisplayData(const KcDbEntity* entity);
// Kv::FreeEntityDisplayData lives with the display-data control (KvEntityDisplayDataControl.h).
//! True for a null id and for a block record that is an external or overlay reference or draws
//! per instance (flag bits 0 and 7).
KVARX52_API bool isNoSupAsnycRegenBlockRecord(KcDbObjectId blockRecordId);

}  // namespace Kv
