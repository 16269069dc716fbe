// What the numbered-region functions and the flag functions share: number texts (texts with "Regon"
// extended data and a "Number" item of code 1071 right after the application name) of model space,
// layers made on demand, and the search for filtered entities near a point, nearest first.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <map>
#include <vector>

class KcDbEntity;
struct resbuf;

namespace Showcase {

//! The layer of that name of the working drawing, added (colour 3, thawed, on, unlocked) when it is
//! missing; null when the layer table does not open.
KcDbObjectId GetOrAddLayer(const XCHAR* name);
//! The number of a number text: the 1071 item right after the "Number" application name.
bool GetNumberXData(const KcDbEntity& entity, std::int32_t& number);
//! The number texts of model space by number, only those on `layer` when it is not null; of two texts
//! with one number the first in model-space order is kept.
std::map<std::int32_t, KcDbObjectId> CollectNumberTexts(const KcDbObjectId& layer);
//! The number text of that number (as CollectNumberTexts keeps it); null when none has it.
KcDbObjectId FindNumberText(std::int32_t number);
//! The points of the entity's "Regon" data, in order.
std::vector<KcGePoint3d> RegionOutline(const KcDbEntity& entity);
//! The entities of a crossing box of half size `radius` about `point` (world coordinates, taken to the
//! user system) that pass `filter`, nearest first (ties in selection order): a block reference by its
//! position, a text by the centre of its extents (its alignment point without extents), each within
//! the radius; any other entity counts at distance 0. False when none counts.
bool FindEntsNearPoint(const resbuf* filter, const KcGePoint3d& point, double radius, std::vector<KcDbObjectId>& ids);

}  // namespace Showcase
