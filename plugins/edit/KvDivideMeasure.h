// "divide" and "measure": point entities along one picked curve, at equal divisions of its length or
// at a fixed spacing from its start. Each remembers its last value in the profile section "KvEdit".
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "geometry/KcGePoint3d.h"

#include <vector>

class KcDbCurve;

namespace KvDivideMeasure {

//! The most points one run places.
inline constexpr int kMostPoints = 3000;

void RunDivide();
void RunMeasure();

//! The distances along a curve of `length` where points go: 0, step, 2 step, ... while a distance
//! stays within `length` + `slack`, at most kMostPoints. A distance in the slack is taken as the
//! length itself, so the end of the curve is reached.
KVEDIT52_API std::vector<double> Distances(double length, double step, double slack);

}  // namespace KvDivideMeasure
