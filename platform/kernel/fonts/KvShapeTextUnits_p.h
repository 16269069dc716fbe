// The builder's side of shape-font text units: laying out and boxing a unit's text or shape.
#pragma once

#include "kernel/core/SpaceData.h"

struct KvTextLayout;
struct KvAffine2;

//! The unit's text (or shape) laid out with its fonts and the map that places it; false when no
//! font can be had or the values are not usable.
bool KvLayoutShapeTextUnit(const SpaceData::stuShapeTextUnit& unit, KvTextLayout& layout, KvAffine2& map);
//! Sets the unit's box from its measured text; left at the insertion point when it cannot be measured.
void KvMeasureShapeTextUnit(SpaceData::stuShapeTextUnit& unit);
