// What the three trackers of a drag share: the document's database and GETPOINTESTATUS, the scales
// of one mouse move, the red crosses, the dashed linetype of the tracking lines and the drawing of a
// tracker into its graph data.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <vector>

class KcDbDatabase;
class KcDbEntity;
class KcDbLine;
class KcEdJigSubGraphData;
class KcGiWorldDraw;
class KvDocBase;
class KvTempDisplayObjectControl;
class KvViewData;

namespace KvTrace {

//! GETPOINTESTATUS bits that switch a tracker off for a drag.
inline constexpr std::int32_t kPolarOff = 0x10;
inline constexpr std::int32_t kDynTraceOff = 0x20;
inline constexpr std::int32_t kGridOff = 0x40;

//! The quantities of one mouse move in drawing units: the pick size p, the capture distance 2p and
//! the view length V (the larger side of the view).
struct Scales {
  double pick = 0;
  double capture = 0;
  double viewLength = 0;
};

//! The database of a live document that shows a display; null otherwise.
KcDbDatabase* DatabaseOf(KvDocBase* doc);
KvViewData* ViewOf(KvDocBase* doc);
KvTempDisplayObjectControl* TempListOf(KvDocBase* doc);
std::int32_t PointStatus(KcDbDatabase* db);
//! The integer variable `name`, or `fallback` when it cannot be read.
std::int32_t IntVar(KcDbDatabase* db, const char16_t* name, std::int32_t fallback);
//! False without a view or database.
bool ScalesOf(KvDocBase* doc, Scales& scales);
//! The id of the linetype "ACAD_ISO07W100", null when the drawing lacks it.
KcDbObjectId DashedLinetype(KcDbDatabase* db);
//! The point of the line through `base` along `direction` (extended) nearest to `p`, in the XY plane.
KcGePoint3d ClosestOnLine(const KcGePoint3d& base, const KcGeVector3d& direction, const KcGePoint3d& p);
//! Two lines crossing at `at`, `size` wide, appended to `crosses`.
void AddCross(std::vector<KcDbLine*>& crosses, const KcGePoint3d& at, double size);
void DeleteAll(std::vector<KcDbLine*>& lines);
//! Draws `tracker` into `data` (regeneration type 4, linetype scale factor 1).
void DrawInto(KcDbEntity* tracker, KcDbDatabase* db, KcEdJigSubGraphData* data);
//! LTSCALE (1 without a database).
double LtScale(KcDbDatabase* db);
//! Red crosses, then white tracking lines, dashed with `linetype` when it is not null (its scale one
//! pixel times 4/3, divided by `ltscale` unless that is zero).
void DrawLines(KcGiWorldDraw* worldDraw, const std::vector<KcDbLine*>& crosses, const std::vector<KcDbLine*>& lines,
               const KcDbObjectId& linetype, double ltscale);

}  // namespace KvTrace
